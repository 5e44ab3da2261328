#pragma once
// Test helpers for the translator: an interpreter that records every instruction it receives
// (with the name of the handler that received it), and runs of texts through the translator
// on the embedded grammar table.
#include <string>
#include <vector>

#include "nc/hbNCInterpreter.h"
#include "nc/instructions/hbNCCurrentInstruction.h"
#include "nc/translator/hbNCBinaryTranslator.h"

namespace nctest {

struct Received {
    std::string handler;
    CalvexUtil::hbNCCurrentInstruction instruction;
};

class RecordingInterpreter : public CalvexUtil::hbNCInterpreter {
public:
    std::vector<Received> received;

#define HB_NC_RECORD(Handler, Class) \
    void Handler(const CalvexUtil::Class& i) override { received.push_back({#Handler, i}); }
    HB_NC_RECORD(HandleAdditiveBox, hbAdditiveBoxInstruction)
    HB_NC_RECORD(HandleEccentricToolSpindleMode, hbEccentricToolSpindleModeInstruction)
    HB_NC_RECORD(HandleWirePlanes, hbWirePlanesInstruction)
    HB_NC_RECORD(HandleCollisionMeshSafety, hbCollisionMeshSafetyInstruction)
    HB_NC_RECORD(HandleAddCollisionMesh, hbAddCollisionMeshInstruction)
    HB_NC_RECORD(HandleMaxMoveLength, hbMaxMoveLengthInstruction)
    HB_NC_RECORD(HandleTurningSpindleMode, hbTurningSpindleModeInstruction)
    HB_NC_RECORD(HandleEngagementPrecision, hbEngagementPrecisionDefInstruction)
    HB_NC_RECORD(HandleEngagementOutputFile, hbEngagementOutputFileDefInstruction)
    HB_NC_RECORD(HandleTurningRotaryAxis, hbTurningRotaryAxisInstruction)
    HB_NC_RECORD(HandleFileTarget, hbFileTargetDefInstruction)
    HB_NC_RECORD(HandleFileSubstractStock, hbFileSubstractStockInstruction)
    HB_NC_RECORD(HandleFileCombineStock, hbFileCombineStockInstruction)
    HB_NC_RECORD(HandleFileCollision, hbFileCollisionDefInstruction)
    HB_NC_RECORD(HandleWireTool, hbWireToolDefInstruction)
    HB_NC_RECORD(HandleGenericTool, hbGenericToolDefInstruction)
    HB_NC_RECORD(HandleGenericLatheTool, hbGenericLatheToolDefInstruction)
    HB_NC_RECORD(HandleTrapezLatheTool, hbTrapezLatheToolDefInstruction)
    HB_NC_RECORD(HandleDrillLatheTool, hbDrillLatheToolDefInstruction)
    HB_NC_RECORD(HandleDiamondLatheTool, hbDiamondLatheToolDefInstruction)
    HB_NC_RECORD(HandleCylinderLatheTool, hbCylinderLatheToolDefInstruction)
    HB_NC_RECORD(HandleArcMove, hbArcMoveInstruction)
    HB_NC_RECORD(HandleMove, hbMoveInstruction)
    HB_NC_RECORD(HandleBasicTool, hbBasicToolDefInstruction)
    HB_NC_RECORD(HandleProfileStock, hbProfileStockDefInstruction)
    HB_NC_RECORD(HandleFileStock, hbFileStockDefInstruction)
    HB_NC_RECORD(HandleCylinderStock, hbCylinderStockDefInstruction)
    HB_NC_RECORD(HandleCubeStock, hbCubeStockDefInstruction)
#undef HB_NC_RECORD
};

// A translator on the embedded grammar table with its own recording interpreter.
class TranslatorFixture {
public:
    TranslatorFixture();
    RecordingInterpreter interpreter;
    CalvexUtil::hbNCBinaryTranslator translator;

    // Steps every byte of the text; exceptions of the actions leave here.
    void Run(const std::string& text);
    // Calls the named action directly.
    void Fire(const std::string& action);
};

// The instruction the only statement of the text produced (fails the test otherwise).
CalvexUtil::hbNCCurrentInstruction TranslateOne(const std::string& text);

// The names of the grammar table's actions, without braces.
std::vector<std::string> EmbeddedTableActionNames();

} // namespace nctest
