#include "Admissao.h"

#include "ArquivosConfiguracao.h"

bool AdmiteSegundaCopia(const QStringList &argumentos, const QString &arquivoPrograma)
{
    if (argumentos.size() > 1 && argumentos.at(1) == QStringLiteral("IDIOMA"))
        return true;
    return ParamSisVirtualEntrada(arquivoPrograma);
}

QString NomeTravaUnica()
{
    const QString nome = qEnvironmentVariable("CATALOGO_LOCK_NAME");
    return nome.isEmpty() ? QStringLiteral("CATXXX") : nome;
}
