// The error handler: messages for database, conversion, division and
// local-table failures, the error dialog's geometry, the log and the fatal end,
// reached through the application's notify like any event handler's failure.

#include "app/Application.h"
#include "app/ArquivosConfiguracao.h"
#include "app/Excecoes.h"
#include "app/Globais.h"
#include "app/TfrmErros.h"
#include "app/TrataExcecao.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "support/DialogRecorder.h"
#include "support/DiscoPequeno.h"
#include "support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using testsupport::DialogRecorder;

namespace {

// An object whose event handler fails the way the test says.
class Falha : public QObject
{
public:
    // Runs only for a QEvent::User event; whatever it throws leaves event() and travels up through
    // the application's notify to the installed handler.
    std::function<void()> lanca;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            lanca();
        // Any other event type gets QObject's default handling.
        return QObject::event(e);
    }
};

QByteArray conteudo(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so a missing log simply fails the byte
    // comparisons.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Closes the next modal error dialog, after handing it to the check.
void aoAbrirDialogo(std::function<void(TfrmErros *)> verifica)
{
    // A zero-delay timer fires inside the modal dialog's own event loop, so it must be queued
    // before the event that fails; the caller's sendEvent stays blocked until OK is clicked here.
    QTimer::singleShot(0, [verifica] {
        auto *d = qobject_cast<TfrmErros *>(QApplication::activeModalWidget());
        // With no error dialog modal at that moment nothing is checked, and the caller's variables
        // keep their defaults, so its comparisons fail.
        if (!d)
            return;
        verifica(d);
        // Clicking OK ends the modal loop, which lets the failing event's sendEvent return.
        d->btnOK->click();
    });
}

} // namespace

class tst_Erros : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mensagemErroBanco_data();
    void mensagemErroBanco();
    void classificaOutrosErros_data();
    void classificaOutrosErros();
    void midasConformeArquivo();
    void errosDaCamadaDeDados_data();
    void errosDaCamadaDeDados();
    void dialogoCrescePorLinha();
    void dialogoAlargaParaLinhaLonga();
    void detalhesMostraEEsconde();
    void semDetalhesSemBotao();
    void erroDeRestricaoPeloNotify();
    void conversaoVaiParaCaixaDeMensagem();
    void registroAcrescentaEntradas();
    void semRegistroForaDoDiscoDoSistema();
    void midasEncerraOPrograma();
    void configuracaoEmDiscoCheio();

private:
    // One folder serves the whole test object; each test clears the files it depends on rather
    // than getting a new folder.
    QTemporaryDir m_pasta;
};

void tst_Erros::init()
{
    QVERIFY(m_pasta.isValid());
    // PastaPrograma() is assignable and is used with file names appended directly, hence the
    // trailing slash.
    PastaPrograma() = m_pasta.path() + QLatin1Char('/');
    QFile::remove(PastaPrograma() + QStringLiteral("Erros.txt"));
    QFile::remove(PastaPrograma() + QStringLiteral("MIDAS.DLL"));
    // The system root is the same folder, so the log written to the program folder counts as lying
    // on the system disk.
    setRaizDoSistema(m_pasta.path());
    ReiniciaTerminoAplicacao();
    // Installs the handler under test, so a failure in any event handler reaches TrataExcecao;
    // cleanup removes it again.
    InstalaManipuladorExcecao(&TrataExcecao);
}

void tst_Erros::cleanup()
{
    setRaizDoSistema(QStringLiteral("/"));
    InstalaManipuladorExcecao(nullptr);
    ReiniciaTerminoAplicacao();
}

void tst_Erros::mensagemErroBanco_data()
{
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("esperado");
    // %1 takes the constraint name, so each row reproduces the server's wording around a different
    // name.
    const QString violacao = QStringLiteral("violation of FOREIGN KEY constraint \"%1\" on table \"X\"");
    QTest::newRow("veiculos-pecas") << violacao.arg(QStringLiteral("FK_VEICULOS_PECAS_PECAS"))
                                    << QStringLiteral("Existem Veículos relacionaos com esta peça.");
    QTest::newRow("ultima da tabela") << violacao.arg(QStringLiteral("FK_MONTAGEM_FIGURA_REPAROS_PECA"))
                                      << QStringLiteral("Componente sendo usado como avulso em uma Peça.");
    // FK_MONTAGEM_PECA comes before the longer name in the table and is
    // contained in neither; the table order decides between two real matches.
    QTest::newRow("primeira na ordem da tabela")
        << QStringLiteral("FK_REFERENCIA_CRUZADA_PECA and UK_PECA_NUM_TELKA")
        << QStringLiteral("Campo Part Number já cadastrado como Peça ou Componente.");
    // The constraint lookup is case-sensitive: a lower-case name matches nothing and the server
    // text comes back unchanged.
    QTest::newRow("maiusculas importam") << violacao.arg(QStringLiteral("fk_veiculos_pecas_pecas"))
                                         << violacao.arg(QStringLiteral("fk_veiculos_pecas_pecas"));
    // The recursion text wins over the constraint name it contains.
    QTest::newRow("recursao") << QStringLiteral(
                                     "Too Many Concurrent Executions of the same request FK_MONTAGEM_PECA")
                              << QStringLiteral(
                                     "A peça teve uma chamada recursiva em sua estrutura ou na estrutura "
                                     "de uma peça que a compõe.");
    QTest::newRow("sem restricao") << QStringLiteral("lock conflict on no wait transaction")
                                   << QStringLiteral("lock conflict on no wait transaction");
}

void tst_Erros::mensagemErroBanco()
{
    QFETCH(QString, servidor);
    QFETCH(QString, esperado);
    QCOMPARE(MensagemErroBanco(servidor), esperado);
}

void tst_Erros::classificaOutrosErros_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("esperado");
    // Type 0 is a conversion error, 1 a division by zero and 2 any other standard exception; each
    // message ends in a lone "\r".
    QTest::newRow("conversao") << 0
                               << QStringLiteral("Erro de Conversão ('abc' is not a valid integer value)\r");
    QTest::newRow("divisao") << 1 << QStringLiteral("Divisão por Zero.\r");
    QTest::newRow("outro") << 2 << QStringLiteral("Arquivo em uso\r");
}

void tst_Erros::classificaOutrosErros()
{
    QFETCH(int, tipo);
    QFETCH(QString, esperado);
    std::exception_ptr erro;
    if (tipo == 0)
        erro = std::make_exception_ptr(ErroConversao(QStringLiteral("'abc' is not a valid integer value")));
    else if (tipo == 1)
        erro = std::make_exception_ptr(DivisaoPorZero());
    else
        erro = std::make_exception_ptr(std::runtime_error("Arquivo em uso"));
    // None of these is a database error, and none ends the program.
    const ErroClassificado e = ClassificaExcecao(erro);
    QVERIFY(!e.erroBanco);
    QVERIFY(!e.fatal);
    QCOMPARE(e.mensagem, esperado);
}

void tst_Erros::errosDaCamadaDeDados_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<bool>("erroBanco");
    QTest::addColumn<QString>("trecho");
    // Cases 0 to 4 are faults of the data layer itself; only case 5, a query the engine rejects,
    // counts as a database error, and its message names the unknown column.
    QTest::newRow("campo inexistente") << 0 << false << "Field 'NADA' not found";
    QTest::newRow("dataset fechado") << 1 << false << "closed dataset";
    QTest::newRow("fora de edição") << 2 << false << "not in edit or insert mode";
    QTest::newRow("conversão") << 3 << false << "Erro de Conversão ('abc'";
    QTest::newRow("sem conexão") << 4 << false << "Banco de dados não conectado.";
    QTest::newRow("erro do motor") << 5 << true << "NADA";
}

// Only what the engine reports goes to the database error dialog; the data
// layer's own faults and conversions are ordinary errors, raised where they
// arise on the real engine.
void tst_Erros::errosDaCamadaDeDados()
{
    QFETCH(int, caso);
    QFETCH(bool, erroBanco);
    QFETCH(QString, trecho);
    testsupport::TestDatabases bancos;
    QVERIFY(bancos.isValid());
    db::TDM dm;
    dm.Banco->setDatabaseName(bancos.telka());
    // Case 4 leaves the connection closed, so opening the dataset fails with the not-connected
    // message.
    if (caso != 4)
        dm.Banco->open();
    db::Dataset d(dm.Banco);
    // TEXTO holds the string 'abc', which case 3 then reads as an integer to raise a conversion
    // error.
    d.setSelectSql(QStringLiteral("SELECT CHAVE, CAST('abc' AS VARCHAR(10)) TEXTO FROM PECA"));
    std::exception_ptr erro;
    try {
        switch (caso) {
        case 0:
            d.open();
            d.fieldByName(QStringLiteral("NADA"));
            break;
        case 1:
            // Case 1 edits a dataset that was never opened.
            d.edit();
            break;
        case 2:
            d.open();
            // Case 2 writes a value to an open dataset that is not in edit or insert mode.
            d.setValue(QStringLiteral("CHAVE"), 1);
            break;
        case 3:
            d.open();
            d.fieldByName(QStringLiteral("TEXTO")).asInteger();
            break;
        case 4:
            d.open();
            break;
        default:
            // Any case number above 4 swaps in a query naming a column that does not exist, so the
            // engine itself reports the fault.
            d.setSelectSql(QStringLiteral("SELECT NADA FROM PECA"));
            d.open();
            break;
        }
    } catch (...) {
        erro = std::current_exception();
    }
    // Every case must throw; a case that silently succeeds fails here.
    QVERIFY(erro);
    const ErroClassificado e = ClassificaExcecao(erro);
    QCOMPARE(e.erroBanco, erroBanco);
    QVERIFY2(e.mensagem.contains(trecho), qPrintable(e.mensagem));
}

void tst_Erros::midasConformeArquivo()
{
    const auto erro = std::make_exception_ptr(std::runtime_error("Cannot load MIDAS.DLL"));
    ErroClassificado e = ClassificaExcecao(erro);
    QVERIFY(e.fatal);
    // With no MIDAS.DLL in the program folder the fatal message says the file was not found, and
    // the original text follows after a blank line.
    QVERIFY(e.mensagem.startsWith(QStringLiteral("Erro ao carregar MIDAS.DLL.\r\nNão foi encontrada")));
    QVERIFY(
        e.mensagem.endsWith(QStringLiteral("\r\n\r\nMensagem de erro Original:\r\nCannot load MIDAS.DLL\r")));

    // An empty file is enough: only its presence in the program folder switches the message to the
    // registration advice.
    QFile dll(PastaPrograma() + QStringLiteral("MIDAS.DLL"));
    QVERIFY(dll.open(QIODevice::WriteOnly));
    dll.close();
    e = ClassificaExcecao(erro);
    QVERIFY(e.mensagem.startsWith(QStringLiteral("MIDAS.DLL está no diretório do sistema")));
    QVERIFY(e.mensagem.contains(QStringLiteral("Registrar MIDAS.DLL.\r\n\r\nMensagem de erro Original:")));
}

void tst_Erros::dialogoCrescePorLinha()
{
    // An unprepared dialog gives the design geometry that each prepared one is measured against.
    TfrmErros projeto;
    TfrmErros d;
    // Seven message lines are three more than the four that fit, so the message grows by 39 px, 13
    // px a line, and pushes the bevel and details down; the details box grows by only 26 px, two
    // lines, so it holds five before growing; the dialog grows by both.
    d.Prepara(QStringLiteral("1\n2\n3\n4\n5\n6\n7"), QStringLiteral("a\nb\nc\nd\ne\nf\ng"));
    QCOMPARE(d.mMensagem->height(), projeto.mMensagem->height() + 39);
    QCOMPARE(d.Bevel1->y(), projeto.Bevel1->y() + 39);
    QCOMPARE(d.mDetalhes->y(), projeto.mDetalhes->y() + 39);
    QCOMPARE(d.mDetalhes->height(), projeto.mDetalhes->height() + 26);
    QCOMPARE(d.height(), projeto.height() + 39 + 26);

    // Four lines (with a final line break) fit the design.
    TfrmErros quatro;
    // The final CRLF does not count as a fifth line.
    quatro.Prepara(QStringLiteral("1\r\n2\r\n3\r\n4\r\n"), QStringLiteral("x"));
    QCOMPARE(quatro.mMensagem->height(), projeto.mMensagem->height());
    QCOMPARE(quatro.height(), projeto.height());
}

void tst_Erros::dialogoAlargaParaLinhaLonga()
{
    TfrmErros projeto;
    TfrmErros d;
    // Two hundred W's overflow the design width: the bevel and details box then stretch to the
    // message's right edge, and the dialog keeps a 16 px margin beyond them.
    d.Prepara(QString(200, QLatin1Char('W')), QStringLiteral("x"));
    QVERIFY(d.mMensagem->width() > projeto.mMensagem->width());
    QCOMPARE(d.Bevel1->width(), d.mMensagem->x() + d.mMensagem->width());
    QCOMPARE(d.mDetalhes->width(), d.Bevel1->width());
    QCOMPARE(d.width(), d.mDetalhes->x() + d.mDetalhes->width() + 16);

    TfrmErros curto;
    curto.Prepara(QStringLiteral("Curto."), QStringLiteral("x"));
    // A short message never narrows the dialog below its design width.
    QCOMPARE(curto.width(), projeto.width());
}

void tst_Erros::detalhesMostraEEsconde()
{
    TfrmErros d;
    d.Prepara(QStringLiteral("Mensagem"), QStringLiteral("Detalhe técnico"));
    const int recolhida = d.height();
    // Collapsed, the dialog ends at the bevel's top plus twice the footer height plus 5 px.
    QCOMPARE(recolhida, d.Bevel1->y() + 2 * d.pnlRodape->height() + 5);
    QCOMPARE(d.windowTitle(), TituloJanelaErro());
    // The title carries the application's name, here the test binary's.
    QVERIFY(d.windowTitle().startsWith(QStringLiteral("Erro (tst_erros ")));
    QCOMPARE(d.findChild<QWidget *>(QStringLiteral("Image"))->geometry(), QRect(10, 10, 32, 32));

    // The first click opens the details and grows the dialog to the details box's bottom edge with
    // the same footer allowance; the second click collapses it back to the saved height.
    d.btnDetalhes->click();
    QCOMPARE(d.btnDetalhes->text(), QStringLiteral("<< Detalhes"));
    QVERIFY(!d.mDetalhes->isHidden());
    QVERIFY(!d.Bevel1->isHidden());
    QCOMPARE(d.height(), d.mDetalhes->y() + d.mDetalhes->height() + 2 * d.pnlRodape->height() + 5);
    QCOMPARE(d.mDetalhes->toPlainText(), QStringLiteral("Detalhe técnico"));

    d.btnDetalhes->click();
    QCOMPARE(d.btnDetalhes->text(), QStringLiteral("Detalhes >>"));
    QVERIFY(d.mDetalhes->isHidden());
    QCOMPARE(d.height(), recolhida);
}

void tst_Erros::semDetalhesSemBotao()
{
    TfrmErros d;
    // A null details text hides the Details button altogether.
    d.Prepara(QStringLiteral("Mensagem"), QString());
    QVERIFY(d.btnDetalhes->isHidden());
}

void tst_Erros::erroDeRestricaoPeloNotify()
{
    testsupport::TestDatabases bancos;
    QVERIFY(bancos.isValid());
    db::TDM dm;
    dm.Banco->setDatabaseName(bancos.telka());
    dm.Banco->open();

    Falha falha;
    // The pair (1, 1) is expected to collide with the primary key, as the check on the details
    // below shows.
    falha.lanca = [&dm] {
        dm.Banco->executeImmediate(
            QStringLiteral("INSERT INTO VEICULOS_PECAS (CHAVE_VEICULO, CHAVE_PECA) VALUES (1, 1)"));
    };
    QString mensagem, detalhes;
    bool comBotao = false;
    // Queued before sendEvent, so the check runs inside the dialog that the handler opens.
    aoAbrirDialogo([&](TfrmErros *d) {
        mensagem = d->mMensagem->toPlainText();
        detalhes = d->mDetalhes->toPlainText();
        comBotao = !d->btnDetalhes->isHidden();
    });
    QEvent evento(QEvent::User);
    // sendEvent returns only after the error dialog is closed.
    QCoreApplication::sendEvent(&falha, &evento);

    QCOMPARE(mensagem, QStringLiteral("Peça já cadastrada neste veículo."));
    QVERIFY2(detalhes.contains(QStringLiteral("PK_VEICULOS_PECAS")), qPrintable(detalhes));
    QVERIFY(comBotao);
    // The log holds the user's message as single-byte Latin-1, not UTF-8, and ends each entry with
    // CRLF.
    const QByteArray log = conteudo(PastaPrograma() + QStringLiteral("Erros.txt"));
    QVERIFY(log.endsWith(QByteArray(" Pe\xe7"
                                    "a j\xe1 cadastrada neste ve\xed"
                                    "culo.\r\n")));
}

void tst_Erros::conversaoVaiParaCaixaDeMensagem()
{
    // Conversion errors go to one plain Error message box captured by the recorder, not to the
    // error dialog, and the program keeps running.
    DialogRecorder caixas;
    Falha falha;
    falha.lanca = [] { throw ErroConversao(QStringLiteral("'x' não é número")); };
    QEvent evento(QEvent::User);
    QCoreApplication::sendEvent(&falha, &evento);
    QCOMPARE(caixas.boxes().size(), 1);
    QCOMPARE(caixas.boxes().at(0).kind, platform::DialogKind::Error);
    QCOMPARE(caixas.boxes().at(0).caption, TituloJanelaErro());
    QCOMPARE(caixas.boxes().at(0).text, QStringLiteral("Erro de Conversão ('x' não é número)\r"));
    QVERIFY(!AplicacaoTerminada());
}

void tst_Erros::registroAcrescentaEntradas()
{
    const QString arquivo = PastaPrograma() + QStringLiteral("Erros.txt");
    QFile antigo(arquivo);
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    antigo.write("linha antiga\r\n");
    antigo.close();

    // A message already ending in "\r" still gets a full CRLF, hence "\r\r\n"; each entry starts
    // with "(Exception)", then a two-digit date and the time.
    RegistraErro(QStringLiteral("Primeira\r"));
    RegistraErro(QStringLiteral("Segunda"));
    const QString log = QString::fromLatin1(conteudo(arquivo));
    static const QRegularExpression formato(QStringLiteral(
        "^linha antiga\r\n\\(Exception\\)\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d Primeira\r\r\n"
        "\\(Exception\\)\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d Segunda\r\n$"));
    QVERIFY2(formato.match(log).hasMatch(), qPrintable(log));
}

void tst_Erros::semRegistroForaDoDiscoDoSistema()
{
    // /proc is never the file system of a program folder.
    setRaizDoSistema(QStringLiteral("/proc"));
    // With the root on another file system than the program folder, nothing is logged and no file
    // is created.
    RegistraErro(QStringLiteral("Não fica registrado"));
    QVERIFY(!QFile::exists(PastaPrograma() + QStringLiteral("Erros.txt")));
}

void tst_Erros::midasEncerraOPrograma()
{
    DialogRecorder caixas;
    // Called directly with no object: a MIDAS failure shows one box, ends the program, removes the
    // installed handler and still writes the log.
    TrataExcecao(nullptr, std::make_exception_ptr(std::runtime_error("MIDAS.DLL not registered")));
    QCOMPARE(caixas.boxes().size(), 1);
    QVERIFY(caixas.boxes().at(0).text.startsWith(QStringLiteral("Erro ao carregar MIDAS.DLL.")));
    QVERIFY(AplicacaoTerminada());
    QVERIFY(ManipuladorExcecaoAtual() == nullptr);
    QVERIFY(QFile::exists(PastaPrograma() + QStringLiteral("Erros.txt")));
}

// A settings file saved on a full disk (the language chosen in the window):
// the old file stays whole, no temporary file is left, and the user is told
// by the error handler, whose log cannot be written there either.
void tst_Erros::configuracaoEmDiscoCheio()
{
    testsupport::DiscoPequeno disco;
    // Tests that cannot build the small disk are skipped with the reason it gives.
    if (!disco.ok())
        QSKIP(qPrintable(disco.motivo()));
    PastaPrograma() = disco.pasta();
    setRaizDoSistema(disco.pasta());
    // The first save succeeds while there is space; its bytes are the reference that the failed
    // save must leave untouched.
    GravaLangSis(QStringLiteral("_ESP"));
    const QByteArray antes = conteudo(disco.pasta() + QStringLiteral("lang.sis"));
    QVERIFY(disco.enche());

    DialogRecorder caixas;
    Falha falha;
    // This save runs out of space inside an event handler, so the error reaches the user through
    // notify and TrataExcecao.
    falha.lanca = [] { GravaLangSis(QStringLiteral("_ING")); };
    QEvent evento(QEvent::User);
    QCoreApplication::sendEvent(&falha, &evento);
    QCOMPARE(caixas.boxes().size(), 1);
    QCOMPARE(caixas.boxes().at(0).kind, platform::DialogKind::Error);
    QVERIFY2(caixas.boxes().at(0).text.contains(disco.pasta() + QStringLiteral("lang.sis")),
             qPrintable(caixas.boxes().at(0).text));
    QVERIFY(!AplicacaoTerminada());
    QCOMPARE(conteudo(disco.pasta() + QStringLiteral("lang.sis")), antes);
    QCOMPARE(LerLangSis(), QStringLiteral("_ESP"));
    // Only the settings file, the filler and the log may remain, so any leftover temporary file
    // fails the loop below.
    const QStringList esperados{QStringLiteral("lang.sis"), testsupport::DiscoPequeno::enchimento(),
                                QStringLiteral("Erros.txt")};
    for (const QString &deixado : QDir(disco.pasta()).entryList(QDir::Files))
        QVERIFY2(esperados.contains(deixado), qPrintable(deixado));
}

int main(int argc, char **argv)
{
    // CatalogoApplication's notify carries handler failures to the installed handler, so main
    // builds it by hand instead of using a QTest macro.
    CatalogoApplication app(argc, argv);
    tst_Erros t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_erros.moc"
