/*
 * Builds the table rows through which menus and keys reach the view commands. ViewCommandRows
 * calls ViewRow once per command. The row's functions hold the command id and a copy of the view
 * lookup and ask that lookup again at each call, so a row follows whatever view is active then.
 * What a command does and when it is enabled or checked is not decided here but by RunViewCommand
 * and ViewCommandState.
 */
#include "view/hbViewCommandRows.h"

#include <utility>

#include "view/hbViewCommands.h"

namespace {

using ActiveView = std::function<CCalvexApplicationSampleView*()>;
using M = hbCommandMenu;
namespace id = hbViewCommandId;

// Names the commands for which ViewCommandState can set a check mark, so the two lists have to
// change together. SwitchProjection is a toggle too, but it gets no mark there and is therefore
// absent here.
bool HasCheckMark(int32_t command) {
    switch (command) {
    case id::CoordinateAxes:
    case id::SectionPlane:
    case id::ShowFramerates:
    case id::AbstractRenderer:
    case id::IndexedAbstractRenderer:
    case id::UseOpenGLLists:
    case id::RemoveSparkles:
    case id::CollisionColoring:
    case id::ProjectCollisionColor:
    case id::MarkCollidingToolElementsOnly:
    case id::AutoAlignment:
    case id::AutoRefinement: return true;
    default: return false;
    }
}

hbCommand ViewRow(int32_t command, M menu, const wchar_t* text, const wchar_t* accelerator, const ActiveView& activeView) {
    hbCommand row;
    row.id = command;
    row.menu = menu;
    row.text = text;
    row.accelerator = accelerator;
    // The lookup is captured by value: the reference passed in names a local of ViewCommandRows,
    // which is gone once the rows are returned.
    row.run = [command, activeView](const hbCommandContext&) {
        if (CCalvexApplicationSampleView* view = activeView())
            RunViewCommand(command, *view);
    };
    row.enabled = [command, activeView](const hbCommandContext&) {
        CCalvexApplicationSampleView* view = activeView();
        // The null test comes first, so the state is not asked of a missing view.
        return !view || ViewCommandState(command, *view).enabled;
    };
    // Rows without a mark keep the checked member as hbCommand sets it up.
    if (HasCheckMark(command))
        row.checked = [command, activeView](const hbCommandContext&) {
            CCalvexApplicationSampleView* view = activeView();
            return view && ViewCommandState(command, *view).checked;
        };
    return row;
}

} // namespace

std::vector<hbCommand> ViewCommandRows(std::function<CCalvexApplicationSampleView*()> activeView) {
    const ActiveView view = std::move(activeView);
    return {
        ViewRow(id::SwitchProjection, M::View, L"Switch projection mode ", L"O", view),
        ViewRow(id::CoordinateAxes, M::View, L"Coordinate &axes ", L"A", view),
        ViewRow(id::AdjustGradient, M::View, L"Adjust gradient ", L"D", view),
        ViewRow(id::SectionPlane, M::View, L"Section Plane", L"P", view),
        ViewRow(id::ShowFramerates, M::View, L"Show Framerates", L"", view),
        ViewRow(id::AbstractRenderer, M::View, L"Abstract Renderer", L"", view),
        ViewRow(id::IndexedAbstractRenderer, M::View, L"Indexed Abstract Renderer", L"", view),
        ViewRow(id::UseOpenGLLists, M::View, L"Use OpenGL lists", L"", view),
        ViewRow(id::RemoveSparkles, M::View, L"Remove Sparkles", L"", view),
        ViewRow(id::Refine, M::View, L"Refine", L"Q", view),
        ViewRow(id::RefineFeaturesOnly, M::View, L"Refine Features Only", L"Ctrl+Q", view),
        ViewRow(id::AutoRefinement, M::View, L"Auto Refinement", L"", view),
        ViewRow(id::AutoAlignment, M::View, L"Auto Alignment", L"", view),
        ViewRow(id::CollisionColoring, M::Analysis, L"Enable collision coloring", L"", view),
        ViewRow(id::ProjectCollisionColor, M::Analysis, L"Project collision color", L"", view),
        ViewRow(id::MarkCollidingToolElementsOnly, M::Analysis, L"Mark colliding tool elements only", L"", view),
        ViewRow(id::CompareWithStock, M::Debug, L"Compare with Stock", L"Ctrl+E", view),
        ViewRow(id::TestSettings, M::Debug, L"Test settings", L"F4", view),
    };
}
