/*
 * Implements the SplitMix64 generator and the helpers built on it. Every draw calls next(), which
 * advances the one 64-bit state. fork() derives a new seed from the state and a tag without
 * advancing this generator.
 */
#include "DemoRandom.h"

namespace tools {

DemoRandom DemoRandom::fork(std::uint64_t tag) const
{
    // Mixes the tag into a copy of the state and takes a later output as the new seed; the copy is
    // discarded, so this generator is unchanged.
    DemoRandom r(m_state ^ (tag * 0x9E3779B97F4A7C15ULL));
    r.next();
    return DemoRandom(r.next());
}

std::uint64_t DemoRandom::next()
{
    // SplitMix64.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int DemoRandom::between(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    // Counts both ends, so between(3, 5) has span 3 and returns 3, 4 or 5.
    const std::uint64_t span = std::uint64_t(hi - lo) + 1;
    return lo + int(next() % span);
}

double DemoRandom::unit()
{
    // Drops the low 11 bits before scaling to a double.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

int DemoRandom::weighted(const std::vector<int> &weights)
{
    int total = 0;
    for (int w : weights)
        total += w;
    // With weights {3, 1} the total is 4 and r is 0 to 3: 0, 1 and 2 pick index 0, and 3 picks
    // index 1.
    int r = between(0, total - 1);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i])
            return int(i);
        r -= weights[i];
    }
    // Reached only when no weight caught r, as when every weight is 0.
    return int(weights.size()) - 1;
}

QString DemoRandom::digits(int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar('0' + between(0, 9));
    return s;
}

QString DemoRandom::letters(int count)
{
    static const char alphabet[] = "ABCDEFGHJKLMNPRSTUVWXZ";
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar(alphabet[between(0, int(sizeof(alphabet)) - 2)]);
    return s;
}

} // namespace tools
