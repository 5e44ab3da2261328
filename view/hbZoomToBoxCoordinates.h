#pragma once
// hbZoomToBoxCoordinates: what the "Zoom to Bounding Box" dialog (CZoomToBB) edits, without
// wx: the lower and upper corner of a box as six coordinates and the six texts of the edits,
// in the order lower x, y, z, upper x, y, z.
//
// - A coordinate set from outside (construction, SetBoundingBox, the reset after a parse
//   error) puts its text formatted with "%.3f" (the "C" conventions: a dot).
// - While the user types, the coordinate follows the text (ParseCoordinate): "-" alone is
//   -0.0 (so that starting a negative number does not trip the reset); anything else is read
//   with misc::FromString for float: leading blanks skipped, characters after the number
//   ignored ("2.5x" gives 2.5); a text that does not begin with a number (also an empty one)
//   raises hbmiscException 2579, and the text is put back to the coordinate with three
//   decimals. Other errors go on.
// - OK is accepted only when the corners differ on every axis (CanAccept); ordering them is the
//   opener's task.
#include <array>

#include "foundation/hbString.h"
#include "geometry/hbTPoint3d.h"

class hbMotraxCalvex;
class hbViewHost;

class hbZoomToBoxCoordinates {
public:
    using Point = cadcam::hbTPoint3d<float>;
    static constexpr int kCount = 6;

    // Every coordinate 0, every text "0.000".
    hbZoomToBoxCoordinates();

    void SetBoundingBox(const Point& lower, const Point& upper);

    // The edit index (0..5) now shows text: its text becomes text and its coordinate follows
    // (ParseCoordinate). True when the text was put back (the edit must show GetText again).
    // An index outside 0..5 raises misc::hbException.
    bool OnCoordinateUpdate(int index, const misc::hbString& text);

    // Reads text into coordinate; false, coordinate unchanged, when the text holds no number
    // (error 2579). Any other error goes on.
    static bool ParseCoordinate(const misc::hbString& text, float& coordinate);

    // The corners differ on all three axes.
    bool CanAccept() const;

    // "Zoom Out": the engine zooms to fit, then every view of the document redraws. The
    // coordinates stay.
    static void ZoomOut(hbMotraxCalvex& engine, hbViewHost& views);

    float GetCoordinate(int index) const;
    const misc::hbString& GetText(int index) const;
    Point GetLower() const { return {m_coordinates[0], m_coordinates[1], m_coordinates[2]}; }
    Point GetUpper() const { return {m_coordinates[3], m_coordinates[4], m_coordinates[5]}; }

    // "%.3f" of value.
    static misc::hbString Format(float value);

private:
    static void CheckIndex(int index, const wchar_t* operation);
    void SetCoordinate(int index, float value);

    std::array<float, kCount> m_coordinates{};
    std::array<misc::hbString, kCount> m_texts;
};
