// The demo-catalogue generator against the real engine: the invariants the
// catalogue program relies on, checked on small generated catalogues.

#include "CatalogueGenerator.h"
#include "ExplodedFigure.h"

#include "support/TestDatabases.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

tools::CatalogueSize smallSize()
{
    tools::CatalogueSize s;
    s.parts = 300;
    s.components = 500;
    s.kits = 120;
    s.manufacturers = 12;
    s.vehicles = 60;
    s.crossRefs = 1500;
    s.bulletins = 8;
    s.photoSize = 120;
    return s;
}

// The catalogue's fit rule, written out again here so the generator's own
// copy is checked against it rather than against itself.
QSize fit(const QSize &p, const QSize &box)
{
    const int dw = p.width() - box.width(), dh = p.height() - box.height();
    if (dh < dw)
        return QSize(box.width(), int(std::nearbyint(double(p.height()) / p.width() * box.width())));
    if (dw < dh)
        return QSize(int(std::nearbyint(double(p.width()) / p.height() * box.height())), box.height());
    return box;
}

struct Catalogue
{
    QTemporaryDir dir;
    std::unique_ptr<db::Database> telka, img;

    QString telkaFile() const { return dir.filePath(QStringLiteral("TELKA.FDB")); }
    QString imgFile() const { return dir.filePath(QStringLiteral("IMG.FDB")); }

    QString generate(quint64 seed, const tools::CatalogueSize &size)
    {
        tools::GeneratorOptions o;
        o.outputDir = dir.path();
        o.seed = seed;
        o.size = size;
        const auto result = tools::CatalogueGenerator(o).run();
        if (!result.ok)
            return result.error;
        telka = std::make_unique<db::Database>();
        telka->setDatabaseName(telkaFile());
        telka->open();
        img = std::make_unique<db::Database>();
        img->setDatabaseName(imgFile());
        img->open();
        return QString();
    }
};

QList<QVariantList> rows(db::Database &d, const QString &sql)
{
    db::Statement s(&d, d.defaultTransaction());
    s.prepare(sql);
    s.open();
    QList<QVariantList> out;
    QVariantList row;
    while (s.fetch(row))
        out << row;
    s.close();
    return out;
}

qlonglong scalar(db::Database &d, const QString &sql)
{
    return rows(d, sql).value(0).value(0).toLongLong();
}

QByteArray digest(db::Database &d, const QStringList &queries)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString &q : queries)
        for (const QVariantList &r : rows(d, q))
            for (const QVariant &v : r)
                h.addData(v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                              : v.toString().toUtf8() + '|');
    return h.result();
}

} // namespace

class TstToolsGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitRule_data();
    void fitRule();
    void calloutsInsideReferenceDisplay_data();
    void calloutsInsideReferenceDisplay();
    void keysConsistent_data();
    void keysConsistent();
    void contentShowsEveryCase_data();
    void contentShowsEveryCase();
    void fixedPhrasesTranslated_data();
    void fixedPhrasesTranslated();
    void sameSeedSameData();
    void existingCatalogueRefusedUnlessReplacing();
    void failureHalfwayLeavesNothing();

private:
    Catalogue m_unique; // every assembly with its own figure (demo)
    Catalogue m_shared; // figures shared from a pool (large)
};

void TstToolsGenerator::initTestCase()
{
    testsupport::initTestEngine();
    QCOMPARE(m_unique.generate(7, smallSize()), QString());
    tools::CatalogueSize shared = smallSize();
    shared.figurePool = 12;
    QCOMPARE(m_shared.generate(7, shared), QString());
}

void TstToolsGenerator::fitRule_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("halved to the reference display") << QSize(974, 940) << QSize(487, 470) << QSize(487, 470);
    QTest::newRow("page fit, height exceeds more") << QSize(974, 940) << QSize(603, 483) << QSize(500, 483);
    QTest::newRow("smaller picture enlarged, half to even")
        << QSize(300, 200) << QSize(603, 483) << QSize(724, 483);
    QTest::newRow("wide picture") << QSize(1400, 700) << QSize(487, 470) << QSize(487, 244);
    QTest::newRow("tall picture") << QSize(600, 1400) << QSize(487, 470) << QSize(201, 470);
    QTest::newRow("equal excess") << QSize(587, 570) << QSize(487, 470) << QSize(487, 470);
}

void TstToolsGenerator::fitRule()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    QCOMPARE(tools::ExplodedFigure::fitProportional(picture, box), expected);
    QCOMPARE(fit(picture, box), expected);
}

void TstToolsGenerator::calloutsInsideReferenceDisplay_data()
{
    QTest::addColumn<bool>("shared");
    QTest::newRow("own figures") << false;
    QTest::newRow("shared figures") << true;
}

// Every callout lies inside the reference display of its part's figure, and
// on the picture it covers the label frame the drawing leaves for it, which
// also proves X is the vertical and Y the horizontal position.
void TstToolsGenerator::calloutsInsideReferenceDisplay()
{
    QFETCH(bool, shared);
    Catalogue &c = shared ? m_shared : m_unique;
    QHash<int, QImage> figures;
    for (const QVariantList &r :
         rows(*c.img,
              QStringLiteral(
                  "SELECT CHAVE_PECA, FIGURA_DETALHADA FROM IMG_PECA WHERE FIGURA_DETALHADA IS NOT NULL")))
        figures.insert(r[0].toInt(), QImage::fromData(r[1].toByteArray()));
    QVERIFY(figures.size() > 50);

    const auto callouts =
        rows(*c.telka, QStringLiteral("SELECT CHAVE_PECA, X, Y, CHAVE FROM MONTAGEM_FIGURA"));
    QVERIFY(callouts.size() > 500);
    for (const QVariantList &r : callouts) {
        const QImage &picture = figures.value(r[0].toInt());
        QVERIFY2(!picture.isNull(), qPrintable(QStringLiteral("callout %1 has no figure").arg(r[3].toInt())));
        QVERIFY(picture.width() >= 600 && picture.width() <= 1400);
        QVERIFY(picture.height() >= 600 && picture.height() <= 1400);
        const QSize ref = fit(picture.size(), QSize(487, 470));
        const int top = r[1].toInt(), left = r[2].toInt();
        QVERIFY2(top >= 0 && left >= 0 && left + 13 <= ref.width() && top + 11 <= ref.height(),
                 qPrintable(QStringLiteral("callout %1 at X=%2 Y=%3 outside %4x%5")
                                .arg(r[3].toInt())
                                .arg(top)
                                .arg(left)
                                .arg(ref.width())
                                .arg(ref.height())));
        const QRect onPicture(int(left * double(picture.width()) / ref.width()),
                              int(top * double(picture.height()) / ref.height()),
                              int(13.0 * picture.width() / ref.width()),
                              int(11.0 * picture.height() / ref.height()));
        int dark = 0;
        for (int y = onPicture.top(); y <= onPicture.bottom(); ++y)
            for (int x = onPicture.left(); x <= onPicture.right(); ++x)
                dark += qGray(picture.pixel(x, y)) < 128;
        QVERIFY2(dark >= onPicture.width(),
                 qPrintable(QStringLiteral("callout %1 is not on its label frame").arg(r[3].toInt())));
    }
    // Every assembly has a figure and each of its items a callout.
    QCOMPARE(
        scalar(*c.telka, QStringLiteral("SELECT COUNT(*) FROM MONTAGEM MO WHERE NOT EXISTS (SELECT 1 FROM "
                                        "MONTAGEM_FIGURA MF WHERE MF.CHAVE_MONTAGEM = MO.CHAVE)")),
        0LL);
    for (const QVariantList &r : rows(*c.telka, QStringLiteral("SELECT DISTINCT CHAVE_PECA FROM MONTAGEM")))
        QVERIFY(figures.contains(r[0].toInt()));
}

void TstToolsGenerator::keysConsistent_data()
{
    // Queries counting rows that break a rule the schema cannot state.
    QTest::addColumn<QString>("violations");
    QTest::newRow("member callout shows its own part's member")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA MF LEFT JOIN MONTAGEM MO ON MO.CHAVE = MF.CHAVE_MONTAGEM "
           "WHERE MF.CHAVE_MONTAGEM <> 0 AND (MO.CHAVE IS NULL OR MO.CHAVE_PECA <> MF.CHAVE_PECA)";
    QTest::newRow("member callout caption is the item number")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA MF JOIN MONTAGEM MO ON MO.CHAVE = MF.CHAVE_MONTAGEM "
           "WHERE MF.TEXTO <> CAST(MO.ORDEM AS VARCHAR(3))";
    QTest::newRow("loose callout: kit of this part, item of that kit")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA MF LEFT JOIN PECAS_REPAROS PR ON PR.CHAVE = "
           "MF.CHAVE_PECAS_REPAROS "
           "LEFT JOIN REPAROS_PECAS RP ON RP.CHAVE = MF.CHAVE_REPAROS_PECAS WHERE MF.CHAVE_REPAROS_PECAS IS "
           "NOT NULL "
           "AND (PR.CHAVE IS NULL OR PR.CHAVE_PECA <> MF.CHAVE_PECA OR RP.CHAVE_REPARO <> PR.CHAVE_REPARO "
           "OR MF.CHAVE_MONTAGEM <> 0)";
    QTest::newRow("loose item is no member of the assembly")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA MF JOIN REPAROS_PECAS RP ON RP.CHAVE = "
           "MF.CHAVE_REPAROS_PECAS "
           "WHERE EXISTS (SELECT 1 FROM MONTAGEM MO WHERE MO.CHAVE_PECA = MF.CHAVE_PECA "
           "AND MO.CHAVE_PECA_FILHA = RP.CHAVE_PECA)";
    QTest::newRow("cross reference to exactly one part or kit")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA WHERE (CHAVE_PECA IS NULL) = (CHAVE_REPARO IS NULL)";
    QTest::newRow("cross references point at parts proper")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA RC JOIN PECA PE ON PE.CHAVE = RC.CHAVE_PECA WHERE "
           "PE.PECA <> 'SIM'";
    QTest::newRow("assemblies are parts")
        << "SELECT COUNT(*) FROM MONTAGEM MO JOIN PECA PE ON PE.CHAVE = MO.CHAVE_PECA "
           "WHERE PE.PECA <> 'SIM'";
    QTest::newRow("no part is its own member")
        << "SELECT COUNT(*) FROM MONTAGEM WHERE CHAVE_PECA = CHAVE_PECA_FILHA";
    QTest::newRow("no sub-assembly contains its parent")
        << "SELECT COUNT(*) FROM MONTAGEM A JOIN MONTAGEM B ON B.CHAVE_PECA = A.CHAVE_PECA_FILHA "
           "WHERE B.CHAVE_PECA_FILHA = A.CHAVE_PECA";
    QTest::newRow("no part or kit substitutes itself")
        << "SELECT (SELECT COUNT(*) FROM PECA WHERE CHAVE_SUBSTITUTO = CHAVE) + "
           "(SELECT COUNT(*) FROM REPARO WHERE CHAVE_SUBSTITUTO = CHAVE) FROM RDB$DATABASE";
    QTest::newRow("kit numbers unique and apart from part numbers")
        << "SELECT COUNT(*) FROM REPARO R WHERE EXISTS (SELECT 1 FROM PECA P WHERE P.NUM_TELKA = "
           "R.NUM_TELKA) "
           "OR EXISTS (SELECT 1 FROM REPARO O WHERE O.NUM_TELKA = R.NUM_TELKA AND O.CHAVE <> R.CHAVE)";
    QTest::newRow("bulletin link names a part or a kit")
        << "SELECT COUNT(*) FROM INFO_PECAS_REPAROS WHERE CHAVE_PECA IS NULL AND CHAVE_REPARO IS NULL";
    QTest::newRow("vehicle group of the vehicle's manufacturer")
        << "SELECT COUNT(*) FROM VEICULO VE JOIN GRUPO_VEICULO GV ON GV.CHAVE = VE.CHAVE_GRUPO_VEICULO "
           "WHERE GV.CHAVE_FABRICANTE <> VE.CHAVE_FABRICANTE";
    QTest::newRow("one parameters row") << "SELECT COUNT(*) - 1 FROM PARAMETROS";
    QTest::newRow("no click statistics") << "SELECT COUNT(*) FROM CLICKS";
}

void TstToolsGenerator::keysConsistent()
{
    QFETCH(QString, violations);
    for (Catalogue *c : {&m_unique, &m_shared})
        QCOMPARE(scalar(*c->telka, violations), 0LL);
}

void TstToolsGenerator::contentShowsEveryCase_data()
{
    // Each query counts rows of a case the catalogue has to show.
    QTest::addColumn<QString>("count");
    QTest::newRow("10-digit number") << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[0-9]{10}'";
    QTest::newRow("9-digit number") << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[0-9]{9}'";
    QTest::newRow("8-digit number") << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[0-9]{8}'";
    QTest::newRow("letter group in front")
        << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[A-Z]{3}[0-9]{7}'";
    QTest::newRow("nine digits and a letter")
        << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[0-9]{9}[A-Z]'";
    QTest::newRow("other 10-character number")
        << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[A-Z]{2}[0-9]{8}'";
    QTest::newRow("accented descriptions")
        << "SELECT COUNT(*) FROM PECA WHERE DESCRICAO LIKE '%VÁLVULA%' OR DESCRICAO LIKE '%CÂMARA%'";
    QTest::newRow("components") << "SELECT COUNT(*) FROM PECA WHERE PECA = 'NAO'";
    QTest::newRow("inactive") << "SELECT COUNT(*) FROM PECA WHERE ATIVO = 'NAO'";
    QTest::newRow("discontinued") << "SELECT COUNT(*) FROM PECA WHERE DESCONTINUADO = 'SIM'";
    QTest::newRow("substituted") << "SELECT COUNT(*) FROM PECA WHERE CHAVE_SUBSTITUTO IS NOT NULL";
    QTest::newRow("ABR only")
        << "SELECT COUNT(*) FROM PECA WHERE MERCADO_ABR = 'SIM' AND MERCADO_ALA = 'NAO'";
    QTest::newRow("ALA only")
        << "SELECT COUNT(*) FROM PECA WHERE MERCADO_ABR = 'NAO' AND MERCADO_ALA = 'SIM'";
    QTest::newRow("similar names") << "SELECT COUNT(*) FROM PECA WHERE SIMILARIDADE IS NOT NULL";
    QTest::newRow("technical information") << "SELECT COUNT(*) FROM PECA WHERE INFOTEC_ESP IS NOT NULL";
    QTest::newRow("sub-assembly")
        << "SELECT COUNT(*) FROM MONTAGEM MO JOIN PECA PE ON PE.CHAVE = MO.CHAVE_PECA_FILHA "
           "WHERE PE.PECA = 'SIM'";
    QTest::newRow("item drawn twice") << "SELECT COUNT(*) FROM (SELECT CHAVE_MONTAGEM FROM MONTAGEM_FIGURA "
                                         "WHERE CHAVE_MONTAGEM <> 0 GROUP BY 1 HAVING COUNT(*) > 1)";
    QTest::newRow("loose item callouts")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA WHERE CHAVE_REPAROS_PECAS IS NOT NULL";
    QTest::newRow("not part of the set")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA WHERE CHAVE_MONTAGEM = 0 AND CHAVE_REPAROS_PECAS IS NULL "
           "AND COALESCE(CHAVE_PECAS_REPAROS, 0) = 0";
    QTest::newRow("kit item sold loose") << "SELECT COUNT(*) FROM REPAROS_PECAS WHERE PECA_AVULSA = 'SIM'";
    QTest::newRow("kit references")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA WHERE CHAVE_REPARO IS NOT NULL";
    QTest::newRow("OE numbers with dots")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA WHERE NUMERO_FABRICANTE LIKE '%.%'";
    QTest::newRow("OE numbers with blanks")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA WHERE NUMERO_FABRICANTE LIKE '% %'";
    QTest::newRow("OE numbers with dashes")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA WHERE NUMERO_FABRICANTE LIKE '%-%'";
    QTest::newRow("more than 15 pneumatic families")
        << "SELECT COUNT(*) - 15 FROM FAMILIA_PECA WHERE GRUPO_PECA = 'P' AND FOTO IS NOT NULL";
    QTest::newRow("electronic families") << "SELECT COUNT(*) FROM FAMILIA_PECA WHERE GRUPO_PECA = 'E'";
    QTest::newRow("test equipment families") << "SELECT COUNT(*) FROM FAMILIA_PECA WHERE GRUPO_PECA = 'T'";
    QTest::newRow("vehicle notes in English")
        << "SELECT COUNT(*) FROM VEICULO WHERE OBSERVACAO_ING IS NOT NULL";
    QTest::newRow("applications") << "SELECT COUNT(*) FROM VEICULOS_PECAS";
    QTest::newRow("bulletin PDF") << "SELECT COUNT(*) FROM INFORMATIVO WHERE PDF STARTING WITH '%PDF-'";
    QTest::newRow("tooltips") << "SELECT COUNT(*) FROM LABELS_CATALOGO WHERE HINT_ING IS NOT NULL";
    QTest::newRow("English enabled, local update server")
        << "SELECT COUNT(*) FROM PARAMETROS WHERE INGLES = 'SIM' AND PRINT_CAT_SIMP = 'SIM' "
           "AND FTP_LINK_PUBLICO STARTING WITH 'http://127.0.0.1' AND LOGO_CATALOGO_ING IS NOT NULL "
           "AND IMG_PRODUTO_DESENV IS NOT NULL AND SOBRE_ESP STARTING WITH '{\\rtf1'";
}

void TstToolsGenerator::contentShowsEveryCase()
{
    QFETCH(QString, count);
    QVERIFY(scalar(*m_unique.telka, count) > 0);
}

void TstToolsGenerator::fixedPhrasesTranslated_data()
{
    QTest::addColumn<QString>("phrase");
    // The phrases the program passes to the lookup at run time.
    static const char *const phrases[] = {
        "Peça", "Reparo", "Ref.Fabric.", "Veículo", "Montadora", "Componente",
        "O sistema parece estar sendo executado em modo de compatibilidade. Por favor, desative essa opção "
        "nas "
        "propriedades do atalho do programa.",
        "Referência sem Peça/Reparo publicado.", "Registro não encontrado. Informe o fornecedor do software.",
        "Erro de conexão com o banco de dados.", "Verificando atualização...",
        "O programa não foi encontrado na rede para verificar atualizações.",
        "O catálogo será reiniciado com o idioma selecionado.",
        "Verificando versão. Isso pode levar alguns instantes.", "Falhou...", "Link público não encontrado",
        "Um erro inesperado ocorreu. Reinstale o Catálogo Eletrônico TELKA.",
        "Erro ao baixar a identificação de versão.", "Não foi possível excluir ",
        "O catálogo está desatualizado.", "Versão atual: ", "Versão disponível: ",
        "Existe uma nova versão do Catálogo Eletrônico TELKA disponível. Deseja baixá-la agora?",
        "O catálogo está atualizado.", "Versão de ", "Atualizações disponíveis. Deseja baixá-las agora?",
        "Atenção", "Download da atualização em andamento...", "Download de imagens em andamento...",
        "Erro ao baixar ", "Problemas em versao.txt (verificador não encontrado)",
        "Arquivo versao.txt não foi encontrado. Tente novamente mais tarde. Talvez seja preciso reinstalar o "
        "programa.",
        "Descompactando arquivos", "Não foi possível iniciar o processo de descompactação do arquivo db.exe",
        "Concluindo atualização...", "Erro ao conectar-se à nova base. Avise o fornecedor do software ",
        "Não foi possível mover TELKAX.FDB para ", "O catálogo será encerrado",
        "Sistema atualizado com sucesso", "Versão: ", "*Problemas na atualização...",
        "Observações:", "Esse produto não possui figura detalhada", "Não foi possível encontrar",
        "Versão não verificada.", "Tente novamente mais tarde.", "Atualização disponível.",
        "Produto não vendido separadamente", "Produto vendido separadamente", "VENDIDO SEPARADAMENTE",
        "NÃO VENDIDO SEPARADAMENTE", "Não compõe o conjunto", "PRODUTO SUBSTITUÍDO POR",
        "PRODUTO NÃO COMERCIALIZADO", "(Especifique aqui a sua dúvida) - Catálogo Eletrônico TELKA",
        // Second group.
        "Tela Capturada através do Catálogo Eletrônico TELKA",
        "Não foi possível abrir o Outlook para enviar o email. Verifique se o programa está instalado e "
        "configurado "
        "corretamente.",
        "Produto 1 não foi encontrado.", "Produto 2 não foi encontrado.",
        "Informe os Produtos antes de comparar.", "informativos não lidos",
        "Produto não publicado ou não atende a este mercado.", "Histórico de Pesquisa", "Favoritos",
        "Clique para abrir o Subconjunto",
        // Favourite-button hints.
        "Adicionar este item aos favoritos", "Remover este item dos favoritos",
        // Third group.
        "Verificando versão.", "Verificando versão...", "Nenhum informativo encontrado.",
        "Não foi possível criar o arquivo de ", "Não foi possível abrir o arquivo de ",
        "Não foi possível abrir/excluir o arquivo de ", "O sistema será finalizado para atualização...",
        "Configurando", "Informe o código", "Sistema configurado com êxito.",
        "O sistema está atualizando. Tente mais tarde...",
        "Certifique-se de que nenhum usuário esteja utilizando o sistema.", "Erro",
        "Erro Midas.dll. Avise o fornecedor do software", "Eletrônicos", "Pneumáticos",
        "Elétrico/Eletrônicos", "Equipamentos de Teste", "Descrição", "Nº TELKA", "Reparo / Descrição",
        "Número Montadora", "Aplicação", "Substituído por", "Exportando", "Erro ao exportar em PDF",
        "Encerrando o Catálogo...", "Verifique a conexão com a internet ou tente novamente mais tarde.",
        "O Catálogo será reiniciado."};
    for (const char *p : phrases)
        QTest::newRow(p) << QString::fromUtf8(p);
}

// The lookup takes the first line whose first field, trimmed, equals the
// phrase, trimmed; that line must carry a Spanish and an English text.
void TstToolsGenerator::fixedPhrasesTranslated()
{
    QFETCH(QString, phrase);
    static const QStringList lines = rows(*m_unique.telka, QStringLiteral("SELECT TRADUCAO FROM PARAMETROS"))
                                         .value(0)
                                         .value(0)
                                         .toString()
                                         .split(QStringLiteral("\r\n"));
    static const QRegularExpression field(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    for (const QString &line : lines) {
        QStringList fields;
        for (auto it = field.globalMatch(line); it.hasNext();)
            fields << it.next().captured(1);
        if (fields.value(0).trimmed() != phrase.trimmed())
            continue;
        QVERIFY2(!fields.value(1).trimmed().isEmpty(), qPrintable(line));
        QVERIFY2(!fields.value(2).trimmed().isEmpty(), qPrintable(line));
        QVERIFY2(fields.value(1) != phrase || fields.value(2) != phrase, qPrintable(line));
        return;
    }
    QFAIL("phrase missing from the dictionary");
}

void TstToolsGenerator::sameSeedSameData()
{
    const QStringList catalogue{"SELECT * FROM PECA ORDER BY CHAVE",
                                "SELECT * FROM REPARO ORDER BY CHAVE",
                                "SELECT * FROM MONTAGEM ORDER BY CHAVE",
                                "SELECT * FROM MONTAGEM_FIGURA ORDER BY CHAVE",
                                "SELECT * FROM REFERENCIA_CRUZADA ORDER BY CHAVE",
                                "SELECT * FROM VEICULO ORDER BY CHAVE",
                                "SELECT * FROM INFORMATIVO ORDER BY CHAVE",
                                "SELECT * FROM PARAMETROS"};
    const QStringList pictures{
        "SELECT CHAVE_PECA, FIGURA_DETALHADA, FOTO_PECA_PESQUISA FROM IMG_PECA ORDER BY 1",
        "SELECT CHAVE_REPARO, FOTO FROM IMG_REPARO ORDER BY 1"};
    Catalogue again, other;
    QCOMPARE(again.generate(7, smallSize()), QString());
    QCOMPARE(digest(*again.telka, catalogue), digest(*m_unique.telka, catalogue));
    QCOMPARE(digest(*again.img, pictures), digest(*m_unique.img, pictures));
    QCOMPARE(other.generate(8, smallSize()), QString());
    QVERIFY(digest(*other.telka, catalogue) != digest(*m_unique.telka, catalogue));
}

void TstToolsGenerator::existingCatalogueRefusedUnlessReplacing()
{
    tools::CatalogueSize tiny = smallSize();
    tiny.parts = 30;
    tiny.components = 60;
    tiny.kits = 10;
    tiny.crossRefs = 50;
    QTemporaryDir dir;
    tools::GeneratorOptions o;
    o.outputDir = dir.path();
    o.size = tiny;
    QVERIFY(tools::CatalogueGenerator(o).run().ok);
    const QString telka = dir.filePath(QStringLiteral("TELKA.FDB"));
    const QDateTime written = QFileInfo(telka).lastModified();

    o.seed = 99;
    const auto refused = tools::CatalogueGenerator(o).run();
    QVERIFY(!refused.ok);
    QVERIFY2(refused.error.contains(QStringLiteral("--replace")), qPrintable(refused.error));
    QCOMPARE(QFileInfo(telka).lastModified(), written);

    // Only the picture file left over: still refused.
    QVERIFY(QFile::remove(telka));
    QVERIFY(!tools::CatalogueGenerator(o).run().ok);

    o.replace = true;
    const auto replaced = tools::CatalogueGenerator(o).run();
    QVERIFY2(replaced.ok, qPrintable(replaced.error));
    QVERIFY(QFileInfo(telka).size() > 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary files left
}

void TstToolsGenerator::failureHalfwayLeavesNothing()
{
    QTemporaryDir dir;
    // The picture database cannot be created where a folder takes its name.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("IMG.FDB.new")));
    tools::GeneratorOptions o;
    o.outputDir = dir.path();
    o.size = smallSize();
    o.size.parts = 30;
    o.size.components = 60;
    const auto result = tools::CatalogueGenerator(o).run();
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QStringLiteral("IMG.FDB")), qPrintable(result.error));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("TELKA.FDB"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("TELKA.FDB.new"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("IMG.FDB"))));
}

QTEST_MAIN(TstToolsGenerator)
#include "tst_tools_generator.moc"
