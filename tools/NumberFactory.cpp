/*
 * Makes random part, kit and original-equipment numbers in several fixed formats, drawing from the
 * shared m_random. Part and kit numbers both go through uniqueMaker and share one set, so a number
 * is never handed out twice across the two kinds. OE numbers are kept unique per manufacturer in
 * their own set, so two manufacturers may share a number.
 */
#include "NumberFactory.h"

namespace tools {

// Calls the given generator through the member pointer until it yields a number not yet in
// m_maker, then records that number.
QString NumberFactory::uniqueMaker(QString (NumberFactory::*make)())
{
    for (;;) {
        const QString n = (this->*make)();
        if (!m_maker.contains(n)) {
            m_maker.insert(n);
            return n;
        }
    }
}

QString NumberFactory::partNumber()
{
    return uniqueMaker(&NumberFactory::makePart);
}
QString NumberFactory::kitNumber()
{
    return uniqueMaker(&NumberFactory::makeKit);
}

QString NumberFactory::makePart()
{
    DemoRandom &r = m_random;
    const QString lead = QString::number(r.between(1, 9));
    // The form is picked by weight; the first form, a lead digit from between(1, 9) and nine more
    // digits, carries 70 of the 100.
    switch (r.weighted({70, 8, 7, 6, 5, 4})) {
    case 0:
        return lead + r.digits(9); // 123 456 789 0
    case 1:
        return lead + r.digits(8); // 01 234 567 89
    case 2:
        return lead + r.digits(7); // 12 345 678
    case 3:
        return r.letters(3) + r.digits(7); // ABC 123 456 7
    case 4:
        return lead + r.digits(8) + r.letters(1); // 123 456 789 A
    default:
        return r.letters(2) + r.digits(8); // AB 123 456 78
    }
}

QString NumberFactory::makeKit()
{
    DemoRandom &r = m_random;
    switch (r.weighted({55, 25, 20})) {
    case 0:
        return QStringLiteral("9") + r.digits(9);
    case 1:
        return QStringLiteral("RK") + r.digits(6);
    default:
        return QStringLiteral("II") + r.digits(5);
    }
}

QString NumberFactory::makeOe(int style)
{
    DemoRandom &r = m_random;
    // Only the last decimal digit of style counts, so manufacturers 3 and 13 share a format.
    switch (style % 10) {
    case 0:
        return r.digits(2) + '.' + r.digits(5) + '-' + r.digits(4);
    case 1:
        return r.digits(3) + ' ' + r.digits(3) + ' ' + r.digits(2) + ' ' + r.digits(2);
    case 2:
        return r.letters(2) + '-' + r.digits(4) + '-' + r.digits(2);
    case 3:
        return r.digits(4) + ' ' + r.digits(3) + ' ' + r.digits(3);
    case 4:
        return r.digits(2) + '.' + r.digits(3) + '.' + r.digits(3);
    case 5:
        return r.letters(1) + r.digits(3) + '/' + r.digits(2) + '-' + r.digits(1);
    case 6:
        return QString::number(r.between(1, 9)) + r.digits(8);
    case 7:
        return r.digits(7) + r.letters(1);
    case 8:
        return r.letters(1) + ' ' + r.digits(3) + ' ' + r.digits(3) + ' ' + r.digits(2) + ' ' + r.digits(2);
    default:
        return r.digits(1) + '-' + r.digits(5) + '-' + r.digits(3) + '-' + r.digits(1);
    }
}

QString NumberFactory::oeNumber(int manufacturer)
{
    // Most numbers follow the maker's house style; a few older ones do not.
    for (;;) {
        // Example: manufacturer 13 uses format 3, groups of four, three and three digits, whenever
        // chance(0.9) holds; otherwise a random format is used.
        const int style = m_random.chance(0.9) ? manufacturer : m_random.between(0, 9);
        const QString n = makeOe(style);
        // The key joins the manufacturer and the text, so the same text may still be issued for
        // another manufacturer.
        const QString key = QString::number(manufacturer) + QLatin1Char('|') + n;
        if (!m_oe.contains(key)) {
            m_oe.insert(key);
            return n;
        }
    }
}

} // namespace tools
