/*
 * Fills the catalogue's single PARAMETROS row and then the LABELS_CATALOGO tooltip rows. write
 * walks the three entries of kLanguages. For each language it builds pictures through
 * PictureFactory, rich texts through the local rtf helper, PDFs through PdfDocument, and plain
 * strings, and records each one as a column name and value pair. The language-free columns and the
 * translation dictionary follow. Nothing reaches the database until every pair has been collected;
 * then the whole record is inserted as one row, and labels runs last. Column names are a base name
 * plus a language suffix, so Portuguese columns carry the bare base name.
 */
#include "ParametrosWriter.h"

#include "BulkInsert.h"
#include "PdfDocument.h"
#include "PictureFactory.h"
#include "RtfText.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDateTime>
#include <QFile>

// Q_INIT_RESOURCE has to be invoked from the global namespace, so this wrapper sits outside
// namespace tools. dictionary calls it before it opens the embedded file.
static void initToolResources()
{
    Q_INIT_RESOURCE(tools);
}

namespace tools {

namespace {

// Brand colour of each language, used for that language's banners, logos and news tiles. All three
// are reused for the language-free pictures near the end of write.
const QColor kBlue(0, 80, 160);
const QColor kRed(170, 30, 40);
const QColor kGreen(30, 120, 60);

// Naming and branding of one language. Index 0 is Portuguese, 1 Spanish and 2 English; the loop
// index in write and the language argument of rtf both depend on that order.
struct Language
{
    // Empty for Portuguese, so its columns use the bare name: LINK for Portuguese, LINK_ESP for
    // Spanish, LINK_ING for English.
    QString suffix;    // _ESP / _ING
    // Equal to suffix except for English. For English, the news-tile, welcome and contact columns
    // take _ENG while the other columns take _ING.
    QString suffixEng; // the columns that end in _ENG
    // Subtitle drawn on the language's background banner and on its logo.
    QString tagline;
    // Base colour of the language's pictures; write also derives shades from it: darker(130) for
    // the technical-support banner, and lighter(120) and lighter(160) for news tiles 1 and 3.
    QColor color;
};

// The array order fixes the language index used throughout write; Portuguese comes first, with
// empty suffixes.
const Language kLanguages[] = {
    {QString(), QString(), QStringLiteral("Sistemas de freio e controle"), kBlue},
    {QStringLiteral("_ESP"), QStringLiteral("_ESP"), QStringLiteral("Sistemas de freno y control"), kRed},
    {QStringLiteral("_ING"), QStringLiteral("_ENG"), QStringLiteral("Braking and control systems"), kGreen},
};

// Picks one of three ready-made versions of a text by language index and turns it into an RTF
// document with the matching title. Any index other than 0 or 1 falls through to the English
// version.
QByteArray rtf(int language, const QString &titlePt, const QString &titleEs, const QString &titleEn,
               const QStringList &pt, const QStringList &es, const QStringList &en)
{
    return language == 0   ? RtfText::document(titlePt, pt)
           : language == 1 ? RtfText::document(titleEs, es)
                           : RtfText::document(titleEn, en);
}

} // namespace

// Reads the embedded translation table and normalises its line endings. Trailing blank lines are
// dropped, every CR is removed, and the lines are rejoined with CR LF, plus one final CR LF. For
// the input "a\r\nb\n\n" the split gives "a\r", "b", "", ""; trimming leaves "a\r", "b"; the
// result is "a\r\nb\r\n".
QString ParametrosWriter::dictionary()
{
    // Registers the embedded resources before the resource path below is opened.
    initToolResources();
    QFile f(QStringLiteral(":/tools/traducao.txt"));
    f.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Only trailing blank lines are removed; blank lines inside the file are kept as they are.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // Removing every CR makes a file saved with LF endings and one saved with CR LF endings give
    // the same result.
    for (QString &l : lines)
        l.remove(QLatin1Char('\r'));
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Builds the whole PARAMETROS record in memory as parallel column and value lists, then inserts it
// at once. The columns appear in the order of the set calls below.
void ParametrosWriter::write()
{
    // columns and values must only be filled through set, so that the name at each position always
    // belongs to the value at the same position.
    QStringList columns;
    QVariantList values;
    // Captures both lists by reference; each call appends one name and its value at the same
    // index.
    auto set = [&](const QString &column, const QVariant &value) {
        columns << column;
        values << value;
    };
    // One pass per language. i indexes kLanguages, is passed to rtf, and selects the inline
    // three-way texts, so all of these must keep the same language order.
    for (int i = 0; i < 3; ++i) {
        const Language &l = kLanguages[i];
        set("FUNDO_CATALOGO" + l.suffix,
            PictureFactory::banner(1000, 560, QStringLiteral("TELKA"), l.tagline, l.color));
        set("LOGO_CATALOGO" + l.suffix, PictureFactory::logo(l.tagline, l.color));
        set("ASSTEC_CATALOGO" + l.suffix,
            PictureFactory::banner(320, 120,
                                   i == 0   ? QStringLiteral("Assistência Técnica")
                                   : i == 1 ? QStringLiteral("Asistencia Técnica")
                                            : QStringLiteral("Technical Support"),
                                   QStringLiteral("suporte@telka.example"), l.color.darker(130)));
        set("IMG_BTN_LINK" + l.suffix, PictureFactory::banner(220, 60,
                                                              i == 0   ? QStringLiteral("Portal TELKA")
                                                              : i == 1 ? QStringLiteral("Portal TELKA")
                                                                       : QStringLiteral("TELKA portal"),
                                                              QString(), l.color));
        set("LINK" + l.suffix, QStringLiteral("http://127.0.0.1:8765/portal") + l.suffix.toLower());
        set("SOBRE" + l.suffix,
            rtf(i, QStringLiteral("Soluções e Serviços"), QStringLiteral("Soluciones y Servicios"),
                QStringLiteral("Solutions and Services"),
                {QStringLiteral(
                     "A TELKA oferece à rede de oficinas treinamentos, diagnóstico e peças de reposição "
                     "com a mesma qualidade do equipamento original."),
                 QStringLiteral("* Remanufatura de válvulas e compressores"),
                 QStringLiteral("* Diagnóstico eletrônico de ABS e EBS"),
                 QStringLiteral("* Atendimento técnico")},
                {QStringLiteral(
                     "TELKA ofrece a la red de talleres capacitación, diagnóstico y repuestos con la "
                     "misma calidad del equipo original."),
                 QStringLiteral("* Remanufactura de válvulas y compresores"),
                 QStringLiteral("* Diagnóstico electrónico de ABS y EBS"),
                 QStringLiteral("* Atención técnica")},
                {QStringLiteral("TELKA offers workshops training, diagnostics and spare parts of original "
                                "equipment quality."),
                 QStringLiteral("* Remanufactured valves and compressors"),
                 QStringLiteral("* Electronic ABS and EBS diagnostics"),
                 QStringLiteral("* Technical support")}));
        set("UNIVERSIDADE" + l.suffix,
            rtf(i, QStringLiteral("Treinamentos"), QStringLiteral("Capacitación"), QStringLiteral("Training"),
                {QStringLiteral("Cursos presenciais e a distância sobre sistemas de freio pneumáticos e "
                                "eletrônicos. Consulte o cronograma.")},
                {QStringLiteral("Cursos presenciales y a distancia sobre sistemas de freno neumáticos y "
                                "electrónicos. Consulte el cronograma.")},
                {QStringLiteral(
                    "Classroom and online courses on pneumatic and electronic braking systems. See "
                    "the schedule.")}));
        set("CUSTOMER_CENTRE" + l.suffix,
            rtf(i, QStringLiteral("Central de Atendimento"), QStringLiteral("Centro de Atención"),
                QStringLiteral("Customer Centre"),
                {QStringLiteral("Atendimento de segunda a sexta, das 8h às 18h.")},
                {QStringLiteral("Atención de lunes a viernes, de 8 a 18 h.")},
                {QStringLiteral("Open Monday to Friday, 8 am to 6 pm.")}));
        set("AJUDA" + l.suffix,
            rtf(i, QStringLiteral("Ajuda"), QStringLiteral("Ayuda"), QStringLiteral("Help"),
                {QStringLiteral("# Pesquisa"),
                 QStringLiteral(
                     "Digite o número TELKA, o número da montadora ou o nome do produto. A pesquisa "
                     "começa sozinha meio segundo depois da última tecla."),
                 QStringLiteral("# Vista explodida"),
                 QStringLiteral("Clique em um número da figura para selecionar o componente na lista; clique "
                                "duas vezes para abri-lo."),
                 QStringLiteral("# Favoritos e histórico"),
                 QStringLiteral("Use a estrela para guardar um produto nos favoritos.")},
                {QStringLiteral("# Búsqueda"),
                 QStringLiteral(
                     "Escriba el número TELKA, el número de la montadora o el nombre del producto. La "
                     "búsqueda comienza sola medio segundo después de la última tecla."),
                 QStringLiteral("# Vista explosionada"),
                 QStringLiteral(
                     "Haga clic en un número de la figura para seleccionar el componente en la lista; "
                     "doble clic para abrirlo."),
                 QStringLiteral("# Favoritos e historial"),
                 QStringLiteral("Use la estrella para guardar un producto en los favoritos.")},
                {QStringLiteral("# Search"),
                 QStringLiteral(
                     "Type the TELKA number, the vehicle maker's number or the product name. The search "
                     "starts by itself half a second after the last key."),
                 QStringLiteral("# Exploded view"),
                 QStringLiteral(
                     "Click a number on the drawing to select the component in the list; double-click "
                     "to open it."),
                 QStringLiteral("# Favourites and history"),
                 QStringLiteral("Use the star to keep a product among the favourites.")}));
        set("AJUDA_INICIAL" + l.suffixEng,
            rtf(i, QStringLiteral("Bem-vindo"), QStringLiteral("Bienvenido"), QStringLiteral("Welcome"),
                {QStringLiteral(
                    "Este catálogo reúne os produtos TELKA com vistas explodidas, jogos de reparo, "
                    "aplicações e referências cruzadas.")},
                {QStringLiteral("Este catálogo reúne los productos TELKA con vistas explosionadas, juegos de "
                                "reparación, aplicaciones y referencias cruzadas.")},
                {QStringLiteral("This catalogue holds the TELKA products with exploded views, repair kits, "
                                "applications and cross references.")}));
        set("CONTATO" + l.suffixEng,
            rtf(i, QStringLiteral("Contato"), QStringLiteral("Contacto"), QStringLiteral("Contact"),
                {QStringLiteral("Telefone: 0800 000 0000"), QStringLiteral("E-mail: suporte@telka.example")},
                {QStringLiteral("Teléfono: 0800 000 0000"), QStringLiteral("E-mail: suporte@telka.example")},
                {QStringLiteral("Phone: 0800 000 0000"), QStringLiteral("E-mail: suporte@telka.example")}));
        set("ARQ_CRONOGRAMA" + l.suffix,
            PdfDocument::write(
                QStringLiteral("Cronograma"), QStringLiteral("TELKA"),
                {{i == 0   ? QStringLiteral("Cronograma de treinamentos")
                  : i == 1 ? QStringLiteral("Cronograma de capacitación")
                           : QStringLiteral("Training schedule"),
                  {QStringLiteral("03/02 - Freios pneumáticos / Frenos neumáticos / Air brakes"),
                   QStringLiteral("10/03 - ABS e EBS / ABS y EBS / ABS and EBS"),
                   QStringLiteral("14/04 - Diagnóstico / Diagnóstico / Diagnostics")}}}));
        set("IMG_PRODUTO_DESENV" + l.suffix,
            PictureFactory::placeholder(i == 0   ? QStringLiteral("Imagem em desenvolvimento")
                                        : i == 1 ? QStringLiteral("Imagen en desarrollo")
                                                 : QStringLiteral("Picture in preparation")));
        set("NAME_CRONO" + (i == 2 ? QStringLiteral("_ING") : l.suffix), QStringLiteral("cronograma.pdf"));
        set("NAME_FICHA" + (i == 2 ? QStringLiteral("_ING") : l.suffix), QStringLiteral("ficha.pdf"));
        // Four news tiles; the second and fourth without a picture.
        static const QString titles[3][4] = {
            {QStringLiteral("Nova linha de secadores"), QStringLiteral("Treinamento ABS 2026"),
             QStringLiteral("Ampliação da linha de reparos"), QStringLiteral("Catálogo atualizado")},
            {QStringLiteral("Nueva línea de secadores"), QStringLiteral("Capacitación ABS 2026"),
             QStringLiteral("Ampliación de la línea de reparaciones"),
             QStringLiteral("Catálogo actualizado")},
            {QStringLiteral("New air dryer range"), QStringLiteral("ABS training 2026"),
             QStringLiteral("More repair kits"), QStringLiteral("Catalogue updated")}};
        // Each language has one description, shared by all four of its tiles; the index matches i.
        static const QString descriptions[3] = {
            QStringLiteral("Conheça as novidades da TELKA para a sua oficina."),
            QStringLiteral("Conozca las novedades de TELKA para su taller."),
            QStringLiteral("Discover what is new from TELKA for your workshop.")};
        // Tile n's columns are named INFOMER_<kind>_<n> plus the language's suffixEng. Odd tiles
        // get a picture. Tile 3 gets a PDF; the other tiles get a link.
        for (int n = 1; n <= 4; ++n) {
            // base keeps %1 as a placeholder for the kind. For Spanish and n = 1 it is
            // "INFOMER_%1_1_ESP", so base.arg("FOTO") gives INFOMER_FOTO_1_ESP. For Portuguese and
            // n = 2 the title column is INFOMER_TITU_2.
            const QString base = QStringLiteral("INFOMER_%1_") + QString::number(n) + l.suffixEng;
            // n % 2 is nonzero only for tiles 1 and 3. Their banner lightens with n: lighter(120)
            // for tile 1 and lighter(160) for tile 3.
            if (n % 2)
                // The tile shows its title under the picture.
                set(base.arg(QStringLiteral("FOTO")),
                    PictureFactory::banner(300, 160, QString(), QString(), l.color.lighter(100 + 20 * n)));
            set(base.arg(QStringLiteral("TITU")), titles[i][n - 1]);
            set(base.arg(QStringLiteral("DESC")), descriptions[i]);
            // Tile 3's PDF is a single page holding the tile title as its heading and the shared
            // description as its only paragraph. Tiles 1, 2 and 4 get a link that ends in their
            // number.
            if (n == 3)
                set(base.arg(QStringLiteral("PDF")),
                    PdfDocument::write(titles[i][n - 1], QStringLiteral("TELKA"),
                                       {{titles[i][n - 1], {descriptions[i]}}}));
            else
                set(base.arg(QStringLiteral("LINK")),
                    QStringLiteral("http://127.0.0.1:8765/noticias/%1").arg(n));
        }
    }
    set("LOGO_QV", PictureFactory::logo(QStringLiteral("Grupo TELKA"), QColor(60, 60, 60)));
    set("IMG_SOBRE", PictureFactory::banner(300, 180, QStringLiteral("Serviços"), QString(), kBlue));
    set("IMG_UNIVERSIDADE",
        PictureFactory::banner(300, 180, QStringLiteral("Treinamentos"), QString(), kGreen));
    set("IMG_CUSTOMER_CENTRE",
        PictureFactory::banner(300, 180, QStringLiteral("Atendimento"), QString(), kRed));
    set("SOBRE_LINK", QStringLiteral("http://127.0.0.1:8765/servicos"));
    set("SOBRE_LINK_ESP", QStringLiteral("http://127.0.0.1:8765/servicios"));
    set("CUSTOMER_CENTRE_LINK", QStringLiteral("mailto:suporte@telka.example"));
    set("CUSTOMER_CENTRE_LINK_ESP", QStringLiteral("mailto:suporte@telka.example"));
    set("PDF_BTN_LINK", PdfDocument::write(QStringLiteral("Portal"), QStringLiteral("TELKA"),
                                           {{QStringLiteral("Portal TELKA"),
                                             {QStringLiteral("Documento do botão de link.")}}}));
    // Language-free keys and versions for the four tiles: the keys run from 101 to 104, and each
    // version string ends in the tile number after the dot.
    for (int n = 1; n <= 4; ++n) {
        set(QStringLiteral("INFOMER_CHAVE_%1").arg(n), 100 + n);
        set(QStringLiteral("INFOMER_VERSAO_%1").arg(n), QStringLiteral("2026.%1").arg(n));
    }
    set("TRADUCAO", dictionary());
    set("INGLES", QStringLiteral("SIM"));
    set("PRINT_CAT_SIMP", QStringLiteral("SIM"));
    set("VERSAO_NUMERO", 1);
    set("VERSAO_DATA_HORA", QStringLiteral("01/01/2026 08:00:00"));
    set("VERSAO_DATA_HORA_TS", QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    set("VERSAO_DATA_HORA_TS_ANTERIOR", QDateTime(QDate(2025, 12, 1), QTime(8, 0)));
    set("VERSAO_VALIDAR", 0);
    set("FTP_LINK_PUBLICO", QStringLiteral("http://127.0.0.1:8765/"));
    set("CHAVE_VERSAO_BANCO_CLIENTE", 1);
    set("HINT_TEXTO_LIVRE", QStringLiteral("Digite o número ou o nome do produto"));

    // The column list gathered above becomes the insert's column list; every column is in one
    // statement.
    BulkInsert row(m_database, "PARAMETROS", columns, 1);
    // The one and only row; its values line up with the columns because both came from the same
    // set calls.
    row.add(values);
    row.finish();
    // The tooltip labels are written after the parameters row is finished; they use nothing built
    // above.
    labels();
}

// Writes one LABELS_CATALOGO row per label name. The values in each add follow the column order
// NOME, HINT, HINT_ESP, HINT_ING, so the Portuguese text comes first and the English text last.
void ParametrosWriter::labels()
{
    BulkInsert ins(m_database, "LABELS_CATALOGO", {"NOME", "HINT", "HINT_ESP", "HINT_ING"});
    ins.add({"lblPor", QStringLiteral("Catálogo em português"), QStringLiteral("Catálogo en portugués"),
             QStringLiteral("Catalogue in Portuguese")});
    ins.add({"lblEsp", QStringLiteral("Catálogo em espanhol"), QStringLiteral("Catálogo en español"),
             QStringLiteral("Catalogue in Spanish")});
    ins.add({"lblIng", QStringLiteral("Catálogo em inglês"), QStringLiteral("Catálogo en inglés"),
             QStringLiteral("Catalogue in English")});
    ins.add({"lblCapturar", QStringLiteral("Capturar a tela atual"),
             QStringLiteral("Capturar la pantalla actual"), QStringLiteral("Capture the current screen")});
    ins.add({"lblPrint", QStringLiteral("Imprimir a ficha do produto"),
             QStringLiteral("Imprimir la ficha del producto"), QStringLiteral("Print the product sheet")});
    ins.finish();
}

} // namespace tools
