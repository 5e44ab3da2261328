// The texts of hbkLabelHandler's labels: each template of hbkLabelTexts formatted with
// boost::format (always with the "C" number conventions) and ended by the line separator.
#include <boost/format.hpp>
#include <locale>
#include <string>

#include "overlays/hbkDrawLabelsHandler.h"
#include "overlays/hbkLabelHandler.h"

namespace CalvexUtil {
namespace {

// The number of values each template receives, in field order.
constexpr int kTemplateValueCounts[hbkLabelTexts::Count] = {0, 0, 0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};

// One text being built, line by line.
class LabelTextBuilder {
public:
    // Keeps a reference to the texts, so they must outlive the builder; the separator is its own
    // copy.
    LabelTextBuilder(const hbkLabelTexts& texts, misc::hbString separator)
        : m_texts(texts), m_separator(std::move(separator)) {}

    // The template of field formatted with values, as one line.
    template <class... Values>
    void Line(hbkLabelTexts::Index field, const Values&... values) {
        // The classic locale keeps a decimal point and no digit grouping, whatever the user's
        // locale is.
        boost::wformat format(m_texts.texts[field].GetText(), std::locale::classic());
        ((format % values), ...);
        AddLine(format.str());
    }
    void AddLine(const std::wstring& line) {
        m_text += line;
        m_text += m_separator.GetText();
    }
    // Moves the text out, so this is the last call on a builder.
    misc::hbString Take() { return misc::hbString(std::move(m_text)); }

private:
    const hbkLabelTexts& m_texts;
    misc::hbString m_separator;
    std::wstring m_text;
};

} // namespace

// All templates are checked before the one assignment, so an error in the last leaves the old set
// whole. The count table must match the Line calls: the entry of 3 serves the position with its x,
// y and z. Changing the number of values passed there means changing the table too.
void hbkLabelHandler::SetLabelTexts(hbkLabelTexts newTexts) {
    for (int field = 0; field < hbkLabelTexts::Count; ++field)
        hbkDrawLabelsHandler::VerifyForBoostFormat(newTexts.texts[field], kTemplateValueCounts[field]);
    texts = std::move(newTexts);
}

misc::hbString hbkLabelHandler::GetLineSeparator() { return misc::hbString(L";"); }

misc::hbString hbkLabelHandler::GetDistanceLabelText(const hbkDistanceLabel& label) {
    if (!GetEngine())
        return {};
    LabelTextBuilder text(texts, GetLineSeparator());
    text.Line(hbkLabelTexts::Distance, label.distance);
    return text.Take();
}

namespace {

// Gouge and excess labels differ just in the title the caller picks. The builder is taken by value
// and used up here.
misc::hbString DeviationLabelText(hbMotraxCalvex& engine, LabelTextBuilder text, hbkLabelTexts::Index title,
                                  const hbkDeviationRecord& record) {
    const float offset = engine.GetTargetOffset();
    text.Line(title);
    text.Line(hbkLabelTexts::Position, record.position[0], record.position[1], record.position[2]);
    if (offset != 0.0f) {
        // The record's deviation is counted from the offset surface: offset 0.5 and deviation -0.1
        // give absolute 0.4 and relative -0.1. With a zero offset both would be equal, so one
        // plain line is written instead.
        text.Line(hbkLabelTexts::DeviationAbsolute, offset + record.deviation);
        text.Line(hbkLabelTexts::DeviationRelative, record.deviation);
    } else {
        text.Line(hbkLabelTexts::Deviation, record.deviation);
    }
    text.Line(hbkLabelTexts::TargetId, record.targetId);
    // A negative tool number means the record names no tool, and the move number is then left out
    // as well. Tool 0 is still shown.
    if (record.toolNumber >= 0) {
        text.Line(hbkLabelTexts::ToolNumber, record.toolNumber);
        text.Line(hbkLabelTexts::MoveNumber, record.moveNumber);
    }
    return text.Take();
}

} // namespace

misc::hbString hbkLabelHandler::GetGougeLabelText(const hbkDeviationRecord& record) {
    if (!GetEngine())
        return {};
    return DeviationLabelText(*GetEngine(), LabelTextBuilder(texts, GetLineSeparator()), hbkLabelTexts::GougeTitle,
                              record);
}

misc::hbString hbkLabelHandler::GetExcessLabelText(const hbkDeviationRecord& record) {
    if (!GetEngine())
        return {};
    return DeviationLabelText(*GetEngine(), LabelTextBuilder(texts, GetLineSeparator()), hbkLabelTexts::ExcessTitle,
                              record);
}

misc::hbString hbkLabelHandler::GetPointLabelText(const hbkPointLabel& label) {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return {};
    const int32_t mode = engine->GetDrawMode();
    const float offset = engine->GetTargetOffset();
    LabelTextBuilder text(texts, GetLineSeparator());
    // Takes no values, so the template is added directly and comes before the position as the
    // first line.
    if (label.hasTool && label.toolCollision)
        text.AddLine(texts.texts[hbkLabelTexts::ToolCollision].GetText());
    text.Line(hbkLabelTexts::Position, label.position.x, label.position.y, label.position.z);
    // In this mode the deviation is left out even when the label has no part number.
    if (mode == kPartsColoredDrawMode) {
        if (label.hasPartNumber)
            text.Line(hbkLabelTexts::PartNumber, label.partNumber);
    } else if (label.hasDeviation) {
        if (offset != 0.0f) {
            text.Line(hbkLabelTexts::DeviationAbsolute, label.deviation);
            // Here the stored deviation is the absolute one, the reverse of the gouge and excess
            // records: offset 0.5 and deviation 0.4 give absolute 0.4 and relative -0.1.
            text.Line(hbkLabelTexts::DeviationRelative, label.deviation - offset);
        } else {
            text.Line(hbkLabelTexts::Deviation, label.deviation);
        }
    }
    // An id of -1 stands for no target and drops the line, whereas deviation labels print their id
    // unconditionally.
    if (label.targetId != -1)
        text.Line(hbkLabelTexts::TargetId, label.targetId);
    if (label.hasTool)
        text.Line(hbkLabelTexts::ToolNumber, label.toolNumber);
    return text.Take();
}

} // namespace CalvexUtil
