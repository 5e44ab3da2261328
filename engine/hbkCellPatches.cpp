/*
 * Tabulates, for all 256 corner states, which crossed edges of a cell belong to the same piece of
 * surface. For one state, a union-find over the twelve edges merges those that a trace links on
 * some face, and the merged sets are then numbered. The table is built on the first call and read
 * by index afterwards.
 */
#include "engine/hbkCellPatches.h"

#include <array>

namespace calvex {

namespace {

// Corner bit of the start (end when last is set) of edge e.
int CornerOf(int e, bool last) {
    // Edge 7 runs along y (a = 1) with u = z and v = x, both at 1, so it starts at corner 5 and
    // ends at corner 7.
    const int a = e / 4, u = (a + 1) % 3, v = (a + 2) % 3;
    int d[3] = {0, 0, 0};
    d[u] = (e / 2) % 2;
    d[v] = e % 2;
    d[a] = last ? 1 : 0;
    return d[0] + 2 * d[1] + 4 * d[2];
}

hbkCellPatches Make(unsigned corners) {
    auto inside = [&](int bit) { return ((corners >> bit) & 1u) != 0; };
    int parent[12];
    for (int e = 0; e < 12; ++e) {
        parent[e] = e;
    }
    auto find = [&](int e) {
        while (parent[e] != e) {
            // Halves the path while climbing, which leaves the root unchanged.
            e = parent[e] = parent[parent[e]];
        }
        return e;
    };
    auto join = [&](int a, int b) { parent[find(a)] = find(b); };
    auto crossed = [&](int e) { return inside(CornerOf(e, false)) != inside(CornerOf(e, true)); };
    for (int f = 0; f < 3; ++f) {
        for (int side = 0; side < 2; ++side) {
            // the crossed edges of face (f, side): edges across f whose corners have d[f] = side
            int edges[4];
            int n = 0;
            for (int e = 0; e < 12; ++e) {
                const int bit = CornerOf(e, false);
                // An edge along f touches both sides and lies in neither face; for the others the
                // start corner alone tells the side.
                if (e / 4 != f && ((bit >> f) & 1) == side && crossed(e)) {
                    edges[n++] = e;
                }
            }
            // Going round a face's four corners the state changes 0, 2 or 4 times, so no other
            // count occurs.
            if (n == 2) {
                join(edges[0], edges[1]);
            } else if (n == 4) {
                // each inside corner of the face joins the two crossed edges that touch it
                for (int i = 0; i < 4; ++i) {
                    for (int j = i + 1; j < 4; ++j) {
                        for (const bool li : {false, true}) {
                            for (const bool lj : {false, true}) {
                                const int c = CornerOf(edges[i], li);
                                // With corners 0 and 3 inside on the face z = 0, edges 0 and 4
                                // meet at corner 0 and edges 2 and 5 at corner 3. Edges 0 and 5
                                // share corner 1, which is outside, and stay apart here.
                                if (c == CornerOf(edges[j], lj) && inside(c)) {
                                    join(edges[i], edges[j]);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    hbkCellPatches p{};
    p.count = 0;
    int number[12];
    for (int e = 0; e < 12; ++e) {
        number[e] = -1;
    }
    for (int e = 0; e < 12; ++e) {
        p.patch[e] = -1;
        if (!crossed(e)) {
            continue;
        }
        const int root = find(e);
        if (number[root] < 0) {
            number[root] = p.count++;
        }
        p.patch[e] = static_cast<int8_t>(number[root]);
        p.edges[number[root]] = static_cast<uint16_t>(p.edges[number[root]] | (1u << e));
    }
    return p;
}

const std::array<hbkCellPatches, 256>& Table() {
    static const std::array<hbkCellPatches, 256> table = [] {
        std::array<hbkCellPatches, 256> t{};
        for (unsigned c = 0; c < 256; ++c) {
            t[c] = Make(c);
        }
        return t;
    }();
    return table;
}

} // namespace

const hbkCellPatches& CellPatches(unsigned corners) { return Table()[corners & 0xFFu]; }

} // namespace calvex
