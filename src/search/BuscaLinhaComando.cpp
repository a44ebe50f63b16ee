/*
 * Runs the search from the command line, with no window. ExecutaBuscaLinhaComando reads the
 * settings and the language suffix, opens the catalogue, reads the translation dictionary from
 * PARAMETROS, tries to load or prepare the search index, and then hands each text to a Consultor.
 * Consultor answers the texts one at a time on the same attachment. It uses the index when one
 * loaded and the filled search template otherwise, and prints tab-separated rows only after all of
 * them are read. The helpers build the language's template, translate kind names from the
 * dictionary, pick the texts out of the arguments and strip control characters from anything
 * printed.
 */
#include "BuscaLinhaComando.h"
#include "ConsultaBusca.h"
#include "IndiceBusca.h"
#include "ResultadoBusca.h"

#include "app/ArquivosConfiguracao.h"
#include "app/Globais.h"
#include "app/RotinasAmbiente.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Dataset.h"
#include "db/QueryTemplates.h"
#include "db/TextCodec.h"
#include "db/Transaction.h"
#include "i18n/TraducaoConsultas.h"
#include "i18n/Traduz.h"

#include <QFile>
#include <QHash>
#include <QTextStream>
#include <QThread>

#include <algorithm>

// Market markers are replaced first, then the language marker, and the result goes to
// TraduzConsulta under the name tBusca; a run builds this template once and uses it for every
// text.
QString ModeloBuscaIdioma(const QString &sufixo)
{
    const QString comMercado =
        db::SubstituiMarcadoresMercado(TextoConsultaBusca(), db::CondicoesDoMercado(sufixo));
    return TraduzConsulta(QStringLiteral("tBusca"), SubstituiMarcadorIdioma(comMercado, sufixo), sufixo);
}

QString TraduzComDicionario(const QString &dicionario, const QString &sufixo, const QString &frase)
{
    // The suffix picks the dictionary field: _ESP reads field 2 and _ING field 3. Any other
    // suffix, the empty one included, gives 0, and the phrase comes back unchanged.
    const int campo = sufixo == QLatin1String("_ESP") ? 2 : sufixo == QLatin1String("_ING") ? 3 : 0;
    if (campo == 0)
        return frase;
    const QString chave = frase.trimmed();
    // Entries are split on CR LF, and field 1 of each entry, trimmed, is compared with the trimmed
    // phrase.
    const QStringList linhas = dicionario.split(QStringLiteral("\r\n"));
    for (const QString &linha : linhas) {
        if (CampoDicionario(linha, 1).trimmed() != chave)
            continue;
        const QString traducao = CampoDicionario(linha, campo);
        // A match with a blank translation falls back to the phrase as given. The loop stops at
        // the first match either way, so a later line with the same key is never read.
        return traducao.trimmed().isEmpty() ? frase : traducao;
    }
    return frase;
}

bool PedeBuscaLinhaComando(const QStringList &argumentos, QStringList *textos)
{
    QStringList lidos;
    // Index 0 is the program name. Each "--search" takes the next argument as its text and steps
    // past it. A "--search" in last place has no text and is ignored, so {prog, --search, 123,
    // --search} yields [123].
    for (qsizetype i = 1; i + 1 < argumentos.size(); ++i) {
        if (argumentos.at(i) == QLatin1String("--search"))
            lidos << argumentos.at(++i);
    }
    if (lidos.isEmpty())
        return false;
    // textos may be null when the caller only needs to know whether the lookup was asked for.
    if (textos)
        *textos = lidos;
    return true;
}

QString TextoImprimivel(const QString &texto)
{
    // Unicode's control characters: U+0000-U+001F and U+007F-U+009F. A text
    // without any (nearly all) is returned as it is, without a copy.
    const auto controle = [](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f);
    };
    if (std::none_of(texto.begin(), texto.end(), controle))
        return texto;
    QString limpo;
    // The result is at most as long as the input, so reserving the input's size avoids regrowth.
    limpo.reserve(texto.size());
    for (const QChar c : texto) {
        if (!controle(c))
            limpo.append(c);
    }
    return limpo;
}

namespace {

// Answers one text after another on one attachment: through the index when
// there is one, through the search query otherwise.
class Consultor
{
public:
    // The market comes from the suffix's conditions and the template is built once here, so each
    // text only fills in its pattern. A null index sends every text through the SQL query.
    Consultor(db::Database &catalogo, const QString &sufixo, const QString &dicionario,
              std::unique_ptr<IndiceBusca> indice)
        : m_catalogo(catalogo), m_sufixo(sufixo), m_mercado(db::CondicoesDoMercado(sufixo).mercado),
          m_dicionario(dicionario), m_modelo(ModeloBuscaIdioma(sufixo)), m_indice(std::move(indice))
    {
    }

    void responde(const QString &texto, QTextStream &saida)
    {
        const QString padrao = PadraoBusca(texto);
        std::unique_ptr<db::AbstractDataset> linhas;
        int melhores = 0;
        int doIndice = 0;
        if (m_indice) {
            auto resultado = std::make_unique<ResultadoBusca>(&m_catalogo);
            resultado->setModelo(m_modelo);
            // The pattern is prepared against the catalogue; busca then yields the hits and
            // melhores the best hits, and ResultadoBusca reads the display rows for them with the
            // template.
            const PadraoPreparado preparado = IndiceBusca::preparaPadrao(m_catalogo, padrao);
            resultado->setAcertos(m_indice->busca(preparado, m_sufixo, m_mercado),
                                  m_indice->melhores(preparado, m_mercado));
            melhores = resultado->melhores();
            doIndice = resultado->totalLinhas();
            // Only results of at least kLinhasParaParalelo rows ask for the second reader; smaller
            // ones are read entirely on this attachment.
            if (doIndice >= ResultadoBusca::kLinhasParaParalelo)
                resultado->setLeitorParalelo(leitorSegundo());
            linhas = std::move(resultado);
        } else {
            auto consulta = std::make_unique<db::Dataset>(&m_catalogo);
            // Without an index, the template is filled with the same pattern and run as an
            // ordinary query.
            consulta->setSelectSql(db::PreencheBusca(m_modelo, padrao));
            linhas = std::move(consulta);
        }
        // Printed only once all rows are read: a failure midway prints none.
        QString resposta;
        // Counts the printed rows, so that the first melhores of them get the extra field.
        int linha = 0;
        linhas->open();
        // The index's rows are read in one piece, so that keys close
        // together are read as ranges rather than one by one.
        linhas->fetchMore(doIndice);
        const auto campo = [&linhas](const char *nome) {
            return linhas->fieldByName(QString::fromLatin1(nome));
        };
        // Fields are looked up once before the loop rather than by name on every row; INFO1 is
        // combined with TEXTO by TextoExibicaoBusca.
        const db::Field campoOrdem = campo("ORDEM"), campoChave = campo("CHAVE"), campoTipo = campo("TIPO"),
                        campoTexto = campo("TEXTO"), campoInfo = campo("INFO1");
        for (linhas->first(); !linhas->eof(); linhas->next()) {
            const int ordem = campoOrdem.asInteger();
            const int chave = campoChave.asInteger();
            const QString mostrado = TextoExibicaoBusca(campoTexto.asString(), campoInfo.asString(), ordem);
            // The kind and the text are stripped of control characters, so a tab or line break in
            // the data cannot split a row or shift its fields.
            resposta += tipoImpresso(campoTipo.asString().trimmed()) + QLatin1Char('\t') +
                        TextoImprimivel(mostrado) + QLatin1Char('\t') + QString::number(chave) +
                        QLatin1Char('\t') + QString::number(ordem);
            // Best matches carry a fifth field, so that scripts can tell them
            // from the search's own rows.
            if (linha++ < melhores)
                resposta += QLatin1String("\tmelhor");
            resposta += QLatin1Char('\n');
        }
        linhas->close();
        // Committing after each text ends its read transaction on both attachments, so a process
        // waiting on standard input holds none open between texts.
        m_catalogo.defaultTransaction()->commit();
        if (m_segunda)
            m_segunda->defaultTransaction()->commit();
        saida << resposta;
    }

private:
    // Many rows are read on two attachments at once (see ResultadoBusca);
    // the second is opened the first time it pays. Without it the rows are
    // all read on the first.
    std::shared_ptr<LeitorLinhasBusca> leitorSegundo()
    {
        // The decision is taken once. m_semSegunda records a machine with fewer than two threads
        // or a failed open, and every later call then returns null without trying again.
        if (!m_leitorSegundo && !m_semSegunda) {
            m_semSegunda = QThread::idealThreadCount() < 2;
            try {
                if (!m_semSegunda) {
                    m_segunda = std::make_unique<db::Database>();
                    // The second attachment opens the same database as the first.
                    m_segunda->setDatabaseName(m_catalogo.databaseName());
                    m_segunda->open();
                    m_leitorSegundo = LeitorLinhasBusca::novo(m_segunda.get(), m_modelo);
                }
            } catch (const db::DatabaseError &) {
                // The partly opened attachment is dropped and null is returned, so ResultadoBusca
                // reads every row on the first attachment.
                m_segunda.reset();
                m_semSegunda = true;
            }
        }
        return m_leitorSegundo;
    }

    // A kind as printed: translated by the dictionary, which is read
    // once per kind.
    const QString &tipoImpresso(const QString &tipo)
    {
        // Caches each kind's printed form, so the dictionary, which TraduzComDicionario splits on
        // every call, is scanned once per distinct kind rather than once per row.
        auto t = m_tipos.constFind(tipo);
        if (t == m_tipos.cend())
            t = m_tipos.insert(tipo, TextoImprimivel(TraduzComDicionario(m_dicionario, m_sufixo, tipo)));
        return *t;
    }

    db::Database &m_catalogo;
    QString m_sufixo;
    QString m_mercado;
    QString m_dicionario;
    QString m_modelo;
    std::unique_ptr<IndiceBusca> m_indice;
    std::unique_ptr<db::Database> m_segunda;
    std::shared_ptr<LeitorLinhasBusca> m_leitorSegundo;
    bool m_semSegunda = false;
    QHash<QString, QString> m_tipos;
};

} // namespace

int ExecutaBuscaLinhaComando(const QStringList &textos, QTextStream &saida, QTextStream &erro,
                             QTextStream *entrada)
{
    saida.setEncoding(QStringConverter::Utf8);
    erro.setEncoding(QStringConverter::Utf8);
    if (entrada)
        entrada->setEncoding(QStringConverter::Utf8);
    const ConfSis conf = LerConfSis();
    // Without the settings file, the catalogue is looked for in the DB folder beside the program.
    const QString banco = conf.existe ? conf.bancoDados : PastaPrograma() + QStringLiteral("DB/TELKA.FDB");
    // The language suffix ends up in column names and in the query: only
    // the three the program knows are taken.
    const QString sufixo = LerLangSis().trimmed();
    // An empty suffix is the default language. Any value other than _ESP or _ING stops the run
    // before the catalogue is opened.
    if (!sufixo.isEmpty() && sufixo != QLatin1String("_ESP") && sufixo != QLatin1String("_ING")) {
        erro << QStringLiteral("lang.sis não indica um idioma conhecido (vazio, _ESP ou _ING).") << '\n';
        erro.flush();
        return 1;
    }
    // True with more than one text or with standard input among them. It adds the empty line after
    // each answer and is passed to carregaOuPrepara as the permission to prepare the index.
    const bool varias = textos.size() > 1 || textos.contains(QStringLiteral("-"));
    int resultado = 0;
    try {
        // Only the default path is checked here; a path taken from the settings file is left to
        // the open.
        if (!conf.existe && !QFile::exists(banco))
            throw db::DatabaseError(QStringLiteral("Arquivo não encontrado: %1").arg(banco));
        ConfiguraMotorBanco();
        db::Database catalogo;
        catalogo.setDatabaseName(banco);
        catalogo.open();

        db::Dataset parametros(&catalogo);
        parametros.setSelectSql(QStringLiteral("SELECT TRADUCAO FROM PARAMETROS"));
        parametros.open();
        const QString dicionario = parametros.fieldByName(QStringLiteral("TRADUCAO")).asString();
        parametros.close();

        // The window's cache file; for a single text the slow preparation
        // would cost more than the query it saves.
        std::unique_ptr<IndiceBusca> indice;
        try {
            // The state-folder cache file is always a candidate. When the settings file names a
            // shared cache beside the network database, that file is put ahead of it.
            QStringList arquivos{ArquivoEstado(QStringLiteral("IndiceBusca.dat"))};
            const QString compartilhado = IndiceBusca::arquivoCacheCompartilhado(conf.caminhoBancoRede);
            if (conf.existe && !compartilhado.isEmpty())
                arquivos.prepend(compartilhado);
            indice = IndiceBusca::carregaOuPrepara(catalogo, arquivos, nullptr, varias);
        } catch (const db::DatabaseError &) {
            // A database error while loading or preparing leaves indice null; the transaction is
            // rolled back and the run goes on through the search query.
            catalogo.defaultTransaction()->rollback();
        }
        Consultor consultor(catalogo, sufixo, dicionario, std::move(indice));

        const auto responde = [&](const QString &texto) {
            try {
                // A failing text is rolled back and reported on erro with at most its first 80
                // characters. The exit code becomes 1, and the following texts still run.
                consultor.responde(texto, saida);
            } catch (const db::DatabaseError &e) {
                catalogo.defaultTransaction()->rollback();
                erro << QStringLiteral("A busca «%1» falhou: ").arg(TextoImprimivel(texto.left(80)))
                     << TextoImprimivel(e.message()).simplified() << '\n';
                erro.flush();
                resultado = 1;
            }
            // The empty line ends every answer, failed or empty ones included, and the flush lets
            // a caller waiting on a pipe read it at once.
            if (varias)
                saida << '\n';
            saida.flush();
        };
        for (const QString &texto : textos) {
            if (texto != QLatin1String("-")) {
                responde(texto);
                continue;
            }
            QString linha;
            // Standard input is read to its end, one text per line; with no entrada stream, "-"
            // answers nothing.
            while (entrada && entrada->readLineInto(&linha))
                responde(linha);
        }
        // Stays 0 unless a lookup failed; a run that finds no rows still returns 0.
        return resultado;
    } catch (const std::exception &e) {
        // Failures before any text is answered, such as opening the catalogue or reading
        // PARAMETROS, end here with exit code 1.
        erro << QStringLiteral("Não foi possível abrir o catálogo: ")
             << TextoImprimivel(QString::fromUtf8(e.what())) << '\n';
    }
    erro.flush();
    return 1;
}
