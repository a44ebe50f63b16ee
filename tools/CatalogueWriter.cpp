/*
 * Fills the catalogue tables of TELKA.FDB from a CatalogueModel. write() runs four passes in a
 * fixed order: products (subgroups, parts, kits), structure (substitute keys, assemblies, kit
 * links, callouts, families), vehicles and bulletins. Each table is filled through a BulkInsert
 * whose count, once finished, is added to m_rows. Small helpers turn model values into column
 * values: booleans become "SIM" or "NAO", and empty text and zero keys become NULL.
 * Technical-information RTF and bulletin PDFs are generated while the rows are written, the PDFs
 * in parallel.
 */
#include "CatalogueWriter.h"

#include "BulkInsert.h"
#include "PdfDocument.h"
#include "PictureFactory.h"
#include "RtfText.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentMap>

namespace tools {

namespace {

QVariant flag(bool on)
{
    return on ? QStringLiteral("SIM") : QStringLiteral("NAO");
}
// An empty string becomes NULL rather than an empty column value.
QVariant text(const QString &t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}
// Zero means no reference and is written as NULL.
QVariant key(int k)
{
    return k ? QVariant(k) : QVariant();
}

// Order matches the six market, sales and print columns that end both the PECA and the REPARO
// column lists.
QVariantList marketValues(const MarketFlags &m)
{
    return {flag(m.abr), flag(m.ala), flag(m.salesAbr), flag(m.salesAla), flag(m.printAbr), flag(m.printAla)};
}

// language picks the description: 0 Portuguese, 1 Spanish, anything else English; titles and lines
// are indexed directly, so only 0 to 2 are valid.
QByteArray infotec(const PartRow &p, int language)
{
    static const QString titles[] = {QStringLiteral("Informações técnicas"),
                                     QStringLiteral("Información técnica"),
                                     QStringLiteral("Technical information")};
    static const QStringList lines[] = {
        {QStringLiteral("# Dados de operação"), QStringLiteral("* Pressão máxima de trabalho: 10 bar"),
         QStringLiteral("* Temperatura de operação: -40 °C a +80 °C"), QStringLiteral("* Conexões: M22x1,5"),
         QStringLiteral("# Montagem"),
         QStringLiteral("Aplicar o torque indicado e verificar a estanqueidade após a instalação.")},
        {QStringLiteral("# Datos de operación"), QStringLiteral("* Presión máxima de trabajo: 10 bar"),
         QStringLiteral("* Temperatura de operación: -40 °C a +80 °C"),
         QStringLiteral("* Conexiones: M22x1,5"), QStringLiteral("# Montaje"),
         QStringLiteral("Aplicar el par indicado y verificar la estanqueidad tras la instalación.")},
        {QStringLiteral("# Operating data"), QStringLiteral("* Maximum working pressure: 10 bar"),
         QStringLiteral("* Operating temperature: -40 °C to +80 °C"), QStringLiteral("* Ports: M22x1.5"),
         QStringLiteral("# Installation"),
         QStringLiteral("Apply the stated torque and check for leaks after installation.")}};
    const QString name = language == 0   ? p.description.pt
                         : language == 1 ? p.description.es
                                         : p.description.en;
    // The title reads as the localized heading, " - ", then the part's description in that
    // language.
    return RtfText::document(titles[language] + QStringLiteral(" - ") + name, lines[language]);
}

} // namespace

// Products go first because every later pass refers to PECA or REPARO rows; vehicles and bulletins
// link to parts and kits as well.
void CatalogueWriter::write(const CatalogueModel &model)
{
    products(model);
    structure(model);
    vehicles(model);
    bulletins(model);
}

void CatalogueWriter::products(const CatalogueModel &model)
{
    {
        // Subgroups come before parts because PECA.CHAVE_SUBGRUPO_PECA refers to them.
        BulkInsert ins(m_database, "SUBGRUPO_PECA",
                       {"CHAVE", "DESCRICAO", "DESCRICAO_ESP", "DESCRICAO_ING", "COMPLEMENTO"});
        for (const SubgroupRow &s : model.subgroups)
            ins.add({s.key, s.description.pt, s.description.es, s.description.en, text(s.complement)});
        ins.finish();
        m_rows += ins.count();
    }
    {
        // Substitutes may refer to rows written later, so structure() sets them.
        BulkInsert ins(m_database, "PECA",
                       {"CHAVE",
                        "NUM_TELKA",
                        "DESCRICAO",
                        "DESCRICAO_ESP",
                        "DESCRICAO_ING",
                        "PECA",
                        "ATIVO",
                        "DESCONTINUADO",
                        "OBSERVACOES",
                        "OBSERVACOES_ESP",
                        "OBSERVACOES_ING",
                        "INFOTEC",
                        "INFOTEC_ESP",
                        "INFOTEC_ING",
                        "COMPLEMENTO_SUBGRUPO",
                        "COMP_VENDE_AVULSO",
                        "CHAVE_SUBGRUPO_PECA",
                        "SIMILARIDADE",
                        "TERMO_MECANICO",
                        "MERCADO_ABR",
                        "MERCADO_ALA",
                        "VENDAS_ABR",
                        "VENDAS_ALA",
                        "IMPRESSO_ABR",
                        "IMPRESSO_ALA"});
        for (const PartRow &p : model.parts) {
            // Values follow the column list above in order; any change to one needs the same
            // change to the other.
            QVariantList v{
                p.key,           p.number,       p.description.pt,     p.description.es, p.description.en,
                flag(p.isPart),  flag(p.active), flag(p.discontinued), text(p.notes.pt), text(p.notes.es),
                text(p.notes.en)};
            // The three INFOTEC columns are either all filled, one RTF document per language, or
            // all NULL.
            if (p.infotec)
                v << infotec(p, 0) << infotec(p, 1) << infotec(p, 2);
            else
                v << QVariant() << QVariant() << QVariant();
            // A subgroup of 0 becomes NULL through key().
            v << text(p.complement) << flag(p.compSoldLoose) << key(p.subgroup) << text(p.similar)
              << text(p.mechanic) << marketValues(p.market);
            ins.add(v);
        }
        ins.finish();
        m_rows += ins.count();
    }
    {
        BulkInsert ins(m_database, "REPARO",
                       {"CHAVE", "NUM_TELKA", "DESCRICAO", "DESCRICAO_ESP", "DESCRICAO_ING", "ATIVO",
                        "DESCONTINUADO", "OBSERVACOES", "OBSERVACOES_ESP", "OBSERVACOES_ING", "SIMILARIDADE",
                        "MERCADO_ABR", "MERCADO_ALA", "VENDAS_ABR", "VENDAS_ALA", "IMPRESSO_ABR",
                        "IMPRESSO_ALA"});
        // The kit substitute is left out here and filled by structure(), like the part substitute.
        for (const KitRow &k : model.kits)
            ins.add(QVariantList{k.key, k.number, k.description.pt, k.description.es, k.description.en,
                                 flag(k.active), flag(k.discontinued), text(k.notes.pt), text(k.notes.es),
                                 text(k.notes.en), text(k.similar)} +
                    marketValues(k.market));
        ins.finish();
        m_rows += ins.count();
    }
}

void CatalogueWriter::structure(const CatalogueModel &model)
{
    // Prepares one statement and re-binds it for each pair; commitRetaining() commits the updates
    // while the default transaction stays open for the inserts that follow.
    auto update = [&](const QString &sql, const std::vector<std::pair<int, int>> &pairs) {
        db::Statement s(&m_database, m_database.defaultTransaction());
        s.prepare(sql);
        for (const auto &[k, sub] : pairs) {
            s.setParam(QStringLiteral("SUB"), sub);
            s.setParam(QStringLiteral("CHAVE"), k);
            s.execute();
        }
        m_database.defaultTransaction()->commitRetaining();
    };
    // Only nonzero substitutes are updated; the other rows are not touched.
    std::vector<std::pair<int, int>> partSubs, kitSubs;
    for (const PartRow &p : model.parts)
        if (p.substitute)
            partSubs.push_back({p.key, p.substitute});
    for (const KitRow &k : model.kits)
        if (k.substitute)
            kitSubs.push_back({k.key, k.substitute});
    update(QStringLiteral("UPDATE PECA SET CHAVE_SUBSTITUTO = :SUB WHERE CHAVE = :CHAVE"), partSubs);
    update(QStringLiteral("UPDATE REPARO SET CHAVE_SUBSTITUTO = :SUB WHERE CHAVE = :CHAVE"), kitSubs);

    {
        // Assembly rows follow the parts, whose keys they name as parent and child.
        BulkInsert ins(m_database, "MONTAGEM", {"CHAVE", "CHAVE_PECA", "CHAVE_PECA_FILHA", "QTDE", "ORDEM"});
        for (const MontagemRow &m : model.montagem)
            ins.add({m.key, m.parent, m.child, m.quantity, m.order});
        ins.finish();
        m_rows += ins.count();
    }
    {
        BulkInsert ins(m_database, "PECAS_REPAROS", {"CHAVE", "CHAVE_PECA", "CHAVE_REPARO"});
        for (const PartKitRow &r : model.partKits)
            ins.add({r.key, r.part, r.kit});
        ins.finish();
        m_rows += ins.count();
    }
    {
        BulkInsert ins(m_database, "REPAROS_PECAS",
                       {"CHAVE", "CHAVE_REPARO", "CHAVE_PECA", "QTDE", "PECA_AVULSA"});
        for (const KitItemRow &r : model.kitItems)
            ins.add({r.key, r.kit, r.part, r.quantity, flag(r.loose)});
        ins.finish();
        m_rows += ins.count();
    }
    {
        // CHAVE_MONTAGEM is 0 (not null) for callouts that are no member of
        // the assembly, as the figure view reads it.
        BulkInsert ins(m_database, "MONTAGEM_FIGURA",
                       {"CHAVE", "CHAVE_PECA", "CHAVE_MONTAGEM", "CHAVE_PECAS_REPAROS", "CHAVE_REPAROS_PECAS",
                        "X", "Y", "TEXTO"});
        for (const CalloutRow &c : model.callouts)
            ins.add({c.key, c.part, c.montagem, c.partKit ? QVariant(c.partKit) : QVariant(0), key(c.kitItem),
                     c.x, c.y, c.text});
        ins.finish();
        m_rows += ins.count();
    }
    {
        BulkInsert ins(m_database, "FAMILIA_PECA",
                       {"CHAVE", "DESCRICAO", "DESCRICAO_ESP", "DESCRICAO_ING", "GRUPO_PECA", "IMPRESSAO",
                        "ORDEM", "FOTO"});
        for (const FamilyRow &f : model.families) {
            // f.photo indexes the photo pool and must be a valid index; the picture is drawn from
            // that entry's shape and variant.
            const CatalogueModel::Photo &photo = model.photos[size_t(f.photo)];
            ins.add({f.key, f.description.pt, f.description.es, f.description.en, QString(QChar(f.group)),
                     f.printLabel, f.order, PictureFactory::productPhoto(photo.shape, photo.variant, 240)});
        }
        ins.finish();
        m_rows += ins.count();
        // Links come after both families and subgroups, the two tables they join.
        BulkInsert links(m_database, "FAMILIA_PECA_SUBGRUPOS", {"CHAVE_FAMILIA_PECA", "CHAVE_SUBGRUPO_PECA"});
        for (const FamilySubgroupRow &l : model.familySubgroups)
            links.add({l.family, l.subgroup});
        links.finish();
        m_rows += links.count();
    }
}

void CatalogueWriter::vehicles(const CatalogueModel &model)
{
    // Order follows the references: manufacturers, then vehicle groups, vehicles, their part
    // applications, and cross references to parts or kits.
    BulkInsert fab(m_database, "FABRICANTE", {"CHAVE", "DESCRICAO", "ABREV"});
    for (const ManufacturerRow &m : model.manufacturers)
        fab.add({m.key, m.name, m.abbreviation});
    fab.finish();
    BulkInsert groups(m_database, "GRUPO_VEICULO", {"CHAVE", "DESCRICAO", "CHAVE_FABRICANTE"});
    for (const VehicleGroupRow &g : model.vehicleGroups)
        groups.add({g.key, g.description, g.manufacturer});
    groups.finish();
    BulkInsert veh(m_database, "VEICULO",
                   {"CHAVE", "DESCRICAO", "ANO", "TIPO", "MOTOR", "TRANSMISSAO", "TRACAO", "OBSERVACAO",
                    "OBSERVACAO_ESP", "OBSERVACAO_ING", "CHAVE_FABRICANTE", "CHAVE_GRUPO_VEICULO",
                    "MERCADO_ABR", "MERCADO_ALA"});
    // type is written even when empty, whereas engine, transmission, traction and the notes become
    // NULL when empty.
    for (const VehicleRow &v : model.vehicles)
        veh.add({v.key, v.description, v.year, v.type, text(v.engine), text(v.transmission), text(v.traction),
                 text(v.note.pt), text(v.note.es), text(v.note.en), v.manufacturer, v.group, flag(v.abr),
                 flag(v.ala)});
    veh.finish();
    BulkInsert apps(m_database, "VEICULOS_PECAS", {"CHAVE_VEICULO", "CHAVE_PECA"});
    for (const ApplicationRow &a : model.applications)
        apps.add({a.vehicle, a.part});
    apps.finish();
    BulkInsert refs(m_database, "REFERENCIA_CRUZADA",
                    {"CHAVE", "NUMERO_FABRICANTE", "CHAVE_FABRICANTE", "CHAVE_PECA", "CHAVE_REPARO"}, 20000);
    for (const CrossRefRow &x : model.crossRefs)
        refs.add({x.key, x.number, x.manufacturer, key(x.part), key(x.kit)});
    refs.finish();
    // Summed only at the end, after every insert here has finished.
    m_rows += fab.count() + groups.count() + veh.count() + apps.count() + refs.count();
}

void CatalogueWriter::bulletins(const CatalogueModel &model)
{
    // The documents are drawn in parallel; their bytes depend on the row only.
    struct Docs
    {
        QByteArray pt, es, en;
    };
    // Builds all three documents from the row alone, so the calls can run on any thread.
    auto make = [](const BulletinRow &b) {
        auto doc = [&](const QString &header, const QString &title, const QStringList &body) {
            // A second page, repeating the title with only the last paragraph, is added when pages
            // exceeds 1; any value above 1 still gives two pages.
            QList<PdfDocument::Page> pages{{title, body}};
            if (b.pages > 1)
                pages.append({title, {body.last()}});
            return PdfDocument::write(title, header + QStringLiteral(" ") + b.number, pages);
        };
        Docs d;
        // The Portuguese PDF is always made; the Spanish and English ones only when their flags
        // are set, and the English date is month first.
        d.pt = doc(
            QStringLiteral("INFORMATIVO TÉCNICO"), b.description.pt,
            {QStringLiteral("Data: ") + b.date.toString(QStringLiteral("dd/MM/yyyy")),
             QStringLiteral("Este informativo comunica à rede de distribuidores e oficinas uma alteração "
                            "relativa ao produto indicado. Leia com atenção antes da montagem."),
             QStringLiteral("Procedimento: retirar a pressão do sistema, remover o produto, instalar a nova "
                            "versão e realizar o teste de estanqueidade com água e sabão.")});
        if (b.pdfEs)
            d.es =
                doc(QStringLiteral("BOLETÍN TÉCNICO"), b.description.es,
                    {QStringLiteral("Fecha: ") + b.date.toString(QStringLiteral("dd/MM/yyyy")),
                     QStringLiteral(
                         "Este boletín comunica a la red de distribuidores y talleres una modificación "
                         "relativa al producto indicado. Léalo con atención antes del montaje."),
                     QStringLiteral("Procedimiento: descargar la presión del sistema, retirar el producto, "
                                    "instalar la nueva versión y realizar la prueba de estanqueidad.")});
        if (b.pdfEn)
            d.en = doc(
                QStringLiteral("TECHNICAL BULLETIN"), b.description.en,
                {QStringLiteral("Date: ") + b.date.toString(QStringLiteral("MM/dd/yyyy")),
                 QStringLiteral("This bulletin informs distributors and workshops of a change to the product "
                                "named above. Read it carefully before installation."),
                 QStringLiteral("Procedure: release the system pressure, remove the product, fit the new "
                                "version and carry out a leak test.")});
        return d;
    };
    // blockingMapped returns results in input order, so docs[i] belongs to model.bulletins[i].
    const QList<Docs> docs = QtConcurrent::blockingMapped(
        QList<BulletinRow>(model.bulletins.begin(), model.bulletins.end()), make);
    BulkInsert ins(m_database, "INFORMATIVO",
                   {"CHAVE", "NUMERO", "DESCRICAO", "DESCRICAO_ESP", "DESCRICAO_ING", "DATA", "PDF",
                    "PDF_ESP", "PDF_ING"});
    for (size_t i = 0; i < model.bulletins.size(); ++i) {
        const BulletinRow &b = model.bulletins[i];
        const Docs &d = docs[qsizetype(i)];
        // A document that was not made is an empty byte array and is written as NULL.
        ins.add({b.key, b.number, b.description.pt, text(b.description.es), text(b.description.en), b.date,
                 d.pt, d.es.isEmpty() ? QVariant() : QVariant(d.es),
                 d.en.isEmpty() ? QVariant() : QVariant(d.en)});
    }
    ins.finish();
    BulkInsert links(m_database, "INFO_PECAS_REPAROS", {"CHAVE_INFORMATIVO", "CHAVE_PECA", "CHAVE_REPARO"});
    // A zero part or kit becomes NULL, so each link names only the side it has.
    for (const BulletinLinkRow &l : model.bulletinLinks)
        links.add({l.bulletin, key(l.part), key(l.kit)});
    links.finish();
    m_rows += ins.count() + links.count();
}

} // namespace tools
