// String routines: field extraction, part-number display, e-mail check and
// the small helpers the screens build texts with.

#include "app/RotinasTexto.h"

#include <QObject>
#include <QtTest>

// Qt Test fixture for the string routines; it runs without a GUI (QTEST_GUILESS_MAIN), and most
// cases are data-driven.
class tst_RotinasTexto : public QObject
{
    Q_OBJECT
private slots:
    void campoDelimitado_data();
    void campoDelimitado();
    void contaOcorrencias_data();
    void contaOcorrencias();
    void formataNumeroTelka_data();
    void formataNumeroTelka();
    void emailValido_data();
    void emailValido();
    void substituiTexto();
    void textoSemFinal();
    void aspasEQuebra();
    void soLetrasSoDigitos();
    void nomeLivre();
};

// Two separator modes show up in these rows: two characters mean an opener and a closer, one
// character splits the text. Field indexes start at 1.
void tst_RotinasTexto::campoDelimitado_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("separador");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("pair 2") << "[a][b]"
                            << "[]" << 2 << "b";
    QTest::newRow("pair 1") << "[a][b]"
                            << "[]" << 1 << "a";
    QTest::newRow("pair past end") << "[a][b]"
                                   << "[]" << 3 << "";
    // With a pair, only text between an opener and its closer counts; the x, y and z outside are
    // skipped, so field 2 is "bc".
    QTest::newRow("text outside ignored") << "x[a]y[bc]z"
                                          << "[]" << 2 << "bc";
    QTest::newRow("braces") << "{1}{2}{3}"
                            << "{}" << 3 << "3";
    QTest::newRow("angle") << "<p><q>"
                           << "<>" << 2 << "q";
    // The pair need not be brackets: § opens and ¬ closes.
    QTest::newRow("section pair") << "§a¬§b¬"
                                  << "§¬" << 2 << "b";
    QTest::newRow("equals") << "x=y"
                            << "=" << 2 << "y";
    QTest::newRow("semicolon") << "a;b;c"
                               << ";" << 2 << "b";
    // Empty fields still count: in "a;;c", field 2 is empty and field 3 is "c".
    QTest::newRow("empty middle") << "a;;c"
                                  << ";" << 2 << "";
    QTest::newRow("after empty") << "a;;c"
                                 << ";" << 3 << "c";
    // With no separator in the text, the whole text is field 1.
    QTest::newRow("no separator") << "abc"
                                  << ";" << 1 << "abc";
    QTest::newRow("past last") << "a;b"
                               << ";" << 3 << "";
    // Index 0 gives empty text in both modes, because counting starts at 1.
    QTest::newRow("index 0") << "a;b"
                             << ";" << 0 << "";
    QTest::newRow("index 0 pair") << "[a]"
                                  << "[]" << 0 << "";
    // A letter separator matches either case, so "aXbxc" splits into a, b and c.
    QTest::newRow("letter sep ignores case") << "aXbxc"
                                             << "x" << 3 << "c";
    QTest::newRow("empty text") << ""
                                << ";" << 1 << "";
    QTest::newRow("unknown pair") << "[a]"
                                  << "ab" << 1 << "";
    // A separator three characters long fits neither mode and gives empty text.
    QTest::newRow("three chars") << "a;b"
                                 << ";;;" << 1 << "";
    // An opener without a closer, and a closer seen before any opener, both give empty text for
    // field 1.
    QTest::newRow("close missing") << "[a"
                                   << "[]" << 1 << "";
    QTest::newRow("close first") << "]a[b"
                                 << "[]" << 1 << "";
}

void tst_RotinasTexto::campoDelimitado()
{
    QFETCH(QString, texto);
    QFETCH(QString, separador);
    QFETCH(int, indice);
    QFETCH(QString, esperado);
    QCOMPARE(CampoDelimitado(texto, separador, indice), esperado);
}

void tst_RotinasTexto::contaOcorrencias_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("separador");
    QTest::addColumn<int>("esperado");
    QTest::newRow("fields") << "a;b;c"
                            << ";" << 3;
    // In the single-character mode the count is separators plus one, so "abc" gives 1; empty text
    // gives 0 instead.
    QTest::newRow("no separator") << "abc"
                                  << ";" << 1;
    QTest::newRow("empty") << ""
                           << ";" << 0;
    // With a pair, only openers are counted: the two '[' give 2, and the stray ']' adds nothing.
    QTest::newRow("openers") << "[a][b]c]"
                             << "[]" << 2;
    // "aXbx" holds two x's of either case, which gives three fields; the last one is empty.
    QTest::newRow("case") << "aXbx"
                          << "x" << 3;
}

void tst_RotinasTexto::contaOcorrencias()
{
    QFETCH(QString, texto);
    QFETCH(QString, separador);
    QFETCH(int, esperado);
    QCOMPARE(ContaOcorrencias(texto, separador), esperado);
}

void tst_RotinasTexto::formataNumeroTelka_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("esperado");
    // Ten characters are grouped 3-3-3-1 when all are digits, and also in the rows where letters
    // appear only in the first three places or the last one.
    QTest::newRow("10 digits") << "1234567890"
                               << "123 456 789 0";
    // The blanks around the number are trimmed before the length is judged.
    QTest::newRow("blanks around") << " 0123456789 "
                                   << "012 345 678 9";
    QTest::newRow("three letters") << "ABC4567890"
                                   << "ABC 456 789 0";
    QTest::newRow("nine digits and letter") << "123456789A"
                                            << "123 456 789 A";
    // A letter in the third place switches ten characters to a 2-3-3-2 grouping.
    QTest::newRow("other 10") << "12A4567890"
                              << "12 A45 678 90";
    // Nine characters get a leading zero and then the 2-3-3-2 grouping. This differs from the
    // ten-digit "0123456789" row, which stays 3-3-3-1.
    QTest::newRow("9 gets zero") << "123456789"
                                 << "01 234 567 89";
    QTest::newRow("8") << "12345678"
                       << "12 345 678";
    // Lengths of 7 and 11 come back as they were.
    QTest::newRow("7 unchanged") << "1234567"
                                 << "1234567";
    QTest::newRow("11 unchanged") << "12345678901"
                                  << "12345678901";
    QTest::newRow("empty") << ""
                           << "";
    // Text made only of blanks trims to nothing and gives empty text.
    QTest::newRow("only blanks") << "   "
                                 << "";
}

void tst_RotinasTexto::formataNumeroTelka()
{
    QFETCH(QString, numero);
    QFETCH(QString, esperado);
    QCOMPARE(FormataNumeroTelka(numero), esperado);
}

void tst_RotinasTexto::emailValido_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("minimal") << "a@b.com" << true;
    // '+', '_' and '-' are accepted, and so is a domain with several dots.
    QTest::newRow("plus and dash") << "joao+x_1@mail-1.com.br" << true;
    QTest::newRow("short domain") << "a@b.c" << false;
    QTest::newRow("four char domain") << "a@bc.d" << false;
    // The local part may not end with a dot, may not hold two dots in a row, and may not start
    // with a dot.
    QTest::newRow("local ends with dot") << "ab.@mail.com" << false;
    QTest::newRow("no dot in domain") << "a@mailcom" << false;
    QTest::newRow("dot one before end") << "a@mailco.m" << false;
    QTest::newRow("dot two before end") << "a@mail.co" << true;
    QTest::newRow("double dot") << "a..b@mail.com" << false;
    // Exactly one '@' is allowed, and it may not be the first character.
    QTest::newRow("double at") << "a@@mail.com" << false;
    QTest::newRow("second at") << "a@mail@x.com" << false;
    QTest::newRow("starts with dot") << ".a@mail.com" << false;
    QTest::newRow("starts with at") << "@mail.com" << false;
    QTest::newRow("no at") << "mail.com" << false;
    // Accented letters and blanks make the address fail.
    QTest::newRow("accent") << "joão@mail.com" << false;
    QTest::newRow("blank") << "a b@mail.com" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_RotinasTexto::emailValido()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(EmailValido(texto), valido);
}

void tst_RotinasTexto::substituiTexto()
{
    // Every occurrence is replaced and case is ignored, so "telka.fdb" matches "TELKA.FDB" too.
    QCOMPARE(SubstituiTexto("C:\\X\\telka.fdb e TELKA.FDB", "TELKA.FDB", "IMG.FDB"),
             QString("C:\\X\\IMG.FDB e IMG.FDB"));
    // An empty search text leaves the input unchanged.
    QCOMPARE(SubstituiTexto("abc", "", "x"), QString("abc"));
    // The case-insensitive match also covers accented letters: "AÇÃO" matches "ação".
    QCOMPARE(SubstituiTexto("AÇÃO ação", "ação", "x"), QString("x x"));
}

void tst_RotinasTexto::textoSemFinal()
{
    // A trailing text is removed only if it is really there; otherwise the input comes back whole.
    QCOMPARE(TextoSemFinal("abc, ", 0, ", "), QString("abc"));
    QCOMPARE(TextoSemFinal("abc", 0, ", "), QString("abc"));
    // Here the suffix match is exact, unlike SubstituiTexto: "c" does not remove "C".
    QCOMPARE(TextoSemFinal("abC", 0, "c"), QString("abC")); // exact match
    // Without a suffix, the number is how many characters to drop from the end.
    QCOMPARE(TextoSemFinal("abcdef", 2), QString("abcd"));
    // Dropping more characters than the text holds gives an empty string.
    QCOMPARE(TextoSemFinal("ab", 5), QString());
}

void tst_RotinasTexto::aspasEQuebra()
{
    QCOMPARE(Aspas("SIM"), QString("'SIM'"));
    QCOMPARE(Aspas(""), QString("'"));
    // The line break is CR LF.
    QCOMPARE(QuebraLinha(), QString("\r\n"));
}

void tst_RotinasTexto::soLetrasSoDigitos()
{
    QVERIFY(SoLetras("AbZ"));
    // The characters between 'Z' and 'a' in ASCII are accepted too, while '{' just after 'z' and
    // 'Ç' are not; so the test expects the range 'A' to 'z'.
    QVERIFY(SoLetras("[\\]^_`"));
    // Empty text passes both checks.
    QVERIFY(SoLetras(""));
    QVERIFY(!SoLetras("A1"));
    QVERIFY(!SoLetras("Ç"));
    QVERIFY(!SoLetras("{"));
    QVERIFY(SoDigitos("0123456789"));
    QVERIFY(SoDigitos(""));
    QVERIFY(!SoDigitos("12a"));
    // A minus sign is not a digit.
    QVERIFY(!SoDigitos("-1"));
}

void tst_RotinasTexto::nomeLivre()
{
    QObject owner;
    // The number starts at 1. A position of 0 or -1 appends it at the end, and a positive position
    // inserts it after that many characters.
    QCOMPARE(NomeLivre(&owner, "img", 0), QString("img1"));
    auto *a = new QObject(&owner);
    a->setObjectName("img1");
    auto *inner = new QObject(a);
    inner->setObjectName("img2"); // deeper in the tree still counts
    // img1 and the nested img2 are both taken, so the first free name is img3.
    QCOMPARE(NomeLivre(&owner, "img", -1), QString("img3"));
    QCOMPARE(NomeLivre(&owner, "imgX", 3), QString("img1X"));
    auto *b = new QObject(&owner);
    b->setObjectName("img1X");
    // With img1X taken, the number placed after "img" moves on to 2.
    QCOMPARE(NomeLivre(&owner, "imgX", 3), QString("img2X"));

    // Many names at once skip the same taken names, and each object named
    // takes its name as it is created.
    auto *c = new QObject(inner);
    c->setObjectName("img5");
    NomesLivres nomes(&owner, "img");
    QStringList dados;
    for (int i = 0; i < 4; ++i) {
        // Each name is taken by a new child right away, so the next call must also skip names it
        // handed out itself.
        dados << nomes.proximo();
        (new QObject(&owner))->setObjectName(dados.last());
    }
    // img3 and img4 come first, img5 is taken so img6 follows, then img7.
    QCOMPARE(dados, QStringList({"img3", "img4", "img6", "img7"}));
    // After the generator's names are used, the single-name lookup continues at img8.
    QCOMPARE(NomeLivre(&owner, "img", 0), QString("img8"));
}

QTEST_GUILESS_MAIN(tst_RotinasTexto)
#include "tst_rotinastexto.moc"
