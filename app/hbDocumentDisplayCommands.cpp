// The document's display commands: the workpiece draw modes, the renderer attributes, the
// tool-path colour modes and options, and the display switches. Each changes a document member,
// tells the engine what it needs and redraws; its enabled rule is the engine (some also need a
// stock, a target, a texture, moves or collision meshes). The handlers catch nothing: the
// frame's wrapper reports what they raise.
#include <utility>

#include "app/hbApplication.h"
#include "app/hbCommandTable.h"
#include "app/hbDocument.h"
#include "app/hbDocumentCommandRows.h"
#include "overlays/hbkToolManager.h"

namespace {

using Doc = CCalvexApplicationSampleDoc;
using M = hbCommandMenu;

// Submenu titles, each kept in one constant so that all rows of a group carry exactly the same
// text.
constexpr wchar_t kDrawModeMenu[] = L"Workpiece drawmode";
constexpr wchar_t kAttributeMenu[] = L"Display Renderer Attributes";
constexpr wchar_t kToolPathModeMenu[] = L"Tool path drawmode";
constexpr wchar_t kPathMenu[] = L"Path";

// A row whose handler works on the document alone.
hbCommand Row(int32_t id, hbCommandMenu menu, const wchar_t* submenu, const wchar_t* text,
              const wchar_t* accelerator, std::function<void(Doc&)> run, hbCommandPredicate enabled,
              hbDocumentCheck checked) {
    // The submenu comes before the text here but last in DocumentRow. Both are plain wide strings,
    // so a mixed-up order would still compile.
    return DocumentRow(id, menu, text, accelerator,
                       OnDocument([run = std::move(run)](Doc& document, const hbCommandContext&) { run(document); }),
                       std::move(enabled), std::move(checked), submenu);
}

// The texture rows need the document's texture as well as the engine, because ToggleTextureMode
// sends that texture along when it enters the mode.
bool EngineWithTexture(const hbCommandContext& context) {
    const Doc* document = context.Document();
    return EngineExists(context) && document && document->texture;
}

bool EngineWithTarget(const hbCommandContext& context) {
    hbMotraxCalvex* engine = context.Engine();
    return engine && engine->HasTarget() != 0;
}

// Tests only the interpreter's move list, not the engine, so the tool-path rows are enabled as
// soon as a job with moves has been read.
bool JobHasMoves(const hbCommandContext& context) {
    Doc* document = context.Document();
    return document && !document->GetInterpreter().moves.empty();
}

bool JobHasCollisionMeshes(const hbCommandContext& context) {
    Doc* document = context.Document();
    return document && !document->GetInterpreter().collisionMeshes.empty();
}

// Into a texture mode the texture definition goes first (when there is one); back to 2 none.
void ToggleTextureMode(Doc& document, int mode) {
    // Worked out before the member changes, since the test needs the old mode. From 8, choosing 9
    // gives 9 and sends the definition; choosing 9 again gives 2 and sends none.
    const int next = document.workpieceColorMode == mode ? 2 : mode;
    hbMotraxCalvex* engine = document.GetEngine();
    if (next == mode && document.texture && engine)
        engine->SetTextureDefinition(*document.texture);
    // The member has to be set before SendDrawMode, which reads the mode from the document and
    // takes no argument for it.
    document.workpieceColorMode = next;
    SendDrawMode(document);
}

// The mode given here drives only the check mark; what a click does is up to run. That lets rows
// with a plain toggle, a texture toggle or a fixed mode share one builder, but the mode inside run
// must match this one.
hbCommand DrawModeRow(int32_t id, const wchar_t* text, int mode, std::function<void(Doc&)> run,
                      hbCommandPredicate enabled = EngineExists) {
    return Row(id, M::Analysis, kDrawModeMenu, text, L"", std::move(run), std::move(enabled),
               [mode](const Doc& document) { return document.workpieceColorMode == mode; });
}

// A second click on the checked row falls back to mode 2, so the check mark then moves to the
// "Tool number" row.
hbCommand ToggleDrawModeRow(int32_t id, const wchar_t* text, int mode) {
    return DrawModeRow(id, text, mode, [mode](Doc& document) { ToggleDrawMode(document, mode); });
}

// The check compares for equality, so one attribute row is checked at a time, although the
// non-zero values are single bits. SetRendererAttribute stores the value that this check reads.
hbCommand AttributeRow(int32_t id, const wchar_t* text, int value) {
    return Row(id, M::Simulation, kAttributeMenu, text, L"",
               [value](Doc& document) { document.SetRendererAttribute(value); }, EngineExists,
               [value](const Doc& document) { return document.rendererAttribute == value; });
}

// A choice of the tool-path display: member takes value, the lists are built again.
hbCommand ToolPathChoiceRow(int32_t id, hbCommandMenu menu, const wchar_t* submenu, const wchar_t* text,
                            int Doc::*member, int value) {
    // A choice and not a toggle: clicking the checked row stores the same value again and still
    // drops the list. The list is deleted before the views update, so that the redraw cannot use
    // one made with the old value.
    return Row(
        id, menu, submenu, text, L"",
        [member, value](Doc& document) {
            document.*member = value;
            document.DeleteToolPathDisplayList();
            document.UpdateAllViews();
        },
        JobHasMoves, [member, value](const Doc& document) { return document.*member == value; });
}

hbCommand ToolPathModeRow(int32_t id, const wchar_t* text, int value) {
    return ToolPathChoiceRow(id, M::Analysis, kToolPathModeMenu, text, &Doc::toolPathColorMode, value);
}

// Shares the builder with the colour modes but writes pathRange, so the range and the colour mode
// are chosen independently of each other.
hbCommand PathRangeRow(int32_t id, const wchar_t* text, int value) {
    return ToolPathChoiceRow(id, M::View, kPathMenu, text, &Doc::pathRange, value);
}

// The map may hold entries with an empty handler; these are skipped.
void SetMeshHandlersVisible(Doc::MeshHandlerMap& handlers, bool visible) {
    for (auto& entry : handlers)
        if (entry.second)
            entry.second->visible = visible;
}

void ToggleStock(Doc& document) {
    // The document's flag flips even when there is no handler, so the check mark follows the
    // click. An existing handler is given the new value, not flipped itself, which keeps the two
    // from drifting apart.
    document.showStock = !document.showStock;
    if (document.stockHandler)
        document.stockHandler->drawTriangles = document.showStock;
    // The views redraw only when the engine holds a workpiece; without one the new state is just
    // kept.
    hbMotraxCalvex* engine = document.GetEngine();
    if (engine && engine->HasWorkpiece())
        document.UpdateAllViews();
}

void ToggleTarget(Doc& document) {
    document.showTarget = !document.showTarget;
    // The handler map may be absent, while the target parameters are set in either case. Both take
    // the new showTarget value, so mesh handlers and parameters show or hide together.
    if (document.targetMeshHandlers)
        SetMeshHandlersVisible(*document.targetMeshHandlers, document.showTarget);
    document.targetParameters.SetAllVisible(document.showTarget);
    if (document.GetEngine())
        document.UpdateAllViews();
}

// Show edges and show colour edges: the document's edge record goes to the engine as it is.
void ToggleEdges(Doc& document, uint8_t EdgeDisplayRecord::*flag, bool invalidate) {
    // The flags are bytes, not bools, so the flip is written out: 0 becomes 1 and any other value
    // becomes 0.
    document.edgeDisplay.*flag = document.edgeDisplay.*flag ? 0 : 1;
    if (hbMotraxCalvex* engine = document.GetEngine()) {
        // Both edge flags travel in the same record, so this one call serves the "Show edges" row
        // too.
        engine->SetShowColorEdges(document.edgeDisplay);
        // Requested by the colour-edge row only. It comes after the new record is set and before
        // the views redraw.
        if (invalidate)
            engine->InvalidateWorkpiece();
    }
    document.UpdateAllViews();
}

hbCommand EdgeRow(int32_t id, const wchar_t* text, const wchar_t* accelerator, uint8_t EdgeDisplayRecord::*flag,
                  bool invalidate) {
    return Row(id, M::View, L"", text, accelerator,
               [flag, invalidate](Doc& document) { ToggleEdges(document, flag, invalidate); }, EngineExists,
               [flag](const Doc& document) { return document.edgeDisplay.*flag != 0; });
}

void ToggleUploadVertexBuffers(Doc& document) {
    // A static member, so the switch is shared by all documents, whereas the stock handler updated
    // next belongs to this document alone.
    Doc::uploadVertexBuffers = !Doc::uploadVertexBuffers;
    if (document.stockHandler)
        document.stockHandler->drawVertexBuffers = Doc::uploadVertexBuffers;
    // Switching the upload off also switches drawing from vertex buffers off, in the document and
    // in its handler, so the "Draw vertex buffers" row loses its check mark as well.
    if (!Doc::uploadVertexBuffers) {
        document.drawVertexBuffers = false;
        if (document.stockHandler)
            document.stockHandler->drawVertexBuffers = false;
    }
    if (document.GetEngine())
        document.UpdateAllViews();
}

void ToggleDrawVertexBuffers(Doc& document) {
    // Changes only this document's flag and its handler; the shared upload switch stays as it is.
    document.drawVertexBuffers = !document.drawVertexBuffers;
    if (document.stockHandler)
        document.stockHandler->drawVertexBuffers = document.drawVertexBuffers;
    if (document.GetEngine())
        document.UpdateAllViews();
}

// The colour dialog of the window on three channels; OK stores the chosen colour and redraws.
hbCommand ColorRow(int32_t id, const wchar_t* text, float Doc::*red, float Doc::*green, float Doc::*blue,
                   bool gradient) {
    // Filled in directly, without DocumentRow: accelerator, submenu and enabled rule keep the
    // defaults of hbCommand.
    hbCommand command;
    command.id = id;
    command.menu = M::View;
    command.text = text;
    command.run = [=](const hbCommandContext& context) {
        Doc* document = context.Document();
        if (!document)
            return;
        // rgb carries the current colour into the dialog and the chosen one out. Without a window,
        // or after a cancel, the three members stay untouched.
        uint32_t rgb = PackColor(document->*red, document->*green, document->*blue);
        if (context.window && context.window->ChooseColor(rgb)) {
            // The inverse of PackColor, with red in the lowest byte. For example 0xFF8000 gives
            // red 0, green 128/255, about 0.502, and blue 1.
            document->*red = static_cast<float>(rgb & 0xFF) / 255.0f;
            document->*green = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
            document->*blue = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
            document->UpdateAllViews();
        }
        // The gradient is on after its dialog, also when it was cancelled.
        if (gradient)
            document->useBackgroundGradient = true;
    };
    // Only the gradient row gets a check mark, showing whether the gradient is on. The plain
    // background colour has no on or off state.
    if (gradient)
        command.checked = [](const hbCommandContext& context) {
            const Doc* document = context.Document();
            return document && document->useBackgroundGradient;
        };
    return command;
}

} // namespace

uint32_t PackColor(float red, float green, float blue) {
    // Expects 0 to 1 and truncates: 0.5 becomes 127.5 and then 127. The mask keeps a channel
    // within its byte so it cannot spill into its neighbour; it does not clamp.
    const auto channel = [](float value) { return static_cast<uint32_t>(static_cast<int>(value * 255.0f)) & 0xFF; };
    // Red 1, green 0.5 and blue 0 pack to 0x007FFF.
    return channel(red) | (channel(green) << 8) | (channel(blue) << 16);
}

// The builders capture only values, member pointers and handlers that themselves capture no
// document, so the table can be built before any document exists.
std::vector<hbCommand> DocumentDisplayCommandRows() {
    std::vector<hbCommand> rows = {
        // Workpiece draw modes.
        DrawModeRow(32883, L"Solid", 0, [](Doc& document) { ToggleDrawMode(document, 0); }),
        DrawModeRow(32887, L"Tool number", 2,
                    [](Doc& document) {
                        // Already 2: nothing at all.
                        if (document.workpieceColorMode != 2)
                            ToggleDrawMode(document, 2);
                    }),
        ToggleDrawModeRow(32882, L"Cut Length", 4),
        ToggleDrawModeRow(32884, L"Height change", 5),
        ToggleDrawModeRow(32885, L"Orientation change", 6),
        DrawModeRow(
            32902, L"Texture", 8, [](Doc& document) { ToggleTextureMode(document, 8); }, EngineWithTexture),
        DrawModeRow(
            32903, L"Texture + Collisions", 9, [](Doc& document) { ToggleTextureMode(document, 9); },
            EngineWithTexture),
        DrawModeRow(32971, L"Removed material", 12,
                    [](Doc& document) {
                        // Sets the mode outright instead of toggling: choosing the row again stays
                        // at 12 and sends it once more. Another draw-mode row is needed to leave
                        // it.
                        document.workpieceColorMode = 12;
                        SendDrawMode(document);
                    }),
        ToggleDrawModeRow(33025, L"Operation type", 14),
        // Renderer attributes.
        AttributeRow(33023, L"DISABLE", 0),
        AttributeRow(33018, L"Deviation", 1),
        AttributeRow(33022, L"Operation Id", 2),
        AttributeRow(33019, L"Collision", 4),
        AttributeRow(33020, L"Chunk Id", 8),
        AttributeRow(33021, L"Tool Id", 16),
        AttributeRow(33017, L"Move Id", 32),
        // Tool-path colour modes.
        ToolPathModeRow(32869, L"Tool numbers", 0),
        ToolPathModeRow(32870, L"Move type", 1),
        ToolPathModeRow(32876, L"3axis or 5axis", 2),
        ToolPathModeRow(32879, L"Cutting order", 3),
        ToolPathModeRow(32880, L"Move length", 4),
        ToolPathModeRow(32881, L"Orientation change", 5),
        ToolPathModeRow(32878, L"Cut height", 6),
        ToolPathModeRow(32877, L"Plunge or downmilling", 7),
        // Tool-path options. F6 is the tool-bar button's key; the menu item only shows it.
        DocumentSwitchRow(32863, M::View, L"Enable \tF6", L"", &Doc::showToolPath, JobHasMoves, kPathMenu),
        DocumentSwitchRow(32782, M::None, L"", L"F6", &Doc::showToolPath, JobHasMoves),
        DocumentSwitchRow(32864, M::View, L"Show Moves", L"", &Doc::showMoves, JobHasMoves, kPathMenu),
        DocumentSwitchRow(32865, M::View, L"Show Points", L"", &Doc::showPoints, JobHasMoves, kPathMenu),
        DocumentSwitchRow(32866, M::View, L"Show Orienations", L"", &Doc::showOrientations, JobHasMoves, kPathMenu),
        PathRangeRow(32871, L"All Moves", 0),
        PathRangeRow(32872, L"To position", 1),
        PathRangeRow(32873, L"From position", 2),
        PathRangeRow(32874, L"Around position", 3),
        PathRangeRow(32875, L"Operation", 4),
        // Display switches.
        Row(32812, M::View, L"", L"&Workpiece ", L"F11", ToggleStock, EngineHasWorkpiece,
            [](const Doc& document) { return document.showStock; }),
        Row(hbCommandId::Target, M::View, L"", L"T&arget", L"F10", ToggleTarget, EngineWithTarget,
            [](const Doc& document) { return document.showTarget; }),
        Row(hbCommandId::Tool, M::View, L"", L"T&ool", L"F7", [](Doc& document) { document.OnViewTool(); },
            EngineExists, [](const Doc& document) { return document.showTool; }),
        DocumentSwitchRow(32817, M::View, L"&Collision meshes", L"", &Doc::showCollisionMeshes, JobHasCollisionMeshes),
        EdgeRow(32796, L"Show &edges", L"F5", &EdgeDisplayRecord::showEdges, false),
        EdgeRow(32827, L"Show color edges", L"F3", &EdgeDisplayRecord::showColorEdges, true),
        DocumentSwitchRow(32809, M::View, L"Show environment reflection", L"", &Doc::useSphericalReflection, {}),
        DocumentSwitchRow(32807, M::View, L"Floor Reflection ", L"R", &Doc::useFloorReflection, {}),
        ColorRow(32808, L"Background Color", &Doc::backgroundRed, &Doc::backgroundGreen, &Doc::backgroundBlue, false),
        ColorRow(32991, L"Background Gradient", &Doc::gradientRed, &Doc::gradientGreen, &Doc::gradientBlue, true),
        DocumentSwitchRow(32845, M::View, L"Enable transparency ", L"B", &Doc::useTransparency, EngineExists),
        Row(32984, M::View, L"", L"Upload vertex buffers", L"", ToggleUploadVertexBuffers, EngineExists,
            [](const Doc&) { return Doc::uploadVertexBuffers; }),
        Row(32983, M::View, L"", L"Draw vertex buffers", L"", ToggleDrawVertexBuffers, EngineExists,
            [](const Doc& document) { return document.drawVertexBuffers; }),
        DocumentSwitchRow(32815, M::View, L"Statistics", L"I", &Doc::showStatistics, EngineExists),
        Row(
            32975, M::View, L"", L"Redraw", L"Alt+R",
            [](Doc& document) {
                // The engine pointer is used without a test, so this handler relies on the row's
                // EngineExists rule. Keep that rule if the row changes.
                document.GetEngine()->InvalidateWorkpiece();
                document.UpdateAllViews();
            },
            EngineExists, {}),
    };
    return rows;
}

// Called from the renderer attribute rows. Without an engine it returns before storing anything,
// so the check mark stays on the attribute that was last sent.
void CCalvexApplicationSampleDoc::SetRendererAttribute(int value) {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    rendererAttribute = value;
    // The engine's own edge record with the attribute in its low six bits; the other bits and
    // both show flags stay as the engine has them.
    EdgeDisplayRecord record;
    // Reads the engine's current record first, because SetShowColorEdges takes a whole record and
    // the fields not changed below must go back as they came.
    engine->GetEdgeParameters(record);
    record.attribute = value;
    // Clearing the masked bits first removes the old attribute; a plain OR would mix the two. With
    // flags 0x44 and value 8, clearing leaves 0x40 and the result is 0x48. The value must fit in
    // the six bits, as the rows' largest, 32, does.
    record.flags = (record.flags & ~EdgeDisplayRecord::kRendererAttributeMask) | value;
    engine->SetShowColorEdges(record);
    // The tool-path list is dropped before the redraw, so the views cannot draw the one made under
    // the previous attribute.
    DeleteToolPathDisplayList();
    UpdateAllViews();
}

// Saves the settings, then drops the tool-path list. No redraw follows here, unlike the other
// places that delete the list.
void CCalvexApplicationSampleDoc::OnCloseDocument() {
    SaveSettings();
    DeleteToolPathDisplayList();
}
