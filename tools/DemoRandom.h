#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace tools {

// Deterministic random numbers for the demo catalogue: the same seed gives
// the same sequence on every platform (no standard-library distributions,
// whose results differ between implementations).
class DemoRandom
{
public:
    explicit DemoRandom(std::uint64_t seed = 1) : m_state(seed) {}

    // An independent stream for one section of the catalogue, so adding rows
    // to one section leaves every other section unchanged.
    DemoRandom fork(std::uint64_t tag) const;

    std::uint64_t next();
    // Uniform in [lo, hi], both included.
    int between(int lo, int hi);
    double unit();
    bool chance(double probability) { return unit() < probability; }
    // Index chosen with the given relative weights.
    int weighted(const std::vector<int> &weights);
    QString digits(int count);
    QString letters(int count);

    template <typename T> const T &pick(const std::vector<T> &items)
    {
        return items[static_cast<size_t>(between(0, int(items.size()) - 1))];
    }
    template <typename T> void shuffle(std::vector<T> &items)
    {
        for (int i = int(items.size()) - 1; i > 0; --i)
            std::swap(items[size_t(i)], items[size_t(between(0, i))]);
    }

private:
    std::uint64_t m_state;
};

} // namespace tools
