#pragma once
// CalvexUtil::hbkLabelHandler: the labels that annotate the 3D scene: surface points and
// distances the user picks with double clicks, and the gouge and excess spots the engine
// reports against the target part. A label is a marker on the surface, a leader line and a
// box of text lines that the user can drag on the screen.
//
// The model: one list per kind (hbkLabel.h) and the label order over all of them
// (hbkLabelOrder: front = drawn last = on top). Invariants after every operation: every order
// entry names an existing label of its kind, and every label has exactly one entry. Deviation
// labels are never removed; they are valid while the engine reports their spot.
//
// The view draws the labels over the scene (Draw): the drawing pass writes each drawn label's
// box into its head and reads the texts of the text operations below; hit tests and dragging
// use the boxes of the last pass.
//
// The handler registers with the engine as a resettable: the engine's simulation reset drops
// the selected points and distances (a pending first distance end stays). Without an engine
// (detached, or the engine freed first) the operations that need one do nothing and the texts
// are empty. Everything runs on the GUI thread.
#include <cstdint>
#include <vector>

#include "engine/api/hbkResettable.h"
#include "overlays/hbkDeviationLabels.h"
#include "overlays/hbkLabelOrder.h"
#include "overlays/hbkLabelPicker.h"
#include "overlays/hbkLabelStyle.h"
#include "overlays/hbkSelectedDistances.h"
#include "overlays/hbkSelectedPoints.h"
#include "render/hbGLFunctions.h"

namespace CalvexUtil {

// The engine's draw mode "Separate workpiece parts colored": point labels show the part
// number instead of the deviation.
inline constexpr int32_t kPartsColoredDrawMode = 7;

class hbkLabelHandler : public hbkResettable, public hbGLFunctions {
public:
    // Registers with the engine (not null, else the null-pointer error), switches the engine's
    // two label switches off (SetLabelSwitchA(false), SetLabelSwitchB(false)) and takes the
    // default texts of hbkLabelTexts.
    explicit hbkLabelHandler(hbMotraxCalvex* engine);
    // Detaches from the engine first, so that no reset reaches a half-destroyed handler.
    ~hbkLabelHandler() override;

    // Called by the engine on every simulation reset: removes every point and distance label;
    // a pending first distance end stays pending.
    void Reset() override;

    // ---- Deviation labels ----

    // Fetches the gouge and excess spots of the kinds shown and merges them into the labels:
    // each kind shown is marked invalid, its records replaced by the engine's
    // (hbMotraxCalvex::GetGougeRecords, GetExcessRecords), and each record merged in order.
    // Nothing happens without an engine, with neither kind shown, or when the engine has no
    // target part (GetTargetPart(-1)); a kind not shown keeps its labels.
    void UpdateDeviationLabels();
    // Merges the record into the gouge (excess) labels: the label at exactly the record's
    // position takes it and becomes valid, keeping its box, drag offset and place in the
    // order; else a new label goes on top. Returns the label.
    hbkDeviationLabel& AddGougeLabel(hbkDeviationRecord record);
    hbkDeviationLabel& AddExcessLabel(hbkDeviationRecord record);

    // ---- Selected points and distances ----

    // A double click at cursor (x, y) (window pixels, y down). The surface under the cursor
    // is picked through picker; with a hit, the engine's selection mode 1 lets the point list
    // add, mode 2 the distance list. Both lists are offered the click, points first: a label
    // whose box holds the cursor is removed, else a label may be added (a distance on its
    // second click). Returns 1 when a label was added, 0 when one was removed, -1 when
    // neither list added or removed (also without an engine, and for the first end of a
    // distance); index receives the label's index in its list, or -1. When both lists act, the
    // point list's action is reported and both change the label order. position receives the
    // added or removed label's position (a distance's first end), or the first end just taken.
    int32_t SelectAt(hbkLabelPicker& picker, int x, int y, hbkPoint3f& position, int32_t& index);
    // Removes every point label (every distance label).
    void ClearSelectedPoints();
    // Also drops a pending first end (the handler is built so).
    void ClearSelectedDistances();

    // ---- Dragging (cursor positions in window pixels, y down) ----

    // Moves the held label by the cursor's motion from (previousX, previousY) to (x, y), even
    // when the cursor has left its box. With no label held, grabs the topmost label whose box
    // holds the cursor (invalid deviation labels and those of a kind not shown are passed
    // over), moves it and brings it to the front. Nothing happens without an engine.
    void DragLabel(hbkLabelPicker& picker, int x, int y, int previousX, int previousY);
    // Lets go of the held label.
    void EndDrag();
    // Kind and index of the held label; index -1 when none is held.
    int32_t GetHeldLabelKind() const { return heldLabelKind; }
    int32_t GetHeldLabelIndex() const { return heldLabelIndex; }

    // ---- Switches ----

    void SetShowGougeLabels(bool show) { showGougeLabels = show; }
    void SetShowExcessLabels(bool show) { showExcessLabels = show; }
    bool GetShowGougeLabels() const { return showGougeLabels; }
    bool GetShowExcessLabels() const { return showExcessLabels; }

    // ---- Texts (hbkLabelHandlerTexts.cpp) ----

    // Checks the fourteen templates against the number of values each receives
    // (hbkDrawLabelsHandler::VerifyForBoostFormat); the first that fails raises its error and
    // the handler keeps its texts; when all pass, all are taken over.
    void SetLabelTexts(hbkLabelTexts texts);
    const hbkLabelTexts& GetLabelTexts() const { return texts; }
    // One text per label; every line ends with the line separator. Empty without an engine.
    // Gouge and excess labels: title, position, deviation (with a target offset: absolute =
    // offset + deviation, relative = deviation), target id, and tool and move number when the
    // record names a tool.
    virtual misc::hbString GetGougeLabelText(const hbkDeviationRecord& record);
    virtual misc::hbString GetExcessLabelText(const hbkDeviationRecord& record);
    // Tool collision (with a known tool), position, part number in draw mode 7 or else the
    // deviation (with a target offset: absolute = deviation, relative = deviation - offset),
    // target id, tool number.
    virtual misc::hbString GetPointLabelText(const hbkPointLabel& label);
    virtual misc::hbString GetDistanceLabelText(const hbkDistanceLabel& label);
    // ";"
    virtual misc::hbString GetLineSeparator();

    // ---- Drawing (hbkLabelDrawing.cpp) ----
    //
    // One pass over all labels with the view's GL context selected, over the finished scene:
    // every attribute group saved and restored (also when an error leaves the pass), the
    // deviation labels refreshed, then the label order walked from the back to the front, so
    // that the front entry lies on top; at most kLabelsPerPass gouge and as many excess labels
    // (the entries nearest the back; each entry takes one, drawn or not). A measurement whose
    // first end waits for its second shows that end's marker and leader. Nothing without an
    // engine. A label direction that projects to a zero window vector raises
    // hbcadcamException 2189. Every drawn label's box is written into its head.
    //
    // Window points are GL window coordinates (x right, y up, pixels, plus the depth). Colours
    // are blended with (GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA): the alpha byte is a
    // transparency. Labels are never cut by section planes: clip planes 0 and 1, textures and
    // lighting are off while a label is drawn (lighting comes back as it was). Boxes, shadows
    // and texts pass the depth test always; markers and leaders are hidden by the scene.
    static constexpr int kLabelsPerPass = 1000;
    void Draw();
    void DrawPointLabel(int32_t index);
    void DrawDistanceLabel(int32_t index);
    void DrawGougeLabel(int32_t index);
    void DrawExcessLabel(int32_t index);
    // Marker, leader and box of a point, gouge or excess label: the leader leaves the anchor
    // along the projected direction, leaderLength pixels long, plus the drag offset; the box
    // is kept inside the viewport and the leader ends at its lower corner nearer to the marker
    // (a tie: the lower right one). An empty text draws nothing.
    virtual void DrawLabel(const hbkPoint3f& anchor, const hbkPoint3f& direction, const hbkPoint3f& dragOffset,
                           const hbkLabelStyle& style, const misc::hbString& text, hbkPoint3f& boxMin,
                           hbkPoint3f& boxMax);
    // Two markers, two leaders along direction and the dimension line between their ends; the
    // box centred above the leaders' midpoint, joined to it by a connector. An empty text
    // draws only the markers, leaders and dimension line.
    void DrawDistance(const hbkPoint3f& firstEnd, const hbkPoint3f& secondEnd, const hbkPoint3f& direction,
                      const hbkPoint3f& dragOffset, const hbkLabelStyle& style, const misc::hbString& text,
                      hbkPoint3f& boxMin, hbkPoint3f& boxMax);
    // The box of a text: corners from lowerLeft (window), shadow, frame and text.
    void DrawLabelBox(const hbkPoint3f& lowerLeft, float textHeight, float textWidth, const hbkLabelStyle& style,
                      int32_t lines, const misc::hbString& text, hbkPoint3f& boxMin, hbkPoint3f& boxMax);
    // The marker at leaderStart (world) and the leader line to leaderEnd (window).
    virtual void DrawLeaderLine(const hbkPoint3f& leaderStart, const hbkPoint3f& leaderEnd, const hbkLabelStyle& style);
    // The soft shadow, shadowSize pixels to the right of and below the box (window corners).
    virtual void DrawLabelBackground(const hbkPoint3f& lowerLeft, const hbkPoint3f& upperRight,
                                     const hbkPoint3f& lowerRight, const hbkLabelStyle& style);
    // The filled box and its outline (window corners).
    virtual void DrawLabelFrame(const hbkPoint3f& upperLeft, const hbkPoint3f& upperRight, const hbkPoint3f& lowerRight,
                                const hbkPoint3f& lowerLeft, const hbkLabelStyle& style);
    // The text lines, the first at the top, margin pixels inside the box.
    virtual void DrawLabelText(const hbkPoint3f& lowerLeft, int32_t lines, const misc::hbString& text,
                               const hbkLabelStyle& style);
    struct TextLines {
        int32_t lines = 0;    // non-empty pieces between the separator characters
        int32_t longest = 0;  // characters of the longest piece
    };
    TextLines CountTextLines(const misc::hbString& text);
    // Shifts the four window corners into the viewport less the style's margins: pushed in at
    // the left and bottom, then the right and top edges win, so a box larger than the area
    // sticks to its top right.
    void KeepLabelInViewport(hbkPoint3f& lowerLeft, hbkPoint3f& upperRight, hbkPoint3f& upperLeft,
                             hbkPoint3f& lowerRight, const hbkLabelStyle& style);

    // ---- The model, for drawing and inspection ----

    const hbkLabelOrder& GetLabelOrder() const { return labelOrder; }
    // The head of the label of kind at index in its list; raises misc::hbException when there
    // is no such label. The drawing pass writes the boxes through it.
    hbkLabelHead& GetLabelHead(hbkLabelKind kind, int32_t index);
    const std::vector<hbkPointLabel>& GetPointLabels() const { return selectedPoints.GetLabels(); }
    const std::vector<hbkDistanceLabel>& GetDistanceLabels() const { return selectedDistances.GetLabels(); }
    // True while a first distance end waits for its second; GetPendingDistance holds it.
    bool IsDistancePending() const { return !selectedDistances.IsComplete(); }
    const hbkDistanceLabel& GetPendingDistance() const { return selectedDistances.GetPending(); }
    const std::vector<hbkDeviationLabel>& GetGougeLabels() const { return gougeLabels.GetLabels(); }
    const std::vector<hbkDeviationLabel>& GetExcessLabels() const { return excessLabels.GetLabels(); }
    // The records of the last refresh of each kind.
    const std::vector<hbkDeviationRecord>& GetGougeRecords() const { return gougeRecords; }
    const std::vector<hbkDeviationRecord>& GetExcessRecords() const { return excessRecords; }
    const hbkLabelStyle& GetGougeStyle() const { return gougeStyle; }
    const hbkLabelStyle& GetExcessStyle() const { return excessStyle; }
    const hbkLabelStyle& GetDistanceStyle() const { return distanceStyle; }
    const hbkLabelStyle& GetPointStyle() const { return pointStyle; }
    // Every draw refreshes the deviation labels first.
    bool GetUpdateOnDraw() const { return updateOnDraw; }
    // Factor on the font height for the distance between text lines.
    float GetLineSpacing() const { return lineSpacing; }

protected:
    hbkLabelOrder labelOrder;
    std::vector<hbkDeviationRecord> gougeRecords;
    std::vector<hbkDeviationRecord> excessRecords;
    bool showGougeLabels = false;
    bool showExcessLabels = false;
    hbkLabelStyle gougeStyle;
    hbkLabelStyle excessStyle;
    hbkLabelStyle distanceStyle;
    hbkLabelStyle pointStyle;
    hbkLabelTexts texts;
    int32_t heldLabelIndex = -1;
    int32_t heldLabelKind = hbkPointLabelKind;
    const bool updateOnDraw = true;
    const bool cancelPendingOnClear = true;
    const float lineSpacing = 0.8f;
    hbkSelectedPoints selectedPoints;
    hbkSelectedDistances selectedDistances;
    hbkDeviationLabels gougeLabels;
    hbkDeviationLabels excessLabels;

private:
    hbkDeviationLabel& AddDeviationLabel(hbkDeviationLabels& labels, hbkLabelKind kind, hbkDeviationRecord record);
    // Keeps the label order and the held label in step with one list's change.
    void ApplySelection(hbkLabelKind kind, const hbkLabelSelection& selection);
    // Every label of kind was removed.
    void ForgetKind(hbkLabelKind kind);
    bool IsGrabbable(const hbkLabelOrderEntry& entry) const;
    // The deviation label at index of labels when a pass draws it: its kind shown, the engine
    // holding a target part (GetTargetPart(-1)), the label valid; else null.
    hbkDeviationLabel* DrawnDeviationLabel(bool shown, hbkDeviationLabels& labels, int32_t index);
};

} // namespace CalvexUtil
