#pragma once

#include "ItemShape.h"
#include "Vocabulary.h"

#include <QDate>
#include <QString>

#include <vector>

namespace tools {

// Market, sales and print flags shared by parts, kits and vehicles.
struct MarketFlags
{
    bool abr = true;
    bool ala = true;
    bool salesAbr = true;
    bool salesAla = true;
    bool printAbr = true;
    bool printAla = true;
};

struct PartRow
{
    int key = 0;
    QString number;
    Trilingual description;
    bool isPart = true; // PECA 'SIM'; 'NAO' for a component
    bool active = true;
    int substitute = 0;
    bool discontinued = false;
    Trilingual notes;
    bool infotec = false;
    QString complement;
    bool compSoldLoose = false;
    int subgroup = 0;
    QString similar;
    QString mechanic;
    MarketFlags market;
    ItemShape shape = ItemShape::Body;
    int kind = 0;    // product or component kind
    int photo = -1;  // picture of the shared photo pool, -1 for none
    int figure = -1; // recipe of the exploded figure, -1 for none
};

struct KitRow
{
    int key = 0;
    QString number;
    Trilingual description;
    bool active = true;
    int substitute = 0;
    bool discontinued = false;
    Trilingual notes;
    QString similar;
    MarketFlags market;
    int photo = -1;
};

struct MontagemRow
{
    int key, parent, child, quantity, order;
};

struct KitItemRow
{
    int key, kit, part, quantity;
    bool loose;
};

struct PartKitRow
{
    int key, part, kit;
};

struct CalloutRow
{
    int key = 0;
    int part = 0;
    int montagem = 0; // 0 for loose items and items outside the assembly
    int partKit = 0;  // PECAS_REPAROS of a loose item
    int kitItem = 0;  // REPAROS_PECAS of a loose item
    int x = 0;        // vertical position on the reference display
    int y = 0;        // horizontal position on the reference display
    QString text;
};

struct CrossRefRow
{
    int key;
    QString number;
    int manufacturer;
    int part; // 0 when the reference is a kit's
    int kit;
};

struct ManufacturerRow
{
    int key;
    QString name;
    QString abbreviation;
};

struct VehicleGroupRow
{
    int key;
    QString description;
    int manufacturer;
};

struct VehicleRow
{
    int key = 0;
    QString description;
    int year = 0;
    QString type, engine, transmission, traction;
    Trilingual note;
    int manufacturer = 0;
    int group = 0;
    bool abr = true, ala = true;
};

struct ApplicationRow
{
    int vehicle, part;
};

struct SubgroupRow
{
    int key;
    Trilingual description;
    QString complement;
};

struct FamilyRow
{
    int key;
    Trilingual description;
    char group;
    QString printLabel;
    int order;
    int photo;
};

struct FamilySubgroupRow
{
    int family, subgroup;
};

struct BulletinRow
{
    int key;
    QString number;
    Trilingual description; // es and en may be empty
    QDate date;
    int pages;
    bool pdfEs, pdfEn;
};

struct BulletinLinkRow
{
    int bulletin, part, kit;
};

// One item drawn on an exploded figure and how many callouts point at it.
struct FigureItem
{
    ItemShape shape;
    int callouts;
};

// What an exploded figure shows; the drawing and the callout positions are
// a function of it alone, so assemblies with one recipe share one picture.
struct FigureRecipe
{
    quint64 seed = 0;
    int width = 800;
    int height = 700;
    std::vector<FigureItem> members; // in item-number order, the main body first
    // Lengths of the runs that follow the main body, each pulled out along
    // its own direction: one run goes right; two go right and left; three go
    // up, right and left; four go up, right, down and left.
    std::vector<int> runs;
    int loose = 0;   // kit items that are not members
    int outside = 0; // items that are not part of the set
};

// The whole demo catalogue in memory, ready to be written.
struct CatalogueModel
{
    std::vector<PartRow> parts;
    std::vector<KitRow> kits;
    std::vector<MontagemRow> montagem;
    std::vector<KitItemRow> kitItems;
    std::vector<PartKitRow> partKits;
    std::vector<CalloutRow> callouts;
    std::vector<CrossRefRow> crossRefs;
    std::vector<ManufacturerRow> manufacturers;
    std::vector<VehicleGroupRow> vehicleGroups;
    std::vector<VehicleRow> vehicles;
    std::vector<ApplicationRow> applications;
    std::vector<SubgroupRow> subgroups;
    std::vector<FamilyRow> families;
    std::vector<FamilySubgroupRow> familySubgroups;
    std::vector<BulletinRow> bulletins;
    std::vector<BulletinLinkRow> bulletinLinks;
    std::vector<FigureRecipe> recipes;
    // Photo pool: the product shape and variant each shared photo shows.
    struct Photo
    {
        ItemShape shape;
        int variant;
        bool kit;
    };
    std::vector<Photo> photos;
};

} // namespace tools
