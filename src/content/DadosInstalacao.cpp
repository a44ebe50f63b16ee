/*
 * Holds two changeable maker addresses as function-local statics returned by reference.
 */
#include "DadosInstalacao.h"

namespace conteudo {

QString &EmailSuporteTecnico()
{
    static QString endereco = QStringLiteral("assistencia.tecnica@telka.com.br");
    return endereco;
}

QString &SiteFabricante()
{
    static QString site = QStringLiteral("https://www.telka.com.br");
    return site;
}

QString EnderecoPoliticaPrivacidade()
{
    // Built on each call, so it follows a replaced site.
    return SiteFabricante() + QStringLiteral("/pt/footer/politica_de_privacidade/");
}

} // namespace conteudo
