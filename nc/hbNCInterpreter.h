#pragma once
// hbNCInterpreter: the receiver of the finished instructions of a process definition. The
// translator hands every statement's instruction, at its ";", to the handler of its kind.
//
// The order of the operations is part of the interface: handlers 0 to 27 (kind 27 first, kind 0
// last), then the destructor, then OnProgress. The handlers are pure here; the file interpreter
// implements them and stores each instruction into its process definition.
#include <cstdint>

#include "nc/instructions/hbNCInstructions.h"

namespace CalvexUtil {

class hbNCInterpreter {
public:
    virtual void HandleAdditiveBox(const hbAdditiveBoxInstruction& instruction) = 0;                          // kind 27
    virtual void HandleEccentricToolSpindleMode(const hbEccentricToolSpindleModeInstruction& instruction) = 0;  // 26
    virtual void HandleWirePlanes(const hbWirePlanesInstruction& instruction) = 0;                            // 25
    virtual void HandleCollisionMeshSafety(const hbCollisionMeshSafetyInstruction& instruction) = 0;          // 24
    virtual void HandleAddCollisionMesh(const hbAddCollisionMeshInstruction& instruction) = 0;                // 23
    virtual void HandleMaxMoveLength(const hbMaxMoveLengthInstruction& instruction) = 0;                      // 22
    virtual void HandleTurningSpindleMode(const hbTurningSpindleModeInstruction& instruction) = 0;            // 21
    virtual void HandleEngagementPrecision(const hbEngagementPrecisionDefInstruction& instruction) = 0;       // 18
    virtual void HandleEngagementOutputFile(const hbEngagementOutputFileDefInstruction& instruction) = 0;     // 17
    virtual void HandleTurningRotaryAxis(const hbTurningRotaryAxisInstruction& instruction) = 0;              // 12
    virtual void HandleFileTarget(const hbFileTargetDefInstruction& instruction) = 0;                         // 13
    virtual void HandleFileSubstractStock(const hbFileSubstractStockInstruction& instruction) = 0;            // 15
    virtual void HandleFileCombineStock(const hbFileCombineStockInstruction& instruction) = 0;                // 14
    virtual void HandleFileCollision(const hbFileCollisionDefInstruction& instruction) = 0;                   // 16
    virtual void HandleWireTool(const hbWireToolDefInstruction& instruction) = 0;                             // 11
    virtual void HandleGenericTool(const hbGenericToolDefInstruction& instruction) = 0;                       // 10
    virtual void HandleGenericLatheTool(const hbGenericLatheToolDefInstruction& instruction) = 0;             // 9
    virtual void HandleTrapezLatheTool(const hbTrapezLatheToolDefInstruction& instruction) = 0;               // 8
    virtual void HandleDrillLatheTool(const hbDrillLatheToolDefInstruction& instruction) = 0;                 // 7
    virtual void HandleDiamondLatheTool(const hbDiamondLatheToolDefInstruction& instruction) = 0;             // 6
    virtual void HandleCylinderLatheTool(const hbCylinderLatheToolDefInstruction& instruction) = 0;           // 5
    virtual void HandleArcMove(const hbArcMoveInstruction& instruction) = 0;                                  // 20
    virtual void HandleMove(const hbMoveInstruction& instruction) = 0;                                        // 19
    virtual void HandleBasicTool(const hbBasicToolDefInstruction& instruction) = 0;                           // 4
    virtual void HandleProfileStock(const hbProfileStockDefInstruction& instruction) = 0;                     // 2
    virtual void HandleFileStock(const hbFileStockDefInstruction& instruction) = 0;                           // 3
    virtual void HandleCylinderStock(const hbCylinderStockDefInstruction& instruction) = 0;                   // 1
    virtual void HandleCubeStock(const hbCubeStockDefInstruction& instruction) = 0;                           // 0
    virtual ~hbNCInterpreter() = default;
    // Called with the number of instructions handled so far, every so many instructions.
    virtual void OnProgress(uint32_t /*handledInstructions*/) {}
};

} // namespace CalvexUtil
