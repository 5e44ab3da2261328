// Joining of consecutive moves along one line: which moves join, and which must not.
#include <gtest/gtest.h>

#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkMoveJoin.h"

using namespace calvex;
using namespace calvex::test;

namespace {

std::vector<hbkToolPiece> FlatPieces() { return CuttingTool(FlatEndMill(3, 20)).RemovingPieces(); }

// The path through the points as moves with the axis +z.
std::vector<hbkLinearMove> Path(const std::vector<hbkVec3>& points, const hbkVec3& axis = {0, 0, 1}) {
    std::vector<hbkLinearMove> moves;
    for (std::size_t k = 1; k < points.size(); ++k) {
        moves.push_back({points[k - 1], points[k], axis});
    }
    return moves;
}

struct JoinCase {
    const char* name;
    std::vector<hbkLinearMove> moves;
    std::vector<std::size_t> runLengths; // moves per joined move
};

} // namespace

TEST(MoveJoin, JoinsOnlyMovesThatContinueOneLine) {
    const hbkVec3 tilted{0.3, 0, 1};
    std::vector<hbkLinearMove> axisChange = Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    axisChange[1].axis = tilted;
    std::vector<hbkLinearMove> gap = Path({{0, 0, 0}, {1, 0, 0}});
    gap.push_back({{1, 0, 1e-12}, {2, 0, 0}});
    const JoinCase cases[] = {
        {"pieces of a row", Path({{0, 0, -1}, {1, 0, -1}, {2, 0, -1}, {3, 0, -1}, {4, 0, -1}}), {4}},
        {"pieces of a ramp", Path({{0, 0, 0}, {1, 1, -0.5}, {2, 2, -1}}), {2}},
        {"a corner", Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}), {2, 2}},
        {"turning back", Path({{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}), {1, 1}},
        {"a bend of 1e-6 mm", Path({{0, 0, 0}, {1, 0, 0}, {2, 1e-6, 0}}), {1, 1}},
        {"a standstill inside a row", Path({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}), {3}},
        {"another tool axis", axisChange, {1, 1}},
        {"a gap between moves", gap, {1, 1}},
    };
    for (const JoinCase& c : cases) {
        std::vector<std::size_t> firstMoves;
        const std::vector<hbkLinearMove> joined =
            JoinCollinearMoves(FlatPieces(), c.moves.data(), c.moves.size(), &firstMoves);
        ASSERT_EQ(joined.size(), c.runLengths.size()) << c.name;
        ASSERT_EQ(firstMoves.size(), joined.size()) << c.name;
        std::size_t first = 0;
        for (std::size_t r = 0; r < joined.size(); ++r) {
            EXPECT_EQ(firstMoves[r], first) << c.name << ", run " << r;
            const hbkLinearMove& from = c.moves[first];
            const hbkLinearMove& to = c.moves[first + c.runLengths[r] - 1];
            EXPECT_EQ(Length(joined[r].start - from.start), 0.0) << c.name << ", run " << r;
            EXPECT_EQ(Length(joined[r].end - to.end), 0.0) << c.name << ", run " << r;
            EXPECT_EQ(Length(joined[r].axis - from.axis), 0.0) << c.name << ", run " << r;
            first += c.runLengths[r];
        }
    }
}

TEST(MoveJoin, LongDiagonalLinesAreJoinedOnlyWhileTheBoxStaysCheaper) {
    // 1 mm pieces along a 2 m diagonal: the box of the joined move grows with the square of
    // its length, so runs stop once it would cost more ray visits than the pieces' boxes
    std::vector<hbkVec3> points;
    for (int k = 0; k <= 2000; ++k) {
        points.push_back({0.7071 * k, 0.7071 * k, -1});
    }
    const std::vector<hbkLinearMove> moves = Path(points);
    const std::vector<hbkLinearMove> joined = JoinCollinearMoves(FlatPieces(), moves.data(), moves.size());
    EXPECT_GT(joined.size(), 1u);
    EXPECT_LT(joined.size(), moves.size());
    for (std::size_t r = 1; r < joined.size(); ++r) {
        EXPECT_EQ(Length(joined[r].start - joined[r - 1].end), 0.0);
    }
    EXPECT_EQ(Length(joined.back().end - moves.back().end), 0.0);
    // joining starts anew at the first move of each joined move: the moves from there on, in a
    // call of their own, join into the same moves
    std::vector<std::size_t> firstMoves;
    JoinCollinearMoves(FlatPieces(), moves.data(), moves.size(), &firstMoves);
    ASSERT_EQ(firstMoves.size(), joined.size());
    for (std::size_t r = 1; r < firstMoves.size(); ++r) {
        const std::vector<hbkLinearMove> rest =
            JoinCollinearMoves(FlatPieces(), moves.data() + firstMoves[r], moves.size() - firstMoves[r]);
        ASSERT_EQ(rest.size(), joined.size() - r) << "from run " << r;
        EXPECT_EQ(Length(rest.front().start - joined[r].start), 0.0) << "from run " << r;
        EXPECT_EQ(Length(rest.front().end - joined[r].end), 0.0) << "from run " << r;
    }
}
