/*
 * Keeps fixed data for each vehicle group and maps manufacturers to the groups they build. lineOf
 * picks a VehicleLine from keywords in the manufacturer name or, when none match, from the
 * manufacturer's index. ofLine turns a line into indexes into all(). all() holds the VehicleClass
 * of each group.
 */
#include "VehicleClasses.h"

namespace tools {

const std::vector<VehicleClass> &VehicleClasses::all()
{
    // The table is built on the first call and returned by reference. Each entry's group equals
    // its position. Entry 6 has zero power and litres and no tractions, transmissions, letter or
    // range.
    static const QString manual5 = QStringLiteral("MANUAL 5 MARCHAS"),
                         manual6 = QStringLiteral("MANUAL 6 MARCHAS"),
                         manual9 = QStringLiteral("MANUAL 9 MARCHAS"),
                         manual16 = QStringLiteral("MANUAL 16 MARCHAS"),
                         auto12 = QStringLiteral("AUTOMATIZADA 12 MARCHAS"),
                         auto16 = QStringLiteral("AUTOMATIZADA 16 MARCHAS"),
                         automatic6 = QStringLiteral("AUTOMÁTICA 6 MARCHAS");
    // In the order of Vocabulary::vehicleGroups().
    static const std::vector<VehicleClass> classes{
        {0,
         {"CAMINHÃO"},
         280,
         480,
         9.0,
         13.0,
         {"6X2", "6X4", "8X2", "8X4"},
         {manual16, auto12, auto16},
         23,
         33,
         "H",
         "MAXIMO"},
        {1,
         {"CAMINHÃO"},
         180,
         280,
         4.8,
         7.2,
         {"4X2", "6X2"},
         {manual6, manual9, auto12},
         13,
         17,
         "M",
         "MEDIO"},
        {2, {"CAMINHÃO"}, 110, 180, 2.8, 4.8, {"4X2"}, {manual5, manual6}, 6, 11, "L", "LEVE"},
        {3,
         {"CAVALO MECÂNICO"},
         380,
         560,
         12.0,
         13.9,
         {"4X2", "6X2", "6X4"},
         {manual16, auto12, auto16},
         40,
         74,
         "T",
         "ESTRADA"},
        {4,
         {"ÔNIBUS", "CHASSI"},
         330,
         460,
         9.0,
         13.0,
         {"4X2", "6X2"},
         {auto12, automatic6, manual6},
         12,
         15,
         "R",
         "VIAGEM"},
        {5,
         {"ÔNIBUS", "MICRO-ÔNIBUS"},
         150,
         300,
         4.0,
         9.0,
         {"4X2"},
         {automatic6, manual6},
         8,
         13,
         "U",
         "CIDADE"},
        {6, {"SEMIRREBOQUE", "REBOQUE"}, 0, 0, 0, 0, {}, {}, 2, 3, "", ""},
        {7,
         {"TRATOR"},
         75,
         260,
         3.3,
         7.5,
         {"4X2", "4X4"},
         {"MANUAL 12 MARCHAS", "POWERSHIFT 16 MARCHAS"},
         4,
         8,
         "A",
         "CAMPO"},
        {8,
         {"CAMINHÃO"},
         420,
         560,
         12.0,
         16.0,
         {"6X4", "6X6", "8X4"},
         {auto16, automatic6},
         33,
         48,
         "X",
         "MINERADOR"},
    };
    return classes;
}

std::vector<int> VehicleClasses::ofLine(VehicleLine line)
{
    // Trucks span groups 0 to 3 and 8. A line value outside the four enum values falls back to
    // group 0.
    switch (line) {
    case VehicleLine::Trucks:
        return {0, 1, 2, 3, 8};
    case VehicleLine::Buses:
        return {4, 5};
    case VehicleLine::Trailers:
        return {6};
    case VehicleLine::Agricultural:
        return {7};
    }
    return {0};
}

VehicleLine VehicleClasses::lineOf(const QString &manufacturer, int index)
{
    // Keywords are checked in order, so a name containing both ÔNIBUS and MOTORES counts as Buses.
    if (manufacturer.contains(QStringLiteral("ÔNIBUS")))
        return VehicleLine::Buses;
    if (manufacturer.contains(QStringLiteral("MÁQUINAS")))
        return VehicleLine::Agricultural;
    if (manufacturer.contains(QStringLiteral("MOTORES")) || manufacturer.contains(QStringLiteral("TRUCKS")) ||
        manufacturer.contains(QStringLiteral("CARGO")))
        return VehicleLine::Trucks;
    // Mostly truck makers, then bus, trailer and farm-machine makers.
    static const VehicleLine pattern[] = {
        VehicleLine::Trucks, VehicleLine::Trucks,   VehicleLine::Buses,  VehicleLine::Trailers,
        VehicleLine::Trucks, VehicleLine::Trailers, VehicleLine::Trucks, VehicleLine::Agricultural,
        VehicleLine::Buses,  VehicleLine::Trucks};
    // Without a keyword, the index picks from a ten-step cycle in which five slots are Trucks;
    // index 13 gives pattern[3], Trailers.
    return pattern[index % 10];
}

} // namespace tools
