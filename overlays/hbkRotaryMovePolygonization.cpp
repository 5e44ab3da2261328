/*
 * Turns one rotary step into poses by splitting both positions into a height along the axis and a
 * radial part. Height and radius run linearly, while the radial direction turns about the axis.
 */
#include "overlays/hbkRotaryMovePolygonization.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"
#include "overlays/hbkAngleConstants.h"
#include "overlays/hbkStepCount.h"

namespace CalvexUtil {

void PolygonizeRotaryMove(const hbkVector3& p0, const hbkVector3& p1, const hbkQuaternion& q0,
                          const hbkQuaternion& q1, int32_t axisIndex, float b0, float b1, float stepDegrees,
                          std::vector<hbkMovePose>& output) {
    if (axisIndex < 0 || axisIndex > 2) {
        throw misc::hbException(0, L"CalvexUtil::PolygonizeRotaryMove: the axis index must be 0 (X), 1 (Y) or 2 (Z), not " +
                                       misc::ToString(axisIndex));
    }
    hbkVector3 a;
    (axisIndex == 0 ? a.x : axisIndex == 1 ? a.y : a.z) = 1.0f;
    const float h0 = Dot(a, p0);
    const float h1 = Dot(a, p1);
    hbkVector3 d0 = p0 - h0 * a;
    hbkVector3 d1 = p1 - h1 * a;
    const float radius0 = NormalizeVector(d0, 1e-6f);
    const float radius1 = NormalizeVector(d1, 1e-6f);
    // A point on the axis has no radial direction; borrowing the other's makes the turn zero, so
    // only radius and height change.
    if (radius0 == 0.0f) {
        d0 = d1;
    } else if (radius1 == 0.0f) {
        d1 = d0;
    }
    const hbkQuaternion rotation = hbkQuaternion::FromTwoVectors(d0, d1);
    const float vectorLength =
        std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z);
    float turn = 2.0f * std::atan2(vectorLength, rotation.w);
    // Brings the turn into -pi to pi: w = -0.5 gives 240 degrees, which becomes -120.
    if (rotation.w < 0.0f) {
        turn -= hbkTwoPiF;
    }
    const float step = stepDegrees * hbkPiF / 180.0f;
    // The spindle angles affect only the number of steps, not the positions or orientations.
    const float spindleTurn = std::fabs((b1 - b0) * hbkPiF / 180.0f);
    // A turn of 95 degrees at 10 per step gives k = 10, hence 11 poses. This runs before anything
    // is appended, so an error leaves output unchanged.
    const int32_t k = StepCount(std::max(std::fabs(turn), spindleTurn), step, stepDegrees,
                                L"CalvexUtil::PolygonizeRotaryMove");

    output.reserve(output.size() + static_cast<std::size_t>(std::max(k, 1)) + 1);
    output.push_back(MakeMovePose(p0, q0));
    const float kf = static_cast<float>(k);
    for (int32_t m = 1; m < k; ++m) {
        const float f = static_cast<float>(m) / kf;
        const hbkVector3 radial = rotation.Power(f).RotateVector(d0) * ((1.0f - f) * radius0 + f * radius1);
        output.push_back(MakeMovePose(((1.0f - f) * h0 + f * h1) * a + radial, hbkQuaternion::Slerp(q0, q1, f)));
    }
    // The end pose is appended as given, free of interpolation rounding; with k of 1 or less only
    // the two end poses result.
    output.push_back(MakeMovePose(p1, q1));
}

} // namespace CalvexUtil
