// The document's own state: construction steps (the interpreter's grammar table among them),
// destruction, part checking, the move statistics and the three-axis tests. The interpreter's
// progress texts are in hbDocumentInterpreter.cpp.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "foundation/files/hbFileSystem.h"
#include "foundation/hbTextConversion.h"
#include "nc/grammar/ncParserSpec.h"
#include "tools/classify/hbToolTypeQuery.h"

bool CCalvexApplicationSampleDoc::uploadVertexBuffers = true;

namespace {

// A move keeps the tool vertical: orientation x and y exactly 0 and z not negative.
bool KeepsToolVertical(const CalvexUtil::hbNCMoveRecord& move) {
    return move.orientation.x == 0.0f && move.orientation.y == 0.0f && move.orientation.z >= 0.0f;
}

bool IsZeroVector(const cadcam::hbTPoint3d<float>& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

} // namespace

void CCalvexApplicationSampleDoc::ConstructState(const misc::hbString& specPath) {
    const float red = 247.0f / 255.0f, green = 202.0f / 255.0f, blue = 98.0f / 255.0f;
    toolPathColors.assign(3, cadcam::hbTPoint3d<float>(red, green, blue));
    uploadVertexBuffers = true;
    // A table file named by the caller, or one beside the program, is read by the interpreter
    // at every parse; otherwise the table embedded in the program is used. The choice is made
    // here once: a file that appears later is not seen before the next start.
    if (specPath.GetText().empty() && !misc::FileExists(CalvexUtil::hbNCFileInterpreter::GetDefaultSpecPath())) {
        parserSpec = CalvexUtil::embeddedParserSpec;
        parserSpecSize = static_cast<uint32_t>(CalvexUtil::embeddedParserSpecSize);
        m_interpreter->memorySpec = parserSpec;
        m_interpreter->memorySpecSize = parserSpecSize;
    }
}

CCalvexApplicationSampleDoc::~CCalvexApplicationSampleDoc() {
    // The engine holds the only share of the part-checking handler, which points into this
    // document: take it back before the document goes.
    try {
        hbMotraxCalvex* engine = GetEngine();
        if (engine && m_partCheckingRegistered)
            engine->ClearChunkDetectionHandler();
    } catch (...) {
        std::fputs("ZPS: clearing the part-checking handler failed\n", stderr);
    }
}

std::string CCalvexApplicationSampleDoc::PartCheckingHandler::FormatLine(int32_t before, int32_t now,
                                                                        int32_t created, int32_t removed) const {
    return "HBKUtil: CalvexApplicationSampleDoc (4290):\t move: " + std::to_string(*m_lastSimulatedMove) +
           ", chunks before: " + std::to_string(before) + ", now: " + std::to_string(now) +
           ", created: " + std::to_string(created) + ", removed: " + std::to_string(removed);
}

void CCalvexApplicationSampleDoc::PartCheckingHandler::OnChunksDetected(hbMotraxCalvex*, int32_t before, int32_t now,
                                                                        int32_t created, int32_t removed) {
    std::fprintf(stderr, "%s\n", FormatLine(before, now, created, removed).c_str());
}

CCalvexApplicationSampleDoc::ProgressHandlerGuard::~ProgressHandlerGuard() {
    try {
        if (m_engine)
            m_engine->SetProgressHandler(nullptr);
    } catch (...) {
        std::fputs("ZPS: removing the progress handler failed\n", stderr);
    }
}

void CCalvexApplicationSampleDoc::ApplyPartChecking(hbMotraxCalvex* engine) {
    if (!engine)
        return;
    if (!continuousPartChecking) {
        engine->ClearChunkDetectionHandler();
        return;
    }
    engine->SetChunkDetectionHandler(misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>(
        new PartCheckingHandler(&lastSimulatedMove)));
    m_partCheckingRegistered = true;
}

void CCalvexApplicationSampleDoc::CalcMoveStatistics() {
    if (moveStatsValid)
        return;
    const auto& moves = m_interpreter->moves;
    maxMoveLength = -3e38f;
    maxZ = -3e38f;
    minMoveLength = 3e38f;
    minZ = 3e38f;
    maxOrientationChange = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const cadcam::hbTPoint3d<float>& p = moves[i].position;
        if (i > 0) {
            const cadcam::hbTPoint3d<float>& q = moves[i - 1].position;
            const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
            const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
            maxMoveLength = std::max(maxMoveLength, length);
            minMoveLength = std::min(minMoveLength, length);
            // A zero orientation has no angle; the orientation colouring reports it itself.
            if (!IsZeroVector(moves[i - 1].orientation) && !IsZeroVector(moves[i].orientation))
                maxOrientationChange = std::max(
                    maxOrientationChange, CalvexUtil::GetOrientationChange(moves[i - 1].orientation, moves[i].orientation));
        }
        maxZ = std::max(maxZ, p.z);
        minZ = std::min(minZ, p.z);
    }
    moveStatsValid = true;
}

cadcam::hbTPoint3d<float> CCalvexApplicationSampleDoc::GetCurrentMovePosition() const {
    const auto& moves = m_interpreter->moves;
    if (moves.empty())
        return {};
    const int last = static_cast<int>(moves.size()) - 1;
    const int index = currentMove < 0 ? 0 : std::min(currentMove, last);
    return moves[static_cast<std::size_t>(index)].position;
}

bool CCalvexApplicationSampleDoc::IsCurrentMoveThreeAxis() const {
    const auto& moves = m_interpreter->moves;
    const int last = static_cast<int>(moves.size()) - 1;
    // Before the initialisation currentMove is -1: the first move is the current one.
    const int current = std::max(currentMove, 0);
    if (current >= last)
        return true;
    const std::size_t index = static_cast<std::size_t>(current);
    return KeepsToolVertical(moves[index]) && KeepsToolVertical(moves[index + 1]);
}

bool CCalvexApplicationSampleDoc::IsThreeAxisProgram() const {
    const auto& moves = m_interpreter->moves;
    if (currentMove >= static_cast<int>(moves.size()) - 1)
        return true;
    for (const CalvexUtil::hbNCMoveRecord& move : moves)
        if (!KeepsToolVertical(move))
            return false;
    return true;
}

bool CCalvexApplicationSampleDoc::HasTurningOrWireTool() const {
    for (const CalvexUtil::hbNCToolPointer& tool : m_interpreter->tools)
        if (tool && (cadcam::IsTurningTool(*tool) || cadcam::IsWireTool(*tool)))
            return true;
    return false;
}
