/*
 * Picks the colour of one tool-path move from the move list, a colour mode and ranges computed
 * beforehand. GetToolPathMoveColor checks the index, takes the move and the one before it, and
 * hands them to a rule function or to ColorRamp, which blends two end colours. The rule functions
 * start from a default colour and let later tests overwrite it, so the order of the tests matters.
 * Nothing is kept between calls, so the statistics must belong to the list being drawn.
 */
#include "overlays/hbToolPathMoveColor.h"

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"
#include "geometry/hbMathKernels.h"
#include "overlays/hbkUnitVector.h"

namespace CalvexUtil {

namespace {

constexpr float pathAlpha = 0.2f;

hbkColorRGBA WithAlpha(const hbkColorRGB& c, float alpha) { return {c.red, c.green, c.blue, alpha}; }

const hbkColorRGB blue{0, 0, 1};
const hbkColorRGB red{1, 0, 0};
const hbkColorRGB green{0, 1, 0};
const hbkColorRGB orange{1, 0.5f, 0};
const hbkColorRGB grey{0.5f, 0.5f, 0.5f};
const hbkColorRGB paleGreen{0.2f, 1, 0.2f};

hbkColorRGBA ToolColor(const hbNCMoveRecord& move, const std::vector<hbkColorRGB>& toolColors) {
    if (toolColors.empty()) {
        throw misc::hbException(0, L"GetToolPathMoveColor: the tool colour table is empty");
    }
    // The size is made signed so that a negative tool index stays negative in the remainder, which
    // in C++ takes the sign of the dividend. With 8 colours, index -1 gives -1 and then 7, -8
    // gives 0 and 10 gives 2.
    const int64_t size = static_cast<int64_t>(toolColors.size());
    int64_t entry = static_cast<int64_t>(move.toolIndex) % size;
    if (entry < 0) {
        entry += size;
    }
    return WithAlpha(toolColors[static_cast<std::size_t>(entry)], pathAlpha);
}

// Cutting moves red, rapid moves blue, arcs of either kind green.
hbkColorRGBA MoveTypeColor(const hbNCMoveRecord& move) {
    hbkColorRGB c = blue;
    if (move.cutting) {
        c = red;
    }
    switch (move.type) {
    case hbNCMoveRecordType::ClockwiseCircular:
    case hbNCMoveRecordType::CounterClockwiseCircular:
    case hbNCMoveRecordType::ClockwiseArcSweep:
    case hbNCMoveRecordType::CounterClockwiseArcSweep:
        c = green;
        break;
    default:
        break;
    }
    return WithAlpha(c, pathAlpha);
}

hbkColorRGBA AxesColor(const hbNCMoveRecord& previous, const hbNCMoveRecord& current) {
    const hbkVector3 a = UnitVector(previous.orientation);
    const hbkVector3 b = UnitVector(current.orientation);
    hbkColorRGB c = green;
    if (!(a == hbkVector3(0, 0, 1))) {
        c = orange;
    }
    // Tested last so that a change beats a tilt: going from (0, 0, 1) to a tilted axis is red,
    // while keeping the tilt is orange.
    if (!(a == b)) {
        c = red;
    }
    return WithAlpha(c, pathAlpha);
}

hbkColorRGBA HeightChangeColor(const hbNCMoveRecord& previous, const hbNCMoveRecord& current) {
    // Grey remains for equal heights, where neither strict comparison holds.
    hbkColorRGB c = grey;
    if (current.position.z > previous.position.z) {
        c = green;
    }
    if (previous.position.z > current.position.z) {
        c = orange;
    }
    return WithAlpha(c, pathAlpha);
}

} // namespace

float GetOrientationChange(const hbkVector3& previous, const hbkVector3& current) {
    const hbkVector3 a = UnitVector(previous);
    const hbkVector3 b = UnitVector(current);
    // The dot product of a unit vector with itself may round below 1 (0.99999994 for
    // (1, 1, 1) / sqrt(3)), which the arc cosine would turn into 3.5e-4 radians.
    return a == b ? 0.0f : ClampedAcosF(Dot(a, b), 1e-10f);
}

hbkColorRGBA ColorRamp(float lo, float value, const hbkColorRGB& a, float hi, const hbkColorRGB& b, float alpha) {
    // Both ends are handled before the division, so a numeric value never divides by zero when lo
    // equals hi; a value equal to both gets the low colour.
    if (value <= lo) {
        return WithAlpha(a, 0.5f);
    }
    if (value >= hi) {
        return WithAlpha(b, 0.5f);
    }
    const float t = (value - lo) / (hi - lo);
    const float s = 1.0f - t;
    return {s * a.red + t * b.red, s * a.green + t * b.green, s * a.blue + t * b.blue, alpha};
}

hbkColorRGBA GetToolPathMoveColor(int32_t mode, const std::deque<hbNCMoveRecord>& moves, uint32_t index,
                                 const std::vector<hbkColorRGB>& toolColors,
                                 const hbToolPathMoveStatistics& statistics) {
    // The lower bound is 1 because the previous move is read too, so a list of 0 or 1 moves has no
    // valid index.
    if (index < 1 || index >= moves.size()) {
        throw misc::hbException(0, L"GetToolPathMoveColor: move index " + misc::ToString(index) +
                                       L" is outside the coloured moves 1 to n - 1 of a list of " +
                                       misc::ToString(static_cast<uint64_t>(moves.size())) + L" moves");
    }
    const hbNCMoveRecord& previous = moves[index - 1];
    const hbNCMoveRecord& current = moves[index];
    switch (mode) {
    case 1:
        return MoveTypeColor(current);
    case 2:
        return AxesColor(previous, current);
    case 3:
        // For move 1 in a list of 5, t = 0.2 gives (0.2, 0.84, 0.36).
        return ColorRamp(0.0f, static_cast<float>(index), paleGreen, static_cast<float>(moves.size()),
                         {0.2f, 0.2f, 1}, pathAlpha);
    case 4:
        return ColorRamp(statistics.minMoveLength, cadcam::Distance(previous.position, current.position), red,
                         statistics.maxMoveLength, {0, 1, 1}, pathAlpha);
    case 5:
        // An unchanged orientation has the value 0 and meets the low end, so it is pale green with
        // alpha 0.5, also when the maximum is 0.
        return ColorRamp(0.0f, GetOrientationChange(previous.orientation, current.orientation), paleGreen, statistics.maxOrientationChange,
                         {1, 0.2f, 0}, pathAlpha);
    case 6:
        return ColorRamp(statistics.minZ, current.position.z, {1, 1, 1}, statistics.maxZ, {0, 0, 0}, pathAlpha);
    case 7:
        return HeightChangeColor(previous, current);
    default:
        return ToolColor(current, toolColors);
    }
}

} // namespace CalvexUtil
