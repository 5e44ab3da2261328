#pragma once
// hbNCFileInterpreter: reads one process-definition file into its process definition.
//
// ParseFile detects the text encoding (UTF-8, UTF-16 or UTF-32 of either byte order, with or
// without byte-order mark), decodes the file to UTF-8 and hands it byte by byte to the
// translator, whose actions build one instruction per statement and hand it, at its ";", to
// the handler of its kind (the handlers are this class's operations of hbNCInterpreter). With
// error correction, missing blanks before ";" and missing ";" are inserted by fixed rules.
//
// Decisions of this system:
// - Malformed input (UTF-8, UTF-16 or UTF-32 that is not well formed, or a file that ends
//   inside a character) raises SyntaxErrorException "UTF conversion failed" at its line and
//   column; nothing is dropped silently.
// - A last statement without ";" is never lost: without correction it raises
//   SyntaxErrorException (so that the caller's second pass corrects it), with correction it is
//   closed like any other missing ";".
// - File names in a process definition may use '\' or '/'; a relative name is resolved against
//   the folder of the process-definition file, an absolute one is used as written.
// - A grammar-table file that exists but does not load is an error naming the file.
//
// Diagnostics go to the debug output (standard error) as lines
// "HBKUtil: <source file> (<source line>):\t <text>\n".
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/hbException.h"
#include "foundation/hbString.h"
#include "nc/hbNCInterpreter.h"
#include "nc/hbNCMoveRecord.h"
#include "nc/hbNCProcessDefinition.h"
#include "nc/translator/hbNCParser.h"
#include "nc/translator/hbNCSyntaxErrorException.h"

namespace CalvexUtil {

class hbNCFileInterpreter : public hbNCInterpreter, public hbNCProcessDefinition {
public:
    using Parser = hbNCParser;
    using SyntaxErrorException = hbNCSyntaxErrorException;

    // A statement that the language accepts but that cannot be carried out, or a file that
    // cannot be read as a process definition at all. Code 0.
    class SemanticErrorException : public misc::hbException {
    public:
        explicit SemanticErrorException(const misc::hbString& message) : hbException(0, message) {}
        HB_EXCEPTION_CLASS(SemanticErrorException)
    };

    // Empty paths mean the files beside the program: "parserSpec.bin" and
    // "parserDebugSymbols.bin".
    hbNCFileInterpreter(const misc::hbString& specPath, const misc::hbString& debugSymbolsPath);

    // The grammar-table file beside the program.
    static misc::hbString GetDefaultSpecPath();

    // Reads the file into the process definition, which is reset first; the two thresholds
    // apply to targets that give none. Returns true; every failure is raised, and the
    // process definition then holds what was handled before it.
    bool ParseFile(const std::wstring& path, float gougeThreshold, float excessThreshold, bool errorCorrection);

    // Clears the three paths, the roll angle of the current move and the process definition.
    void Reset();

    // The folder of ncFilePath (ending with '/'; empty without folder) and its name without
    // folder and extension.
    misc::hbString GetNCFileFolder() const;
    misc::hbString GetNCFileName() const;

    // A file name of a statement (separators '\' or '/') as a path: a relative name is taken
    // in the folder, an absolute one as written; the result uses '/'. A name that holds no
    // Unicode scalar value raises SemanticErrorException "UTF32 -> UTF16 conversion failed".
    static misc::hbString ResolveAgainstFolder(const std::u32string& fileName, const misc::hbString& folder);
    // ResolveAgainstFolder with the folder of the file being parsed.
    misc::hbString ResolveFileName(const std::u32string& fileName) const;
    // The name as text, not resolved (same error).
    static misc::hbString ConvertFileName(const std::u32string& fileName);

    // The handlers: each stores its instruction into the process definition, then counts it
    // (every progressInterval-th instruction calls OnProgress). Settings overwrite, tools,
    // targets and collision meshes are appended, moves are appended through the modal
    // currentMove. A handler that raises stores nothing of its statement.
    //
    // Decisions of this system:
    // - An ARCCUT with no entry before it in the move list has no start point: it raises
    //   SemanticErrorException naming the statement's line.
    // - The cylinder stock's box is the exact box of the cylinder along its real axis
    //   direction (the axis need not be a unit vector; a zero axis is an error).
    // - The profile stock's box spans the revolved profile: along the profile axis the
    //   profile's first coordinate, across it -R to R with R the largest |second coordinate|.
    // - An axis, spindle mode, move type or profile-element type outside its list raises
    //   misc::hbException saying which value of which statement is wrong and what is allowed.
    // - A stock file without triangles is an error; meshes are stored only once read whole.
    // Lines in messages count from 1, as an editor shows them.
    void HandleAdditiveBox(const hbAdditiveBoxInstruction& instruction) override;
    void HandleEccentricToolSpindleMode(const hbEccentricToolSpindleModeInstruction& instruction) override;
    void HandleWirePlanes(const hbWirePlanesInstruction& instruction) override;
    void HandleCollisionMeshSafety(const hbCollisionMeshSafetyInstruction& instruction) override;
    void HandleAddCollisionMesh(const hbAddCollisionMeshInstruction& instruction) override;
    void HandleMaxMoveLength(const hbMaxMoveLengthInstruction& instruction) override;
    void HandleTurningSpindleMode(const hbTurningSpindleModeInstruction& instruction) override;
    void HandleEngagementPrecision(const hbEngagementPrecisionDefInstruction& instruction) override;
    void HandleEngagementOutputFile(const hbEngagementOutputFileDefInstruction& instruction) override;
    void HandleTurningRotaryAxis(const hbTurningRotaryAxisInstruction& instruction) override;
    void HandleFileTarget(const hbFileTargetDefInstruction& instruction) override;
    void HandleFileSubstractStock(const hbFileSubstractStockInstruction& instruction) override;
    void HandleFileCombineStock(const hbFileCombineStockInstruction& instruction) override;
    void HandleFileCollision(const hbFileCollisionDefInstruction& instruction) override;
    void HandleWireTool(const hbWireToolDefInstruction& instruction) override;
    void HandleGenericTool(const hbGenericToolDefInstruction& instruction) override;
    void HandleGenericLatheTool(const hbGenericLatheToolDefInstruction& instruction) override;
    void HandleTrapezLatheTool(const hbTrapezLatheToolDefInstruction& instruction) override;
    void HandleDrillLatheTool(const hbDrillLatheToolDefInstruction& instruction) override;
    void HandleDiamondLatheTool(const hbDiamondLatheToolDefInstruction& instruction) override;
    void HandleCylinderLatheTool(const hbCylinderLatheToolDefInstruction& instruction) override;
    void HandleArcMove(const hbArcMoveInstruction& instruction) override;
    void HandleMove(const hbMoveInstruction& instruction) override;
    void HandleBasicTool(const hbBasicToolDefInstruction& instruction) override;
    void HandleProfileStock(const hbProfileStockDefInstruction& instruction) override;
    void HandleFileStock(const hbFileStockDefInstruction& instruction) override;
    void HandleCylinderStock(const hbCylinderStockDefInstruction& instruction) override;
    void HandleCubeStock(const hbCubeStockDefInstruction& instruction) override;

    // The end point of an arc sweep from start about the axis through center along normal
    // (a zero normal means +z; the normal need not be a unit vector): the radial part of
    // start - center grows by radiusChange and turns by sweepAngle degrees right-handed about
    // the normal, and the axial part grows by heightChange along the normal. Millimetres.
    // A start on the axis (radial part exactly zero) is logged and raises
    // SemanticErrorException "Arc sweep cut center and start point must be different.".
    cadcam::hbTPoint3d<float> ComputeArcSweepEnd(const cadcam::hbTPoint3d<float>& start, float sweepAngle,
                                                 const cadcam::hbTPoint3d<float>& center,
                                                 const cadcam::hbTPoint3d<float>& normal, float heightChange,
                                                 float radiusChange);

    // Mesh files of statements: mesh is made to hold a new, empty mesh in millimetres, then the
    // STL file at path is read into it with normals recomputed from the corners, welded or not.
    // The reader's errors propagate; the pointer then holds the new, empty mesh.
    static void LoadMeshFromFile(hbNCMeshPointer& mesh, const misc::hbString& path, bool weld);
    // The same for tool parts, in double precision.
    static void ReadSTLFileToMesh(misc::hbAutoPointer<cadcam::hbTMesh<double>>& mesh, const misc::hbString& path,
                                  bool weld);

    misc::hbString ncFilePath;     // the file being or last parsed
    misc::hbString stockFilePath;  // the mesh of the last STOCKFILE statement
    misc::hbString auxiliaryPath;  // kept for the document; cleared by Reset
    uint32_t progressInterval = 10000;
    hbNCMoveRecord currentMove;    // the modal move
    float defaultGougeThreshold = -0.1f;
    float defaultExcessThreshold = 0.1f;
    misc::hbString specPath;
    misc::hbString debugSymbolsPath;
    uint32_t handledInstructions = 0;  // since construction
    // The grammar table in memory, set by the owner when there is no table file beside the
    // program; null to read specPath.
    const uint8_t* memorySpec = nullptr;
    uint32_t memorySpecSize = 0;

protected:
    // Writes one diagnostic line (the default: to standard error).
    virtual void WriteLog(const std::wstring& line);
    void Log(const char* sourceFile, int sourceLine, const std::wstring& text);

    // The end of every handler: counts the instruction and reports progress.
    void CountHandled();
    // Appends a tool built by a tool handler, then counts the instruction.
    void AppendTool(const hbNCToolPointer& tool);
    // " at line N" (from 1) of the statement being handled during a parse; empty otherwise.
    std::wstring StatementLine() const;
    // The per-statement reset that every move-list statement starts with, on currentMove or a
    // copy of it.
    void StartMoveListEntry(hbNCMoveRecord& move) const;

private:
    std::unique_ptr<Parser> MakeParser();
    // Hands the byte to the parser, after the blank and ";" that the correction rules insert
    // before it; last is the byte handed last (-1 before the first).
    void HandCorrected(Parser& parser, uint8_t c, int& last);
    bool MissingSemicolon(const Parser& parser, uint8_t c, int last) const;
    // The move-list entry of a stock file to unite with or subtract from the stock, named
    // relative to the job's folder.
    void AppendStockFileEntry(const std::u32string& fileName, hbNCMoveRecordType type);
    // At the end of the file: a statement still open is closed (with correction) or reported.
    void CloseLastStatement(Parser& parser, bool errorCorrection, int& last);

    const Parser* activeParser = nullptr;  // during ParseFile, for the line of a statement
};

} // namespace CalvexUtil
