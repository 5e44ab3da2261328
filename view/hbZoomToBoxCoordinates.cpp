/*
 * Keeps the six coordinates of a box as pairs of number and text, the lower corner at 0 to 2 and
 * the upper at 3 to 5. Values set by the program rewrite both halves, while typed text is kept as
 * typed as long as it can be read. When it cannot, the last good number supplies the text again.
 */
#include "view/hbZoomToBoxCoordinates.h"

#include <string>

#include "app/hbHosts.h"
#include "engine/api/hbMotraxCalvex.h"
#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"

namespace {

constexpr int32_t kNoNumberError = 2579;
constexpr uint16_t kDecimals = 3;

} // namespace

hbZoomToBoxCoordinates::hbZoomToBoxCoordinates() {
    for (int i = 0; i < kCount; ++i)
        SetCoordinate(i, 0.0f);
}

misc::hbString hbZoomToBoxCoordinates::Format(float value) { return misc::ToString(value, kDecimals); }

// The index is not checked here and must be 0 to 5. The number is stored as given, never read back
// from its formatted text, so formatting costs it no precision.
void hbZoomToBoxCoordinates::SetCoordinate(int index, float value) {
    m_coordinates[static_cast<std::size_t>(index)] = value;
    m_texts[static_cast<std::size_t>(index)] = Format(value);
}

void hbZoomToBoxCoordinates::SetBoundingBox(const Point& lower, const Point& upper) {
    const float values[kCount] = {lower.x, lower.y, lower.z, upper.x, upper.y, upper.z};
    for (int i = 0; i < kCount; ++i)
        SetCoordinate(i, values[i]);
}

void hbZoomToBoxCoordinates::CheckIndex(int index, const wchar_t* operation) {
    if (index < 0 || index >= kCount)
        throw misc::hbException(0, std::wstring(L"hbZoomToBoxCoordinates::") + operation + L": coordinate index " +
                                       std::to_wstring(index) + L" outside 0..5");
}

// On a false return coordinate is unchanged, which OnCoordinateUpdate relies on to restore the
// text.
bool hbZoomToBoxCoordinates::ParseCoordinate(const misc::hbString& text, float& coordinate) {
    // A lone minus sign is the start of a negative number; rejecting it would wipe the sign before
    // the digits of "-5" could follow.
    if (text.GetText() == L"-") {
        coordinate = -0.0f;
        return true;
    }
    try {
        float value = 0;
        misc::FromString(text, value);
        coordinate = value;
        return true;
    } catch (const misc::hbException& exception) {
        // Only this code means unreadable input; other errors go on to the caller.
        if (exception.GetCode() != kNoNumberError)
            throw;
        return false;
    }
}

// Returns true when the typed text was replaced. With 2.5 stored, "abc" brings back the text of
// 2.5 and returns true; "7" is kept, stores 7 and returns false.
bool hbZoomToBoxCoordinates::OnCoordinateUpdate(int index, const misc::hbString& text) {
    CheckIndex(index, L"OnCoordinateUpdate");
    const std::size_t i = static_cast<std::size_t>(index);
    m_texts[i] = text;
    if (ParseCoordinate(text, m_coordinates[i]))
        return false;
    m_texts[i] = Format(m_coordinates[i]);
    return true;
}

// Each lower coordinate is compared with the upper one three places on. A box flat in one
// direction is refused, as is the all-zero starting state, but the order within a pair is not
// checked.
bool hbZoomToBoxCoordinates::CanAccept() const {
    return m_coordinates[0] != m_coordinates[3] && m_coordinates[1] != m_coordinates[4] &&
           m_coordinates[2] != m_coordinates[5];
}

// Leaves the stored coordinates and texts as they are.
void hbZoomToBoxCoordinates::ZoomOut(hbMotraxCalvex& engine, hbViewHost& views) {
    engine.ZoomToFit();
    views.RedrawAll();
}

float hbZoomToBoxCoordinates::GetCoordinate(int index) const {
    CheckIndex(index, L"GetCoordinate");
    return m_coordinates[static_cast<std::size_t>(index)];
}

const misc::hbString& hbZoomToBoxCoordinates::GetText(int index) const {
    CheckIndex(index, L"GetText");
    return m_texts[static_cast<std::size_t>(index)];
}
