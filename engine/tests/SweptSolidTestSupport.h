#pragma once
// Helpers of the tests that sweep single tool pieces along random rays: a named piece for the
// tables of cases, and a random unit direction.
#include <random>

#include "engine/hbkToolPiece.h"
#include "engine/hbkVec3.h"

namespace calvex::test {

struct PieceCase {
    const char* name;
    hbkToolPiece piece;
};

inline hbkVec3 RandomUnit(std::mt19937& rng) {
    std::normal_distribution<double> n(0.0, 1.0);
    for (;;) {
        const hbkVec3 v{n(rng), n(rng), n(rng)};
        if (Length(v) > 1e-3) {
            return Normalized(v);
        }
    }
}

} // namespace calvex::test
