// The contour and tool-part actions of the translator: profile elements of a profile stock or
// of the current part of a generic tool, and the parts of generic tools.
#include "nc/translator/hbNCBinaryTranslator.h"
#include "nc/translator/hbNCTranslatorError.h"

namespace CalvexUtil {

// Builds contours for profile stocks and generic tools by remembering places instead of pointers.
// A tool part action puts a fresh part into the tool and makes it the current contour; adding an
// element appends to that contour, or to the stock's only one, and records contour and index; the
// point, radius and angle actions then write into the recorded element. Every access goes through
// Resolve, which turns a place back into a contour of the held instruction or gives null. A tool
// therefore needs a part before its first element, and either owner needs an element before a
// value.
hbNCProfileContour* hbNCBinaryTranslator::Resolve(const ContourPlace& place) {
    // The serial is compared because the kind alone is not enough: a place made in tool 4 would
    // otherwise resolve to the same part of tool 5.
    if (place.owner == ContourOwner::None || place.instruction != m_instructionSerial)
        return nullptr;
    if (place.owner == ContourOwner::ProfileStock) {
        auto* stock = boost::get<hbProfileStockDefInstruction>(&m_current);
        return stock ? &stock->EditContour() : nullptr;
    }
    if (auto* tool = boost::get<hbGenericToolDefInstruction>(&m_current))
        return &tool->EditPart(place.part).contour;
    if (auto* latheTool = boost::get<hbGenericLatheToolDefInstruction>(&m_current))
        return &latheTool->EditPart(place.part).contour;
    return nullptr;
}

hbNCProfileElement& hbNCBinaryTranslator::CurrentElement(const char* action) {
    // Checked first so that a statement without contours is reported as a wrong kind, and one with
    // contours but no element yet as a missing element.
    if (!HoldsOneOf<hbProfileStockDefInstruction, hbGenericLatheToolDefInstruction, hbGenericToolDefInstruction>())
        RejectKind(action);
    hbNCProfileContour* contour = Resolve(m_currentElement.contour);
    if (!contour || m_currentElement.index >= contour->size())
        throw hbNCTranslatorError(std::string(action) + ": the statement has no profile element to set");
    return (*contour)[m_currentElement.index];
}

void hbNCBinaryTranslator::AddElement(const char* action, hbNCProfileElementType type) {
    ContourPlace place;
    if (HoldsOneOf<hbProfileStockDefInstruction>()) {
        // A profile stock has a single contour, so its place is built here and m_currentContour is
        // not consulted.
        place.instruction = m_instructionSerial;
        place.owner = ContourOwner::ProfileStock;
    } else if (HoldsOneOf<hbGenericLatheToolDefInstruction, hbGenericToolDefInstruction>()) {
        place = m_currentContour;
    } else {
        RejectKind(action);
    }
    hbNCProfileContour* contour = Resolve(place);
    if (!contour)
        throw hbNCTranslatorError(std::string(action) + ": the tool statement has no current part");
    // The qualification is needed: inside the class the plain name finds this member, not the free
    // function that appends to a contour.
    CalvexUtil::AddElement(*contour, type);
    m_currentElement = ElementPlace{place, contour->size() - 1};
}

void hbNCBinaryTranslator::AddStraightLine() { AddElement("AddStraightLine", hbNCProfileElementType::Line); }
void hbNCBinaryTranslator::AddArc() { AddElement("AddArc", hbNCProfileElementType::Arc); }

void hbNCBinaryTranslator::SetFirstPoint(const char* action) {
    hbNCProfileElement& element = CurrentElement(action);
    // The point comes from SetDoublePointX and SetDoublePointY, so both must have run before this
    // action.
    element.x1 = m_pointX;
    element.y1 = m_pointY;
}

void hbNCBinaryTranslator::SetEndPoint() {
    hbNCProfileElement& element = CurrentElement("SetEndPoint");
    element.x2 = m_pointX;
    element.y2 = m_pointY;
}

// An arc keeps its start angle in y2, the field that holds the end point's y on a line.
void hbNCBinaryTranslator::SetStartAngle() { CurrentElement("SetStartAngle").y2 = LastNumber(); }

void hbNCBinaryTranslator::SetToolPart(const char* action, hbNCToolPartKind kind, bool fromFile) {
    const bool genericOnly = kind == hbNCToolPartKind::Noncutting || kind == hbNCToolPartKind::Shaft;
    // Tested before the store below, which lists both tool classes and would let a lathe tool
    // through for a non-cutting part or shaft.
    const bool accepted = genericOnly ? HoldsOneOf<hbGenericToolDefInstruction>()
                                      : HoldsOneOf<hbGenericLatheToolDefInstruction, hbGenericToolDefInstruction>();
    if (!accepted)
        RejectKind(action);
    hbNCToolPart part;
    part.isFile = fromFile ? 1 : 0;
    StoreInto<hbGenericLatheToolDefInstruction, hbGenericToolDefInstruction>(action, [&](auto& tool) {
        switch (kind) {
        case hbNCToolPartKind::Arbor: tool.SetArborPart(part); break;
        case hbNCToolPartKind::Cutting: tool.SetCuttingPart(part); break;
        case hbNCToolPartKind::Holder: tool.SetHolderPart(part); break;
        case hbNCToolPartKind::Noncutting:
        case hbNCToolPartKind::Shaft:
            // The lambda is compiled for both tool classes; the discarded branch keeps the lathe
            // class from needing these two setters.
            if constexpr (std::is_same_v<std::decay_t<decltype(tool)>, hbGenericToolDefInstruction>) {
                if (kind == hbNCToolPartKind::Noncutting)
                    tool.SetNoncuttingPart(part);
                else
                    tool.SetShaftPart(part);
            }
            break;
        }
    });
    // Set only after the store succeeded, so a rejected action leaves the previous contour
    // current.
    m_currentContour = ContourPlace{m_instructionSerial, ContourOwner::ToolPart, kind};
    // The elements of the replaced part are gone.
    const ContourPlace& element = m_currentElement.contour;
    // An element in another part stays valid: after a line in the cutting part, a new holder part
    // leaves that line as the target of values until the next element is added.
    if (element.owner == ContourOwner::ToolPart && element.part == kind)
        m_currentElement = ElementPlace();
}

void hbNCBinaryTranslator::SetInlineArborToolPart() { SetToolPart("SetInlineArborToolPart", hbNCToolPartKind::Arbor, false); }
void hbNCBinaryTranslator::SetInlineCuttingToolPart() {
    SetToolPart("SetInlineCuttingToolPart", hbNCToolPartKind::Cutting, false);
}
void hbNCBinaryTranslator::SetInlineNoncuttingToolPart() {
    SetToolPart("SetInlineNoncuttingToolPart", hbNCToolPartKind::Noncutting, false);
}
void hbNCBinaryTranslator::SetInlineHolderToolPart() { SetToolPart("SetInlineHolderToolPart", hbNCToolPartKind::Holder, false); }
void hbNCBinaryTranslator::SetInlineShaftToolPart() { SetToolPart("SetInlineShaftToolPart", hbNCToolPartKind::Shaft, false); }
// The file variants only mark the part; its name arrives later through SetFilename, which finds
// the part by m_currentContour.
void hbNCBinaryTranslator::SetFileArborToolPart() { SetToolPart("SetFileArborToolPart", hbNCToolPartKind::Arbor, true); }
void hbNCBinaryTranslator::SetFileCuttingToolPart() { SetToolPart("SetFileCuttingToolPart", hbNCToolPartKind::Cutting, true); }
void hbNCBinaryTranslator::SetFileNoncuttingToolPart() {
    SetToolPart("SetFileNoncuttingToolPart", hbNCToolPartKind::Noncutting, true);
}
void hbNCBinaryTranslator::SetFileHolderToolPart() { SetToolPart("SetFileHolderToolPart", hbNCToolPartKind::Holder, true); }
void hbNCBinaryTranslator::SetFileShaftToolPart() { SetToolPart("SetFileShaftToolPart", hbNCToolPartKind::Shaft, true); }

} // namespace CalvexUtil
