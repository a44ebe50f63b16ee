// The reader of the catalogue's rich-text columns: text, paragraphs,
// character formats, code-page and Unicode escapes, skipped destinations.

#include "platform/RtfReader.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using platform::RtfReader;

class TestRtfReader : public QObject
{
    Q_OBJECT
private slots:
    void texto_data();
    void texto();
    void formatos();
    void limite_data();
    void limite();
};

void TestRtfReader::texto_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("texto");
    // The font and colour tables in this header must not show up in the text.
    const QByteArray cabeca = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Verdana;}}"
                              "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    // Every \par becomes a newline, including the one after the last paragraph.
    QTest::newRow("parágrafos") << cabeca + "Primeira linha\\par Segunda\\par}"
                                << QStringLiteral("Primeira linha\nSegunda\n");
    QTest::newRow("cp1252") << cabeca + "V\\'c1LVULA de a\\'e7\\'e3o}" << QStringLiteral("VÁLVULA de ação");
    QTest::newRow("unicode com substituto")
        << cabeca + "Press\\u227?o \\u8364?\\'80 fim}" << QStringLiteral("Pressão €€ fim");
    QTest::newRow("uc0") << QByteArray("{\\rtf1\\uc0 a\\u8212 b}") << QStringLiteral("a—b");
    QTest::newRow("escapes") << QByteArray("{\\rtf1 \\{x\\} \\\\ a\\tab b\\line c}")
                             << QStringLiteral("{x} \\ a\tb\nc");
    // Whole groups for \*, \info and \pict are dropped, along with everything nested in them.
    QTest::newRow("destinos ignorados")
        << QByteArray("{\\rtf1{\\*\\generator Writer;}{\\info{\\title T}}{\\pict\\pngblip 89504e47}Texto}")
        << QStringLiteral("Texto");
    // Input without an RTF opening comes back as plain text, with its bytes decoded.
    QTest::newRow("não RTF") << QByteArray("Texto simples \xe9") << QStringLiteral("Texto simples é");
    // Empty input gives an empty string.
    QTest::newRow("vazio") << QByteArray() << QString();
}

void TestRtfReader::texto()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, texto);
    QCOMPARE(RtfReader::plainText(rtf), texto);
}

void TestRtfReader::formatos()
{
    QTextDocument doc;
    RtfReader::read("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                    "n {\\b negrito} {\\i it\\'e1lico} \\ul sub\\ulnone  \\fs32 grande\\fs24  "
                    "\\cf1 vermelho\\cf2 azul\\cf0  \\b1 x\\b0 y}",
                    &doc);
    // doc.find returns the first match, so each word used below must first appear where its format
    // is being checked.
    auto formato = [&doc](const QString &palavra) {
        QTextCursor c = doc.find(palavra);
        return c.charFormat();
    };
    QCOMPARE(doc.toPlainText(), QStringLiteral("n negrito itálico sub grande vermelhoazul xy"));
    QCOMPARE(formato("negrito").fontWeight(), int(QFont::Bold));
    QCOMPARE(formato("n ").fontWeight(), int(QFont::Normal));
    QVERIFY(formato("itálico").fontItalic());
    QVERIFY(!formato("negrito").fontItalic());
    QVERIFY(formato("sub").fontUnderline());
    QVERIFY(!formato("grande").fontUnderline());
    // \fs counts half-points, so \fs32 is 16 points.
    QCOMPARE(formato("grande").fontPointSize(), 16.0);
    QCOMPARE(formato("vermelho").foreground().color(), QColor(255, 0, 0));
    QCOMPARE(formato("azul").foreground().color(), QColor(0, 0, 255));
    // \b1 and \b0 switch bold on and off outside any group.
    QCOMPARE(formato("x").fontWeight(), int(QFont::Bold));
    QCOMPARE(formato("y").fontWeight(), int(QFont::Normal));
}

void TestRtfReader::limite_data()
{
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("cortado");
    // limite reads with a limit of 8 characters; read returns true only when text was cut, and
    // "abc\nde" is 6 characters.
    QTest::newRow("within") << QByteArray("{\\rtf1 abc\\par de}") << "abc\nde" << false;
    QTest::newRow("at the limit") << QByteArray("{\\rtf1 abcdefgh}") << "abcdefgh" << false;
    QTest::newRow("cut in a run") << QByteArray("{\\rtf1 abcdefghij}") << "abcdefgh" << true;
    // "a" plus seven newlines fills the 8 characters, so the remaining paragraph breaks and the
    // "b" are dropped.
    QTest::newRow("cut at paragraphs")
        << QByteArray("{\\rtf1 a\\par\\par\\par\\par\\par\\par\\par\\par b}") << "a\n\n\n\n\n\n\n"
        << true;
    QTest::newRow("plain text") << QByteArray("0123456789") << "01234567" << true;
    // Nesting deeper than any real text, and a huge font size, read as text.
    QTest::newRow("deep groups") << QByteArray(2000, '{') + "ab" + QByteArray(2000, '}') << "ab" << false;
    QTest::newRow("huge size") << QByteArray("{\\rtf1\\fs2000000000 ab}") << "ab" << false;
}

void TestRtfReader::limite()
{
    QFETCH(QByteArray, entrada);
    QFETCH(QString, texto);
    QFETCH(bool, cortado);
    QTextDocument doc;
    // Rows that start with "{{" are wrapped in "{\rtf1 ... }" so that the deep nesting is read as
    // RTF.
    if (!entrada.startsWith("{{"))
        QCOMPARE(RtfReader::read(entrada, &doc, 8), cortado);
    else
        QCOMPARE(RtfReader::read("{\\rtf1" + entrada + "}", &doc, 8), cortado);
    QCOMPARE(doc.toPlainText(), texto);
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
