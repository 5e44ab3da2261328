#pragma once
// calvex::hbkRevolvedTool: a tool that is a solid of revolution, given part by part as
// half-profiles, and the convex pieces the swept-volume code works on.
//
// Tool frame (see hbkToolPiece.h): axis +z from the tip towards the holder, z = 0 at the
// reference point that moves lie on; lengths in mm. A half-profile is a profile
// (hbkProfile2d.h) in the (radius, height) plane: x = distance from the axis >= 0,
// y = height along the axis. Its height must not decrease along it (it may be given from top
// to bottom; it is then reversed), so the part is {radius <= r(height)} between the
// profile's first and last height; ends off the axis are closed by flat caps. Elements at
// constant height are steps of r(height). Arcs must not pass over the top or bottom of
// their circle.
//
// Pieces: a sloped or vertical line is a frustum; an arc bulging away from the axis is a
// sphere zone (centre on the axis) or a torus band; an arc bulging towards the axis (a
// concave flank) is replaced by frustums tangent to it from inside the tool, never more
// than kConcaveArcDeviation away from the arc, so the simulation never removes more than the
// true tool would. A sphere zone grows to its whole ball when the rest of the part holds the
// ball (a ball-end mill), and stacked cylinders of one radius are merged; both leave the
// part unchanged.
#include <array>
#include <string>
#include <vector>

#include "engine/hbkProfile2d.h"
#include "engine/hbkToolPiece.h"

namespace calvex {

// Largest distance (mm) between a concave arc of a tool profile and the frustums that stand
// for it.
inline constexpr double kConcaveArcDeviation = 5e-4;

class hbkRevolvedTool {
public:
    enum Part : int { cuttingPart = 0, nonCuttingPart = 1, arbor = 2, holder = 3 };
    static constexpr int kPartCount = 4;

    // Sets a part's half-profile (empty: the part is absent) and whether it removes
    // material (the cutting part does by default; collisions of the others come later).
    // Throws misc::hbException when the profile is invalid; the tool is then unchanged.
    void SetPart(Part part, const hbkProfile& halfProfile, bool removesMaterial);

    const hbkProfile& PartProfile(Part part) const { return m_parts[part].profile; }
    const std::vector<hbkToolPiece>& PartPieces(Part part) const { return m_parts[part].pieces; }
    bool RemovesMaterial(Part part) const { return m_parts[part].removes; }

    // The pieces of every part that removes material, in part order.
    std::vector<hbkToolPiece> RemovingPieces() const;

    // Converts a half-profile into pieces (the rules above); name names it in errors.
    static std::vector<hbkToolPiece> MakePieces(const hbkProfile& halfProfile, const std::string& name);

private:
    struct PartRecord {
        hbkProfile profile;
        std::vector<hbkToolPiece> pieces;
        bool removes = false;
    };
    std::array<PartRecord, kPartCount> m_parts;
};

} // namespace calvex
