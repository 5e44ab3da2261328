#pragma once
// cadcam::DirectionAngle: the direction of the vector (dx, dy) in degrees, as the barrel and
// convex-tip profiles measure the angles of their arcs. A component within 1e-12 of 0 snaps
// the answer to an axis: |dx| <= 1e-12 gives 90 when dy > 0, else -90 (a zero vector too);
// otherwise |dy| <= 1e-12 gives 0 when dx > 0, else 180; any other vector atan2(dy, dx)
// in degrees, in (-180, 180].
namespace cadcam {

double DirectionAngle(double dx, double dy);

} // namespace cadcam
