/*
 * Builds NC instructions from the named actions that a table-driven scanner fires, and passes each
 * finished one to an interpreter. The constructors bind every action name to a method of this
 * object. During a statement, a creation action puts a fresh instruction into m_current, pushed
 * characters gather in m_symbolBuffer, and a conversion action turns them into a number or a file
 * name for later actions to use. OutputInstruction then sends m_current to the handler for its
 * type. The actions share these members and pass nothing to each other directly, so the result
 * depends on the order in which the table fires them.
 */
#include "nc/translator/hbNCBinaryTranslator.h"

#include <cmath>

#include "foundation/hbTextConversion.h"
#include "foundation/hbUnicode.h"
#include "nc/translator/hbNCDecimalNumber.h"
#include "nc/translator/hbNCSyntaxErrorException.h"
#include "nc/translator/hbNCTranslatorError.h"

namespace CalvexUtil {

namespace {

// The instruction's handler: kind k goes to the interpreter operation of its class.
struct OutputVisitor : boost::static_visitor<void> {
    // A reference, so the const call operators below can still call handlers that change the
    // interpreter.
    hbNCInterpreter& to;
    explicit OutputVisitor(hbNCInterpreter& interpreter) : to(interpreter) {}
    // The overload is chosen at compile time from the type held in the variant. A type added to
    // the variant without an overload here stops the build, unless it converts to a listed type;
    // then it silently goes to that type's handler.
    void operator()(const hbCubeStockDefInstruction& i) const { to.HandleCubeStock(i); }
    void operator()(const hbCylinderStockDefInstruction& i) const { to.HandleCylinderStock(i); }
    void operator()(const hbProfileStockDefInstruction& i) const { to.HandleProfileStock(i); }
    void operator()(const hbFileStockDefInstruction& i) const { to.HandleFileStock(i); }
    void operator()(const hbBasicToolDefInstruction& i) const { to.HandleBasicTool(i); }
    void operator()(const hbCylinderLatheToolDefInstruction& i) const { to.HandleCylinderLatheTool(i); }
    void operator()(const hbDiamondLatheToolDefInstruction& i) const { to.HandleDiamondLatheTool(i); }
    void operator()(const hbDrillLatheToolDefInstruction& i) const { to.HandleDrillLatheTool(i); }
    void operator()(const hbTrapezLatheToolDefInstruction& i) const { to.HandleTrapezLatheTool(i); }
    void operator()(const hbGenericLatheToolDefInstruction& i) const { to.HandleGenericLatheTool(i); }
    void operator()(const hbGenericToolDefInstruction& i) const { to.HandleGenericTool(i); }
    // Receives wires and lasers alike, since CreateWireTool and CreateLaserTool fill the same
    // class; the handler has to look at the wire flag to tell them apart.
    void operator()(const hbWireToolDefInstruction& i) const { to.HandleWireTool(i); }
    void operator()(const hbTurningRotaryAxisInstruction& i) const { to.HandleTurningRotaryAxis(i); }
    void operator()(const hbFileTargetDefInstruction& i) const { to.HandleFileTarget(i); }
    void operator()(const hbFileCombineStockInstruction& i) const { to.HandleFileCombineStock(i); }
    void operator()(const hbFileSubstractStockInstruction& i) const { to.HandleFileSubstractStock(i); }
    void operator()(const hbFileCollisionDefInstruction& i) const { to.HandleFileCollision(i); }
    void operator()(const hbEngagementOutputFileDefInstruction& i) const { to.HandleEngagementOutputFile(i); }
    void operator()(const hbEngagementPrecisionDefInstruction& i) const { to.HandleEngagementPrecision(i); }
    // One handler for every move built as an hbMoveInstruction; the move type given at creation
    // separates cuts, rapids, threads and the others. Arc moves have their own class and handler.
    void operator()(const hbMoveInstruction& i) const { to.HandleMove(i); }
    void operator()(const hbArcMoveInstruction& i) const { to.HandleArcMove(i); }
    void operator()(const hbTurningSpindleModeInstruction& i) const { to.HandleTurningSpindleMode(i); }
    void operator()(const hbMaxMoveLengthInstruction& i) const { to.HandleMaxMoveLength(i); }
    void operator()(const hbAddCollisionMeshInstruction& i) const { to.HandleAddCollisionMesh(i); }
    void operator()(const hbCollisionMeshSafetyInstruction& i) const { to.HandleCollisionMeshSafety(i); }
    void operator()(const hbWirePlanesInstruction& i) const { to.HandleWirePlanes(i); }
    void operator()(const hbEccentricToolSpindleModeInstruction& i) const { to.HandleEccentricToolSpindleMode(i); }
    void operator()(const hbAdditiveBoxInstruction& i) const { to.HandleAdditiveBox(i); }
};

// Error texts show a kind as its number, so renumbering the enumeration changes what these
// messages say.
std::string KindText(hbNCInstructionKind kind) { return std::to_string(static_cast<int32_t>(kind)); }

} // namespace

hbNCBinaryTranslator::hbNCBinaryTranslator(std::istream& table, const std::wstring& debugSymbolFileName,
                                           hbNCInterpreter& interpreter)
    : hbSyntaxChecker(table, debugSymbolFileName), m_interpreter(interpreter) {
    // Runs in the constructor body because RegisterFunction belongs to the base, which has to be
    // complete first.
    RegisterActions();
}

hbNCBinaryTranslator::hbNCBinaryTranslator(const std::wstring& tableFileName, const std::wstring& debugSymbolFileName,
                                           hbNCInterpreter& interpreter)
    : hbSyntaxChecker(tableFileName, debugSymbolFileName), m_interpreter(interpreter) {
    // Needed in both constructors: without it the scanner would know none of the action names.
    RegisterActions();
}

// Makes the table's symbol name and the method name one and the same: HB_NC_ACTION(SetRadius)
// yields the text "SetRadius" and the address of hbNCBinaryTranslator::SetRadius. Renaming a
// method therefore also changes the symbol a table must use to reach it.
#define HB_NC_ACTION(Name) Action{#Name, &hbNCBinaryTranslator::Name}

// The list is a function-local static, built on the first call and shared by all translators. It
// can be shared because it holds plain member pointers that are tied to no object; RegisterActions
// adds the object.
const std::vector<hbNCBinaryTranslator::Action>& hbNCBinaryTranslator::GetActions() {
    // A new action method must be entered here as well. Declaring and defining it alone compiles,
    // but its symbol would have no function when the table fires it.
    static const std::vector<Action> actions = {
        HB_NC_ACTION(CreateCubeStock), HB_NC_ACTION(CreateCylinderStock), HB_NC_ACTION(CreateProfileStock),
        HB_NC_ACTION(CreateFileStock), HB_NC_ACTION(CreateTool), HB_NC_ACTION(CreateCylinderLatheTool),
        HB_NC_ACTION(CreateDiamondLatheTool), HB_NC_ACTION(CreateDrillLatheTool), HB_NC_ACTION(CreateTrapezLatheTool),
        HB_NC_ACTION(CreateGenericLatheTool), HB_NC_ACTION(CreateGenericTool), HB_NC_ACTION(CreateWireTool),
        HB_NC_ACTION(CreateLaserTool), HB_NC_ACTION(CreateTurningRotaryAxis), HB_NC_ACTION(CreateTargetFile),
        HB_NC_ACTION(CreateStockCombineFile), HB_NC_ACTION(CreateStockSubstractFile),
        HB_NC_ACTION(CreateCollisionFile), HB_NC_ACTION(CreateEngagementOutput),
        HB_NC_ACTION(CreateEngagementPrecision), HB_NC_ACTION(CreateClockwiseCircularCut),
        HB_NC_ACTION(CreateCounterClockwiseCircularCut), HB_NC_ACTION(CreateLinearCut), HB_NC_ACTION(CreateToolMove),
        HB_NC_ACTION(CreateRapidMove), HB_NC_ACTION(CreateTurnMove), HB_NC_ACTION(CreateThreadMove),
        HB_NC_ACTION(CreateWireCut), HB_NC_ACTION(CreateWireMove), HB_NC_ACTION(CreateMoveCollisionMesh),
        HB_NC_ACTION(CreateArcMove), HB_NC_ACTION(CreateTurningSpindleMode), HB_NC_ACTION(CreateMaxMoveLength),
        HB_NC_ACTION(CreateAddCollisionMesh), HB_NC_ACTION(CreateCollisionMeshSafety), HB_NC_ACTION(CreateWirePlanes),
        HB_NC_ACTION(CreateEccentricToolSpindleMode), HB_NC_ACTION(CreateAdditiveBox),

        HB_NC_ACTION(PushCurrentSymbol), HB_NC_ACTION(GetSingleFP), HB_NC_ACTION(GetDoubleFP),
        HB_NC_ACTION(GetFileName), HB_NC_ACTION(SetDoublePointX), HB_NC_ACTION(SetDoublePointY),

        HB_NC_ACTION(SetBottomLeftX), HB_NC_ACTION(SetBottomLeftY), HB_NC_ACTION(SetBottomLeftZ),
        HB_NC_ACTION(SetUpperRightX), HB_NC_ACTION(SetUpperRightY), HB_NC_ACTION(SetUpperRightZ),
        HB_NC_ACTION(SetHeight), HB_NC_ACTION(SetRadius), HB_NC_ACTION(SetPositionX), HB_NC_ACTION(SetPositionY),
        HB_NC_ACTION(SetPositionZ), HB_NC_ACTION(SetAxisX), HB_NC_ACTION(SetAxisY), HB_NC_ACTION(SetAxisZ),
        HB_NC_ACTION(SetTurningRotaryAxisX), HB_NC_ACTION(SetTurningRotaryAxisY), HB_NC_ACTION(SetTurningRotaryAxisZ),
        HB_NC_ACTION(SetDiameter), HB_NC_ACTION(SetCornerRadius), HB_NC_ACTION(SetShoulderHeight),
        HB_NC_ACTION(SetDiameterTop), HB_NC_ACTION(SetExtrusionVectorX), HB_NC_ACTION(SetExtrusionVectorY),
        HB_NC_ACTION(SetExtrusionVectorZ), HB_NC_ACTION(SetNoseRadius), HB_NC_ACTION(SetInternalCircumscribedDiameter),
        HB_NC_ACTION(SetNoseAngle), HB_NC_ACTION(SetMountAngle), HB_NC_ACTION(SetLength), HB_NC_ACTION(SetAngle),
        HB_NC_ACTION(SetHorizontalLength), HB_NC_ACTION(SetVerticalHeight), HB_NC_ACTION(SetSideAngle1),
        HB_NC_ACTION(SetSideAngle2), HB_NC_ACTION(SetOffsetX), HB_NC_ACTION(SetOffsetY),
        HB_NC_ACTION(SetToolAddingMode), HB_NC_ACTION(SetFilename), HB_NC_ACTION(SetGougeThreshold),
        HB_NC_ACTION(SetExcessThreshold), HB_NC_ACTION(SetRedColorComponent), HB_NC_ACTION(SetGreenColorComponent),
        HB_NC_ACTION(SetBlueColorComponent), HB_NC_ACTION(SetAlphaColorComponent),
        HB_NC_ACTION(SetEngagementPrecision), HB_NC_ACTION(SetToolTipPosX), HB_NC_ACTION(SetToolTipPosY),
        HB_NC_ACTION(SetToolTipPosZ), HB_NC_ACTION(SetToolOrientationX), HB_NC_ACTION(SetToolOrientationY),
        HB_NC_ACTION(SetToolOrientationZ), HB_NC_ACTION(SetWireUpperPosX), HB_NC_ACTION(SetWireUpperPosY),
        HB_NC_ACTION(SetRollAngle), HB_NC_ACTION(SetThreadPitch), HB_NC_ACTION(SetThreadOffset),
        HB_NC_ACTION(SetSpindle), HB_NC_ACTION(SetArcCenterX), HB_NC_ACTION(SetArcCenterY),
        HB_NC_ACTION(SetArcCenterZ), HB_NC_ACTION(SetArcNormalX), HB_NC_ACTION(SetArcNormalY),
        HB_NC_ACTION(SetArcNormalZ), HB_NC_ACTION(SetMoveToRapid), HB_NC_ACTION(SetSweepAngle),
        HB_NC_ACTION(SetHeightChange), HB_NC_ACTION(SetRadiusChange), HB_NC_ACTION(SetClockwise),
        HB_NC_ACTION(SetTurningSpindleModeToMilling), HB_NC_ACTION(SetTurningSpindleModeToTurning),
        HB_NC_ACTION(SetTurningSpindleModeToAuto), HB_NC_ACTION(SetMaxMoveLength),
        HB_NC_ACTION(SetCollisionMeshSafety), HB_NC_ACTION(SetWirePlanesNormalX), HB_NC_ACTION(SetWirePlanesNormalY),
        HB_NC_ACTION(SetWirePlanesNormalZ), HB_NC_ACTION(SetWirePlanesPosition1), HB_NC_ACTION(SetWirePlanesPosition2),
        HB_NC_ACTION(SetEccentricToolSpindleModeToOn), HB_NC_ACTION(SetEccentricToolSpindleModeToOff),
        HB_NC_ACTION(SetEccentricToolSpindleAxisPositionX), HB_NC_ACTION(SetEccentricToolSpindleAxisPositionY),
        HB_NC_ACTION(SetEccentricToolSpindleAxisPositionZ), HB_NC_ACTION(SetEccentricToolSpindleAxisDirectionX),
        HB_NC_ACTION(SetEccentricToolSpindleAxisDirectionY), HB_NC_ACTION(SetEccentricToolSpindleAxisDirectionZ),
        HB_NC_ACTION(SetAdditiveBottomLeftX), HB_NC_ACTION(SetAdditiveBottomLeftY),
        HB_NC_ACTION(SetAdditiveBottomLeftZ), HB_NC_ACTION(SetAdditiveUpperRightX),
        HB_NC_ACTION(SetAdditiveUpperRightY), HB_NC_ACTION(SetAdditiveUpperRightZ),

        HB_NC_ACTION(AddStraightLine), HB_NC_ACTION(AddArc), HB_NC_ACTION(SetStartPoint),
        HB_NC_ACTION(SetCenterPoint), HB_NC_ACTION(SetEndPoint), HB_NC_ACTION(SetStartAngle),

        HB_NC_ACTION(SetInlineArborToolPart), HB_NC_ACTION(SetInlineCuttingToolPart),
        HB_NC_ACTION(SetInlineNoncuttingToolPart), HB_NC_ACTION(SetInlineHolderToolPart),
        HB_NC_ACTION(SetInlineShaftToolPart), HB_NC_ACTION(SetFileArborToolPart),
        HB_NC_ACTION(SetFileCuttingToolPart), HB_NC_ACTION(SetFileNoncuttingToolPart),
        HB_NC_ACTION(SetFileHolderToolPart), HB_NC_ACTION(SetFileShaftToolPart),

        HB_NC_ACTION(OutputInstruction),
    };
    return actions;
}

#undef HB_NC_ACTION

void hbNCBinaryTranslator::RegisterActions() {
    // A table without one of these symbols simply never fires it; a symbol of the table
    // without a function here raises the scanner's error when it fires.
    for (const Action& action : GetActions()) {
        // A copy of the member pointer, which the closure then holds by value.
        const auto function = action.function;
        // The closure captures this, so the registered functions act on the object at this
        // address. They must not fire after it is gone, and a copied or moved translator would
        // need its own registration. The state machine argument is ignored because the actions
        // reach the scanner through their own base class.
        RegisterFunction(action.name, [this, function](misc::hbFunctionalAsciiFSM&) { (this->*function)(); });
    }
}

// ---- Creation --------------------------------------------------------------------------------

template <class Instruction>
void hbNCBinaryTranslator::Create(Instruction instruction) {
    // A move of the new instruction into the holder cannot throw, so nothing changes unless
    // the new instruction is in place.
    m_current = std::move(instruction);
    // Counts creations, not changes of kind: two CreateLinearCut actions in a row raise it by 2
    // although the kind stays the same, so successive instructions of one kind can be told apart.
    ++m_instructionSerial;
    // Stays set until OutputInstruction has delivered the instruction. Another creation before
    // that replaces the undelivered instruction, and the interpreter does not see the replaced
    // one.
    m_instructionPending = true;
}

// Like the other creation actions, this starts from a newly constructed instruction. A value the
// statement leaves out keeps the default of its class, and nothing carries over from an earlier
// statement of the same kind.
void hbNCBinaryTranslator::CreateCubeStock() { Create(hbCubeStockDefInstruction()); }
void hbNCBinaryTranslator::CreateCylinderStock() { Create(hbCylinderStockDefInstruction()); }
void hbNCBinaryTranslator::CreateProfileStock() { Create(hbProfileStockDefInstruction()); }
void hbNCBinaryTranslator::CreateFileStock() { Create(hbFileStockDefInstruction()); }
void hbNCBinaryTranslator::CreateTool() { Create(hbBasicToolDefInstruction()); }
void hbNCBinaryTranslator::CreateCylinderLatheTool() { Create(hbCylinderLatheToolDefInstruction()); }
void hbNCBinaryTranslator::CreateDiamondLatheTool() { Create(hbDiamondLatheToolDefInstruction()); }
void hbNCBinaryTranslator::CreateDrillLatheTool() { Create(hbDrillLatheToolDefInstruction()); }
void hbNCBinaryTranslator::CreateTrapezLatheTool() { Create(hbTrapezLatheToolDefInstruction()); }
void hbNCBinaryTranslator::CreateGenericLatheTool() { Create(hbGenericLatheToolDefInstruction()); }
void hbNCBinaryTranslator::CreateGenericTool() { Create(hbGenericToolDefInstruction()); }

// Wire and laser share one class, so the flag is set on a local object first; m_current then
// receives the instruction with the choice already made.
void hbNCBinaryTranslator::CreateWireTool() {
    hbWireToolDefInstruction wire;
    wire.SetIsWire(true);
    Create(std::move(wire));
}

// Differs from CreateWireTool only in the flag, and also ends in HandleWireTool.
void hbNCBinaryTranslator::CreateLaserTool() {
    hbWireToolDefInstruction laser;
    laser.SetIsWire(false);
    Create(std::move(laser));
}

void hbNCBinaryTranslator::CreateTurningRotaryAxis() { Create(hbTurningRotaryAxisInstruction()); }
void hbNCBinaryTranslator::CreateTargetFile() { Create(hbFileTargetDefInstruction()); }
void hbNCBinaryTranslator::CreateStockCombineFile() { Create(hbFileCombineStockInstruction()); }
void hbNCBinaryTranslator::CreateStockSubstractFile() { Create(hbFileSubstractStockInstruction()); }
void hbNCBinaryTranslator::CreateCollisionFile() { Create(hbFileCollisionDefInstruction()); }
void hbNCBinaryTranslator::CreateEngagementOutput() { Create(hbEngagementOutputFileDefInstruction()); }
void hbNCBinaryTranslator::CreateEngagementPrecision() { Create(hbEngagementPrecisionDefInstruction()); }
// The circular cuts are ordinary moves with a direction in their move type, unlike CreateArcMove,
// which creates an instruction of another class.
void hbNCBinaryTranslator::CreateClockwiseCircularCut() { Create(hbMoveInstruction(hbNCMoveType::ClockwiseCircularCut)); }
void hbNCBinaryTranslator::CreateCounterClockwiseCircularCut() {
    Create(hbMoveInstruction(hbNCMoveType::CounterClockwiseCircularCut));
}
void hbNCBinaryTranslator::CreateLinearCut() { Create(hbMoveInstruction(hbNCMoveType::LinearCut)); }
void hbNCBinaryTranslator::CreateToolMove() { Create(hbMoveInstruction(hbNCMoveType::ToolMove)); }
void hbNCBinaryTranslator::CreateRapidMove() { Create(hbMoveInstruction(hbNCMoveType::RapidMove)); }
void hbNCBinaryTranslator::CreateTurnMove() { Create(hbMoveInstruction(hbNCMoveType::TurnMove)); }
void hbNCBinaryTranslator::CreateThreadMove() { Create(hbMoveInstruction(hbNCMoveType::ThreadMove)); }
void hbNCBinaryTranslator::CreateWireCut() { Create(hbMoveInstruction(hbNCMoveType::WireCut)); }
void hbNCBinaryTranslator::CreateWireMove() { Create(hbMoveInstruction(hbNCMoveType::WireMove)); }
void hbNCBinaryTranslator::CreateMoveCollisionMesh() { Create(hbMoveInstruction(hbNCMoveType::MoveCollisionMesh)); }
void hbNCBinaryTranslator::CreateArcMove() { Create(hbArcMoveInstruction()); }
void hbNCBinaryTranslator::CreateTurningSpindleMode() { Create(hbTurningSpindleModeInstruction()); }
void hbNCBinaryTranslator::CreateMaxMoveLength() { Create(hbMaxMoveLengthInstruction()); }
void hbNCBinaryTranslator::CreateAddCollisionMesh() { Create(hbAddCollisionMeshInstruction()); }
void hbNCBinaryTranslator::CreateCollisionMeshSafety() { Create(hbCollisionMeshSafetyInstruction()); }
void hbNCBinaryTranslator::CreateWirePlanes() { Create(hbWirePlanesInstruction()); }
void hbNCBinaryTranslator::CreateEccentricToolSpindleMode() { Create(hbEccentricToolSpindleModeInstruction()); }
void hbNCBinaryTranslator::CreateAdditiveBox() { Create(hbAdditiveBoxInstruction()); }

// ---- Values ----------------------------------------------------------------------------------

void hbNCBinaryTranslator::PushCurrentSymbol() { m_symbolBuffer.push_back(static_cast<char>(GetCurrentSymbol())); }

// Ends the number whose characters PushCurrentSymbol has gathered. The value is read in double
// precision and then narrowed, so it is rounded to the nearest single value before anything uses
// it.
void hbNCBinaryTranslator::GetSingleFP() {
    // The swap moves the text out without copying. m_numberText keeps it after the conversion
    // because RaiseNumberOutOfRange quotes it, possibly from a later action; clearing
    // m_symbolBuffer then lets the next text start empty.
    m_numberText.swap(m_symbolBuffer);
    m_symbolBuffer.clear();
    m_singleValue = static_cast<float>(ReadLeadingDecimal(m_numberText.data(), m_numberText.size()));
    // Records which of the two stored values is the latest, since a single conversion leaves
    // m_doubleValue untouched and a double one leaves m_singleValue untouched.
    m_lastConversionDouble = false;
    // Tested after narrowing, because a finite double can still be too large: 1e39 exceeds the
    // largest float, about 3.4e38, becomes infinite and is reported.
    if (!std::isfinite(m_singleValue))
        RaiseNumberOutOfRange("float");
}

// The double counterpart of GetSingleFP. Nothing is narrowed here, so 1e39 passes and only values
// beyond about 1.8e308 are reported as too large.
void hbNCBinaryTranslator::GetDoubleFP() {
    m_numberText.swap(m_symbolBuffer);
    m_symbolBuffer.clear();
    m_doubleValue = ReadLeadingDecimal(m_numberText.data(), m_numberText.size());
    m_lastConversionDouble = true;
    if (!std::isfinite(m_doubleValue))
        RaiseNumberOutOfRange("double");
}

// The unnamed parameter only selects this overload by the type of the target. The check is needed
// again because the last number may come from GetDoubleFP: 1e39 is accepted there and raises its
// error here, when it is about to go into a float.
float hbNCBinaryTranslator::ValueFor(float) const {
    const float value = static_cast<float>(LastNumber());
    if (!std::isfinite(value))
        RaiseNumberOutOfRange("float");
    return value;
}

// Does not return, so callers need no exit path after it. With the text 1e39 and the type float
// the message reads "Number out of range: 1e39 is too large for a float". The text is that of the
// latest conversion, whichever action finds the problem.
void hbNCBinaryTranslator::RaiseNumberOutOfRange(const char* type) const {
    // The engine refuses infinite and NaN values anyway; here they are reported where they
    // stand instead of deep inside a stock, a tool or a move.
    const std::string text = "Number out of range: " + m_numberText + " is too large for a " + type;
    // The position is where the scanner stands at the moment of the throw, which need not be the
    // first character of the number.
    throw hbNCSyntaxErrorException(misc::hbString(misc::NarrowToWide(text.data(), static_cast<int>(text.size()))),
                                   GetLineNumber(), GetColumn());
}

// Reads the gathered bytes as UTF-8 and stores whole code points: the two bytes C3 A9 become the
// single character U+00E9. Decoding goes into a local string, so on invalid input m_fileName keeps
// its former value. The error is a translator error and carries no line or column.
void hbNCBinaryTranslator::GetFileName() {
    std::u32string decoded;
    if (!misc::Utf8ToUtf32(m_symbolBuffer.data(), m_symbolBuffer.size(), decoded))
        throw hbNCTranslatorError("GetFileName: the file name is not valid UTF-8");
    m_fileName = std::move(decoded);
    // PushCurrentSymbol only appends, so without this the next number or name would begin with the
    // characters of this one.
    m_symbolBuffer.clear();
}

// The coordinates arrive in separate actions and each stays in its member until overwritten. Both
// actions must have fired before the pair is read as a point, or one half still belongs to the
// previous point.
void hbNCBinaryTranslator::SetDoublePointX() { m_pointX = LastNumber(); }
void hbNCBinaryTranslator::SetDoublePointY() { m_pointY = LastNumber(); }

// ---- Output and the driver's queries -------------------------------------------------------

void hbNCBinaryTranslator::OutputInstruction() {
    // The variant calls the OutputVisitor overload for the type it holds. An exception from the
    // interpreter's handler leaves here, so the instruction then still counts as pending and the
    // contour place is unchanged.
    boost::apply_visitor(OutputVisitor(m_interpreter), m_current);
    // Only the flag changes. m_current keeps the delivered instruction, and CurrentInstruction
    // goes on returning it until the next creation.
    m_instructionPending = false;
    // Back to the default place, so that a contour selected for the delivered instruction is not
    // carried into the next one.
    m_currentContour = ContourPlace();
}

// Gives access to the held instruction through the common base, whatever its type. The reference
// points into m_current, so it must not be kept across a creation action, which replaces the
// content.
const hbNCInstruction& hbNCBinaryTranslator::CurrentInstruction() const {
    // The spelled-out return type matters: with a deduced one the lambda would return a copy, of a
    // different type for each alternative.
    return boost::apply_visitor([](const auto& instruction) -> const hbNCInstruction& { return instruction; },
                                m_current);
}

// Returns the file name part of an instruction, as a reference into the object passed in, so it
// lives no longer than that object. Three things must hold: the requested kind is one of those
// listed, the instruction reports that same kind, and the object really has file name data. If one
// fails, control reaches the throw at the end.
const hbFilenameData& hbNCBinaryTranslator::GetFilenameData(hbNCInstructionKind kind, const hbNCInstruction& instruction) {
    switch (kind) {
    case hbNCInstructionKind::FileStock:
    case hbNCInstructionKind::FileTarget:
    case hbNCInstructionKind::FileCombineStock:
    case hbNCInstructionKind::FileSubstractStock:
    case hbNCInstructionKind::FileCollision:
        // Guards against a caller whose kind and instruction disagree: asking for FileStock with a
        // FileTarget instruction passes the switch but fails here and ends in the error.
        if (instruction.GetType() == kind) {
            if (const auto* data = dynamic_cast<const hbFilenameData*>(&instruction))
                return *data;
        }
        break;
    // A kind without a case, such as CubeStock, is refused without looking at the instruction.
    default:
        break;
    }
    // Names the kind that was asked for, which can differ from the kind of the instruction passed
    // in.
    throw hbNCTranslatorError("GetFilenameData: no file name in an instruction of kind " + KindText(kind));
}

// Works like GetFilenameData, with the same checks and the same lifetime of the reference, but
// yields the stock part of the instruction.
const hbStockDefInstruction& hbNCBinaryTranslator::GetStockDefinition(hbNCInstructionKind kind,
                                                                      const hbNCInstruction& instruction) {
    switch (kind) {
    case hbNCInstructionKind::CubeStock:
    case hbNCInstructionKind::CylinderStock:
    // This kind is accepted by GetFilenameData too, so a file stock can be queried both for its
    // stock definition and for its file name.
    case hbNCInstructionKind::FileStock:
        if (instruction.GetType() == kind) {
            // The pointer form of the cast gives null on a mismatch, which leads to the translator
            // error below instead of a std::bad_cast.
            if (const auto* stock = dynamic_cast<const hbStockDefInstruction*>(&instruction))
                return *stock;
        }
        break;
    default:
        break;
    }
    throw hbNCTranslatorError("GetStockDefinition: no stock in an instruction of kind " + KindText(kind));
}

// For an action that does not fit the instruction now in m_current. It always throws, and unlike
// the two queries above it reports the kind actually held: SetRadius on kind 3 gives "SetRadius:
// not applicable to an instruction of kind 3".
void hbNCBinaryTranslator::RejectKind(const char* action) const {
    // The name is wrapped in a std::string because two character pointers cannot be joined with a
    // plus sign.
    throw hbNCTranslatorError(std::string(action) + ": not applicable to an instruction of kind " +
                              KindText(GetCurrentKind()));
}

} // namespace CalvexUtil
