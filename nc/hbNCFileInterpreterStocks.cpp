// The stock handlers of the file interpreter: cube, cylinder, mesh file and revolved profile.
//
// Each sets stockKind, the members of its kind and the stock box (stockBoxMin, stockBoxMax),
// the stock's extent in millimetres. A handler that raises changes nothing.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "foundation/hbCanOpenForReading.h"
#include "foundation/hbNumberText.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "nc/hbNCFileInterpreter.h"

namespace CalvexUtil {

namespace {

std::array<double, 3> Components(const cadcam::hbTPoint3d<float>& p) { return {p.x, p.y, p.z}; }

// Six significant digits, whatever the process locale.
std::wstring Number(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::wstring(buffer, result.ptr);
}

cadcam::hbTPoint3d<float> ToPoint(const std::array<double, 3>& c) {
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
}

} // namespace

void hbNCFileInterpreter::HandleCubeStock(const hbCubeStockDefInstruction& instruction) {
    if (!instruction.IsValid())
        throw SemanticErrorException(L"STOCK" + StatementLine() + L": the two corners are not given in full");
    const cadcam::hbTPoint3d<float> a = instruction.GetBottomLeft();
    const cadcam::hbTPoint3d<float> b = instruction.GetUpperRight();
    stockBoxMin = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    stockBoxMax = {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    stockKind = hbNCStockKind::Cube;
    CountHandled();
}

// The box of the cylinder from base b along the unit axis u for height h (negative: against
// u) with radius r: per coordinate i the range of b_i and b_i + h u_i, widened on both sides
// by |r| sqrt(1 - u_i^2), the half extent of a circle of radius r perpendicular to u.
void hbNCFileInterpreter::HandleCylinderStock(const hbCylinderStockDefInstruction& instruction) {
    if (!instruction.IsValid())
        throw SemanticErrorException(L"STOCKCYLINDER" + StatementLine() + L": not every value is given");
    const std::array<double, 3> base = Components(instruction.GetPosition());
    std::array<double, 3> axis = Components(instruction.GetAxis());
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (!(length > 0) || !std::isfinite(length))
        throw SemanticErrorException(L"STOCKCYLINDER" + StatementLine() + L": the axis has no direction");
    const double height = instruction.GetHeight();
    const double radius = std::abs(static_cast<double>(instruction.GetRadius()));
    std::array<double, 3> low{}, high{};
    for (int i = 0; i < 3; ++i) {
        axis[i] /= length;
        const double top = base[i] + height * axis[i];
        const double across = radius * std::sqrt(std::max(0.0, 1.0 - axis[i] * axis[i]));
        low[i] = std::min(base[i], top) - across;
        high[i] = std::max(base[i], top) + across;
    }
    const cadcam::hbTPoint3d<float> boxMin = ToPoint(low);
    const cadcam::hbTPoint3d<float> boxMax = ToPoint(high);
    for (float value : {boxMin.x, boxMin.y, boxMin.z, boxMax.x, boxMax.y, boxMax.z}) {
        // Each value fits a float, but the cylinder they describe need not (radius 3e38).
        if (!std::isfinite(value))
            throw SemanticErrorException(L"STOCKCYLINDER" + StatementLine() + L": the stock (radius " +
                                         Number(instruction.GetRadius()) + L", height " +
                                         Number(instruction.GetHeight()) + L") reaches beyond the largest "
                                                                           L"coordinate a stock can have");
    }
    cylinderHeight = instruction.GetHeight();
    cylinderRadius = instruction.GetRadius();
    cylinderBase = instruction.GetPosition();
    cylinderAxis = instruction.GetAxis();
    stockBoxMin = boxMin;
    stockBoxMax = boxMax;
    stockKind = hbNCStockKind::Cylinder;
    CountHandled();
}

void hbNCFileInterpreter::HandleFileStock(const hbFileStockDefInstruction& instruction) {
    const misc::hbString path = ResolveFileName(instruction.GetFileName());
    if (!misc::CanOpenForReading(path.GetText()))
        throw SemanticErrorException(L"Stock file '" + path.GetText() + L"' does not exist or is inaccessible");
    hbNCMeshPointer mesh;
    LoadMeshFromFile(mesh, path, false);
    if (mesh->GetTriangleCount() == 0)
        throw SemanticErrorException(L"Stock file '" + path.GetText() + L"' holds no triangles");
    const cadcam::hb3dBoundingBox<float>& box = mesh->GetBoundingBox();
    stockFilePath = misc::hbFileName(path).GetFullPath();
    stockMesh = mesh;
    stockBoxMin = box.min;
    stockBoxMax = box.max;
    stockKind = hbNCStockKind::File;
    CountHandled();
}

// The profile lies in a plane through the profile axis: its first coordinate u runs along the
// axis, its second v away from it. Revolved about the axis it spans u along the axis and
// -R to R across, R being the largest |v|.
void hbNCFileInterpreter::HandleProfileStock(const hbProfileStockDefInstruction& instruction) {
    const int32_t axis = static_cast<int32_t>(instruction.GetAxis());
    if (axis < 0 || axis > 2) {
        throw misc::hbException(0, L"STOCKPROFILE" + StatementLine() + L": unknown axis " +
                                       misc::ToString(axis).GetText() + L"; the axis is 0 (X), 1 (Y) or 2 (Z)");
    }
    cadcam::hb2dContour<float> contour;
    uint32_t index = 0;
    for (const hbNCProfileElement& element : instruction.GetContour()) {
        using Geometry = cadcam::hb2dContour<float>::GeometryPointer;
        if (element.type == hbNCProfileElementType::Line) {
            contour.AddGeometry(Geometry(new cadcam::hb2dLine<float>(
                {static_cast<float>(element.x1), static_cast<float>(element.y1)},
                {static_cast<float>(element.x2), static_cast<float>(element.y2)})));
        } else if (element.type == hbNCProfileElementType::Arc) {
            contour.AddGeometry(Geometry(new cadcam::hb2dArc<float>(
                {static_cast<float>(element.x1), static_cast<float>(element.y1)}, static_cast<float>(element.x2),
                static_cast<float>(element.y2), static_cast<float>(element.sweepAngle))));
        } else {
            throw misc::hbException(0, L"STOCKPROFILE" + StatementLine() + L": element " +
                                           misc::ToString(index + 1).GetText() + L" has the unknown type " +
                                           misc::ToString(static_cast<int32_t>(element.type)).GetText() +
                                           L"; an element is a line (0) or an arc (1)");
        }
        ++index;
    }
    if (!contour.IsEmpty()) {
        const cadcam::hb2dBoundingBox<float>& box = contour.GetBoundingBox();
        const float across = std::max(std::abs(box.min.y), std::abs(box.max.y));
        std::array<double, 3> low{-across, -across, -across}, high{across, across, across};
        low[axis] = box.min.x;
        high[axis] = box.max.x;
        stockBoxMin = ToPoint(low);
        stockBoxMax = ToPoint(high);
    }
    profileStockAxis = instruction.GetAxis();
    profileStockContour = contour;
    stockKind = hbNCStockKind::Profile;
    CountHandled();
}

} // namespace CalvexUtil
