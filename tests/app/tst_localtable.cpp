// The file-backed table of history and favourites: its file round trip,
// order, required fields, how damaged files are repaired when opened
// through AbreOuCriaArquivoDados, and swapping positions.

#include "app/Globais.h"
#include "app/LocalTable.h"
#include "app/RotinasDados.h"
#include "support/DialogRecorder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "support/ArquivosTeste.h"

using testsupport::bytesOf;
using testsupport::writeBytes;

using testsupport::DialogRecorder;

namespace {

// Builds a table set up the way the favourites and history table is: object name tFav, which the
// error box in abreOuCriaCannotDelete quotes, plus field definitions, required fields and
// IND_FAV_HIST as the index field. The table is left closed, so each test opens it through
// AbreOuCriaArquivoDados, open() or createDataSet().
std::unique_ptr<LocalTable> favTable(const QString &file)
{
    auto t = std::make_unique<LocalTable>();
    t->setObjectName("tFav");
    t->setFileName(file);
    t->setFieldDefinitions(LocalTable::camposHistoricoFavoritos());
    t->setRequiredFields(LocalTable::camposObrigatoriosHistoricoFavoritos());
    t->setIndexFieldName("IND_FAV_HIST");
    return t;
}

// Appends and posts one row with every field filled. The fixed "." fillers keep the required
// fields satisfied, since a null INFO2 makes post() throw (see requiredAndCut). After post() the
// cursor is on this row, which keepsIndexOrder relies on.
void addRow(LocalTable &t, const QString &texto, int chave, int ordem, int ind)
{
    t.append();
    t.setValue("TEXTO", texto);
    t.setValue("TIPO", "Peça");
    t.setValue("INFO1", ".");
    t.setValue("INFO2", ".");
    t.setValue("CHAVE", chave);
    t.setValue("ORDEM", ordem);
    t.setValue("INFO_COLUNA_GRID_BUSCA", ".");
    t.setValue("IND_FAV_HIST", ind);
    t.post();
}

// Lists the rows in cursor order as "TEXTO:IND_FAV_HIST", for example "a:1". The bookmark is saved
// and restored so that checks on the current row made afterwards still see the row the test left
// it on.
QStringList textos(LocalTable &t)
{
    QStringList out;
    const db::Bookmark b = t.bookmark();
    for (t.first(); !t.eof(); t.next())
        out << t.value("TEXTO").toString() + ":" + t.value("IND_FAV_HIST").toString();
    t.gotoBookmark(b);
    return out;
}

} // namespace

// Every slot gets a fresh temporary folder from init(). cleanup() clears the
// terminated-application flag, which abreOuCriaCannotDelete sets, so that the
// !AplicacaoTerminada() checks in later slots stay valid.
class tst_LocalTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTrip();
    void fieldsInOrder();
    void keepsIndexOrder();
    void requiredAndCut();
    void abreOuCriaCreatesMissing();
    void abreOuCriaRepairsDamaged_data();
    void abreOuCriaRepairsDamaged();
    void abreOuCriaCannotDelete();
    void saveIsAtomicOnFailure();
    void mergesOtherCopies();
    void trocaPosicao_data();
    void trocaPosicao();
    void trocaPosicaoRefusesEdit();
    void trocaPosicaoBadDirection();

private:
    // Held by pointer so that init() can replace it for each slot; replacing it destroys the
    // previous folder and its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The single data file path every slot uses. It is valid only after init() has run.
    QString file() const { return m_dir->filePath("tFav.txt"); }
};

void tst_LocalTable::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}
void tst_LocalTable::cleanup()
{
    ReiniciaTerminoAplicacao();
}

void tst_LocalTable::roundTrip()
{
    {
        auto t = favTable(file());
        QVERIFY(AbreOuCriaArquivoDados(t.get()));
        QVERIFY(t->isEmpty());
        // The text holds a tab, a backslash and CR LF. Tab separates the fields and the line
        // breaks separate the rows, so reading it back intact shows these characters survive the
        // file format.
        addRow(*t, QString::fromUtf8("Válvula\tcom\\tab\r\nquebra"), 10, 1, -1);
        t->append();
        // INFO2 is set to an empty string and not left null. The post below succeeds, so the
        // required-field rule accepts "" and rejects only null.
        t->setValue("INFO2", "");
        t->setValue("CHAVE", 7);
        t->post(); // TEXTO and the others stay null
        // Closing writes the file. The table reopened below reads what was written here.
        t->close();
    }
    auto t = favTable(file());
    QVERIFY(AbreOuCriaArquivoDados(t.get()));
    QCOMPARE(t->recordCount(), 2);
    // A row without an index value comes first.
    QVERIFY(t->value("TEXTO").isNull());
    QCOMPARE(t->value("INFO2").toString(), QString(""));
    QVERIFY(!t->value("INFO2").isNull());
    QVERIFY(t->value("IND_FAV_HIST").isNull());
    QCOMPARE(t->value("CHAVE").toInt(), 7);
    t->next();
    QCOMPARE(t->value("TEXTO").toString(), QString::fromUtf8("Válvula\tcom\\tab\r\nquebra"));
    QCOMPARE(t->value("CHAVE").toInt(), 10);
    QCOMPARE(t->value("TIPO").toString(), QString::fromUtf8("Peça"));
    QCOMPARE(t->value("IND_FAV_HIST").toInt(), -1);
}

void tst_LocalTable::fieldsInOrder()
{
    auto t = favTable(file());
    QVERIFY(AbreOuCriaArquivoDados(t.get()));
    QCOMPARE(t->fieldNames(), QStringList({"TEXTO", "TIPO", "INFO1", "INFO2", "CHAVE", "ORDEM",
                                           "INFO_COLUNA_GRID_BUSCA", "IND_FAV_HIST"}));
    // Index 0 is TEXTO, 1 is TIPO and 6 is INFO_COLUNA_GRID_BUSCA. The size 391 is the length that
    // requiredAndCut sees TEXTO cut to.
    QCOMPARE(t->fieldDefs()[0].size, 391);
    QCOMPARE(t->fieldDefs()[1].size, 11);
    QCOMPARE(t->fieldDefs()[6].size, 2);
    // The file exists as soon as it is created and starts with the version 2 header.
    // abreOuCriaRepairsDamaged shows that version 1 files are read as well.
    QVERIFY(bytesOf(file()).startsWith("CATALOGO-TABELA-LOCAL 2\n"));
}

void tst_LocalTable::keepsIndexOrder()
{
    auto t = favTable(file());
    QVERIFY(AbreOuCriaArquivoDados(t.get()));
    // The rows are added out of order (index 2, then 1), yet the table holds them sorted by
    // IND_FAV_HIST.
    addRow(*t, "b", 2, 1, 2);
    addRow(*t, "a", 1, 1, 1);
    QCOMPARE(textos(*t), QStringList({"a:1", "b:2"}));
    QCOMPARE(t->value("TEXTO").toString(), QString("a")); // on the posted row
    // A row put at the top the way the history does it.
    t->first();
    // The first row is "a", so top is 1 and the new row gets index 0, which puts it first.
    const int top = t->value("IND_FAV_HIST").toInt();
    t->insert();
    t->setValue("TEXTO", "new");
    t->setValue("INFO2", ".");
    t->setValue("CHAVE", 3);
    t->setValue("IND_FAV_HIST", top - 1);
    t->post();
    QCOMPARE(textos(*t), QStringList({"new:0", "a:1", "b:2"}));
    // The last row is "b" (index 2). Giving it -5 moves it to the top, and the cursor follows it,
    // so currentRow() is 0.
    t->last();
    t->edit();
    t->setValue("IND_FAV_HIST", -5);
    t->post();
    QCOMPARE(textos(*t), QStringList({"b:-5", "new:0", "a:1"}));
    QCOMPARE(t->currentRow(), 0);
    t->close();
    // Stored in order as well.
    auto again = favTable(file());
    // A plain open() is enough here because the file already exists. Reading it shows the sorted
    // order was also written to disk.
    again->open();
    QCOMPARE(textos(*again), QStringList({"b:-5", "new:0", "a:1"}));
}

void tst_LocalTable::requiredAndCut()
{
    auto t = favTable(file());
    QVERIFY(AbreOuCriaArquivoDados(t.get()));
    t->append();
    t->setValue("TEXTO", "x");
    t->setValue("CHAVE", 1);
    // Posting fails because INFO2 is null. The table stays in Insert state, so the same row can be
    // completed and posted again.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, t->post()); // INFO2 required
    QCOMPARE(t->state(), db::DatasetState::Insert);
    t->setValue("INFO2", ".");
    t->setValue("TEXTO", QString(500, 'y'));
    t->setValue("CHAVE", "42");
    t->post();
    // The 500 characters are cut to the field size of 391 and do not raise an error. The string
    // "42" for CHAVE is stored as a 64-bit integer.
    QCOMPARE(t->value("TEXTO").toString().size(), 391);
    QCOMPARE(t->value("CHAVE").metaType().id(), QMetaType::LongLong);
    t->edit();
    t->setValue("ORDEM", "abc");
    // A value that does not convert to a number raises an error. cancel() then drops the pending
    // edit.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, t->post());
    t->cancel();
}

void tst_LocalTable::abreOuCriaCreatesMissing()
{
    DialogRecorder dialogs;
    auto t = favTable(file());
    QVERIFY(!QFileInfo::exists(file()));
    QVERIFY(AbreOuCriaArquivoDados(t.get()));
    QVERIFY(QFileInfo::exists(file()));
    QVERIFY(t->isActive());
    // Creating a missing file is silent: no message box is shown.
    QVERIFY(dialogs.boxes().isEmpty());
}

namespace {

// A favourites file of 40 rows, "item 1" to "item 40", and its bytes.
QByteArray quarentaFavoritos(const QString &arquivo)
{
    auto t = favTable(arquivo);
    // createDataSet() writes a fresh file without going through the repair path. The keys are 1001
    // to 1040 and the index is 1 to 40, so "\t1021\t" matches only row 21's CHAVE.
    t->createDataSet();
    for (int i = 1; i <= 40; ++i)
        addRow(*t, QStringLiteral("item %1").arg(i), 1000 + i, 1, i);
    t->close();
    return bytesOf(arquivo);
}

// The same file as an older copy of the program wrote it: version 1, no
// checksum.
QByteArray versao1(QByteArray bytes)
{
    // The version 2 end line starts with "FIM " followed by more text. Cutting at its last
    // occurrence and appending a bare FIM line gives the version 1 ending.
    bytes.replace("CATALOGO-TABELA-LOCAL 2\n", "CATALOGO-TABELA-LOCAL 1\n");
    const qsizetype fim = bytes.lastIndexOf("FIM ");
    return bytes.left(fim) + "FIM\n";
}

} // namespace

// Each row names one kind of damage, the number of rows expected to survive, and whether the file
// is set aside as .bad with one notice. Line-ending changes and version 1 files read quietly.
// "chave" loses only row 21, "truncado" keeps rows 1 to 20, and "vazio" and "binario" keep
// nothing.
void tst_LocalTable::abreOuCriaRepairsDamaged_data()
{
    QTest::addColumn<QString>("dano");
    QTest::addColumn<int>("linhas");    // rows the table holds afterwards
    QTest::addColumn<bool>("reparado"); // kept aside as .bad and told once
    QTest::newRow("intact") << "" << 40 << false;
    QTest::newRow("CR LF") << "crlf" << 40 << false;
    QTest::newRow("version 1") << "v1" << 40 << false;
    QTest::newRow("version 1, CR LF") << "v1crlf" << 40 << false;
    QTest::newRow("one byte of a text") << "texto" << 40 << true;
    QTest::newRow("one byte of a key") << "chave" << 39 << true;
    QTest::newRow("one byte of the header") << "cabecalho" << 40 << true;
    QTest::newRow("header damaged, a text beginning with FIM") << "fimtexto" << 40 << true;
    QTest::newRow("truncated in row 21") << "truncado" << 20 << true;
    QTest::newRow("no end mark") << "semfim" << 40 << true;
    QTest::newRow("row count too large") << "contagem" << 40 << true;
    QTest::newRow("after the end mark") << "depois" << 40 << true;
    QTest::newRow("other field sizes") << "campos" << 40 << true;
    QTest::newRow("empty") << "vazio" << 0 << true;
    QTest::newRow("binary") << "binario" << 0 << true;
}

void tst_LocalTable::abreOuCriaRepairsDamaged()
{
    QFETCH(QString, dano);
    QFETCH(int, linhas);
    QFETCH(bool, reparado);
    QByteArray b = quarentaFavoritos(file());
    // The offset of row 21's text is taken from the intact bytes. Only the "texto" and "truncado"
    // cases use it, and neither shifts the bytes before using it.
    const qsizetype linha21 = b.indexOf("item 21\t");
    if (dano == "crlf")
        b.replace("\n", "\r\n");
    else if (dano == "v1")
        b = versao1(b);
    else if (dano == "v1crlf")
        b = versao1(b).replace("\n", "\r\n");
    else if (dano == "texto")
        b[linha21 + 1] = 'X';
    else if (dano == "chave")
        b.replace("\t1021\t", "\t10x1\t");
    else if (dano == "cabecalho")
        b[3] = 'x';
    else if (dano == "fimtexto") {
        // With the header also broken, the first row's text now begins "FIM ". The recovery must
        // not take it for the end mark, since all 40 rows come back.
        b.replace("\nitem 1\t", "\nFIM 1\t");
        b[3] = 'x';
    } else if (dano == "truncado")
        b.truncate(linha21 + 3);
    else if (dano == "semfim")
        b.truncate(b.lastIndexOf("FIM "));
    else if (dano == "contagem")
        b.replace("LINHAS 40\n", "LINHAS 2000000000\n");
    else if (dano == "depois")
        b += "item 41\n";
    else if (dano == "campos")
        b.replace("TEXTO\tTEXT\t391", "TEXTO\tTEXT\t390");
    else if (dano == "vazio")
        b.clear();
    else if (dano == "binario")
        b = QByteArray("\x00\x01\x02\xff\xfe", 5);
    // The damaged bytes replace the file before the table opens it.
    writeBytes(file(), b);

    DialogRecorder dialogs;
    auto t = favTable(file());
    QVERIFY(AbreOuCriaArquivoDados(t.get()));
    QVERIFY(!AplicacaoTerminada());
    QCOMPARE(t->recordCount(), linhas);
    // Where one or no rows were lost, row 40 is still last. In the 39-row case the row lost is row
    // 21.
    if (linhas == 40 || linhas == 39) {
        t->last();
        QCOMPARE(t->value("TEXTO").toString(), QString("item 40"));
    }
    QCOMPARE(QFileInfo::exists(file() + ".bad"), reparado);
    if (!reparado) {
        QVERIFY(dialogs.boxes().isEmpty());
        return;
    }
    // The .bad copy holds exactly the damaged bytes, so nothing is lost when the main file is
    // rewritten.
    QCOMPARE(bytesOf(file() + ".bad"), b);
    QCOMPARE(dialogs.boxes().size(), 1);
    QCOMPARE(dialogs.boxes()[0].caption, QString("Aviso"));
    // The single "Aviso" box reports the recovered row count, for example "Linhas recuperadas:
    // 20." for the truncated case.
    QVERIFY(dialogs.boxes()[0].text.contains(QString("Linhas recuperadas: %1.").arg(linhas)));
    // The repaired file reads as it is, without a further word.
    t.reset();
    auto de_novo = favTable(file());
    QVERIFY(AbreOuCriaArquivoDados(de_novo.get()));
    QCOMPARE(de_novo->recordCount(), linhas);
    QCOMPARE(dialogs.boxes().size(), 1);
}

void tst_LocalTable::abreOuCriaCannotDelete()
{
    // A folder where the file is the name of a folder: it can be neither
    // read nor deleted.
    QVERIFY(QDir().mkpath(file() + "/inside"));
    DialogRecorder dialogs;
    auto t = favTable(file());
    QVERIFY(!AbreOuCriaArquivoDados(t.get()));
    QCOMPARE(dialogs.boxes().size(), 1);
    QCOMPARE(dialogs.boxes()[0].caption, QString("Atenção"));
    // The message names the table by its object name, tFav, which favTable sets.
    QVERIFY(dialogs.boxes()[0].text.startsWith("Não foi possível abrir/excluir o arquivo de tFav\r\n\r\n"));
    // This failure also marks the application as terminated, and cleanup() resets that flag.
    QVERIFY(AplicacaoTerminada());
}

void tst_LocalTable::saveIsAtomicOnFailure()
{
    auto t = favTable(file());
    QVERIFY(AbreOuCriaArquivoDados(t.get()));
    addRow(*t, "a", 1, 1, 1);
    t->close();
    const QByteArray before = bytesOf(file());
    // This is the same table object, reopened on the file just written with row "a".
    t->open();
    addRow(*t, "b", 2, 1, 2);
    // Moving the file name into a folder that does not exist makes saveToFile() raise. The file
    // saved earlier keeps its bytes.
    t->setFileName(m_dir->filePath("missing/tFav.txt"));
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, t->saveToFile());
    QCOMPARE(bytesOf(file()), before);
}

void tst_LocalTable::mergesOtherCopies()
{
    // Two copies of the program on one favourites file, each closing with
    // its own changes: neither loses the other's.
    {
        auto t = favTable(file());
        QVERIFY(AbreOuCriaArquivoDados(t.get()));
        addRow(*t, "kept", 1, 1, 1);
        addRow(*t, "removed by B", 2, 1, 2);
        addRow(*t, "changed by A", 3, 1, 3);
        t->close();
    }
    auto a = favTable(file());
    auto b = favTable(file());
    // Both copies match rows by ORDEM plus CHAVE. favTable does not set key fields, so each copy
    // sets them before opening.
    a->setKeyFields({"ORDEM", "CHAVE"});
    b->setKeyFields({"ORDEM", "CHAVE"});
    QVERIFY(AbreOuCriaArquivoDados(a.get()));
    QVERIFY(AbreOuCriaArquivoDados(b.get()));
    addRow(*a, "added by A", 10, 2, 10);
    QVERIFY(a->locate("CHAVE", 3));
    a->edit();
    a->setValue("TEXTO", "changed by A!");
    a->post();
    // A closes first, writing its added row and its edit of CHAVE 3.
    a->close();

    QVERIFY(b->locate("CHAVE", 2));
    // B still holds the rows it read before A saved. It removes CHAVE 2 and adds CHAVE 20, and its
    // close keeps A's changes alongside its own.
    b->remove();
    addRow(*b, "added by B", 20, 3, 20);
    b->close();

    auto c = favTable(file());
    c->open();
    // The result is in index order 1, 3, 10, 20: A's edit and addition plus B's removal and
    // addition.
    QCOMPARE(textos(*c), QStringList({"kept:1", "changed by A!:3", "added by A:10", "added by B:20"}));
}

void tst_LocalTable::trocaPosicao_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("direcao");
    QTest::addColumn<QStringList>("depois");
    QTest::addColumn<QString>("atual");
    // The starting rows are a:1, b:2 and c:3. linha is the zero-based row made current before the
    // swap.
    const QStringList inicial{"a:1", "b:2", "c:3"};
    // Moving past either end changes nothing and shows no box.
    QTest::newRow("first up: nothing") << 0 << "PARA_CIMA" << inicial << "a";
    QTest::newRow("last down: nothing") << 2 << "PARA_BAIXO" << inicial << "c";
    // Swapping exchanges the index values of the current row and its neighbour, so "a" takes 2 and
    // "b" takes 1. The direction is matched without regard to case, as the lower-case and
    // mixed-case rows show.
    QTest::newRow("first down") << 0 << "PARA_BAIXO" << QStringList{"b:1", "a:2", "c:3"} << "a";
    QTest::newRow("middle up") << 1 << "para_cima" << QStringList{"b:1", "a:2", "c:3"} << "b";
    QTest::newRow("last up") << 2 << "PARA_CIMA" << QStringList{"a:1", "c:2", "b:3"} << "c";
    QTest::newRow("middle down") << 1 << "Para_Baixo" << QStringList{"a:1", "c:2", "b:3"} << "b";
}

void tst_LocalTable::trocaPosicao()
{
    QFETCH(int, linha);
    QFETCH(QString, direcao);
    QFETCH(QStringList, depois);
    QFETCH(QString, atual);
    auto t = favTable(file());
    QVERIFY(AbreOuCriaArquivoDados(t.get()));
    addRow(*t, "a", 1, 1, 1);
    addRow(*t, "b", 2, 1, 2);
    addRow(*t, "c", 3, 1, 3);
    t->moveTo(linha);
    // The recorder starts after the rows are added, so only boxes from the swap are counted.
    DialogRecorder dialogs;
    TrocaPosicaoRegistro(t.get(), "IND_FAV_HIST", direcao);
    QVERIFY(dialogs.boxes().isEmpty());
    QCOMPARE(textos(*t), depois);
    QCOMPARE(t->value("TEXTO").toString(), atual); // the moved row stays current
    // The table's controls are left enabled once the swap is done.
    QVERIFY(!t->controlsDisabled());
}

void tst_LocalTable::trocaPosicaoRefusesEdit()
{
    auto t = favTable(file());
    QVERIFY(AbreOuCriaArquivoDados(t.get()));
    addRow(*t, "a", 1, 1, 1);
    addRow(*t, "b", 2, 1, 2);
    t->first();
    t->edit();
    DialogRecorder dialogs;
    // The table is in Edit state, so the swap refuses with an error box. The pending edit stays
    // open and the order is unchanged.
    TrocaPosicaoRegistro(t.get(), "IND_FAV_HIST", "PARA_BAIXO");
    QCOMPARE(dialogs.boxes().size(), 1);
    QCOMPARE(dialogs.boxes()[0].kind, platform::DialogKind::Error);
    QCOMPARE(dialogs.boxes()[0].caption, QString("Atenção"));
    QCOMPARE(dialogs.boxes()[0].text, QString("Salve o registro antes de prosseguir."));
    QCOMPARE(t->state(), db::DatasetState::Edit);
    t->cancel();
    QCOMPARE(textos(*t), QStringList({"a:1", "b:2"}));
}

void tst_LocalTable::trocaPosicaoBadDirection()
{
    auto t = favTable(file());
    QVERIFY(AbreOuCriaArquivoDados(t.get()));
    addRow(*t, "a", 1, 1, 1);
    addRow(*t, "b", 2, 1, 2);
    t->first();
    DialogRecorder dialogs;
    // An unknown direction gives an error box naming the routine. The rows stay as they were and
    // the controls stay enabled.
    TrocaPosicaoRegistro(t.get(), "IND_FAV_HIST", "PARA_LADO");
    QCOMPARE(dialogs.boxes().size(), 1);
    QCOMPARE(dialogs.boxes()[0].kind, platform::DialogKind::Error);
    QCOMPARE(dialogs.boxes()[0].text, QString("Parâmetros inválidos para a função TrocaPosicaoRegistro."));
    QCOMPARE(textos(*t), QStringList({"a:1", "b:2"}));
    QVERIFY(!t->controlsDisabled());
}

QTEST_GUILESS_MAIN(tst_LocalTable)
#include "tst_localtable.moc"
