#pragma once
// The kinds of instruction of a process definition, their groups and their sub-types.
//
// An instruction is the in-memory form of one statement. Its kind (0 to 27) is what GetType
// returns, the index of the instruction in the current-instruction holder and the selector of
// the handler that stores it; the group sorts the kinds by what they declare. The numbers are
// part of the interface and never change.
#include <cstdint>

namespace CalvexUtil {

enum class hbNCInstructionKind : int32_t {
    CubeStock = 0,              // STOCK, STOCKCUBE
    CylinderStock = 1,          // STOCKCYLINDER
    ProfileStock = 2,           // STOCKPROFILE
    FileStock = 3,              // STOCKFILE
    BasicTool = 4,              // TOOL
    CylinderLatheTool = 5,      // LATHETOOL CYLINDER
    DiamondLatheTool = 6,       // LATHETOOL DIAMOND
    DrillLatheTool = 7,         // LATHETOOL DRILL
    TrapezLatheTool = 8,        // LATHETOOL TRAPEZ
    GenericLatheTool = 9,       // LATHETOOL GENERIC
    GenericTool = 10,           // GENERICTOOL
    WireTool = 11,              // WTOOL, LTOOL
    TurningRotaryAxis = 12,     // SETTURNINGROTARYAXIS
    FileTarget = 13,            // TARGETFILE
    FileCombineStock = 14,      // COMBINEFILE
    FileSubstractStock = 15,    // SUBTRACTFILE
    FileCollision = 16,         // COLLISIONFILE
    EngagementOutputFile = 17,  // ENGAGEMENTOUTPUT
    EngagementPrecision = 18,   // ENGAGEMENTPRECISION
    Move = 19,                  // ARCCL, ARCCC, CUT, MOVE, RAPID, TURN, THREAD, WCUT, WMOVE, MOVECOLLISIONMESH
    ArcMove = 20,               // ARCCUT
    TurningSpindleMode = 21,    // SETTURNINGSPINDLEMODE
    MaxMoveLength = 22,         // MAXMOVELENGTH
    AddCollisionMesh = 23,      // ADDCOLLISIONMESH
    CollisionMeshSafety = 24,   // COLLISIONMESHSAFETY
    WirePlanes = 25,            // WIREPLANES
    EccentricToolSpindleMode = 26,  // ECCENTRICTOOLSPINDLE
    AdditiveBox = 27,           // ADDITIVEBOX
};

// Number of instruction kinds; kinds run from 0 to hbNCInstructionKindCount - 1.
inline constexpr int32_t hbNCInstructionKindCount = 28;

enum class hbNCInstructionGroup : int32_t {
    Stock = 0,               // the stock
    StockFile = 1,           // the stock combined with or subtracted by a mesh file
    Target = 2,              // target parts
    CollisionMeshes = 3,     // collision meshes
    Tools = 4,               // tools
    TurningAndWire = 5,      // turning axis, spindle modes, wire planes, eccentric spindle
    EngagementOutput = 6,    // engagement output file and precision
    Moves = 7,               // moves
    Limits = 8,              // move length, collision mesh safety, additive box
};

// Sub-type of a stock instruction (GetStockType).
enum class hbNCStockType : int32_t { Cube = 0, Cylinder = 1, File = 2, Profile = 3 };

// Sub-type of a tool instruction (GetToolType).
enum class hbNCToolType : int32_t { Basic = 0, Lathe = 1, Generic = 2, Wire = 3 };

// Sub-type of a lathe tool instruction (GetLatheToolType).
enum class hbNCLatheToolType : int32_t { Cylinder = 0, Diamond = 1, Drill = 2, Trapez = 3, Generic = 4 };

} // namespace CalvexUtil
