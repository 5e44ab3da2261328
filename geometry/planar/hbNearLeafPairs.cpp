#include "geometry/planar/hbNearLeafPairs.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "geometry/hbBoundingBoxEmptyValue.h"

namespace cadcam {

namespace {

using Box = hb2dBoundingBox<double>;

bool IsEmptyBox(const Box& box) {
    constexpr double e = hbBoundingBoxEmptyValue<double>;
    return box.min.x == e && box.min.y == e && box.max.x == -e && box.max.y == -e;
}

// Box a grown by g on every side (rounded as Inflate rounds) meets box b. Rounding is monotone,
// so a grown by g contains every box inside a grown by any margin up to g.
bool GrownMeets(const Box& a, const Box& b, double g) {
    return !(a.min.x - g > b.max.x || a.min.y - g > b.max.y || b.min.x > a.max.x + g || b.min.y > a.max.y + g);
}

class JointDescent {
public:
    JointDescent(const std::vector<Box>& nodeBoxes, std::size_t leafCount, double margin,
                 std::vector<std::pair<std::uint32_t, std::uint32_t>>& found)
        : nodes(nodeBoxes), firstLeaf(nodeBoxes.size() / 2), n(leafCount), g(margin), pairs(found) {
        // Every box grown by the margin once, rounded as GrownMeets rounds (min - g, max + g),
        // so that Near compares the same numbers without growing them again for every pair.
        if (g != 0) {
            grown.resize(nodes.size());
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                grown[k].min = hbTPoint2d<double>(nodes[k].min.x - g, nodes[k].min.y - g);
                grown[k].max = hbTPoint2d<double>(nodes[k].max.x + g, nodes[k].max.y + g);
            }
        }
    }

    // The near pairs of two different leaves below node k.
    void Within(std::size_t k) {
        if (k >= firstLeaf || IsEmptyBox(nodes[k])) {
            return;
        }
        Within(2 * k);
        Within(2 * k + 1);
        if (Near(2 * k, 2 * k + 1)) {
            Between(2 * k, 2 * k + 1);
        }
    }

private:
    // The boxes of nodes a and b come near: one grown by the margin meets the other. An empty
    // box (1e308 as its minimum, -1e308 as its maximum) meets nothing of finite coordinates;
    // with coordinates that large a pair is kept, which only adds a candidate.
    bool Near(std::size_t a, std::size_t b) const {
        const Box& p = nodes[a];
        const Box& q = nodes[b];
        if (g == 0) {
            return GrownMeets(p, q, 0.0);
        }
        return Overlap(grown[a], q) || Overlap(grown[b], p);
    }

    // GrownMeets(p, q, g) with p's grown box given: the same comparisons of the same numbers.
    static bool Overlap(const Box& grownP, const Box& q) {
        return !(grownP.min.x > q.max.x || grownP.min.y > q.max.y || q.min.x > grownP.max.x || q.min.y > grownP.max.y);
    }

    // The near pairs of a leaf below a and one below b, where a and b are near each other and
    // lie on one level, a left of b.
    void Between(std::size_t a, std::size_t b) {
        if (a >= firstLeaf) {
            const std::size_t pb = b - firstLeaf;
            if (pb < n) {
                pairs.emplace_back(static_cast<std::uint32_t>(a - firstLeaf), static_cast<std::uint32_t>(pb));
            }
            return;
        }
        if (2 * a >= firstLeaf) {
            // The children are leaves: their near pairs are listed here, without a call each.
            for (std::size_t ca = 2 * a; ca <= 2 * a + 1; ++ca) {
                for (std::size_t cb = 2 * b; cb <= 2 * b + 1; ++cb) {
                    if (cb - firstLeaf < n && Near(ca, cb)) {
                        pairs.emplace_back(static_cast<std::uint32_t>(ca - firstLeaf),
                                           static_cast<std::uint32_t>(cb - firstLeaf));
                    }
                }
            }
            return;
        }
        for (std::size_t ca = 2 * a; ca <= 2 * a + 1; ++ca) {
            for (std::size_t cb = 2 * b; cb <= 2 * b + 1; ++cb) {
                if (Near(ca, cb)) {
                    Between(ca, cb);
                }
            }
        }
    }

    const std::vector<Box>& nodes;
    std::size_t firstLeaf;
    std::size_t n;
    double g;
    std::vector<Box> grown;  // empty when g is 0
    std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs;
};

} // namespace

hbNearLeafPairs::hbNearLeafPairs(const std::vector<Box>& nodes, const std::vector<std::size_t>& indexOf,
                                 double margin) {
    const std::size_t n = indexOf.size();
    if (nodes.size() < 2 || n > nodes.size() / 2 || n > UINT32_MAX || !(margin >= 0)) {
        throw std::invalid_argument("cadcam::hbNearLeafPairs: the node array does not hold the leaves");
    }
    // Near pairs of positions (p < q), then as (lower index, position of the higher one).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    JointDescent(nodes, n, margin, pairs).Within(1);
    offsets.assign(n + 1, 0);
    for (auto& [p, q] : pairs) {
        const std::uint32_t ip = static_cast<std::uint32_t>(indexOf[p]);
        const std::uint32_t iq = static_cast<std::uint32_t>(indexOf[q]);
        if (ip < iq) {
            p = ip;  // q stays: the position of the higher index
        } else {
            q = p;
            p = iq;
        }
        ++offsets[p + 1];
    }
    for (std::size_t i = 0; i < n; ++i) {
        offsets[i + 1] += offsets[i];
    }
    positions.resize(pairs.size());
    std::vector<std::size_t> next(offsets.begin(), offsets.end() - 1);
    for (const auto& [lower, position] : pairs) {
        positions[next[lower]++] = position;
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::sort(positions.begin() + static_cast<std::ptrdiff_t>(offsets[i]),
                  positions.begin() + static_cast<std::ptrdiff_t>(offsets[i + 1]));
    }
}

} // namespace cadcam
