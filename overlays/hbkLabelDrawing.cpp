// The drawing of the label handler's labels (hbkLabelHandler.h, "Drawing").
//
// Sizes come from the metrics of the label font (hbGLText: DejaVu Sans Mono at the style's
// point size): a text is (average character width x longest line) wide and
// (lines x lineSpacing x font height, truncated) - descent high; the box adds margin on every
// side. Window corners of a box keep the depth of its label point.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/hbcadcamException.h"
#include "overlays/hbkLabelHandler.h"
#include "render/hbGLAttributesGuard.h"
#include "render/hbGLText.h"
#include "render/hbkUtilityHelper.h"

namespace CalvexUtil {
namespace {

constexpr int32_t kZeroDirectionError = 2189;

hbkPoint3f Plus(const hbkPoint3f& a, const hbkPoint3f& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
hbkPoint3f Minus(const hbkPoint3f& a, const hbkPoint3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
hbkPoint3f Times(const hbkPoint3f& a, float f) { return {a.x * f, a.y * f, a.z * f}; }
hbkPoint3f Shifted(const hbkPoint3f& a, float dx, float dy) { return {a.x + dx, a.y + dy, a.z}; }
float SquaredWindowDistance(const hbkPoint3f& a, const hbkPoint3f& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
float SquaredDistance(const hbkPoint3f& a, const hbkPoint3f& b) {
    const hbkPoint3f d = Minus(a, b);
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

hbkPoint3f Project(const hbkPoint3f& world) {
    hbkPoint3f window;
    ProjectToWindow(world, window);
    return window;
}
hbkPoint3f UnProject(const hbkPoint3f& window) {
    hbkPoint3f world;
    UnProjectFromWindow(window, world);
    return world;
}

// The pieces of text between the separator characters, empty ones skipped, in order.
template <class Visit>
void ForEachLine(const std::wstring& text, const std::wstring& separators, Visit visit) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = separators.empty() ? std::wstring::npos : text.find_first_of(separators, start);
        if (end == std::wstring::npos)
            end = text.size();
        if (end > start)
            visit(text.substr(start, end - start));
        start = end + 1;
    }
}

// The four corners of a box from its lower left corner, the text size and the margin.
struct BoxCorners {
    hbkPoint3f lowerLeft, upperLeft, upperRight, lowerRight;
};
BoxCorners Corners(const hbkPoint3f& lowerLeft, float textWidth, float textHeight, float margin) {
    const float width = textWidth + 2 * margin, height = textHeight + 2 * margin;
    return {lowerLeft, Shifted(lowerLeft, 0, height), Shifted(lowerLeft, width, height), Shifted(lowerLeft, width, 0)};
}

// The text's size in pixels from the font metrics of the style's size.
struct TextSize {
    float width = 0, height = 0;
};
TextSize MeasureText(const hbkLabelStyle& style, int32_t lines, int32_t longest, float lineSpacing) {
    const hbGLText::TextMetrics metrics = hbGLText(nullptr, style.fontSize).QueryTextMetrics();
    const auto height = static_cast<int32_t>(static_cast<float>(lines) * lineSpacing * static_cast<float>(metrics.height));
    return {static_cast<float>(metrics.averageCharWidth * longest), static_cast<float>(height - metrics.descent)};
}

// "Blending as the style says": on with the inverted function (the alpha byte is a
// transparency), or off.
void ApplyBlend(const hbGLFunctions& gl, bool blend) {
    if (blend) {
        gl.glEnable(hbGLDefines::GL_BLEND);
        gl.glBlendFunc(hbGLDefines::GL_ONE_MINUS_SRC_ALPHA, hbGLDefines::GL_SRC_ALPHA);
    } else {
        gl.glDisable(hbGLDefines::GL_BLEND);
    }
}
void ApplyColour(const hbGLFunctions& gl, const hbkColor& colour) {
    gl.glColor4ub(static_cast<uint8_t>(colour.GetRed()), static_cast<uint8_t>(colour.GetGreen()),
                  static_cast<uint8_t>(colour.GetBlue()), static_cast<uint8_t>(colour.GetAlpha()));
}

void Vertex(const hbGLFunctions& gl, const hbkPoint3f& p) { gl.glVertex3f(p.x, p.y, p.z); }

// Markers and lines in the foreground colour, blended as the style says, with the depth test
// passing by depthFunc and depth writes on: the markers as points of markerSize, then the
// lines (pairs of world points) of lineWidth; point size and line width back to 1.
void DrawMarkersAndLines(const hbGLFunctions& gl, const hbkLabelStyle& style, hbGLTypes::GLenum depthFunc,
                         std::initializer_list<hbkPoint3f> markers, std::initializer_list<hbkPoint3f> lineEnds) {
    ApplyBlend(gl, style.blend);
    gl.glEnable(hbGLDefines::GL_DEPTH_TEST);
    gl.glDepthFunc(depthFunc);
    gl.glDepthMask(hbGLDefines::GL_TRUE);
    ApplyColour(gl, style.foregroundColor);
    gl.glPointSize(style.markerSize);
    gl.glBegin(hbGLDefines::GL_POINTS);
    for (const hbkPoint3f& marker : markers)
        Vertex(gl, marker);
    gl.glEnd();
    gl.glPointSize(1);
    gl.glLineWidth(style.lineWidth);
    gl.glBegin(hbGLDefines::GL_LINES);
    for (const hbkPoint3f& end : lineEnds)
        Vertex(gl, end);
    gl.glEnd();
    gl.glLineWidth(1);
}

// While one label is drawn: clip planes 0 and 1, 2D textures and lighting off; lighting on
// again on every way out when it was on at the start.
class LabelStateScope : public hbGLFunctions {
public:
    LabelStateScope() : m_lightingWasOn(glIsEnabled(GL_LIGHTING) != 0) {
        glDisable(GL_CLIP_PLANE0);
        glDisable(GL_CLIP_PLANE1);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
    }
    ~LabelStateScope() {
        if (m_lightingWasOn)
            glEnable(GL_LIGHTING);
    }
    LabelStateScope(const LabelStateScope&) = delete;
    LabelStateScope& operator=(const LabelStateScope&) = delete;

private:
    bool m_lightingWasOn;
};

} // namespace

void hbkLabelHandler::Draw() {
    if (!GetEngine())
        return;
    hbGLAttributesGuard attributes;
    CacheViewMatrices();
    if (updateOnDraw)
        UpdateDeviationLabels();
    // A text object per style size held for the pass keeps that size's glyph lists compiled
    // from the first label to the last (the lists go with the size's last text object). A size
    // below 1 is left to the labels of that style, which refuse it when drawn.
    std::vector<std::unique_ptr<hbGLText>> passFonts;
    for (const hbkLabelStyle* style : {&pointStyle, &distanceStyle, &gougeStyle, &excessStyle})
        if (style->fontSize >= 1)
            passFonts.push_back(std::make_unique<hbGLText>(nullptr, style->fontSize));
    int gougeBudget = kLabelsPerPass, excessBudget = kLabelsPerPass;
    for (auto entry = std::make_reverse_iterator(labelOrder.end()); entry != std::make_reverse_iterator(labelOrder.begin());
         ++entry) {
        switch (entry->kind) {
        case hbkPointLabelKind: DrawPointLabel(entry->index); break;
        case hbkDistanceLabelKind: DrawDistanceLabel(entry->index); break;
        case hbkGougeLabelKind:
            if (gougeBudget > 0) {
                --gougeBudget;
                DrawGougeLabel(entry->index);
            }
            break;
        case hbkExcessLabelKind:
            if (excessBudget > 0) {
                --excessBudget;
                DrawExcessLabel(entry->index);
            }
            break;
        }
    }
    if (IsDistancePending()) {
        const hbkDistanceLabel& pending = GetPendingDistance();
        hbkPoint3f scratchMin, scratchMax;
        DrawDistance(pending.firstEnd, pending.firstEnd, pending.direction, pending.dragOffset, distanceStyle,
                     misc::hbString(), scratchMin, scratchMax);
    }
}

void hbkLabelHandler::DrawPointLabel(int32_t index) {
    hbkPointLabel& label = selectedPoints.GetLabels().at(static_cast<std::size_t>(index));
    DrawLabel(label.position, label.normal, label.dragOffset, pointStyle, GetPointLabelText(label), label.boxMin,
              label.boxMax);
}

void hbkLabelHandler::DrawDistanceLabel(int32_t index) {
    hbkDistanceLabel& label = selectedDistances.GetLabels().at(static_cast<std::size_t>(index));
    DrawDistance(label.firstEnd, label.secondEnd, label.direction, label.dragOffset, distanceStyle,
                 GetDistanceLabelText(label), label.boxMin, label.boxMax);
}

hbkDeviationLabel* hbkLabelHandler::DrawnDeviationLabel(bool shown, hbkDeviationLabels& labels, int32_t index) {
    if (!shown)
        return nullptr;
    hbkMeshPointer part;
    if (!GetEngine()->GetTargetPart(part, -1))
        return nullptr;
    hbkDeviationLabel& label = labels.GetLabels().at(static_cast<std::size_t>(index));
    return label.valid ? &label : nullptr;
}

void hbkLabelHandler::DrawGougeLabel(int32_t index) {
    if (hbkDeviationLabel* label = DrawnDeviationLabel(showGougeLabels, gougeLabels, index)) {
        const float* p = label->record.position;
        DrawLabel({p[0], p[1], p[2]}, {0, 0, 1}, label->dragOffset, gougeStyle, GetGougeLabelText(label->record),
                  label->boxMin, label->boxMax);
    }
}

void hbkLabelHandler::DrawExcessLabel(int32_t index) {
    if (hbkDeviationLabel* label = DrawnDeviationLabel(showExcessLabels, excessLabels, index)) {
        const float* p = label->record.position;
        DrawLabel({p[0], p[1], p[2]}, {0, 0, 1}, label->dragOffset, excessStyle, GetExcessLabelText(label->record),
                  label->boxMin, label->boxMax);
    }
}

void hbkLabelHandler::DrawLabel(const hbkPoint3f& anchor, const hbkPoint3f& direction, const hbkPoint3f& dragOffset,
                                const hbkLabelStyle& style, const misc::hbString& text, hbkPoint3f& boxMin,
                                hbkPoint3f& boxMax) {
    LabelStateScope labelState;
    const hbkPoint3f projected = Project(anchor);
    hbkPoint3f screenDirection = Minus(Project(Plus(anchor, direction)), projected);
    const float length = std::sqrt(SquaredDistance(screenDirection, {0, 0, 0}));
    if (length == 0)
        throw hbcadcamException(kZeroDirectionError);
    screenDirection = Times(screenDirection, 1.0f / length);
    // The marker is centred half its size along the leader, so that its edge touches the anchor.
    const hbkPoint3f markerCentre = Plus(projected, Times(screenDirection, style.markerSize / 2));
    const hbkPoint3f labelPoint =
        Plus(Plus(projected, Times(screenDirection, style.leaderLength)), dragOffset);
    const TextLines count = CountTextLines(text);
    if (count.lines == 0 || count.longest == 0)
        return;
    const TextSize size = MeasureText(style, count.lines, count.longest, lineSpacing);
    BoxCorners box = Corners(labelPoint, size.width, size.height, style.margin);
    KeepLabelInViewport(box.lowerLeft, box.upperRight, box.upperLeft, box.lowerRight, style);
    const hbkPoint3f& leaderEnd =
        SquaredWindowDistance(box.lowerLeft, markerCentre) < SquaredWindowDistance(box.lowerRight, markerCentre)
            ? box.lowerLeft
            : box.lowerRight;
    DrawLeaderLine(UnProject(markerCentre), leaderEnd, style);
    DrawLabelBox(box.lowerLeft, size.height, size.width, style, count.lines, text, boxMin, boxMax);
}

void hbkLabelHandler::DrawDistance(const hbkPoint3f& firstEnd, const hbkPoint3f& secondEnd,
                                   const hbkPoint3f& direction, const hbkPoint3f& dragOffset,
                                   const hbkLabelStyle& style, const misc::hbString& text, hbkPoint3f& boxMin,
                                   hbkPoint3f& boxMax) {
    LabelStateScope labelState;
    // Leader ends leaderLength pixels from the ends towards end + direction on the screen; the
    // markers half their size from the ends the same way.
    hbkPoint3f marker1 = firstEnd, marker2 = secondEnd;
    hbkPoint3f leader1 = Plus(firstEnd, direction), leader2 = Plus(secondEnd, direction);
    MovePointTowardsInWindow(marker1, style.leaderLength, leader1, style.markerSize / 2);
    MovePointTowardsInWindow(marker2, style.leaderLength, leader2, style.markerSize / 2);
    const hbkPoint3f middle = Times(Plus(leader1, leader2), 0.5f);
    const hbkPoint3f labelPoint = Plus(Project(middle), dragOffset);

    DrawMarkersAndLines(*this, style, GL_LEQUAL, {marker1, marker2},
                        {marker1, leader1, marker2, leader2, leader1, leader2});

    const TextLines count = CountTextLines(text);
    if (count.lines == 0 || count.longest == 0)
        return;
    const TextSize size = MeasureText(style, count.lines, count.longest, lineSpacing);
    BoxCorners box = Corners(Shifted(labelPoint, -size.width / 2, 0), size.width, size.height, style.margin);
    KeepLabelInViewport(box.lowerLeft, box.upperRight, box.upperLeft, box.lowerRight, style);
    // The connector from the leaders' midpoint to the nearer lower corner (world distance; a
    // tie: the lower right one).
    const hbkPoint3f left = UnProject(box.lowerLeft), right = UnProject(box.lowerRight);
    const hbkPoint3f& corner = SquaredDistance(left, middle) < SquaredDistance(right, middle) ? left : right;
    glLineWidth(1);
    glBegin(GL_LINES);
    Vertex(*this, middle);
    Vertex(*this, corner);
    glEnd();
    DrawLabelBox(box.lowerLeft, size.height, size.width, style, count.lines, text, boxMin, boxMax);
}

void hbkLabelHandler::DrawLabelBox(const hbkPoint3f& lowerLeft, float textHeight, float textWidth,
                                   const hbkLabelStyle& style, int32_t lines, const misc::hbString& text,
                                   hbkPoint3f& boxMin, hbkPoint3f& boxMax) {
    const BoxCorners box = Corners(lowerLeft, textWidth, textHeight, style.margin);
    boxMin = box.lowerLeft;
    boxMax = box.upperRight;
    DrawLabelBackground(box.lowerLeft, box.upperRight, box.lowerRight, style);
    DrawLabelFrame(box.upperLeft, box.upperRight, box.lowerRight, box.lowerLeft, style);
    DrawLabelText(box.lowerLeft, lines, text, style);
}

void hbkLabelHandler::DrawLeaderLine(const hbkPoint3f& leaderStart, const hbkPoint3f& leaderEnd,
                                     const hbkLabelStyle& style) {
    DrawMarkersAndLines(*this, style, GL_LESS, {leaderStart}, {leaderStart, UnProject(leaderEnd)});
}

void hbkLabelHandler::DrawLabelBackground(const hbkPoint3f& lowerLeft, const hbkPoint3f& upperRight,
                                          const hbkPoint3f& lowerRight, const hbkLabelStyle& style) {
    if (!style.shadow)
        return;
    const float s = style.shadowSize;
    const float a = style.foregroundColor.GetAlphaF();
    const float outer = 1.0f, inner = a + (1.0f - a) * 0.5f;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    // Every window point is unprojected before glBegin: unprojecting reads GL state, which is
    // not allowed between glBegin and glEnd.
    struct ShadowVertex {
        hbkPoint3f world;
        float alpha;
    };
    const auto at = [](const hbkPoint3f& window, float alpha) { return ShadowVertex{UnProject(window), alpha}; };
    const ShadowVertex upperRightInner = at(Shifted(upperRight, 0, -s), inner);
    const ShadowVertex upperRightRight = at(Shifted(upperRight, s, 0), outer);
    const ShadowVertex lowerRightOuter = at(Shifted(lowerRight, s, -s), outer);
    const ShadowVertex lowerRightInner = at(lowerRight, inner);
    const ShadowVertex lowerLeftOuter = at(Shifted(lowerLeft, 0, -s), outer);
    const ShadowVertex lowerLeftRight = at(Shifted(lowerLeft, s, 0), inner);
    const auto draw = [this](unsigned primitive, std::initializer_list<ShadowVertex> vertices) {
        glBegin(primitive);
        for (const ShadowVertex& v : vertices) {
            glColor4f(0, 0, 0, v.alpha);
            Vertex(*this, v.world);
        }
        glEnd();
    };
    // the strip on the right, the strip below
    draw(GL_QUADS, {lowerRightOuter, upperRightRight, upperRightInner, lowerRightInner, lowerLeftOuter,
                    lowerRightOuter, lowerRightInner, lowerLeftRight});
    // the top end of the right strip, the left end of the strip below
    draw(GL_TRIANGLES, {upperRightInner, upperRightRight, at(upperRight, outer), at(lowerLeft, outer), lowerLeftOuter,
                        lowerLeftRight});
}

void hbkLabelHandler::DrawLabelFrame(const hbkPoint3f& upperLeft, const hbkPoint3f& upperRight,
                                     const hbkPoint3f& lowerRight, const hbkPoint3f& lowerLeft,
                                     const hbkLabelStyle& style) {
    ApplyBlend(*this, style.blend);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    const hbkPoint3f corners[4] = {UnProject(upperLeft), UnProject(lowerLeft), UnProject(lowerRight),
                                   UnProject(upperRight)};
    const auto quad = [&](const hbkColor& colour) {
        ApplyColour(*this, colour);
        glBegin(GL_QUADS);
        for (const hbkPoint3f& corner : corners)
            Vertex(*this, corner);
        glEnd();
    };
    quad(style.backgroundColor);
    glLineWidth(style.lineWidth);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    quad(style.frameColor);
    glLineWidth(1);
}

void hbkLabelHandler::DrawLabelText(const hbkPoint3f& lowerLeft, int32_t lines, const misc::hbString& text,
                                    const hbkLabelStyle& style) {
    hbGLText font(nullptr, style.fontSize);
    const float lineHeight = static_cast<float>(font.QueryTextMetrics().height) * lineSpacing;
    hbkPoint3f position(lowerLeft.x + style.margin,
                        lowerLeft.y + style.margin + lineHeight * static_cast<float>(lines - 1), lowerLeft.z);
    ApplyBlend(*this, style.blend);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    const hbkColor& colour = style.foregroundColor;
    ForEachLine(text.GetText(), GetLineSeparator().GetText(), [&](const std::wstring& line) {
        font.DrawTextAt(UnProject(position), colour.GetRedF(), colour.GetGreenF(), colour.GetBlueF(),
                        colour.GetAlphaF(), misc::hbString(line));
        position.y -= lineHeight;
    });
}

hbkLabelHandler::TextLines hbkLabelHandler::CountTextLines(const misc::hbString& text) {
    TextLines count;
    ForEachLine(text.GetText(), GetLineSeparator().GetText(), [&](const std::wstring& line) {
        ++count.lines;
        count.longest = std::max(count.longest, static_cast<int32_t>(line.size()));
    });
    return count;
}

void hbkLabelHandler::KeepLabelInViewport(hbkPoint3f& lowerLeft, hbkPoint3f& upperRight, hbkPoint3f& upperLeft,
                                          hbkPoint3f& lowerRight, const hbkLabelStyle& style) {
    int viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int32_t* margins = style.viewportMargins;  // top, right, bottom, left
    const float left = static_cast<float>(viewport[0] + margins[3]);
    const float right = static_cast<float>(viewport[0] + viewport[2] - margins[1]);
    const float bottom = static_cast<float>(viewport[1] + margins[2]);
    const float top = static_cast<float>(viewport[1] + viewport[3] - margins[0]);
    float dx = 0, dy = 0;
    if (left >= lowerLeft.x)
        dx = left - lowerLeft.x;
    if (bottom >= lowerLeft.y)
        dy = bottom - lowerLeft.y;
    if (upperRight.x >= right)
        dx = right - upperRight.x;
    if (upperRight.y >= top)
        dy = top - upperRight.y;
    for (hbkPoint3f* corner : {&lowerLeft, &upperRight, &upperLeft, &lowerRight})
        *corner = Shifted(*corner, dx, dy);
}

} // namespace CalvexUtil
