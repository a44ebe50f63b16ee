// The translators' phrase list: the rule for one phrase, the list made on a
// demo catalogue (nothing its dictionary lacks, nothing twice), the refusal
// outside Portuguese, "Copiar tudo" and the panel's "x"; and the tooltip
// editor on the labels, with OK and Cancel on LABELS_CATALOGO.

#include "ProgramaIdioma.h"

#include "app/HomePanel.h"
#include "app/MainFrame.h"
#include "app/RotinasArquivos.h"
#include "db/Dataset.h"
#include "i18n/ListaFrases.h"
#include "i18n/RotulosDica.h"
#include "i18n/TfrmLabel.h"
#include "i18n/Traduz.h"
#include "support/DialogRecorder.h"
#include "support/TestDatabases.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using idiomateste::Instalacao;
using idiomateste::Programa;

namespace {

// The lookup is by type among the window's descendants, and the first match is returned.
ListaFrases *listaDe(const Programa &p)
{
    return p->findChild<ListaFrases *>();
}

RotulosDica *rotulosDe(const Programa &p)
{
    return p->findChild<RotulosDica *>();
}

// The lines of the list after the dictionary's own.
QStringList novas(const Programa &p)
{
    // The dictionary is stored with CRLF line ends while the list text uses \n; empty lines are
    // skipped in both counts, so with a three-line dictionary mid(3) leaves only the lines the
    // list added.
    const QString dicionario = p.dm.tParam->fieldByName(QStringLiteral("TRADUCAO")).asString();
    const int linhasDicionario = dicionario.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size();
    return listaDe(p)
        ->mTextos->toPlainText()
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .mid(linhasDicionario);
}

// Answers the tooltip editor once it is showing.
void respondeEditor(const std::function<void(TfrmLabel *)> &resposta)
{
    // Queued with zero delay, the lambda runs from the event loop of the modal editor once it is
    // shown; it answers the first visible editor found and does nothing if none is showing.
    QTimer::singleShot(0, [resposta] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *editor = qobject_cast<TfrmLabel *>(w); editor && editor->isVisible())
                return resposta(editor);
    });
}

int linhasDaTabela(db::TDM &dm, const QString &nome)
{
    db::Dataset q(dm.Banco);
    // The name is spliced into the SQL text; callers pass only fixed control names.
    q.setSelectSql(QStringLiteral("SELECT COUNT(*) FROM LABELS_CATALOGO WHERE NOME = '%1'").arg(nome));
    q.open();
    return q.field(0).asInteger();
}

} // namespace

class tst_ListaFrases : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void adicionaFrase_data();
    void adicionaFrase();
    void listaDoDemo();
    void recusaForaDoPortugues();
    void editaDica();
    void cancelaDicaNova();
};

void tst_ListaFrases::initTestCase()
{
    testsupport::initTestEngine();
}

void tst_ListaFrases::adicionaFrase_data()
{
    QTest::addColumn<QString>("textos");
    QTest::addColumn<QString>("frase");
    QTest::addColumn<QString>("depois");
    const QString dic = QStringLiteral("[Peça][Pieza][Part]\n[Ajuda][Ayuda]\n");
    // Surrounding blanks are trimmed before the check, and a new phrase is added with an empty
    // second field.
    QTest::newRow("nova, aparada") << dic << QStringLiteral("  Favoritos ")
                                   << dic + QStringLiteral("[Favoritos][]\n");
    // This row and the next three are refused unchanged: only digits, nothing after trimming, a
    // single character, or a bracket in the text.
    QTest::newRow("só dígitos") << dic << QStringLiteral("2024") << dic;
    QTest::newRow("vazia") << dic << QStringLiteral("   ") << dic;
    QTest::newRow("um caractere") << dic << QStringLiteral(" x ") << dic;
    QTest::newRow("com colchete") << dic << QStringLiteral("[PEÇ]") << dic;
    QTest::newRow("já no dicionário") << dic << QStringLiteral("Peça ") << dic;
    // Also found as a translation field, and letter case counts.
    QTest::newRow("como tradução") << dic << QStringLiteral("Ayuda") << dic;
    // The key's trailing blank is ignored in the comparison, so "Versão:" counts as already
    // present.
    QTest::newRow("chave com brancos")
        << QStringLiteral("[Versão: ][Versión: ]\n") << QStringLiteral("Versão:")
        << QStringLiteral("[Versão: ][Versión: ]\n");
    // The comparison is case-sensitive, so the lowercase form is a new phrase.
    QTest::newRow("outra caixa") << dic << QStringLiteral("peça") << dic + QStringLiteral("[peça][]\n");
    // A dictionary without a final line end gets one before the new line is appended.
    QTest::newRow("sem quebra final") << QStringLiteral("[Peça][Pieza]") << QStringLiteral("Reparo")
                                      << QStringLiteral("[Peça][Pieza]\n[Reparo][]\n");
}

void tst_ListaFrases::adicionaFrase()
{
    QFETCH(QString, textos);
    QFETCH(QString, frase);
    QFETCH(QString, depois);
    // Before the call, which changes textos.
    const bool muda = depois != textos;
    // The return value is true exactly when the text changed.
    QCOMPARE(ListaFrases::AdicionaFrase(textos, frase), muda);
    QCOMPARE(textos, depois);
}

void tst_ListaFrases::listaDoDemo()
{
    Instalacao inst(QString(), idiomateste::CatalogoDemo());
    // A developer machine shows the internal-database panel that offers the list.
    GravarArquivoTexto(QStringLiteral("1"), inst.arquivo(QStringLiteral("PQ-DESENV.TXT")));
    // Message boxes are recorded here instead of shown, so their kind, caption and text can be
    // checked.
    testsupport::DialogRecorder caixas;
    Programa p;
    p->show();
    QVERIFY(p.pronto());
    QVERIFY(p->Inicio->pnlBase->isVisible());
    ListaFrases *lista = listaDe(p);
    QTabWidget *paginas = p->Moldura->pagPrincipal;
    // The page exists but stays hidden until the panel's label is clicked.
    QVERIFY(!paginas->isTabVisible(paginas->indexOf(lista->tabTraduz)));

    QTest::mouseClick(p->Inicio->lblGerarTraducao, Qt::LeftButton);
    QCOMPARE(paginas->currentWidget(), lista->tabTraduz);
    QVERIFY(paginas->isTabVisible(paginas->indexOf(lista->tabTraduz)));
    // The page keeps its Portuguese texts in any language.
    QCOMPARE(lista->tabTraduz->property("tag").toInt(), 1);
    // The demo dictionary holds every phrase the program can show.
    QCOMPARE(novas(p), QStringList());
    const int linhas = lista->mTextos->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
    // The total counts the non-empty lines of the list, dictionary included.
    QCOMPARE(lista->lblTotal->text(), QStringLiteral("Total: %1").arg(linhas));
    // Opening the list raises one notice, with the instructions for pasting the translation back.
    QCOMPARE(caixas.boxes().size(), 1);
    QCOMPARE(caixas.boxes().first().caption, QStringLiteral("Aviso"));
    QCOMPARE(caixas.boxes().first().text,
             QStringLiteral("Após a tradução, copiar o texto e substituir no sistema Admin -> Ferramentas -> "
                            "Opções -> Tradução\r\nDeve-se manter o padrão: [português][espanhol]"));

    // Window texts the dictionary lacks are listed once, after the
    // dictionary; digits, one character and brackets never.
    auto *novo = new QLabel(QStringLiteral("Texto novo da tela"), p->Moldura->tabInicio);
    // The same text twice checks that duplicates are listed once.
    new QLabel(QStringLiteral("Texto novo da tela"), p->Moldura->tabInicio);
    new QLabel(QStringLiteral("123"), p->Moldura->tabInicio);
    new QLabel(QStringLiteral("z"), p->Moldura->tabInicio);
    new QLabel(QStringLiteral("[PEÇ] 2"), p->Moldura->tabInicio);
    // A label with tag 1 is left out of the list.
    auto *fixo = new QLabel(QStringLiteral("Não listado"), p->Moldura->tabInicio);
    fixo->setProperty("tag", 1);
    // A tooltip is listed too, after the label texts in the expected order.
    novo->setToolTip(QStringLiteral("Dica nova"));
    QTest::mouseClick(p->Inicio->lblGerarTraducao, Qt::LeftButton);
    QCOMPARE(novas(p),
             QStringList({QStringLiteral("[Texto novo da tela][]"), QStringLiteral("[Dica nova][]")}));

    // "Copiar tudo".
    caixas.clear();
    // Button2 is the "Copiar tudo" button; it copies the whole list and reports it in a box.
    QTest::mouseClick(lista->Button2, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), lista->mTextos->toPlainText());
    QCOMPARE(caixas.boxes().first().text, QStringLiteral("Texto copiado para a área de transferência."));

    // Closing hides the page; the "x" hides the panel.
    emit paginas->tabCloseRequested(paginas->indexOf(lista->tabTraduz));
    QVERIFY(!paginas->isTabVisible(paginas->indexOf(lista->tabTraduz)));
    QVERIFY(p->Inicio->pnlBase->isVisible());
    // Label32 on the panel acts as its "x".
    QTest::mouseClick(p->Inicio->pnlBase->findChild<QLabel *>(QStringLiteral("Label32")), Qt::LeftButton);
    QVERIFY(!p->Inicio->pnlBase->isVisible());
}

void tst_ListaFrases::recusaForaDoPortugues()
{
    // A Spanish installation: both the list and the tooltip editor must refuse.
    Instalacao inst(QStringLiteral("_ESP"));
    testsupport::DialogRecorder caixas;
    Programa p;
    p->show();
    QVERIFY(p.pronto());
    // Called directly rather than through clicks, so each refusal gives one recorded error box.
    listaDe(p)->lblGerarTraducaoClick();
    rotulosDe(p)->EditarLabelClick(p->Moldura->lblCapturar);
    QCOMPARE(caixas.boxes().size(), 2);
    for (const auto &caixa : caixas.boxes()) {
        QCOMPARE(caixa.kind, platform::DialogKind::Error);
        QCOMPARE(caixa.caption, QStringLiteral("Atenção"));
        QCOMPARE(caixa.text, QStringLiteral("Sistema deve estar em português para executar este processo."));
    }
    QVERIFY(listaDe(p)->mTextos->toPlainText().isEmpty());
    // Browse state shows the refused edit never put the labels table into insert or edit.
    QCOMPARE(rotulosDe(p)->tLabels->state(), db::DatasetState::Browse);
}

void tst_ListaFrases::editaDica()
{
    Instalacao inst{QString()};
    testsupport::DialogRecorder caixas;
    Programa p;
    p->show();
    QVERIFY(p.pronto());
    TfrmLabel editor(p.janela.get());
    QLabel *capturar = p->Moldura->lblCapturar;

    // A new tooltip through the pop-up entry: stored and shown at once.
    respondeEditor([](TfrmLabel *e) {
        // The editor opens with the label's caption and, for a label with no row yet, an empty
        // hint.
        QCOMPARE(e->lblNome->text(), QStringLiteral("Capturar Tela"));
        QVERIFY(e->edtHint->text().isEmpty());
        QVERIFY(!e->edtHintIng->isVisibleTo(e));
        e->edtHint->setText(QStringLiteral("Captura a tela"));
        e->edtHintEsp->setText(QStringLiteral("Captura la pantalla"));
        // Button1 is OK; it stores the row and sets the tooltip before the modal call returns.
        QTest::mouseClick(e->Button1, Qt::LeftButton);
    });
    // The pop-up menu carries the label it was opened on in its "rotulo" property, which the
    // EditarLabel action reads.
    p->Moldura->PopupLabels->setProperty("rotulo", QVariant::fromValue<QObject *>(capturar));
    // trigger() blocks in the modal editor until the queued answer closes it.
    p->Moldura->EditarLabel->trigger();
    QCOMPARE(capturar->toolTip(), QStringLiteral("Captura a tela"));
    // One row for the label after the first OK.
    QCOMPARE(linhasDaTabela(p.dm, QStringLiteral("lblCapturar")), 1);

    // An existing row is edited in place; Cancel keeps row and hint.
    respondeEditor([](TfrmLabel *e) {
        // The Spanish hint typed before is loaded back from the stored row.
        QCOMPARE(e->edtHintEsp->text(), QStringLiteral("Captura la pantalla"));
        e->edtHint->setText(QStringLiteral("Outra"));
        // Button2 is Cancel: the changed hint must not reach the tooltip.
        QTest::mouseClick(e->Button2, Qt::LeftButton);
    });
    rotulosDe(p)->EditarLabelClick(capturar);
    QCOMPARE(capturar->toolTip(), QStringLiteral("Captura a tela"));
    respondeEditor([](TfrmLabel *e) {
        e->edtHint->setText(QStringLiteral("Tira uma foto da tela"));
        QTest::mouseClick(e->Button1, Qt::LeftButton);
    });
    rotulosDe(p)->EditarLabelClick(capturar);
    QCOMPARE(capturar->toolTip(), QStringLiteral("Tira uma foto da tela"));
    // Still one row: the second OK updated the existing one rather than adding another.
    QCOMPARE(linhasDaTabela(p.dm, QStringLiteral("lblCapturar")), 1);

    // Committed: another connection sees it.
    db::Database outra;
    outra.setDatabaseName(p.dm.Banco->databaseName());
    outra.open();
    db::Dataset q(&outra);
    q.setSelectSql(QStringLiteral("SELECT HINT, HINT_ESP FROM LABELS_CATALOGO WHERE NOME = 'lblCapturar'"));
    q.open();
    QCOMPARE(q.field(0).asString(), QStringLiteral("Tira uma foto da tela"));
    // The Spanish hint kept from the first edit, untouched by the second.
    QCOMPARE(q.field(1).asString(), QStringLiteral("Captura la pantalla"));
    q.close();
    outra.close();
    // The whole edit path ran without any message box.
    QVERIFY(caixas.boxes().isEmpty());
}

void tst_ListaFrases::cancelaDicaNova()
{
    Instalacao inst{QString()};
    testsupport::DialogRecorder caixas;
    Programa p;
    p->show();
    QVERIFY(p.pronto());
    TfrmLabel editor(p.janela.get());
    QLabel *rotulo = p->Moldura->lblCapturar;
    // A known tooltip, to show that closing the editor leaves it as it was.
    rotulo->setToolTip(QStringLiteral("antes"));
    respondeEditor([](TfrmLabel *e) {
        e->edtHint->setText(QStringLiteral("Não gravar"));
        e->reject(); // closed without OK
    });
    rotulosDe(p)->EditarLabelClick(rotulo);
    QCOMPARE(rotulo->toolTip(), QStringLiteral("antes"));
    QCOMPARE(rotulosDe(p)->tLabels->state(), db::DatasetState::Browse);
    // Neither the dataset nor the table holds a row for the label after the cancel.
    QVERIFY(!rotulosDe(p)->tLabels->locate(QStringLiteral("NOME"), QStringLiteral("lblCapturar")));
    QCOMPARE(linhasDaTabela(p.dm, QStringLiteral("lblCapturar")), 0);
}

// QTEST_MAIN makes a full QApplication, which the windows and the clipboard need.
QTEST_MAIN(tst_ListaFrases)
#include "tst_listafrases.moc"
