/*
 * Creates the two test databases from the schema DDL and fills them with a small fixed catalogue.
 * Rows go in one statement at a time through named positional parameters on the default
 * transaction, and the pictures are PNG bytes drawn on the spot. The picture database refers to
 * catalogue keys (part 1, kit 1), so the two fills must stay in step.
 */
#include "FixtureBuilder.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Schema.h"
#include "db/SqlScript.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace testsupport {

namespace {

// Draws a white w by h image with a 4-pixel border in color, inset 10 pixels from each edge, and
// label centred, returned as PNG bytes; for 240 by 60 the border rectangle is 220 by 40.
QByteArray picture(int w, int h, const QColor &color, const QString &label)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(color, 4));
    p.drawRect(10, 10, w - 20, h - 20);
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, label);
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Runs one statement with positional values bound to :P1, :P2, ...
void exec(db::Database &database, const QString &sql, const QVariantList &values = {})
{
    db::Statement s(&database, database.defaultTransaction());
    s.prepare(sql);
    // Binding by the names P1, P2, ... matches the placeholders params() writes, so values[0]
    // fills :P1.
    for (int i = 0; i < values.size(); ++i)
        s.setParam(QStringLiteral("P%1").arg(i + 1), values[i]);
    s.execute();
}

// For n = 3 returns ":P1, :P2, :P3"; n = 0 gives an empty string.
QString params(int n)
{
    QStringList p;
    for (int i = 1; i <= n; ++i)
        p << QStringLiteral(":P%1").arg(i);
    return p.join(QStringLiteral(", "));
}

// Columns and values pair up by position, so each value list must follow its column list's order;
// table T with columns A, B gives "INSERT INTO T (A, B) VALUES (:P1, :P2)".
void insert(db::Database &database, const QString &table, const QStringList &columns,
            const QVariantList &values)
{
    exec(database,
         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(table, columns.join(QStringLiteral(", ")), params(int(columns.size()))),
         values);
}

// A default-constructed QVariant, passed where a row leaves a column empty.
const QVariant NUL;
// Yes/no flags are stored as these strings.
const QString SIM = QStringLiteral("SIM");
const QString NAO = QStringLiteral("NAO");

void fillCatalogue(db::Database &d)
{
    insert(d, "SUBGRUPO_PECA", {"CHAVE", "DESCRICAO", "DESCRICAO_ESP"},
           {1, QStringLiteral("VÁLVULAS"), QStringLiteral("VÁLVULAS")});
    insert(d, "SUBGRUPO_PECA", {"CHAVE", "DESCRICAO", "DESCRICAO_ESP"},
           {2, QStringLiteral("CÂMARAS DE FREIO"), QStringLiteral("CÁMARAS DE FRENO")});

    // Column order of every PECA row below; in row 6 the seventh value, NAO, is ATIVO, the eighth,
    // 1, is CHAVE_SUBSTITUTO and the ninth, SIM, is DESCONTINUADO.
    const QStringList pc{"CHAVE",          "NUM_TELKA",           "DESCRICAO",
                         "DESCRICAO_ESP",  "DESCRICAO_ING",       "PECA",
                         "ATIVO",          "CHAVE_SUBSTITUTO",    "DESCONTINUADO",
                         "OBSERVACOES",    "CHAVE_SUBGRUPO_PECA", "SIMILARIDADE",
                         "TERMO_MECANICO", "MERCADO_ABR",         "MERCADO_ALA",
                         "VENDAS_ABR",     "VENDAS_ALA"};
    // Part 1 has SIM in both market columns and is the part the assemblies, kit, first cross
    // reference, bulletin and pictures below attach to.
    insert(d, "PECA", pc,
           {1, "4613180010", QStringLiteral("VÁLVULA DE PEDAL"), QStringLiteral("VÁLVULA DE PEDAL"),
            "FOOT BRAKE VALVE", SIM, SIM, NUL, NAO, QStringLiteral("Aplicação com pedal suspenso."), 1,
            "VALVULA PEDAL FREIO", "PEDALEIRA", SIM, SIM, SIM, SIM});
    // Parts 2 and 3 split the flags: 2 has MERCADO_ABR and VENDAS_ABR SIM with the ALA columns
    // NAO, 3 the reverse.
    insert(d, "PECA", pc,
           {2, "4721950030", QStringLiteral("CÂMARA DE FREIO AÇÃO DUPLA"),
            QStringLiteral("CÁMARA DE FRENO DOBLE"), "DOUBLE BRAKE CHAMBER", SIM, SIM, NUL, NAO, NUL, 2, NUL,
            NUL, SIM, NAO, SIM, NAO});
    insert(d, "PECA", pc,
           {3, "9253010030", QStringLiteral("VÁLVULA RELÉ"), QStringLiteral("VÁLVULA RELÉ"), "RELAY VALVE",
            SIM, SIM, NUL, NAO, NUL, 1, NUL, NUL, NAO, SIM, NAO, SIM});
    // Rows 4 and 5 have PECA NAO and no subgroup; they appear only as children of part 1 and as
    // pieces of kit 1.
    insert(d, "PECA", pc,
           {4, "8972030010", QStringLiteral("PISTÃO"), QStringLiteral("PISTÓN"), "PISTON", NAO, SIM, NUL, NAO,
            NUL, NUL, NUL, NUL, SIM, SIM, SIM, SIM});
    insert(d, "PECA", pc,
           {5, "8972030020", QStringLiteral("MOLA DE RETORNO"), QStringLiteral("MUELLE DE RETORNO"),
            "RETURN SPRING", NAO, SIM, NUL, NAO, NUL, NUL, NUL, NUL, SIM, SIM, NAO, NAO});
    insert(d, "PECA", pc,
           {6, "4400000010", QStringLiteral("VÁLVULA ANTIGA"), QStringLiteral("VÁLVULA ANTIGUA"), "OLD VALVE",
            SIM, NAO, 1, SIM, NUL, 1, NUL, NUL, SIM, SIM, SIM, SIM});

    insert(d, "REPARO",
           {"CHAVE", "NUM_TELKA", "DESCRICAO", "DESCRICAO_ESP", "DESCRICAO_ING", "ATIVO", "MERCADO_ABR",
            "MERCADO_ALA"},
           {1, "II15770", QStringLiteral("JOGO DE REPARO DA VÁLVULA DE PEDAL"),
            QStringLiteral("JUEGO DE REPARACIÓN DE LA VÁLVULA DE PEDAL"), "FOOT BRAKE VALVE REPAIR KIT", SIM,
            SIM, SIM});

    const QStringList mc{"CHAVE", "CHAVE_PECA", "CHAVE_PECA_FILHA", "QTDE", "ORDEM"};
    // Part 1 is made of component 4 once and component 5 twice, in that ORDEM.
    insert(d, "MONTAGEM", mc, {1, 1, 4, 1, 1});
    insert(d, "MONTAGEM", mc, {2, 1, 5, 2, 2});
    insert(d, "PECAS_REPAROS", {"CHAVE", "CHAVE_PECA", "CHAVE_REPARO"}, {1, 1, 1});
    const QStringList rc{"CHAVE", "CHAVE_REPARO", "CHAVE_PECA", "QTDE", "PECA_AVULSA"};
    // The kit holds the same two components, 4 flagged as a loose piece and 5 not.
    insert(d, "REPAROS_PECAS", rc, {1, 1, 4, 1, SIM});
    insert(d, "REPAROS_PECAS", rc, {2, 1, 5, 2, NAO});
    const QStringList fc{"CHAVE", "CHAVE_PECA", "CHAVE_MONTAGEM", "CHAVE_REPAROS_PECAS", "X", "Y", "TEXTO"};
    insert(d, "MONTAGEM_FIGURA", fc, {1, 1, 1, NUL, 120, 200, "1"});
    insert(d, "MONTAGEM_FIGURA", fc, {2, 1, 2, NUL, 300, 260, "2"});
    // The third mark has CHAVE_MONTAGEM 0 and points instead at kit row 2, the spring, so part 1's
    // figure mixes assembly marks with a kit-piece mark.
    insert(d, "MONTAGEM_FIGURA", fc, {3, 1, 0, 2, 400, 100, "3"});

    insert(d, "FABRICANTE", {"CHAVE", "DESCRICAO", "ABREV"}, {1, "AUTOVIA", "AVA"});
    insert(d, "FABRICANTE", {"CHAVE", "DESCRICAO", "ABREV"}, {2, QStringLiteral("CARGOMAX VEÍCULOS"), "CMX"});
    insert(d, "GRUPO_VEICULO", {"CHAVE", "DESCRICAO", "CHAVE_FABRICANTE"},
           {1, QStringLiteral("CAMINHÕES"), 1});
    const QStringList vc{"CHAVE",      "DESCRICAO",        "ANO",
                         "TIPO",       "CHAVE_FABRICANTE", "CHAVE_GRUPO_VEICULO",
                         "OBSERVACAO", "OBSERVACAO_ESP",   "MERCADO_ABR",
                         "MERCADO_ALA"};
    insert(d, "VEICULO", vc,
           {1, "AUTOVIA T-420", 2019, QStringLiteral("CAMINHÃO"), 1, 1, QStringLiteral("Até o chassi 9999"),
            "Hasta el chasis 9999", SIM, SIM});
    insert(d, "VEICULO", vc,
           {2, "CARGOMAX 1720", 2021, QStringLiteral("CAMINHÃO"), 2, NUL, NUL, NUL, SIM, NAO});
    insert(d, "VEICULOS_PECAS", {"CHAVE_VEICULO", "CHAVE_PECA"}, {1, 1});
    insert(d, "VEICULOS_PECAS", {"CHAVE_VEICULO", "CHAVE_PECA"}, {2, 2});

    const QStringList xc{"CHAVE", "NUMERO_FABRICANTE", "CHAVE_FABRICANTE", "CHAVE_PECA", "CHAVE_REPARO"};
    // Row 2 names the kit rather than a part, row 3 the inactive part 6 and row 4 part 2.
    insert(d, "REFERENCIA_CRUZADA", xc, {1, "A.001.430.55.10", 1, 1, NUL});
    insert(d, "REFERENCIA_CRUZADA", xc, {2, "81.52301-6074", 2, NUL, 1});
    insert(d, "REFERENCIA_CRUZADA", xc, {3, "X 99 OLD", 1, 6, NUL});
    insert(d, "REFERENCIA_CRUZADA", xc, {4, "500.3310", 2, 2, NUL});

    insert(d, "INFORMATIVO", {"CHAVE", "NUMERO", "DESCRICAO", "DESCRICAO_ESP", "DATA", "PDF"},
           {1, "IT-001/2026", QStringLiteral("Substituição da válvula de pedal"),
            QStringLiteral("Sustitución de la válvula de pedal"), QDate(2026, 3, 14),
            QByteArray("%PDF-1.4\n%fixture\n")});
    insert(d, "INFO_PECAS_REPAROS", {"CHAVE_INFORMATIVO", "CHAVE_PECA", "CHAVE_REPARO"}, {1, 1, NUL});
    insert(d, "LABELS_CATALOGO", {"NOME", "HINT", "HINT_ESP", "HINT_ING"},
           {"lblPor", QStringLiteral("Catálogo em português"), QStringLiteral("Catálogo en portugués"),
            "Catalogue in Portuguese"});

    // Each line holds three bracketed terms and ends in CRLF.
    const QString dictionary = QStringLiteral("[Peça][Pieza][Part]\r\n"
                                              "[Reparo][Reparación][Repair kit]\r\n"
                                              "[Componente][Componente][Component]\r\n"
                                              "[Atenção][Atención][Attention]\r\n");
    // The single PARAMETROS row; its VERSAO_DATA_HORA is the value the search cache test
    // overwrites to force a rebuild.
    insert(d, "PARAMETROS",
           {"LOGO_CATALOGO", "LOGO_CATALOGO_ESP", "LOGO_CATALOGO_ING", "FUNDO_CATALOGO", "IMG_PRODUTO_DESENV",
            "TRADUCAO", "INGLES", "PRINT_CAT_SIMP", "VERSAO_NUMERO", "VERSAO_DATA_HORA", "FTP_LINK_PUBLICO",
            "CHAVE_VERSAO_BANCO_CLIENTE"},
           {picture(240, 60, Qt::darkBlue, "TELKA"), picture(240, 60, Qt::darkRed, "TELKA ES"),
            picture(240, 60, Qt::darkGreen, "TELKA EN"), picture(800, 500, Qt::gray, "Fundo"),
            picture(200, 200, Qt::gray, "Sem foto"), dictionary, SIM, SIM, 1, "12/12/2026 10:00:00",
            "http://127.0.0.1:8765/", 7});
}

// Key 1 in both rows must match part 1 and kit 1 of the catalogue.
void fillPictures(db::Database &d)
{
    insert(d, "IMG_PECA", {"CHAVE_PECA", "FIGURA_DETALHADA", "FOTO_PECA_PESQUISA"},
           {1, picture(600, 580, Qt::black, "Vista explodida"), picture(300, 300, Qt::blue, "Foto")});
    insert(d, "IMG_REPARO", {"CHAVE_REPARO", "FOTO"}, {1, picture(300, 300, Qt::darkCyan, "Reparo")});
}

} // namespace

void buildFixture(const QString &dir, const QString &serverPrefix)
{
    // The folder is made locally even when a prefix is given; the prefix goes before the absolute
    // path, so "localhost:" with /tmp/x gives "localhost:/tmp/x/TELKA.FDB".
    QDir().mkpath(dir);
    const QString base = serverPrefix + QDir(dir).absolutePath() + QLatin1Char('/');
    // Each database is built from its DDL and handed its fill function, the catalogue first.
    db::buildDatabase(base + QStringLiteral("TELKA.FDB"), db::schema::catalogueDdl(), &fillCatalogue);
    db::buildDatabase(base + QStringLiteral("IMG.FDB"), db::schema::pictureDdl(), &fillPictures);
}

} // namespace testsupport
