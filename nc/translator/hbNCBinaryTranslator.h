#pragma once
// hbNCBinaryTranslator: turns the bytes of a process definition into instructions. It is the
// scanner of the process-definition grammar with one function bound to each of the grammar's
// 153 actions; the actions create the instruction of a statement, collect and convert its
// values, store them, build profile contours and tool parts, and at the statement's ";" hand
// the instruction to the interpreter's handler of its kind.
//
// The scanner calls the actions of a byte after moving to the next state and counting the byte
// into line and column, and reports a syntax error after the actions of the offending byte.
//
// Values: every number is converted when its ending whitespace is read (GetSingleFP to float,
// GetDoubleFP to double); a store takes the number converted last, narrowed to float for a
// float field. A flagged field's given flag is set with it. A number whose magnitude is too
// large for its type (1e400, or 1e39 for a float) raises hbNCSyntaxErrorException "Number out
// of range: ..." at the line and column of the whitespace that ends it: no infinity (nor a
// NaN made from one) reaches a stock, tool or move.
//
// Kind checks: a store, contour or part action accepts only the instruction kinds that have its
// field; on any other kind it raises hbNCTranslatorError (a std::exception) and changes nothing.
//
// Profile elements: the translator remembers the element added last and the contour of the
// current tool part by where they live in the current instruction (which instruction, which
// contour, which index), never by address. Both are void once another instruction has been
// created, and the element also once its tool part has been replaced; an element value then
// raises hbNCTranslatorError instead of writing into an element that is gone.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "foundation/scanner/hbSyntaxChecker.h"
#include "nc/hbNCInterpreter.h"
#include "nc/instructions/hbNCCurrentInstruction.h"

namespace CalvexUtil {

class hbNCBinaryTranslator : public misc::hbSyntaxChecker {
public:
    // The grammar table from a stream (the copy embedded in the program), resp. from a file;
    // the debug-symbol file names states and bytes in syntax-error reports and need not exist.
    // The interpreter receives the finished instructions; it is not owned and must outlive
    // the translator.
    hbNCBinaryTranslator(std::istream& table, const std::wstring& debugSymbolFileName, hbNCInterpreter& interpreter);
    hbNCBinaryTranslator(const std::wstring& tableFileName, const std::wstring& debugSymbolFileName,
                         hbNCInterpreter& interpreter);

    // One named action of the translator.
    struct Action {
        const char* name;
        void (hbNCBinaryTranslator::*function)();
    };
    // The 153 actions, each name once.
    static const std::vector<Action>& GetActions();

    // For the interpreter's error correction.
    // True from the creation of an instruction until its output.
    bool IsInstructionPending() const { return m_instructionPending; }
    hbNCInstructionKind GetCurrentKind() const { return GetKind(m_current); }
    const hbNCCurrentInstruction& GetCurrentHolder() const { return m_current; }
    // The held instruction.
    const hbNCInstruction& CurrentInstruction() const;
    // The instruction's file name for kinds 3, 13, 14, 15 and 16; any other kind, or an
    // instruction that is not of the given kind, raises hbNCTranslatorError.
    static const hbFilenameData& GetFilenameData(hbNCInstructionKind kind, const hbNCInstruction& instruction);
    // The instruction as a stock for kinds 0, 1 and 3; otherwise as GetFilenameData.
    static const hbStockDefInstruction& GetStockDefinition(hbNCInstructionKind kind, const hbNCInstruction& instruction);

    // The values as the last actions left them.
    float GetSingleValue() const { return m_singleValue; }
    double GetDoubleValue() const { return m_doubleValue; }
    const std::u32string& GetConvertedFileName() const { return m_fileName; }
    const std::string& GetSymbolBuffer() const { return m_symbolBuffer; }
    double GetPointX() const { return m_pointX; }
    double GetPointY() const { return m_pointY; }

    // ---- The actions (called by the scanner) ----
    // Creation: a fresh default instruction of the statement's kind becomes current.
    void CreateCubeStock();
    void CreateCylinderStock();
    void CreateProfileStock();
    void CreateFileStock();
    void CreateTool();
    void CreateCylinderLatheTool();
    void CreateDiamondLatheTool();
    void CreateDrillLatheTool();
    void CreateTrapezLatheTool();
    void CreateGenericLatheTool();
    void CreateGenericTool();
    void CreateWireTool();
    void CreateLaserTool();
    void CreateTurningRotaryAxis();
    void CreateTargetFile();
    void CreateStockCombineFile();
    void CreateStockSubstractFile();
    void CreateCollisionFile();
    void CreateEngagementOutput();
    void CreateEngagementPrecision();
    void CreateClockwiseCircularCut();
    void CreateCounterClockwiseCircularCut();
    void CreateLinearCut();
    void CreateToolMove();
    void CreateRapidMove();
    void CreateTurnMove();
    void CreateThreadMove();
    void CreateWireCut();
    void CreateWireMove();
    void CreateMoveCollisionMesh();
    void CreateArcMove();
    void CreateTurningSpindleMode();
    void CreateMaxMoveLength();
    void CreateAddCollisionMesh();
    void CreateCollisionMeshSafety();
    void CreateWirePlanes();
    void CreateEccentricToolSpindleMode();
    void CreateAdditiveBox();

    // Values.
    void PushCurrentSymbol();
    void GetSingleFP();
    void GetDoubleFP();
    // Decodes the collected bytes from UTF-8; bytes that are not UTF-8 raise
    // hbNCTranslatorError and stay collected.
    void GetFileName();
    void SetDoublePointX();
    void SetDoublePointY();

    // Stores.
    void SetBottomLeftX();
    void SetBottomLeftY();
    void SetBottomLeftZ();
    void SetUpperRightX();
    void SetUpperRightY();
    void SetUpperRightZ();
    void SetHeight();
    void SetRadius();
    void SetPositionX();
    void SetPositionY();
    void SetPositionZ();
    void SetAxisX();
    void SetAxisY();
    void SetAxisZ();
    void SetTurningRotaryAxisX();
    void SetTurningRotaryAxisY();
    void SetTurningRotaryAxisZ();
    void SetDiameter();
    void SetCornerRadius();
    void SetShoulderHeight();
    void SetDiameterTop();
    void SetExtrusionVectorX();
    void SetExtrusionVectorY();
    void SetExtrusionVectorZ();
    void SetNoseRadius();
    void SetInternalCircumscribedDiameter();
    void SetNoseAngle();
    void SetMountAngle();
    void SetLength();
    void SetAngle();
    void SetHorizontalLength();
    void SetVerticalHeight();
    void SetSideAngle1();
    void SetSideAngle2();
    void SetOffsetX();
    void SetOffsetY();
    void SetToolAddingMode();
    void SetFilename();
    void SetGougeThreshold();
    void SetExcessThreshold();
    void SetRedColorComponent();
    void SetGreenColorComponent();
    void SetBlueColorComponent();
    void SetAlphaColorComponent();
    void SetEngagementPrecision();
    void SetToolTipPosX();
    void SetToolTipPosY();
    void SetToolTipPosZ();
    void SetToolOrientationX();
    void SetToolOrientationY();
    void SetToolOrientationZ();
    void SetWireUpperPosX();
    void SetWireUpperPosY();
    void SetRollAngle();
    void SetThreadPitch();
    void SetThreadOffset();
    void SetSpindle();
    void SetArcCenterX();
    void SetArcCenterY();
    void SetArcCenterZ();
    void SetArcNormalX();
    void SetArcNormalY();
    void SetArcNormalZ();
    void SetMoveToRapid();
    void SetSweepAngle();
    void SetHeightChange();
    void SetRadiusChange();
    void SetClockwise();
    void SetTurningSpindleModeToMilling();
    void SetTurningSpindleModeToTurning();
    void SetTurningSpindleModeToAuto();
    void SetMaxMoveLength();
    void SetCollisionMeshSafety();
    void SetWirePlanesNormalX();
    void SetWirePlanesNormalY();
    void SetWirePlanesNormalZ();
    void SetWirePlanesPosition1();
    void SetWirePlanesPosition2();
    void SetEccentricToolSpindleModeToOn();
    void SetEccentricToolSpindleModeToOff();
    void SetEccentricToolSpindleAxisPositionX();
    void SetEccentricToolSpindleAxisPositionY();
    void SetEccentricToolSpindleAxisPositionZ();
    void SetEccentricToolSpindleAxisDirectionX();
    void SetEccentricToolSpindleAxisDirectionY();
    void SetEccentricToolSpindleAxisDirectionZ();
    void SetAdditiveBottomLeftX();
    void SetAdditiveBottomLeftY();
    void SetAdditiveBottomLeftZ();
    void SetAdditiveUpperRightX();
    void SetAdditiveUpperRightY();
    void SetAdditiveUpperRightZ();

    // Profile contours (profile stock, generic tools). The element values do not look at the
    // element's type: a value always lands in the same field of the element added last.
    void AddStraightLine();
    void AddArc();
    // SetStartPoint and SetCenterPoint do the same: the point into x1, y1.
    void SetStartPoint() { SetFirstPoint("SetStartPoint"); }
    void SetCenterPoint() { SetFirstPoint("SetCenterPoint"); }
    void SetEndPoint();
    void SetStartAngle();

    // Tool parts (generic tools; non-cutting part and shaft only on GENERICTOOL): a fresh part,
    // inline or from a file, replaces the part of its kind and becomes the current contour.
    void SetInlineArborToolPart();
    void SetInlineCuttingToolPart();
    void SetInlineNoncuttingToolPart();
    void SetInlineHolderToolPart();
    void SetInlineShaftToolPart();
    void SetFileArborToolPart();
    void SetFileCuttingToolPart();
    void SetFileNoncuttingToolPart();
    void SetFileHolderToolPart();
    void SetFileShaftToolPart();

    // Hands the current instruction to the interpreter's handler of its kind, then clears the
    // pending flag and the current contour. The instruction stays current.
    void OutputInstruction();

private:
    // Where a contour lives in the current instruction.
    enum class ContourOwner : uint8_t { None, ProfileStock, ToolPart };
    struct ContourPlace {
        uint64_t instruction = 0;  // serial of the instruction it belongs to
        ContourOwner owner = ContourOwner::None;
        hbNCToolPartKind part = hbNCToolPartKind::Cutting;
    };
    struct ElementPlace {
        ContourPlace contour;
        std::size_t index = 0;
    };

    void RegisterActions();

    template <class Instruction>
    void Create(Instruction instruction);

    // Runs store(instruction) when the current instruction is one of Instructions; otherwise
    // raises hbNCTranslatorError naming the action.
    template <class... Instructions, class Store>
    void StoreInto(const char* action, Store&& store);
    // True when the current instruction is one of Instructions.
    template <class... Instructions>
    bool HoldsOneOf() const;

    [[noreturn]] void RejectKind(const char* action) const;

    // The number converted last, as the field's type. A number too large for the type (which
    // would be stored as infinity) raises hbNCSyntaxErrorException at the byte that ends it.
    double LastNumber() const { return m_lastConversionDouble ? m_doubleValue : static_cast<double>(m_singleValue); }
    float ValueFor(float) const;
    double ValueFor(double) const { return LastNumber(); }
    [[noreturn]] void RaiseNumberOutOfRange(const char* type) const;

    hbNCProfileContour* Resolve(const ContourPlace& place);
    // The element added last; raises when there is none in the current instruction.
    hbNCProfileElement& CurrentElement(const char* action);
    void AddElement(const char* action, hbNCProfileElementType type);
    void SetFirstPoint(const char* action);
    void SetToolPart(const char* action, hbNCToolPartKind kind, bool fromFile);

    hbNCCurrentInstruction m_current;  // a default cube stock at first
    uint64_t m_instructionSerial = 1;  // counts the created instructions
    std::string m_symbolBuffer;
    std::string m_numberText;  // the text of the number converted last
    float m_singleValue = 0;
    double m_doubleValue = 0;
    bool m_lastConversionDouble = false;
    std::u32string m_fileName;
    ContourPlace m_currentContour;
    ElementPlace m_currentElement;
    double m_pointX = 0;
    double m_pointY = 0;
    bool m_instructionPending = false;
    hbNCInterpreter& m_interpreter;
};

template <class... Instructions>
bool hbNCBinaryTranslator::HoldsOneOf() const {
    return ((boost::get<Instructions>(&m_current) != nullptr) || ...);
}

template <class... Instructions, class Store>
void hbNCBinaryTranslator::StoreInto(const char* action, Store&& store) {
    const bool stored = ([&] {
        if (auto* instruction = boost::get<Instructions>(&m_current)) {
            store(*instruction);
            return true;
        }
        return false;
    }() || ...);
    if (!stored)
        RejectKind(action);
}

} // namespace CalvexUtil
