#pragma once

#include <QString>

#include <vector>

namespace tools {

// What a vehicle of one group is like: its type, engine, power, traction
// and transmission ranges, so the demo's vehicles agree with themselves.
struct VehicleClass
{
    int group; // index into Vocabulary::vehicleGroups()
    std::vector<QString> types;
    int powerLow, powerHigh; // CV; 0 for vehicles without an engine
    double litresLow, litresHigh;
    std::vector<QString> tractions;
    std::vector<QString> transmissions;
    int sizeLow, sizeHigh; // the number a model name carries: tonnes, metres or series
    QString letter;        // series letter of the group in model names
    QString range;         // range name of the group in model names
};

// What a vehicle manufacturer builds.
enum class VehicleLine
{
    Trucks,
    Buses,
    Trailers,
    Agricultural
};

class VehicleClasses
{
public:
    static const std::vector<VehicleClass> &all();
    // Groups (indexes into all()) a manufacturer of the line builds.
    static std::vector<int> ofLine(VehicleLine line);
    static VehicleLine lineOf(const QString &manufacturer, int index);
};

} // namespace tools
