// Phrase lookup over the dictionary memo of the main window.

#include "i18n/Traduz.h"

#include <QPlainTextEdit>
#include <QWidget>
#include <QtTest>

namespace {
// The first two lines share the key "Peça", and the third differs only in case. The fourth pads
// every field, the fifth lacks a third field, and the sixth has a blank and an empty field. A
// blank line and a line without brackets follow, then one with text outside its brackets and one
// with only a Portuguese field.
const char *const kDicionario = "[Peça][Pieza][Part]\r\n"
                                "[Peça][Otra][Other]\r\n"
                                "[PEÇA][PIEZA][PART]\r\n"
                                "  [  Atenção  ][ Atención ][ Attention ]\r\n"
                                "[Aviso][Aviso]\r\n"
                                "[Vazio][   ][]\r\n"
                                "\r\n"
                                "linha sem colchetes\r\n"
                                "x[Erro]y[Error]z[Error EN]\r\n"
                                "[Só português]\r\n";
}

class tst_Traduz : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void traduz_data();
    void traduz();
    void noMainWindowOrMemo();
    void memoChangeIsSeen();
    void campoDicionario();

private:
    std::unique_ptr<QWidget> m_janela;
    QPlainTextEdit *m_memo = nullptr;
};

void tst_Traduz::init()
{
    m_janela = std::make_unique<QWidget>();
    auto *painel = new QWidget(m_janela.get());
    // Traduz looks the memo up by object name anywhere under the registered window, so it is
    // nested in a panel here.
    m_memo = new QPlainTextEdit(painel); // anywhere in the window's tree
    m_memo->setObjectName("mTraduz");
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setPlainText(QString::fromUtf8(kDicionario));
    RegistraJanelaPrincipal(m_janela.get());
}

// The registration is cleared before the window is deleted. The suffix is also cleared, because
// SufixoIdioma returns shared state that would otherwise carry the language into the next test.
void tst_Traduz::cleanup()
{
    RegistraJanelaPrincipal(nullptr);
    m_janela.reset();
    SufixoIdioma().clear();
}

void tst_Traduz::traduz_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // With the empty (Portuguese) suffix the text comes back unchanged even though the dictionary
    // has a line for it.
    QTest::newRow("pt unchanged") << ""
                                  << "Peça"
                                  << "Peça";
    QTest::newRow("pt unknown") << ""
                                << "xyz"
                                << "xyz";
    // Two lines share the key "Peça". Only the first is used, giving "Pieza" rather than "Otra".
    QTest::newRow("es first line wins") << "_ESP"
                                        << "Peça"
                                        << "Pieza";
    QTest::newRow("en first line wins") << "_ING"
                                        << "Peça"
                                        << "Part";
    // The upper-case key matches its own line, not the "Peça" line.
    QTest::newRow("case-sensitive key") << "_ESP"
                                        << "PEÇA"
                                        << "PIEZA";
    QTest::newRow("accents matter") << "_ESP"
                                    << "Peca"
                                    << "Peca";
    // "  Atenção " is trimmed to "Atenção" and matches the padded key. The returned field keeps
    // its blanks, " Atención ".
    QTest::newRow("key trimmed both sides") << "_ESP"
                                            << "  Atenção "
                                            << " Atención ";
    QTest::newRow("field returned untrimmed") << "_ING"
                                              << "Atenção"
                                              << " Attention ";
    // A missing, blank or empty target field makes Traduz return the input, e.g. "Vazio" for both
    // "[   ]" and "[]".
    QTest::newRow("en missing third field") << "_ING"
                                            << "Aviso"
                                            << "Aviso";
    QTest::newRow("es blank field") << "_ESP"
                                    << "Vazio"
                                    << "Vazio";
    QTest::newRow("en empty field") << "_ING"
                                    << "Vazio"
                                    << "Vazio";
    // Characters outside the brackets are ignored, so the third bracketed field "Error EN" is the
    // English one.
    QTest::newRow("text outside brackets ignored") << "_ING"
                                                   << "Erro"
                                                   << "Error EN";
    QTest::newRow("only portuguese") << "_ESP"
                                     << "Só português"
                                     << "Só português";
    QTest::newRow("missing phrase") << "_ESP"
                                    << "Não existe"
                                    << "Não existe";
    QTest::newRow("empty phrase") << "_ESP"
                                  << ""
                                  << "";
    // A suffix in the wrong case, or one not handled, leaves the text unchanged.
    QTest::newRow("unknown suffix") << "_esp"
                                    << "Peça"
                                    << "Peça";
    QTest::newRow("unknown suffix 2") << "_FRA"
                                      << "Peça"
                                      << "Peça";
}

void tst_Traduz::traduz()
{
    QFETCH(QString, sufixo);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    SufixoIdioma() = sufixo;
    QCOMPARE(Traduz(texto), esperado);
}

void tst_Traduz::noMainWindowOrMemo()
{
    SufixoIdioma() = "_ESP";
    QCOMPARE(Traduz("Peça"), QString("Pieza"));
    m_memo->setObjectName("outro");
    QCOMPARE(Traduz("Peça"), QString("Peça"));
    m_memo->setObjectName("mTraduz");
    RegistraJanelaPrincipal(nullptr);
    QCOMPARE(Traduz("Peça"), QString("Peça"));
    RegistraJanelaPrincipal(m_janela.get());
    delete m_memo;
    QCOMPARE(Traduz("Peça"), QString("Peça"));
}

void tst_Traduz::memoChangeIsSeen()
{
    SufixoIdioma() = "_ESP";
    // Before the dictionary is loaded the memo holds its design text.
    m_memo->setPlainText(QString::fromUtf8("Memo invisível usado na função Traduz"));
    QCOMPARE(Traduz("Peça"), QString("Peça"));
    m_memo->setPlainText(QString::fromUtf8(kDicionario));
    QCOMPARE(Traduz("Peça"), QString("Pieza"));
    m_memo->setPlainText("[Peça][Repuesto]");
    QCOMPARE(Traduz("Peça"), QString("Repuesto"));
    m_memo->appendPlainText("[Nova][Nueva]");
    QCOMPARE(Traduz("Nova"), QString("Nueva"));
    // A new memo of the same name in place of the old one.
    delete m_memo;
    auto *novo = new QPlainTextEdit(m_janela.get());
    novo->setObjectName("mTraduz");
    novo->setPlainText("[Peça][Pieza nueva]\n");
    QCOMPARE(Traduz("Peça"), QString("Pieza nueva"));
}

void tst_Traduz::campoDicionario()
{
    // Fields are numbered from 1 and end at the first ']'. Index 0, an index past the last field,
    // a line without brackets and "[]" all give an empty string.
    QCOMPARE(CampoDicionario("[a][b][c]", 1), QString("a"));
    QCOMPARE(CampoDicionario("[a][b][c]", 3), QString("c"));
    QCOMPARE(CampoDicionario("[a][b]", 3), QString());
    QCOMPARE(CampoDicionario("[a][b]", 0), QString());
    QCOMPARE(CampoDicionario("[a]x]", 1), QString("a"));
    QCOMPARE(CampoDicionario("sem", 1), QString());
    QCOMPARE(CampoDicionario("[]", 1), QString());
}

QTEST_MAIN(tst_Traduz)
#include "tst_traduz.moc"
