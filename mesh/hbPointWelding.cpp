#include "mesh/hbPointWelding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>

#include "mesh/hbTolerantPointGrid.h"

namespace cadcam {
namespace {

// Sort keys: unsigned integers in the order of hbPointLexicalLess on one coordinate (numbers
// ascending, -0 equal to +0, every NaN last and equal), and back.
template <hbCoordinate T>
using KeyOf = std::conditional_t<std::is_same_v<T, float>, uint32_t, uint64_t>;

template <hbCoordinate T>
KeyOf<T> ToKey(T value) {
    using Key = KeyOf<T>;
    constexpr Key sign = Key(1) << (sizeof(Key) * 8 - 1);
    if (std::isnan(value))
        return ~Key(0);
    const Key bits = std::bit_cast<Key>(value == 0 ? T(0) : value);
    return (bits & sign) ? ~bits : (bits | sign);
}

template <hbCoordinate T>
T FromKey(KeyOf<T> key) {
    using Key = KeyOf<T>;
    constexpr Key sign = Key(1) << (sizeof(Key) * 8 - 1);
    return std::bit_cast<T>((key & sign) ? (key & ~sign) : ~key);
}

} // namespace

template <hbCoordinate T>
hbWeldedPoints<T> WeldPoints(const std::vector<hbTPoint3d<T>>& points, T tolerance) {
    // Sorting integer keys instead of points keeps the comparison cheap; the keys give back the
    // coordinates (a -0 comes back as +0, which compares equal), and representatives are copied
    // from the input itself.
    struct Item {
        KeyOf<T> key[3];
        uint32_t position;
    };
    std::vector<Item> sorted;
    sorted.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const hbTPoint3d<T>& p = points[i];
        sorted.push_back({{ToKey(p.x), ToKey(p.y), ToKey(p.z)}, static_cast<uint32_t>(i)});
    }
    std::sort(sorted.begin(), sorted.end(), [](const Item& a, const Item& b) {
        if (a.key[0] != b.key[0])
            return a.key[0] < b.key[0];
        if (a.key[1] != b.key[1])
            return a.key[1] < b.key[1];
        if (a.key[2] != b.key[2])
            return a.key[2] < b.key[2];
        return a.position < b.position;
    });

    hbWeldedPoints<T> result;
    result.remap.resize(points.size());
    hbTolerantPointGrid grid(static_cast<double>(tolerance));
    grid.Reserve(points.size() / 4 + 16);
    uint32_t previousRepresentative = hbTolerantPointGrid::npos;
    bool previousMatchable = false;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const Item& item = sorted[i];
        uint32_t representative = hbTolerantPointGrid::npos;
        if (previousMatchable && item.key[0] == sorted[i - 1].key[0] && item.key[1] == sorted[i - 1].key[1] &&
            item.key[2] == sorted[i - 1].key[2]) {
            // The same point as before: the same candidates, the same choice (no representative
            // was made in between, or the one made is the previous point itself).
            representative = previousRepresentative;
        } else {
            const hbTPoint3d<double> point(FromKey<T>(item.key[0]), FromKey<T>(item.key[1]), FromKey<T>(item.key[2]));
            previousMatchable = grid.CanMatch(point);
            if (previousMatchable)
                representative = grid.FindLargestIdWithin(point);
            if (representative == hbTolerantPointGrid::npos) {
                representative = static_cast<uint32_t>(result.points.size());
                result.points.push_back(points[item.position]);
                grid.Insert(point, representative);
            }
        }
        result.remap[item.position] = representative;
        previousRepresentative = representative;
    }
    return result;
}

template hbWeldedPoints<float> WeldPoints(const std::vector<hbTPoint3d<float>>&, float);
template hbWeldedPoints<double> WeldPoints(const std::vector<hbTPoint3d<double>>&, double);

} // namespace cadcam
