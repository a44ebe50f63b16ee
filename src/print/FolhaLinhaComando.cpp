/*
 * Writes one part sheet to a PDF file without showing a window. It reads "--sheet NUMBER FILE
 * [--only figure|list]", then opens the databases named in the configuration, or DB/TELKA.FDB and
 * DB/IMG.FDB in the program folder when there is no configuration, and loads the language from
 * lang.sis. It resolves the number to the key of an active part in the language's market, opens
 * the part datasets with that key, and lays the sheet out with TfrmPrintPeca before writing it out
 * with GeraPDF. A hidden widget carrying the dictionary memo is registered as the main window for
 * the duration, so phrase translation works. Every failure is thrown as runtime_error and becomes
 * a one-line message with exit code 1.
 */
#include "FolhaLinhaComando.h"
#include "BandedReport.h"
#include "ImpressaoPeca.h"
#include "SaidaRelatorio.h"
#include "TfrmPrintPeca.h"

#include "app/ArquivosConfiguracao.h"
#include "app/Globais.h"
#include "app/RotinasAmbiente.h"
#include "app/RotinasTexto.h"
#include "db/QueryTemplates.h"
#include "db/TDM.h"
#include "i18n/TraducaoConsultas.h"
#include "i18n/Traduz.h"
#include "views/DadosPeca.h"
#include "views/ImagemDados.h"
#include "views/RotinasVistas.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTextStream>

#include <stdexcept>

namespace {

struct Pedido
{
    QString numero;
    QString arquivo;
    QString opcao = QStringLiteral("TUDO");
};

// The arguments after "--sheet"; throws with the reason when they are wrong.
Pedido lePedido(const QStringList &a)
{
    // Two tokens must follow "--sheet": a non-blank number and a non-empty file name.
    const qsizetype i = a.indexOf(QStringLiteral("--sheet"));
    if (i + 2 >= a.size() || a.at(i + 1).trimmed().isEmpty() || a.at(i + 2).isEmpty())
        throw std::runtime_error("uso: Catalogo --sheet NÚMERO ARQUIVO.pdf [--only figure|list]");
    Pedido p{a.at(i + 1).trimmed(), a.at(i + 2)};
    // "--only" may appear anywhere; without it the sheet prints everything ("TUDO").
    const qsizetype s = a.indexOf(QStringLiteral("--only"));
    if (s >= 0) {
        const QString o = s + 1 < a.size() ? a.at(s + 1) : QString();
        if (o == QLatin1String("figure"))
            p.opcao = QStringLiteral("FIGURA");
        else if (o == QLatin1String("list"))
            p.opcao = QStringLiteral("LISTA");
        else
            throw std::runtime_error("--only aceita figure ou list");
    }
    return p;
}

// The part's key: the number as stored, or as the catalogue displays it
// (groups separated by blanks, a nine-digit number with a leading zero).
int chavePeca(db::TDM &dm, const QString &numero)
{
    // Builds up to three candidates: the number as typed, the number without blanks, and, for ten
    // characters starting with '0', the number without that zero. Example: "0 123 456 789" gives
    // "0123456789" and "123456789".
    QString junto = numero;
    junto.remove(QLatin1Char(' '));
    QStringList candidatos{numero, junto};
    if (junto.size() == 10 && junto.startsWith(QLatin1Char('0')))
        candidatos << junto.mid(1);
    const QString sql =
        db::SubstituiMarcadoresMercado(QStringLiteral("SELECT PE.CHAVE, PE.NUM_TELKA FROM PECA PE WHERE "
                                                      "PE.ATIVO = 'SIM' /*MERCADO_PE*/ AND PE.NUM_TELKA IN "
                                                      "(:N1, :N2, :N3) ORDER BY PE.CHAVE"),
                                       db::CondicoesDoMercado(SufixoIdioma()));
    db::Dataset t(dm.Banco);
    t.setSelectSql(sql);
    for (int k = 0; k < 3; ++k)
        t.setParam(QStringLiteral("N%1").arg(k + 1), candidatos.value(k, numero));
    t.open();
    const QString mostrado = numero.simplified();
    for (t.first(); !t.eof(); t.next()) {
        const QString guardado = t.fieldByName(QStringLiteral("NUM_TELKA")).asString().trimmed();
        // The first row by key wins when the stored number equals the input, or when its display
        // form equals the input with blanks collapsed.
        if (guardado == numero || FormataNumeroTelka(guardado) == mostrado)
            return t.fieldByName(QStringLiteral("CHAVE")).asInteger();
    }
    // 0 means "not found"; the caller rejects any key of 0 or below.
    return 0;
}

void geraFolha(const Pedido &p)
{
    const ConfSis conf = LerConfSis();
    // Without a configuration, both databases default to files under the program folder.
    const QString banco = conf.existe ? conf.bancoDados : PastaPrograma() + QStringLiteral("DB/TELKA.FDB");
    const QString bancoImg =
        conf.existe ? conf.bancoImagens() : PastaPrograma() + QStringLiteral("DB/IMG.FDB");
    // The language is set before any query, because chavePeca and the query translation read
    // SufixoIdioma.
    SufixoIdioma() = LerLangSis();
    // The existence check applies only to the default path; a configured database that fails
    // surfaces when it is opened.
    if (!conf.existe && !QFile::exists(banco))
        throw std::runtime_error(QStringLiteral("Arquivo não encontrado: %1").arg(banco).toStdString());
    ConfiguraMotorBanco();
    db::TDM dm;
    dm.Banco->setDatabaseName(banco);
    dm.Banco->open();
    dm.BancoImg->setDatabaseName(bancoImg);
    dm.BancoImg->open();
    dm.tParam->open();

    // The phrase lookup reads the dictionary from the window's memo.
    QWidget janela;
    // The memo must be named "mTraduz" and belong to the registered window for the phrase lookup
    // to find it.
    auto *mTraduz = new QPlainTextEdit(&janela);
    mTraduz->setObjectName(QStringLiteral("mTraduz"));
    mTraduz->setPlainText(dm.tParam->fieldByName(QStringLiteral("TRADUCAO")).asString());
    RegistraJanelaPrincipal(&janela);
    // Declared after janela, so it is destroyed first: the registration is cleared on every exit,
    // throws included, before the widget goes away.
    struct Esquece
    {
        ~Esquece() { RegistraJanelaPrincipal(nullptr); }
    } esquece;

    const int chave = chavePeca(dm, p.numero);
    if (chave <= 0)
        throw std::runtime_error(QStringLiteral("Peça não encontrada: %1").arg(p.numero).toStdString());

    DadosPeca dados(&dm);
    // Every dataset's SQL is translated before any is opened.
    for (db::Dataset *d : dados.findChildren<db::Dataset *>())
        d->setSelectSql(TraduzConsulta(d->objectName(), d->selectSql(), SufixoIdioma()));
    // These three take the part key; tReparosPecas opens without one.
    for (db::Dataset *t : {dados.tPecaMontagem, dados.tMontagemFigura, dados.tPecaReparos}) {
        t->setParam(QStringLiteral("CHAVE"), chave);
        t->open();
    }
    dados.tReparosPecas->open();
    db::Dataset *tPecaPrint = CriaTPecaPrint(&dm, &dados);
    tPecaPrint->setParam(QStringLiteral("CHAVE"), chave);
    tPecaPrint->open();
    ImagemDados figura(QStringLiteral("FIGURA_DETALHADA"), &janela);
    CarregaFiguraPeca(chave, &figura, dados.tFotoPeca, &dm);

    FolhaPeca folha;
    folha.tPecaPrint = tPecaPrint;
    folha.tPecaMontagem = dados.tPecaMontagem;
    folha.tMontagemFigura = dados.tMontagemFigura;
    folha.tPecaReparos = dados.tPecaReparos;
    folha.tReparosPecas = dados.tReparosPecas;
    folha.figura = figura.imagem();
    // True only when the picture came from the part's own photo dataset and actually loaded.
    folha.figuraPropria = figura.dataset() == dados.tFotoPeca && !folha.figura.isNull();
    folha.opcao = p.opcao;
    TfrmPrintPeca frm(&janela);
    frm.TraduzLegendas();
    frm.Monta(folha);
    try {
        GeraPDF({frm.QuickRep1}, p.arquivo);
    } catch (const std::exception &e) {
        // Wraps the PDF failure with the target file name.
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2")
                                     .arg(p.arquivo, QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}

} // namespace

bool PedeFolhaLinhaComando(const QStringList &argumentos)
{
    return argumentos.indexOf(QStringLiteral("--sheet")) >= 1;
}

int ExecutaFolhaLinhaComando(const QStringList &argumentos, QTextStream &erro)
{
    erro.setEncoding(QStringConverter::Utf8);
    // simplified() collapses any line breaks in the message, so the reason fits on one line.
    try {
        geraFolha(lePedido(argumentos));
        return 0;
    } catch (const std::exception &e) {
        erro << QString::fromUtf8(e.what()).simplified() << '\n';
    }
    erro.flush();
    return 1;
}
