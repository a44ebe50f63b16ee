/*
 * Generates a whole demo catalogue from one seed into a CatalogueModel: photos, families, parts,
 * components, assemblies with exploded figures and repair kits, substitutes, manufacturers,
 * vehicles with applications, cross-references and bulletins. Most steps draw from their own fork
 * of the seeded generator, while recipes, assemblies, kits and component picks draw from the
 * shared m_random, so the output depends on the seed and on the order of build()'s calls. Most
 * rows get a key equal to their vector index plus one, which later steps use to turn keys back
 * into indexes. Parts precede components, so part keys come first, and part.figure holds -2 until
 * assemble() sets a recipe index.
 */
#include "CatalogueBuilder.h"

#include "ExplodedFigure.h"
#include "NumberFactory.h"
#include "VehicleClasses.h"

#include <QSet>

#include <algorithm>

namespace tools {

namespace {

// Photos are numbered shape * kPhotoVariants + variant, with the kKitPhotoVariants kit photos
// after the last shape; for example, variant 2 of shape 3 is photo 14.
const int kPhotoVariants = 4;
const int kKitPhotoVariants = 6;

// Shapes that wear out; assemble() puts these into kits with a much higher chance than other
// components.
bool isSealLike(ItemShape s)
{
    switch (s) {
    case ItemShape::ORing:
    case ItemShape::Diaphragm:
    case ItemShape::Spring:
    case ItemShape::Washer:
    case ItemShape::Seat:
    case ItemShape::Piston:
    case ItemShape::Filter:
        return true;
    default:
        return false;
    }
}

} // namespace

// The number factory gets its own generator, forked from a fresh one on the same seed, so part and
// kit numbers do not depend on how many draws m_random has made.
CatalogueBuilder::CatalogueBuilder(quint64 seed, const CatalogueSize &size)
    : m_random(seed), m_size(size), m_numbers(std::make_unique<NumberFactory>(DemoRandom(seed).fork(1)))
{
}

CatalogueBuilder::~CatalogueBuilder() = default;

// The order is required: components follow parts so that parts get the first keys, assemblies need
// components and create the kits, substitutes need kits, vehicles need manufacturers, and
// cross-references and bulletins need applications and kits.
CatalogueModel CatalogueBuilder::build()
{
    photoPool();
    families();
    parts();
    components();
    assemblies();
    substitutes();
    manufacturers();
    vehicles();
    crossReferences();
    bulletins();
    return std::move(m_model);
}

MarketFlags CatalogueBuilder::market(DemoRandom &r, double soldShare)
{
    MarketFlags m;
    // 76% of products are in both markets, 14% only in ABR (ALA off) and 10% only in ALA (ABR
    // off).
    switch (r.weighted({76, 14, 10})) {
    case 1:
        m.ala = false;
        break;
    case 2:
        m.abr = false;
        break;
    default:
        break;
    }
    // One sales draw covers both markets, and ALA sales must also pass a 90% draw; printing is
    // drawn per market at 95%.
    const bool sold = r.chance(soldShare);
    m.salesAbr = m.abr && sold;
    m.salesAla = m.ala && sold && r.chance(0.9);
    m.printAbr = m.abr && r.chance(0.95);
    m.printAla = m.ala && r.chance(0.95);
    return m;
}

int CatalogueBuilder::photoFor(ItemShape shape, DemoRandom &r)
{
    // -1 means no photo; photoShare is the chance of having one.
    if (!r.chance(m_size.photoShare))
        return -1;
    return int(shape) * kPhotoVariants + r.between(0, kPhotoVariants - 1);
}

void CatalogueBuilder::photoPool()
{
    // The pool's order matches the numbering, so a photo id is its index in m_model.photos.
    for (int s = 0; s < int(ItemShape::Count); ++s)
        for (int v = 0; v < kPhotoVariants; ++v)
            m_model.photos.push_back({ItemShape(s), v, false});
    for (int v = 0; v < kKitPhotoVariants; ++v)
        m_model.photos.push_back({ItemShape::Body, v, true});
}

void CatalogueBuilder::families()
{
    const auto &kinds = Vocabulary::productKinds();
    DemoRandom r = m_random.fork(2);
    for (int i = 0; i < int(kinds.size()); ++i) {
        const ProductKind &k = kinds[size_t(i)];
        // One subgroup per product kind, keyed kind index + 1; kinds in group 'T' get a line
        // label.
        m_model.subgroups.push_back(
            {i + 1, k.name, k.group == 'T' ? QStringLiteral("LINHA OFICINA") : QString()});
    }
    // A counter per group gives each family its label and sort order: the third 'P' family is
    // labelled P-03 with order 30.
    std::map<char, int> order;
    auto addFamily = [&](const Trilingual &name, char group, ItemShape shape,
                         const std::vector<int> &kindIndexes) {
        const int key = int(m_model.families.size()) + 1;
        const int ord = ++order[group];
        const QString label = QStringLiteral("%1-%2").arg(QChar(group)).arg(ord, 2, 10, QLatin1Char('0'));
        // The family photo is one of the four variants of its shape.
        m_model.families.push_back(
            {key, name, group, label, ord * 10, int(shape) * kPhotoVariants + r.between(0, 3)});
        for (int k : kindIndexes)
            m_model.familySubgroups.push_back({key, k + 1});
    };
    // First, one family per kind, linked to that kind's subgroup.
    for (int i = 0; i < int(kinds.size()); ++i)
        addFamily(kinds[size_t(i)].name, kinds[size_t(i)].group, kinds[size_t(i)].photo, {i});
    // Families that gather several product groups.
    auto indexOf = [&](const char *pt) {
        // Looks a kind up by its Portuguese name; an unknown name falls back to kind 0.
        for (int i = 0; i < int(kinds.size()); ++i)
            if (kinds[size_t(i)].name.pt == QString::fromUtf8(pt))
                return i;
        return 0;
    };
    addFamily(
        {"VÁLVULAS DO FREIO DE SERVIÇO", "VÁLVULAS DEL FRENO DE SERVICIO", "SERVICE BRAKE VALVES"}, 'P',
        ItemShape::Body,
        {indexOf("VÁLVULA PEDAL DE FREIO"), indexOf("VÁLVULA RELÉ"), indexOf("VÁLVULA DE DESCARGA RÁPIDA")});
    addFamily(
        {"CÂMARAS E CILINDROS", "CÁMARAS Y CILINDROS", "CHAMBERS AND CYLINDERS"}, 'P', ItemShape::Chamber,
        {indexOf("CÂMARA DE FREIO"), indexOf("CÂMARA DE FREIO AÇÃO DUPLA"), indexOf("CILINDRO DE FREIO")});
    addFamily({"SENSORES", "SENSORES", "SENSORS"}, 'E', ItemShape::Sensor,
              {indexOf("SENSOR DE ROTAÇÃO"), indexOf("SENSOR DE PRESSÃO"),
               indexOf("SENSOR DE DESGASTE DA PASTILHA")});
    addFamily({"GERAÇÃO E TRATAMENTO DO AR", "GENERACIÓN Y TRATAMIENTO DEL AIRE", "AIR SUPPLY AND TREATMENT"},
              'P', ItemShape::Housing,
              {indexOf("COMPRESSOR DE AR"), indexOf("SECADOR DE AR"), indexOf("REGULADOR DE PRESSÃO")});
}

QString CatalogueBuilder::partDescription(const QString &name, const QString &qualifier) const
{
    return qualifier.isEmpty() ? name : name + QLatin1Char(' ') + qualifier;
}

void CatalogueBuilder::parts()
{
    // Kinds are drawn by their weights; the kind index also fixes the subgroup, whose key is that
    // index plus one.
    DemoRandom r = m_random.fork(3);
    const auto &kinds = Vocabulary::productKinds();
    std::vector<int> weights;
    for (const ProductKind &k : kinds)
        weights.push_back(k.weight);
    const auto &notes = Vocabulary::partNotes();
    for (int i = 0; i < m_size.parts; ++i) {
        PartRow p;
        p.key = int(m_model.parts.size()) + 1;
        p.kind = r.weighted(weights);
        const ProductKind &k = kinds[size_t(p.kind)];
        const Trilingual &q = r.pick(Vocabulary::qualifiers(k.group));
        p.number = m_numbers->partNumber();
        p.description = {partDescription(k.name.pt, q.pt), partDescription(k.name.es, q.es),
                         partDescription(k.name.en, q.en)};
        p.isPart = true;
        p.active = r.chance(0.95);
        p.discontinued = r.chance(0.04);
        if (r.chance(0.1))
            p.notes = r.pick(notes);
        p.infotec = r.chance(0.15);
        // The complement has no language columns: a connection or voltage
        // that reads the same in every language (or none).
        static const std::vector<QString> complementos{QString(),
                                                       QString(),
                                                       QStringLiteral("12 V"),
                                                       QStringLiteral("24 V"),
                                                       QStringLiteral("M16 X 1,5"),
                                                       QStringLiteral("M22 X 1,5"),
                                                       QStringLiteral("NPT 3/8")};
        p.complement = r.pick(complementos);
        p.compSoldLoose = r.chance(0.3);
        p.subgroup = p.kind + 1;
        if (!k.similar.isEmpty() && r.chance(0.7))
            p.similar = k.similar;
        if (!k.mechanic.isEmpty() && r.chance(0.6))
            p.mechanic = k.mechanic;
        p.market = market(r, 0.97);
        p.shape = k.photo;
        p.photo = photoFor(k.photo, r);
        // Assemblies are decided later; figure stays -1 until then.
        p.figure = (k.assembly && r.chance(0.75)) ? -2 : -1;
        m_model.parts.push_back(p);
    }
}

void CatalogueBuilder::components()
{
    DemoRandom r = m_random.fork(4);
    const auto &kinds = Vocabulary::componentKinds();
    for (int i = 0; i < m_size.components; ++i) {
        PartRow p;
        // Component keys continue after the parts' keys.
        p.key = int(m_model.parts.size()) + 1;
        // The first pass gives every kind at least a few rows.
        p.kind = i < int(kinds.size()) * 3 ? i % int(kinds.size()) : r.between(0, int(kinds.size()) - 1);
        const ComponentKind &k = kinds[size_t(p.kind)];
        QString dim;
        switch (k.shape) {
        case ItemShape::ORing:
        case ItemShape::Spring:
        case ItemShape::Diaphragm:
            // Seals and springs get a size such as 24 X 2,7 MM.
            dim = QStringLiteral("%1 X %2,%3 MM")
                      .arg(r.between(6, 90))
                      .arg(r.between(1, 4))
                      .arg(r.between(0, 9));
            break;
        case ItemShape::Screw:
        case ItemShape::Rod:
            // Threaded parts get a thread and a length in steps of 5 from 10 to 80, such as M8 X
            // 40.
            dim = QStringLiteral("M%1 X %2")
                      .arg(r.pick(std::vector<int>{5, 6, 8, 10, 12, 16}))
                      .arg(r.between(2, 16) * 5);
            break;
        case ItemShape::Nut:
        case ItemShape::Washer:
            dim = QStringLiteral("M%1").arg(r.pick(std::vector<int>{5, 6, 8, 10, 12, 14, 16, 22}));
            break;
        case ItemShape::Cable:
            // Cables get a length in metres with a decimal comma, from 0,0 to 8,9.
            dim = QStringLiteral("%1,%2 M").arg(r.between(0, 8)).arg(r.between(0, 9));
            break;
        default:
            dim = QStringLiteral("TIPO %1").arg(r.between(1, 60));
            break;
        }
        p.number = m_numbers->partNumber();
        // The English text uses a decimal point and TYPE; the other languages keep the dimension
        // as built.
        QString dimIngles = dim;
        dimIngles.replace(QStringLiteral(","), QStringLiteral("."))
            .replace(QStringLiteral("TIPO"), QStringLiteral("TYPE"));
        p.description = {k.name.pt + QLatin1Char(' ') + dim, k.name.es + QLatin1Char(' ') + dim,
                         k.name.en + QLatin1Char(' ') + dimIngles};
        p.isPart = false;
        p.active = r.chance(0.98);
        p.market = market(r, 0.45);
        p.shape = k.shape;
        p.photo = photoFor(k.shape, r);
        if (r.chance(0.04))
            p.notes = r.pick(Vocabulary::partNotes());
        const int index = int(m_model.parts.size());
        m_model.parts.push_back(p);
        m_componentIndexes.push_back(index);
        // Components are indexed by (shape, group) for componentWithShape; group '*' counts for
        // both 'P' and 'E'.
        if (k.group == '*' || k.group == 'P')
            m_componentsByShape[{int(k.shape), 'P'}].push_back(index);
        if (k.group == '*' || k.group == 'E')
            m_componentsByShape[{int(k.shape), 'E'}].push_back(index);
    }
}

// Looks in the requested group (anything but 'E' counts as 'P'), then in the other group, then
// among all components; the pick draws from m_random.
int CatalogueBuilder::componentWithShape(ItemShape shape, char group)
{
    const char g = group == 'E' ? 'E' : 'P';
    auto it = m_componentsByShape.find({int(shape), g});
    if (it == m_componentsByShape.end() || it->second.empty())
        it = m_componentsByShape.find({int(shape), g == 'E' ? 'P' : 'E'});
    if (it == m_componentsByShape.end() || it->second.empty())
        return m_random.pick(m_componentIndexes);
    return m_random.pick(it->second);
}

// Builds the recipe for one exploded figure: a housing or body, runs of components, the drawing's
// size, and counts of loose and outside items.
FigureRecipe CatalogueBuilder::recipe(const ProductKind &kind, bool withKits)
{
    DemoRandom &r = m_random;
    FigureRecipe f;
    f.seed = r.next();
    // n is 3 to 25 members, and sometimes 4 to 12 more.
    int n = 3 + r.between(0, 11) + r.between(0, 11);
    if (r.chance(0.08))
        n += r.between(4, 12); // now and then a large assembly
    const auto &kinds = Vocabulary::componentKinds();
    // The housing first, then the runs of parts pulled out of it, each in
    // the order they go in: the vertical runs (up, down) are short, the
    // horizontal ones (right, left) take the rest.
    f.members.push_back({kind.group == 'E' ? ItemShape::Housing : ItemShape::Body, 1});
    const int rest = n - 1;
    // The run count depends on the members after the housing: under 3 gives one run, 3 to 6 two, 7
    // to 13 two or three, 14 or more three or four. For rest = 10 with three runs, up could be 2,
    // right 4 and left 4.
    const int runCount = rest < 3    ? 1
                         : rest < 7  ? 2
                         : rest < 14 ? (r.chance(0.5) ? 3 : 2)
                                     : (r.chance(0.6) ? 4 : 3);
    std::vector<bool> vertical;
    switch (runCount) {
    case 1:
        f.runs = {rest};
        vertical = {false};
        break;
    case 2:
        f.runs = {(rest + r.between(0, 1)) / 2};
        f.runs.push_back(rest - f.runs[0]);
        vertical = {false, false};
        break;
    case 3: {
        const int up = r.between(2, std::min(6, rest / 3));
        const int right = (rest - up + r.between(0, 1)) / 2;
        f.runs = {up, right, rest - up - right};
        vertical = {true, false, false};
        break;
    }
    default: {
        // Each vertical run takes 2 up to at most 6, bounded by a quarter of rest plus one; with
        // rest = 20 the bound is 6.
        const int up = r.between(2, std::min(6, rest / 4 + 1)),
                  down = r.between(2, std::min(6, rest / 4 + 1));
        const int right = (rest - up - down + r.between(0, 1)) / 2;
        f.runs = {up, right, down, rest - up - down - right};
        vertical = {true, false, true, false};
        break;
    }
    }
    // Mostly moderate sizes, some large drawings up to 1,400 px; the large
    // assemblies get the room they need. Drawings pulled out sideways only
    // are wide, those with vertical runs nearly square.
    f.width = (r.chance(0.75) && n <= 20 ? r.between(70, 95) : r.between(100, 140)) * 10;
    const double aspect = runCount < 3 ? 0.55 + 0.15 * r.unit() : 0.8 + 0.25 * r.unit();
    f.height = std::clamp(int(f.width * aspect) / 10 * 10, 600, 1400);
    for (size_t run = 0; run < f.runs.size(); ++run) {
        std::vector<FigureItem> items;
        for (int k = 0; k < f.runs[run]; ++k) {
            // The first item of the first run is sometimes a sub-assembly, which assemble() fills
            // with an earlier assembled part.
            if (run == 0 && k == 0 && r.chance(0.12)) {
                items.push_back({ItemShape::SubAssembly, 1});
                continue;
            }
            const ComponentKind &c = kinds[size_t(r.between(0, int(kinds.size()) - 1))];
            // Bolts and seals used twice are drawn twice, beside the axis.
            const bool twice = !vertical[run] &&
                               (c.shape == ItemShape::Screw || c.shape == ItemShape::ORing ||
                                c.shape == ItemShape::Washer || c.shape == ItemShape::Nut) &&
                               r.chance(0.35);
            items.push_back({c.shape, twice ? 2 : 1});
        }
        // stable_sort orders a run by assembly rank and keeps the drawn order among equal ranks.
        std::stable_sort(items.begin(), items.end(), [](const FigureItem &a, const FigureItem &b) {
            return ExplodedFigure::assemblyRank(a.shape) < ExplodedFigure::assemblyRank(b.shape);
        });
        f.members.insert(f.members.end(), items.begin(), items.end());
    }
    // Loose items are drawn only for recipes meant for kits; outside items are drawn on the figure
    // but belong to no set.
    f.loose = withKits && r.chance(0.5) ? r.between(1, 2) : 0;
    f.outside = r.chance(0.1) ? 1 : 0;
    return f;
}

// Counts the parts marked -2, spreads the requested kits over them, optionally builds the shared
// recipe pool, then assembles each marked part in index order.
void CatalogueBuilder::assemblies()
{
    int count = 0;
    for (const PartRow &p : m_model.parts)
        count += p.figure == -2;
    // With no marked parts the share is 0; for example, 300 kits over 120 assemblies gives 2.5.
    const double kitsPerAssembly = count ? double(m_size.kits) / count : 0;
    if (m_size.figurePool > 0) {
        // Shared figures: a pool of recipes, with and without loose items.
        const auto &kinds = Vocabulary::productKinds();
        for (int i = 0; i < m_size.figurePool; ++i) {
            const ProductKind &kind = kinds[size_t(m_random.between(0, int(kinds.size()) - 1))];
            // Even pool entries are built for kits, so only those can get loose items.
            m_model.recipes.push_back(recipe(kind, i % 2 == 0));
            m_figures.push_back(std::make_unique<ExplodedFigure>(m_model.recipes.back()));
            (m_model.recipes.back().loose > 0 ? m_poolWithLoose : m_poolWithout).push_back(i);
        }
    }
    for (size_t i = 0; i < m_model.parts.size(); ++i)
        if (m_model.parts[i].figure == -2)
            assemble(m_model.parts[i], kitsPerAssembly);
}

// Creates one kit row for a part: a description from the part's kind plus an optional scope,
// flags, a photo and a market that includes at least the part's markets.
int CatalogueBuilder::newKit(const PartRow &part)
{
    DemoRandom &r = m_random;
    const ProductKind &k = Vocabulary::productKinds()[size_t(part.kind)];
    KitRow kit;
    kit.key = int(m_model.kits.size()) + 1;
    kit.number = m_numbers->kitNumber();
    static const std::vector<Trilingual> scopes{
        {"", "", ""},
        {"(VEDAÇÕES)", "(SELLOS)", "(SEALS)"},
        {"(COMPLETO)", "(COMPLETO)", "(COMPLETE)"},
        {"(MOLAS E PISTÃO)", "(MUELLES Y PISTÓN)", "(SPRINGS AND PISTON)"}};
    const Trilingual &scope = r.pick(scopes);
    // An empty scope adds nothing, so no trailing space appears.
    auto join = [](QString a, const QString &b) { return b.isEmpty() ? a : a + QLatin1Char(' ') + b; };
    kit.description = {
        join(QStringLiteral("JOGO DE REPARO ") + k.ptOf + QLatin1Char(' ') + k.name.pt, scope.pt),
        join(QStringLiteral("JUEGO DE REPARACIÓN ") + k.esOf + QLatin1Char(' ') + k.name.es, scope.es),
        join(k.name.en + QStringLiteral(" REPAIR KIT"), scope.en)};
    kit.active = r.chance(0.96);
    kit.discontinued = r.chance(0.03);
    if (r.chance(0.08))
        kit.notes = r.pick(Vocabulary::partNotes());
    if (r.chance(0.3))
        kit.similar = QStringLiteral("REPARO ") + k.name.pt.section(QLatin1Char(' '), 0, 0);
    kit.market = market(r, 0.97);
    // Merging makes the kit reach every market the part reaches.
    kit.market.abr = kit.market.abr || part.market.abr;
    kit.market.ala = kit.market.ala || part.market.ala;
    // Kit photos come after all shape photos in the numbering.
    kit.photo = r.chance(m_size.photoShare)
                    ? int(ItemShape::Count) * kPhotoVariants + r.between(0, kKitPhotoVariants - 1)
                    : -1;
    m_model.kits.push_back(kit);
    return kit.key;
}

// Gives a marked part its recipe, bill of materials and callouts, its kits with their items, and
// records the part for later sub-assemblies.
void CatalogueBuilder::assemble(PartRow &part, double kitsPerAssembly)
{
    DemoRandom &r = m_random;
    const ProductKind &kind = Vocabulary::productKinds()[size_t(part.kind)];
    // Whole kits plus one more by chance of the fraction, so 2.5 gives 2 or 3 evenly; the total is
    // capped at m_size.kits, so later parts can get none.
    int kits = int(kitsPerAssembly) + (r.chance(kitsPerAssembly - int(kitsPerAssembly)) ? 1 : 0);
    if (int(m_model.kits.size()) + kits > m_size.kits)
        kits = std::max(0, m_size.kits - int(m_model.kits.size()));

    int recipeIndex;
    if (m_size.figurePool > 0) {
        // Parts with kits take a recipe with loose items half the time; an empty pool falls back
        // to any recipe.
        const auto &pool =
            kits > 0 && !m_poolWithLoose.empty() && r.chance(0.5) ? m_poolWithLoose : m_poolWithout;
        recipeIndex = pool.empty() ? r.between(0, int(m_model.recipes.size()) - 1) : r.pick(pool);
    } else {
        // Without a pool, each part gets a recipe of its own.
        m_model.recipes.push_back(recipe(kind, kits > 0));
        m_figures.push_back(std::make_unique<ExplodedFigure>(m_model.recipes.back()));
        recipeIndex = int(m_model.recipes.size()) - 1;
    }
    const FigureRecipe &fr = m_model.recipes[size_t(recipeIndex)];
    const ExplodedFigure &figure = *m_figures[size_t(recipeIndex)];
    // Replaces the -2 mark with the recipe index.
    part.figure = recipeIndex;

    // Bill of materials, one row per drawn member.
    std::vector<int> members; // part indexes
    std::vector<int> montagemKeys;
    for (int i = 0; i < int(fr.members.size()); ++i) {
        const FigureItem &item = fr.members[size_t(i)];
        int child;
        // A sub-assembly member is an earlier assembled part when one exists, otherwise a body
        // component.
        if (item.shape == ItemShape::SubAssembly && !m_assemblyIndexes.empty())
            child = r.pick(m_assemblyIndexes);
        else if (i > 2 && r.chance(0.02))
            child = members[size_t(r.between(0, i - 1))]; // same part listed twice
        else
            child = componentWithShape(item.shape == ItemShape::SubAssembly ? ItemShape::Body : item.shape,
                                       kind.group);
        const int key = int(m_model.montagem.size()) + 1;
        // One main body; items drawn twice come in pairs or more.
        const int qty = i == 0              ? 1
                        : item.callouts > 1 ? item.callouts * r.between(1, 2)
                                            : (r.chance(0.15) ? r.between(2, 4) : 1);
        // Row: key, assembly key, child part key, quantity and position i + 1, which is also the
        // callout text.
        m_model.montagem.push_back({key, part.key, m_model.parts[size_t(child)].key, qty, i + 1});
        members.push_back(child);
        montagemKeys.push_back(key);
        for (const QPoint &c : figure.callouts(i)) {
            CalloutRow row;
            row.key = int(m_model.callouts.size()) + 1;
            row.part = part.key;
            row.montagem = key;
            row.x = c.x();
            row.y = c.y();
            row.text = QString::number(i + 1);
            m_model.callouts.push_back(row);
        }
    }

    // Repair kits: wear parts of the assembly, plus loose items for the first.
    for (int k = 0; k < kits; ++k) {
        const int kitKey = newKit(part);
        const int partKitKey = int(m_model.partKits.size()) + 1;
        m_model.partKits.push_back({partKitKey, part.key, kitKey});
        QSet<int> inKit;
        // Only components can enter a kit, each one once; seal-like ones go in 80% of the time,
        // others 10%.
        for (size_t i = 0; i < members.size(); ++i) {
            const PartRow &child = m_model.parts[size_t(members[i])];
            if (inKit.contains(child.key) || child.isPart)
                continue;
            if ((isSealLike(child.shape) && r.chance(0.8)) || r.chance(0.1)) {
                inKit.insert(child.key);
                // montagemKeys[i] - 1 is the montagem row's index, since its key was index + 1;
                // the kit item copies that quantity.
                m_model.kitItems.push_back({int(m_model.kitItems.size()) + 1, kitKey, child.key,
                                            m_model.montagem[size_t(montagemKeys[i] - 1)].quantity,
                                            r.chance(0.3)});
            }
        }
        // A kit that drew nothing gets the last member with quantity 1.
        if (inKit.isEmpty()) {
            const PartRow &child = m_model.parts[size_t(members.back())];
            inKit.insert(child.key);
            m_model.kitItems.push_back({int(m_model.kitItems.size()) + 1, kitKey, child.key, 1, false});
        }
        // Only the first kit gets the recipe's loose items, which are numbered after the members
        // in the figure.
        if (k == 0) {
            for (int j = 0; j < fr.loose; ++j) {
                const int item = int(fr.members.size()) + j;
                // A loose item is a kit part the assembly does not list.
                auto taken = [&](int index) {
                    return inKit.contains(m_model.parts[size_t(index)].key) ||
                           std::find(members.begin(), members.end(), index) != members.end();
                };
                int loose = componentWithShape(figure.shape(item), kind.group);
                // Up to ten redraws look for a component not yet in the kit or in the assembly;
                // otherwise the loose item is dropped and none of its callouts are written.
                for (int tries = 0; tries < 10 && taken(loose); ++tries)
                    loose = componentWithShape(figure.shape(item), kind.group);
                if (taken(loose))
                    continue;
                const int looseKey = m_model.parts[size_t(loose)].key;
                inKit.insert(looseKey);
                const int kitItemKey = int(m_model.kitItems.size()) + 1;
                m_model.kitItems.push_back({kitItemKey, kitKey, looseKey, r.between(1, 2), r.chance(0.5)});
                // Loose-item callouts point at the part–kit link and the kit item instead of a
                // montagem row.
                for (const QPoint &c : figure.callouts(item)) {
                    CalloutRow row;
                    row.key = int(m_model.callouts.size()) + 1;
                    row.part = part.key;
                    row.partKit = partKitKey;
                    row.kitItem = kitItemKey;
                    row.x = c.x();
                    row.y = c.y();
                    row.text = QString::number(item + 1);
                    m_model.callouts.push_back(row);
                }
            }
        }
        // A kit often serves the neighbouring variants of the part too.
        if (r.chance(0.3)) {
            for (int extra = r.between(1, 2); extra > 0; --extra) {
                // Draws from the first m_size.parts indexes, where the parts proper are; a draw of
                // another kind or of this part adds nothing.
                const int other = r.between(0, m_size.parts - 1);
                if (m_model.parts[size_t(other)].kind == part.kind &&
                    m_model.parts[size_t(other)].key != part.key)
                    m_model.partKits.push_back(
                        {int(m_model.partKits.size()) + 1, m_model.parts[size_t(other)].key, kitKey});
            }
        }
    }
    // Items drawn on the figure that are not part of the set.
    for (int j = 0; j < fr.outside; ++j) {
        // Outside items follow the members and loose items in the figure's numbering and are
        // lettered A, B and so on.
        const int item = int(fr.members.size()) + fr.loose + j;
        for (const QPoint &c : figure.callouts(item)) {
            CalloutRow row;
            row.key = int(m_model.callouts.size()) + 1;
            row.part = part.key;
            row.x = c.x();
            row.y = c.y();
            row.text = QString(QChar('A' + j));
            m_model.callouts.push_back(row);
        }
    }
    // The part's index is its key minus one.
    m_assemblyIndexes.push_back(part.key - 1);
}

// About 5% of parts point to another part of the same kind, and 60% of those are discontinued;
// about 3% of kits point to another kit and are discontinued. A draw that hits the row itself
// leaves it unchanged.
void CatalogueBuilder::substitutes()
{
    DemoRandom r = m_random.fork(5);
    std::map<int, std::vector<int>> byKind;
    for (const PartRow &p : m_model.parts)
        if (p.isPart)
            byKind[p.kind].push_back(p.key);
    for (PartRow &p : m_model.parts) {
        if (!p.isPart || !r.chance(0.05))
            continue;
        const auto &same = byKind[p.kind];
        const int other = r.pick(same);
        if (other != p.key) {
            p.substitute = other;
            p.discontinued = r.chance(0.6);
        }
    }
    for (KitRow &k : m_model.kits) {
        if (r.chance(0.03)) {
            const int other = r.between(1, int(m_model.kits.size()));
            if (other != k.key) {
                k.substitute = other;
                k.discontinued = true;
            }
        }
    }
}

// Names come first from the vocabulary list, then from three syllables (the last cut to 1–3
// letters), with " MOTORES" added 30% of the time, redrawn until unused. An abbreviation is the
// first three letters, with 2, 3 and so on appended on a clash, so a second VAL becomes VAL2.
void CatalogueBuilder::manufacturers()
{
    DemoRandom r = m_random.fork(6);
    const auto &names = Vocabulary::manufacturerNames();
    static const char *syllables[] = {"VAL", "TOR", "MAR", "BRE", "KAN", "DOR", "LUM", "SEV", "RAN", "TEK",
                                      "NOR", "VIA", "ZEN", "QUA", "FOR", "GAL", "PIR", "OLA", "TUR", "ISA"};
    QSet<QString> used;
    QSet<QString> abbrevs;
    for (int i = 0; i < m_size.manufacturers; ++i) {
        QString name;
        if (i < int(names.size())) {
            name = names[size_t(i)];
        } else {
            do {
                name = QString::fromLatin1(syllables[r.between(0, 19)]) +
                       QString::fromLatin1(syllables[r.between(0, 19)]) +
                       QString::fromLatin1(syllables[r.between(0, 19)]).left(r.between(1, 3));
                if (r.chance(0.3))
                    name += QStringLiteral(" MOTORES");
            } while (used.contains(name));
        }
        used.insert(name);
        QString abbrev = name.left(3);
        for (int n = 2; abbrevs.contains(abbrev); ++n)
            abbrev = name.left(3) + QString::number(n);
        abbrevs.insert(abbrev);
        m_model.manufacturers.push_back({i + 1, name, abbrev});
    }
}

// Gives each manufacturer its vehicle groups and naming scheme, builds the vehicles with
// description, engine, note and markets, and then the part–vehicle applications.
void CatalogueBuilder::vehicles()
{
    DemoRandom r = m_random.fork(7);
    const auto &groups = Vocabulary::vehicleGroups();
    const auto &classes = VehicleClasses::all();
    // Each manufacturer builds one line (trucks, buses, trailers, farm
    // machines), has a vehicle group for each class of it and names its
    // models by one scheme of its own.
    std::vector<std::vector<std::pair<int, int>>> groupsOf(
        size_t(m_size.manufacturers)); // (class, group key)
    std::vector<int> scheme(size_t(m_size.manufacturers));
    for (int m = 0; m < m_size.manufacturers; ++m) {
        const VehicleLine line = VehicleClasses::lineOf(m_model.manufacturers[size_t(m)].name, m);
        std::vector<int> own = VehicleClasses::ofLine(line);
        // Truck makers keep their first class plus a random subset of the rest, in class order.
        if (line == VehicleLine::Trucks) {
            // Every truck maker has heavy trucks; the other classes vary.
            std::vector<int> others(own.begin() + 1, own.end());
            r.shuffle(others);
            others.resize(size_t(r.between(1, int(others.size()))));
            std::sort(others.begin(), others.end());
            own = {own[0]};
            own.insert(own.end(), others.begin(), others.end());
        }
        for (int c : own) {
            const int key = int(m_model.vehicleGroups.size()) + 1;
            m_model.vehicleGroups.push_back({key, groups[size_t(classes[size_t(c)].group)].pt, m + 1});
            groupsOf[size_t(m)].push_back({c, key});
        }
        // Scheme 0, 1 or 2 selects one of the description patterns below.
        scheme[size_t(m)] = r.between(0, 2);
    }
    static const std::vector<Trilingual> notes{
        {"A partir do chassi %1", "Desde el chasis %1", "From chassis %1"},
        {"Até o chassi %1", "Hasta el chasis %1", "Up to chassis %1"},
        {"Versão com freio a disco", "Versión con freno de disco", "Disc brake version"},
        {"Com suspensão pneumática", "Con suspensión neumática", "With air suspension"},
        {"Exceto versão exportação", "Excepto versión exportación", "Except export version"}};
    static const std::vector<QString> bodies{"GRANELEIRO", "BAÚ", "TANQUE", "PRANCHA", "BASCULANTE", "SIDER"};
    for (int i = 0; i < m_size.vehicles; ++i) {
        VehicleRow v;
        v.key = i + 1;
        v.manufacturer = r.between(1, m_size.manufacturers);
        const ManufacturerRow &m = m_model.manufacturers[size_t(v.manufacturer - 1)];
        // The group is drawn from the manufacturer's own groups, so the class follows from the
        // maker's line.
        const auto &[classIndex, groupKey] = r.pick(groupsOf[size_t(v.manufacturer - 1)]);
        const VehicleClass &c = classes[size_t(classIndex)];
        v.group = groupKey;
        v.year = r.between(1996, 2026);
        v.type = r.pick(c.types);
        const QString brand = m.name.section(QLatin1Char(' '), 0, 0);
        const int size = r.between(c.sizeLow, c.sizeHigh);
        if (c.powerHigh == 0) {
            // Towed: no engine, transmission or traction of its own.
            const bool semi = v.type == QStringLiteral("SEMIRREBOQUE");
            // A semi-trailer of size 3 reads brand, SR, 3E and a body; any other trailer reads RB
            // 2E.
            v.description = QStringLiteral("%1 %2 %3E %4")
                                .arg(brand, semi ? QStringLiteral("SR") : QStringLiteral("RB"))
                                .arg(semi ? size : 2)
                                .arg(r.pick(bodies));
        } else {
            // Smaller buses and farm tractors have the lower half of the
            // class's power; newer models a little more than older ones.
            const bool small = v.type == QStringLiteral("MICRO-ÔNIBUS");
            // Power comes 60% from a random draw and 40% from the model's age, rounded down to
            // tens and kept within [low, high]; low 200, high 400, a draw of 0.5 and an age of 0.5
            // give 300.
            const int low = c.powerLow, high = small ? (c.powerLow + c.powerHigh) / 2 : c.powerHigh;
            const double age = (v.year - 1996) / 30.0;
            const int power =
                std::clamp(int(low + (high - low) * (0.6 * r.unit() + 0.4 * age)) / 10 * 10, low, high);
            // The power's place in the class's range sets the displacement; under 5.5 litres the
            // engine has 4 cylinders, otherwise 6.
            const double share = double(power - c.powerLow) / std::max(1, c.powerHigh - c.powerLow);
            const double litres = c.litresLow + (c.litresHigh - c.litresLow) * share;
            const int cylinders = litres < 5.5 ? 4 : 6;
            v.engine = QStringLiteral("%1 CIL. %2 L %3 CV")
                           .arg(cylinders)
                           .arg(QString::number(litres, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')))
                           .arg(power);
            v.transmission = r.pick(c.transmissions);
            v.traction = r.pick(c.tractions);
            switch (scheme[size_t(v.manufacturer - 1)]) {
            case 0: // tonnes (metres, series) and power: "VELTRAX 24.280"
                v.description = QStringLiteral("%1 %2.%3").arg(brand).arg(size).arg(power);
                break;
            case 1: // series letter and power: "KORDANO T 460"
                v.description = QStringLiteral("%1 %2 %3").arg(brand, c.letter).arg(power);
                break;
            default: // range, power and traction: "TORVELA ESTRADA 440 6X4"
                v.description = QStringLiteral("%1 %2 %3 %4").arg(brand, c.range).arg(power).arg(v.traction);
                break;
            }
        }
        if (r.chance(0.45)) {
            const Trilingual &n = r.pick(notes);
            // The chassis is one letter and six digits, filled in only where the note has a %1.
            const QString chassis = r.letters(1) + r.digits(6);
            auto fill = [&](const QString &t) {
                return t.contains(QLatin1String("%1")) ? t.arg(chassis) : t;
            };
            v.note = {fill(n.pt), fill(n.es), fill(n.en)};
        }
        // 70% of vehicles are in both markets, 20% lack ALA and 10% lack ABR.
        switch (r.weighted({70, 20, 10})) {
        case 1:
            v.ala = false;
            break;
        case 2:
            v.abr = false;
            break;
        default:
            break;
        }
        m_model.vehicles.push_back(v);
    }
    // Applications: most parts fit a few vehicles; test equipment fits
    // none, and what needs an engine or a driver's cab no trailer.
    static const QStringList motorOnly{
        "PEDAL",          "COMPRESSOR",          "SECADOR",     "REGULADOR", "EMBREAGEM", "QUATRO CIRCUITOS",
        "ESTACIONAMENTO", "CONTROLE DO REBOQUE", "DIFERENCIAL", "SEQUENCIAL"};
    const auto &kinds = Vocabulary::productKinds();
    // 80% of parts get applications; group 'T' gets none, and parts whose name holds a motorOnly
    // word skip vehicles with no engine, such as towed ones. Of the 1–6 draws, repeats and skipped
    // vehicles add no row.
    for (const PartRow &p : m_model.parts) {
        if (!p.isPart || !r.chance(0.8))
            continue;
        const ProductKind &kind = kinds[size_t(p.kind)];
        if (kind.group == 'T')
            continue;
        const bool needsEngine = std::any_of(motorOnly.begin(), motorOnly.end(),
                                             [&](const QString &w) { return kind.name.pt.contains(w); });
        QSet<int> seen;
        for (int n = r.between(1, 6); n > 0; --n) {
            const int v = r.between(1, m_size.vehicles);
            if (needsEngine && m_model.vehicles[size_t(v - 1)].engine.isEmpty())
                continue;
            if (!seen.contains(v)) {
                seen.insert(v);
                m_model.applications.push_back({v, p.key});
            }
        }
    }
}

// Writes cross-reference rows: first the vehicle maker's number for parts it fits, then random
// parts and kits until m_size.crossRefs rows exist.
void CatalogueBuilder::crossReferences()
{
    DemoRandom r = m_random.fork(8);
    // One number per part and manufacturer, so a vehicle's parts list shows
    // its maker's number once.
    QSet<quint64> numbered;
    // A part gets at most one number per manufacturer, keyed part << 32 | manufacturer; a repeat
    // returns false and writes nothing, while kit rows are not checked.
    auto add = [&](int part, int kit, int manufacturer) {
        if (part && numbered.contains(quint64(part) << 32 | quint64(manufacturer)))
            return false;
        if (part)
            numbered.insert(quint64(part) << 32 | quint64(manufacturer));
        const int key = int(m_model.crossRefs.size()) + 1;
        m_model.crossRefs.push_back({key, m_numbers->oeNumber(manufacturer - 1), manufacturer, part, kit});
        return true;
    };
    // The vehicle maker's own number for most parts fitted to its vehicles,
    // within the share of the references that are parts'.
    const int partBudget = m_model.kits.empty() ? m_size.crossRefs : m_size.crossRefs * 4 / 5;
    for (const ApplicationRow &a : m_model.applications) {
        if (int(m_model.crossRefs.size()) >= partBudget)
            break;
        // Each application adds its vehicle maker's number 90% of the time, subject to the
        // per-manufacturer check.
        if (r.chance(0.9))
            add(a.part, 0, m_model.vehicles[size_t(a.vehicle - 1)].manufacturer);
    }
    // Other manufacturers' numbers for parts and kits up to the size.
    while (int(m_model.crossRefs.size()) < m_size.crossRefs) {
        const int manufacturer = r.between(1, m_size.manufacturers);
        // The rest are 80% parts and 20% kits, or all parts when there are no kits.
        if (m_model.kits.empty() || r.chance(0.8))
            add(r.between(1, m_size.parts), 0, manufacturer); // parts proper have the first keys
        else
            add(0, r.between(1, int(m_model.kits.size())), manufacturer);
    }
}

// Writes the bulletins with dates, numbers and descriptions in up to three languages, and links
// each one to a few parts or kits.
void CatalogueBuilder::bulletins()
{
    DemoRandom r = m_random.fork(9);
    const auto &subjects = Vocabulary::bulletinSubjects();
    const auto &kinds = Vocabulary::productKinds();
    // Spread over the seven years before the last issue, with a few newer
    // ones in its last two months, so a reading mark set a while ago leaves
    // those unread. A fixed last date keeps the content a function of the seed.
    const QDate last(2026, 11, 20);
    const int count = m_size.bulletins;
    // At least two recent bulletins, about one in fifteen, and never more than all of them: 60
    // bulletins give 4.
    const int recent = std::min(count, std::max(2, count / 15));
    const QDate first = last.addYears(-7), older = last.addMonths(-5);
    const qint64 span = first.daysTo(older);
    for (int i = 0; i < count; ++i) {
        BulletinRow b;
        b.key = i + 1;
        const int olderCount = count - recent;
        QDate date;
        if (i < olderCount) {
            // Older bulletins each get an equal slot of the span and a random day inside it.
            const qint64 slot = span / std::max(1, olderCount);
            date = first.addDays(slot * i + r.between(0, int(std::max<qint64>(0, slot - 1))));
        } else {
            const int k = i - olderCount;
            // Recent ones are spread over the last 60 days: with 4 recent, the slots start 60, 45,
            // 30 and 15 days before the last date, plus 0 to 14 days.
            date = last.addDays(-60 + (60 * k) / recent + r.between(0, std::max(0, 60 / recent - 1)));
        }
        b.date = date;
        // The number is IT-, the bulletin's index in three digits, a slash and the year.
        b.number = QStringLiteral("IT-%1/%2").arg(i + 1, 3, 10, QLatin1Char('0')).arg(date.year());
        const Trilingual &s = r.pick(subjects);
        const ProductKind &k = r.pick(kinds);
        // Keeps the first letter and lowercases the rest of the kind name.
        auto lower = [](const QString &t) { return t.left(1) + t.mid(1).toLower(); };
        b.description.pt = s.pt + QStringLiteral(": ") + lower(k.name.pt);
        // Spanish text appears in 85% of bulletins and English in 40%; a language's PDF flag is
        // set only when it has text.
        if (r.chance(0.85))
            b.description.es = s.es + QStringLiteral(": ") + lower(k.name.es);
        if (r.chance(0.4))
            b.description.en = s.en + QStringLiteral(": ") + lower(k.name.en);
        b.pages = r.between(1, 2);
        b.pdfEs = !b.description.es.isEmpty();
        b.pdfEn = !b.description.en.isEmpty();
        m_model.bulletins.push_back(b);
        QSet<int> parts, kits;
        // 1 to 5 draws, 30% of them kits when any exist; a repeated draw adds no link.
        for (int n = r.between(1, 5); n > 0; --n) {
            if (!m_model.kits.empty() && r.chance(0.3)) {
                const int kit = r.between(1, int(m_model.kits.size()));
                if (!kits.contains(kit)) {
                    kits.insert(kit);
                    m_model.bulletinLinks.push_back({b.key, 0, kit});
                }
            } else {
                const int part = r.between(1, m_size.parts);
                if (!parts.contains(part)) {
                    parts.insert(part);
                    m_model.bulletinLinks.push_back({b.key, part, 0});
                }
            }
        }
    }
}

} // namespace tools
