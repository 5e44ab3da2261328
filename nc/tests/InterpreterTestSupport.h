#pragma once
// Test helpers for the file interpreter: an interpreter whose handlers record the statements
// (and keep the few members the driver itself reads), with its log captured, and files
// written into a fresh temporary folder.
#include <string>
#include <vector>

#include "nc/hbNCFileInterpreter.h"
#include "nc/instructions/hbNCCurrentInstruction.h"

namespace nctest {

class TestInterpreter : public CalvexUtil::hbNCFileInterpreter {
public:
    // On the embedded grammar table (unless specFile is given).
    explicit TestInterpreter(const std::wstring& specFile = L"");

    std::vector<CalvexUtil::hbNCCurrentInstruction> handled;
    std::vector<std::wstring> log;  // the texts of the log lines, without their frame
    std::vector<std::wstring> logLines;  // the whole lines

    // Handlers: record; moves are appended to the move list and the engagement statements set
    // their members, since the driver reads those.
#define HB_NC_RECORD(Handler, Class) \
    void Handler(const CalvexUtil::Class& i) override { handled.push_back(i); }
    HB_NC_RECORD(HandleAdditiveBox, hbAdditiveBoxInstruction)
    HB_NC_RECORD(HandleEccentricToolSpindleMode, hbEccentricToolSpindleModeInstruction)
    HB_NC_RECORD(HandleWirePlanes, hbWirePlanesInstruction)
    HB_NC_RECORD(HandleCollisionMeshSafety, hbCollisionMeshSafetyInstruction)
    HB_NC_RECORD(HandleAddCollisionMesh, hbAddCollisionMeshInstruction)
    HB_NC_RECORD(HandleMaxMoveLength, hbMaxMoveLengthInstruction)
    HB_NC_RECORD(HandleTurningSpindleMode, hbTurningSpindleModeInstruction)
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
    HB_NC_RECORD(HandleBasicTool, hbBasicToolDefInstruction)
    HB_NC_RECORD(HandleProfileStock, hbProfileStockDefInstruction)
    HB_NC_RECORD(HandleFileStock, hbFileStockDefInstruction)
    HB_NC_RECORD(HandleCylinderStock, hbCylinderStockDefInstruction)
    HB_NC_RECORD(HandleCubeStock, hbCubeStockDefInstruction)
#undef HB_NC_RECORD
    void HandleMove(const CalvexUtil::hbMoveInstruction& i) override;
    void HandleEngagementOutputFile(const CalvexUtil::hbEngagementOutputFileDefInstruction& i) override;
    void HandleEngagementPrecision(const CalvexUtil::hbEngagementPrecisionDefInstruction& i) override;

protected:
    void WriteLog(const std::wstring& line) override;
};

// An interpreter that carries out every statement with the file interpreter's own handlers, on
// the embedded grammar table, with its log and progress calls captured.
class HandlingInterpreter : public CalvexUtil::hbNCFileInterpreter {
public:
    HandlingInterpreter();

    std::vector<std::wstring> log;  // the texts of the log lines, without their frame
    std::vector<uint32_t> progress;  // the counts OnProgress was called with

    void OnProgress(uint32_t handledInstructions) override { progress.push_back(handledInstructions); }

protected:
    void WriteLog(const std::wstring& line) override;
};

// The text of a log line, without its frame and line end.
std::wstring LogText(const std::wstring& line);

// A fresh folder under the test's temporary folder.
std::string MakeTempFolder();
// Writes the bytes into folder/name and returns the path.
std::wstring WriteFile(const std::string& folder, const std::string& name, const std::string& bytes);

} // namespace nctest
