#pragma once

#include "ItemShape.h"

#include <QString>

#include <vector>

namespace tools {

// A text in the catalogue's three languages.
struct Trilingual
{
    QString pt;
    QString es;
    QString en;
};

// A kind of maker product (valve, chamber, sensor ...): its names, its
// picture group and whether it is built from components.
struct ProductKind
{
    Trilingual name;
    QString ptOf; // "DA" or "DO": "JOGO DE REPARO DA VÁLVULA ..."
    QString esOf; // "DE LA" or "DEL"
    char group;   // picture group: 'P' pneumatic, 'E' electronic, 'T' test
    int weight;
    bool assembly;
    ItemShape photo;
    QString similar;  // other names searched by the quick search
    QString mechanic; // the workshop's name for it
};

// A kind of component (piston, spring, seal ...) with its drawing.
struct ComponentKind
{
    Trilingual name;
    ItemShape shape;
    char group; // 'P' pneumatic parts, 'E' electric parts, '*' both
};

// Word lists the demo catalogue is made of. Everything here is invented.
class Vocabulary
{
public:
    static const std::vector<ProductKind> &productKinds();
    static const std::vector<ComponentKind> &componentKinds();
    // Variants that qualify a product of the given group.
    static const std::vector<Trilingual> &qualifiers(char group);
    static const std::vector<QString> &manufacturerNames();
    static const std::vector<Trilingual> &vehicleGroups();
    static const std::vector<Trilingual> &bulletinSubjects();
    static const std::vector<Trilingual> &partNotes();
};

} // namespace tools
