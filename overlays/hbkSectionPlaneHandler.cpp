/*
 * Edits two section planes, each described by a normal, a shift, an in-plane direction and an
 * anchor point. The base class and this class point at the same plane records, so a change made
 * through either is seen by both. For unit normals the operations keep shift equal to anchor .
 * normal, within a small tolerance, so whichever of them moves one must bring the other along.
 * Steps that can throw come before the first write.
 */
#include "overlays/hbkSectionPlaneHandler.h"

#include <cmath>

#include "overlays/hbkSectionPlaneChecks.h"
#include "overlays/hbkUnitVector.h"

namespace CalvexUtil {
namespace {

// |anchor . normal - shift| below this keeps the anchor of a plane that is set anew.
constexpr float kAnchorOnPlane = 1e-6f;
// |n' . u'| above this makes RotatePlane straighten the direction again.
constexpr float kPerpendicularLimit = 0.001f;

} // namespace

hbkSectionPlaneHandler::hbkSectionPlaneHandler(const misc::hbAutoPointer<Renderable>& newRenderable)
    : hbkSectionPlaneRenderer(newRenderable) {
    // The base constructor creates plain plane records; this replaces them with directed ones and
    // fills m_primaryDirected and m_secondaryDirected, which the other methods dereference.
    ResetPlanes();
}

hbkSectionPlaneRenderer::Vector hbkSectionPlaneHandler::GetInitialisedBoxCentre() const {
    if (!renderable->boundingBox.IsInitialized())
        return Vector(0, 0, 0);
    return GetBoxCentre();
}

void hbkSectionPlaneHandler::ResetPlanes() {
    const Vector centre = GetInitialisedBoxCentre();
    misc::hbAutoPointer<hbkDirectedSectionPlane> primary(new hbkDirectedSectionPlane(Vector(0, 1, 0), 0, false));
    misc::hbAutoPointer<hbkDirectedSectionPlane> secondary(new hbkDirectedSectionPlane(Vector(0, 0, 1), 0, false));
    // The shift is the centre's coordinate along the normal: a centre of (1, 2, 3) gives 2 here
    // and 3 for the secondary plane.
    primary->shift = cadcam::Dot(primary->normal, centre);
    secondary->shift = cadcam::Dot(secondary->normal, centre);

    // One record is held by two pointers: the directed one reaches the direction, the base one
    // serves the renderer's own methods. Replacing only one of them would split the state.
    m_primaryDirected = primary;
    m_secondaryDirected = secondary;
    primaryPlane = primary;
    secondaryPlane = secondary;
    primaryFillColor = hbkColor(0.9f, 0.2f, 0.2f, 0.5f);
    secondaryFillColor = hbkColor(0.9f, 0.2f, 0.2f, 0.5f);
    m_primaryAnchor = centre;
    m_secondaryAnchor = centre;
    primaryQuadColor = hbkColor(0.5f, 0.5f, 0.5f, 0.2f);
    secondaryQuadColor = hbkColor(0.5f, 0.5f, 0.5f, 0.2f);
}

void hbkSectionPlaneHandler::SetPlane(bool primary, const Vector& normal, float shift) {
    const wchar_t* operation = primary ? L"hbkSectionPlaneHandler::SetPrimaryPlane"
                                       : L"hbkSectionPlaneHandler::SetSecondaryPlane";
    CheckFiniteSectionVector(normal, operation, L"normal");
    CheckFiniteSectionValue(shift, operation, L"shift");
    // Derived before anything is stored, so a normal that is refused here leaves the old plane in
    // place.
    const Vector direction = hbkDirectedSectionPlane::GetInPlaneDirection(normal);
    Vector anchor = primary ? m_primaryAnchor : m_secondaryAnchor;
    // The negated comparison also sends a NaN from overflowing products to the re-anchoring
    // branch. With centre and anchor (1, 2, 3), normal (0, 0, 1) and shift 5, the distance is 2
    // and the anchor becomes (1, 2, 5). The projection lands on the plane only for a unit normal.
    if (!(std::abs(cadcam::Dot(anchor, normal) - shift) < kAnchorOnPlane)) {
        const Vector centre = GetInitialisedBoxCentre();
        anchor = centre + normal * (shift - cadcam::Dot(normal, centre));
    }

    hbkDirectedSectionPlane& plane = primary ? *m_primaryDirected : *m_secondaryDirected;
    plane.direction = direction;
    if (primary) {
        // The qualified call is needed: an unqualified one would dispatch to the override, which
        // calls SetPlane again without end.
        hbkSectionPlaneRenderer::SetPrimaryPlane(normal, shift);
        m_primaryAnchor = anchor;
    } else {
        hbkSectionPlaneRenderer::SetSecondaryPlane(normal, shift);
        m_secondaryAnchor = anchor;
    }
}

void hbkSectionPlaneHandler::SetPrimaryPlane(const Vector& normal, float shift) { SetPlane(true, normal, shift); }

void hbkSectionPlaneHandler::SetSecondaryPlane(const Vector& normal, float shift) { SetPlane(false, normal, shift); }

void hbkSectionPlaneHandler::SetRenderable(const misc::hbAutoPointer<Renderable>& newRenderable) {
    // The base version moves both shifts to the new centre, so the anchors must follow or the next
    // turn or shift would start from the old box. Normals, directions and enabled flags stay.
    hbkSectionPlaneRenderer::SetRenderable(newRenderable);
    m_primaryAnchor = GetBoxCentre();
    m_secondaryAnchor = m_primaryAnchor;
}

void hbkSectionPlaneHandler::RotatePlane(const cadcam::hbMatrix3x3<float>& rotation, bool primary) {
    for (int row = 0; row < 3; ++row)
        CheckFiniteSectionVector(Vector(rotation.m[row][0], rotation.m[row][1], rotation.m[row][2]),
                                 L"hbkSectionPlaneHandler::RotatePlane", L"rotation row");
    auto apply = [&rotation](const Vector& v) {
        const auto& m = rotation.m;
        return Vector(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                      m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
    };
    hbkDirectedSectionPlane& plane = primary ? *m_primaryDirected : *m_secondaryDirected;
    const Vector& anchor = primary ? m_primaryAnchor : m_secondaryAnchor;

    // Normalising removes any uniform scale in the matrix, so only its effect on direction counts.
    const Vector normal = UnitVector(apply(plane.normal));
    Vector direction = UnitVector(apply(plane.direction));
    const float k = cadcam::Dot(normal, direction);
    // Subtracting k / n.c from component c lowers the dot product by exactly k. For normal (0.6,
    // 0.8, 0) and direction (0, 1, 0), k is 0.8, x becomes -1.333 and the unit result is (-0.8,
    // 0.6, 0). The tests on x and y avoid dividing by a tiny component; when both are tiny, z of a
    // unit normal is close to 1 in magnitude.
    if (std::abs(k) > kPerpendicularLimit) {
        if (std::abs(normal.x) > kPerpendicularLimit)
            direction.x -= k / normal.x;
        else if (std::abs(normal.y) > kPerpendicularLimit)
            direction.y -= k / normal.y;
        else
            direction.z -= k / normal.z;
        direction = UnitVector(direction);
    }
    // Committed together: a failure above leaves the plane as it was.
    plane.normal = normal;
    plane.direction = direction;
    // The anchor is the fixed point of the turn: with anchor (1, 2, 3), turning the normal from
    // (0, 1, 0) to (0, 0, 1) takes the shift from 2 to 3.
    plane.shift = cadcam::Dot(anchor, normal);
}

void hbkSectionPlaneHandler::ShiftPlane(float distance, bool primary) {
    CheckFiniteSectionValue(distance, L"hbkSectionPlaneHandler::ShiftPlane", L"distance");
    hbkSectionPlane& plane = primary ? *primaryPlane : *secondaryPlane;
    Vector& anchor = primary ? m_primaryAnchor : m_secondaryAnchor;
    // The anchor moves first and the shift is recomputed from it, so the two cannot drift apart
    // over many small drags. Anchor (1, 2, 3), normal (0, 1, 0) and distance 4 give (1, 6, 3) and
    // shift 6.
    anchor = anchor + plane.normal * distance;
    plane.shift = cadcam::Dot(anchor, plane.normal);
}

} // namespace CalvexUtil
