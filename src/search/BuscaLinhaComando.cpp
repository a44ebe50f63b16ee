#include "BuscaLinhaComando.h"
#include "ConsultaBusca.h"

#include "app/ArquivosConfiguracao.h"
#include "app/Globais.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Dataset.h"
#include "db/EmbeddedEngine.h"
#include "db/QueryTemplates.h"
#include "i18n/TraducaoConsultas.h"
#include "i18n/Traduz.h"

#include <QFile>
#include <QTextStream>

QString ModeloBuscaIdioma(const QString &sufixo)
{
    const QString comMercado =
        db::SubstituiMarcadoresMercado(TextoConsultaBusca(), db::CondicoesDoMercado(sufixo));
    return TraduzConsulta(QStringLiteral("tBusca"), SubstituiMarcadorIdioma(comMercado, sufixo), sufixo);
}

QString TraduzComDicionario(const QString &dicionario, const QString &sufixo, const QString &frase)
{
    const int campo = sufixo == QLatin1String("_ESP") ? 2 : sufixo == QLatin1String("_ING") ? 3 : 0;
    if (campo == 0)
        return frase;
    const QString chave = frase.trimmed();
    const QStringList linhas = dicionario.split(QStringLiteral("\r\n"));
    for (const QString &linha : linhas) {
        if (CampoDicionario(linha, 1).trimmed() != chave)
            continue;
        const QString traducao = CampoDicionario(linha, campo);
        return traducao.trimmed().isEmpty() ? frase : traducao;
    }
    return frase;
}

bool PedeBuscaLinhaComando(const QStringList &argumentos, QString *texto)
{
    const qsizetype i = argumentos.indexOf(QStringLiteral("--search"));
    if (i < 1 || i + 1 >= argumentos.size())
        return false;
    if (texto)
        *texto = argumentos.at(i + 1);
    return true;
}

int ExecutaBuscaLinhaComando(const QString &texto, QTextStream &saida, QTextStream &erro)
{
    saida.setEncoding(QStringConverter::Utf8);
    erro.setEncoding(QStringConverter::Utf8);
    const ConfSis conf = LerConfSis();
    const QString banco = conf.existe ? conf.bancoDados : PastaPrograma() + QStringLiteral("DB/TELKA.FDB");
    const QString sufixo = LerLangSis();
    try {
        if (!conf.existe && !QFile::exists(banco))
            throw db::DatabaseError(QStringLiteral("Arquivo não encontrado: %1").arg(banco));
        if (!db::EmbeddedEngine::isConfigured())
            db::EmbeddedEngine::configure(PastaPrograma(),
                                          db::EmbeddedEngine::defaultLockDir(PastaPrograma()));
        db::Database catalogo;
        catalogo.setDatabaseName(banco);
        catalogo.open();

        db::Dataset parametros(&catalogo);
        parametros.setSelectSql(QStringLiteral("SELECT TRADUCAO FROM PARAMETROS"));
        parametros.open();
        const QString dicionario = parametros.fieldByName(QStringLiteral("TRADUCAO")).asString();
        parametros.close();

        db::Dataset tBusca(&catalogo);
        tBusca.setSelectSql(db::PreencheBusca(ModeloBuscaIdioma(sufixo), PadraoBusca(texto)));
        tBusca.open();
        for (tBusca.first(); !tBusca.eof(); tBusca.next()) {
            auto campo = [&tBusca](const char *nome) {
                return tBusca.fieldByName(QString::fromLatin1(nome));
            };
            const int ordem = campo("ORDEM").asInteger();
            saida << TraduzComDicionario(dicionario, sufixo, campo("TIPO").asString().trimmed()) << '\t'
                  << TextoExibicaoBusca(campo("TEXTO").asString(), campo("INFO1").asString(), ordem) << '\t'
                  << campo("CHAVE").asInteger() << '\t' << ordem << '\n';
        }
        saida.flush();
        return 0;
    } catch (const std::exception &e) {
        erro << QStringLiteral("Não foi possível abrir o catálogo: ") << QString::fromUtf8(e.what()) << '\n';
    }
    erro.flush();
    return 1;
}
