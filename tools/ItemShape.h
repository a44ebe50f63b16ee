#pragma once

namespace tools {

// How an item is drawn on an exploded figure and on a product photo.
enum class ItemShape
{
    Body,
    Cover,
    Piston,
    Spring,
    ORing,
    Diaphragm,
    Screw,
    Nut,
    Washer,
    Rod,
    Seat,
    Filter,
    Connector,
    Lever,
    Bushing,
    Coil,
    Cable,
    Sensor,
    Gauge,
    Chamber,
    Housing,
    SubAssembly,
    Count
};

} // namespace tools
