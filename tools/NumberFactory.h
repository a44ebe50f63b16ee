#pragma once

#include "DemoRandom.h"

#include <QSet>
#include <QString>

namespace tools {

// Invents the maker's part and kit numbers (unique over both, in every shape
// the catalogue's number display knows) and other manufacturers' numbers
// (unique per manufacturer, in that manufacturer's own shape).
class NumberFactory
{
public:
    explicit NumberFactory(DemoRandom random) : m_random(random) {}

    QString partNumber();
    QString kitNumber();
    // Number for manufacturer index m (0-based); its shape depends on m.
    QString oeNumber(int manufacturer);

private:
    QString uniqueMaker(QString (NumberFactory::*make)());
    QString makePart();
    QString makeKit();
    QString makeOe(int style);

    DemoRandom m_random;
    QSet<QString> m_maker;
    QSet<QString> m_oe; // "<manufacturer>|<number>"
};

} // namespace tools
