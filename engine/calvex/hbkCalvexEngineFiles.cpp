// The engine's own files: SaveSimulation and LoadSimulation (".bin", ".sim" and the
// simulation-parameter file), SaveSimulationExtra and LoadWorkpiece (".wp", the stock alone).
//
// A simulation file (hbkCalvexFileContainer.h, kind simulation) holds, in this order:
//  - "SETS": every stored setting (SettingsFields below, in that order), the stock as it was
//    handed over (its kind and numbers; a profile or mesh stock keeps only its kind), and
//    whether a workpiece follows;
//  - "TOOL": the active tool (hbkCalvexEngineToolState.cpp);
//  - "TRGT": the target mesh, the targets and the two deviation colour scales;
//  - "CMSH": the moving collision meshes with their poses (their handles stay);
//  - "RSLT": the crash records and chunk collisions not fetched yet, the chunks hidden;
//  - the workpiece's sections (hbkCalvexStockFile.h) when there is one.
// The workpiece is saved with every buffered move removed; no move history is kept, so a
// workpiece read back is not refined (hbkCalvexEngineRefine.cpp). A stock file (kind stock) holds the workpiece's sections alone.
//
// Loading reads the whole file into a staging engine first: a file that is cut, damaged,
// of a newer format or of the wrong kind raises its error and leaves the engine as it was.
// What the program registered (resettables, handlers, the progress handler, notifiers) is
// kept; everything else is the file's. Renderers get every group again at their next Draw.
//
// A simulation-parameter file is a text file whose first line is "[CalvexParameter]" (the
// program's keys are read by the program). The engine reads two keys of that section:
// "SimulationFile", an engine simulation or stock file (a path relative to the parameter
// file's folder, or absolute) that is loaded first, and "Precision", the precision in mm for
// the stocks that follow. Empty or missing keys change nothing.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexFileContainer.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/calvex/hbkCalvexStockFile.h"
#include "engine/calvex/hbkCalvexValueCodec.h"
#include "foundation/files/hbFileName.h"
#include "foundation/files/hbFileSystem.h"
#include "foundation/settings/hbIniFile.h"

namespace calvex {

// The engine's own values in the file (found by the containers' templates, so not hidden in
// an unnamed namespace).
void Encode(hbkByteWriter& out, const hbkColorScale& scale) {
    out.Put<uint32_t>(static_cast<uint32_t>(scale.GetStops().size()));
    for (const hbkColorScale::Stop& stop : scale.GetStops())
        EncodeAll(out, stop.value, stop.red, stop.green, stop.blue);
}

void Decode(hbkByteReader& in, hbkColorScale& scale) {
    scale.Clear();
    const std::size_t count = in.GetCount32("a colour scale's stops", 16);
    for (std::size_t i = 0; i < count; ++i) {
        hbkColorScale::Stop stop{};
        DecodeAll(in, stop.value, stop.red, stop.green, stop.blue);
        scale.AddColor(stop.value, stop.red, stop.green, stop.blue);
    }
}

void Encode(hbkByteWriter& out, const hbkMovingCollisionMesh& mesh) {
    EncodeAll(out, mesh.mesh, mesh.safetyDistance, mesh.pose, mesh.vertices, mesh.indices);
}

void Decode(hbkByteReader& in, hbkMovingCollisionMesh& mesh) {
    const uint64_t at = in.FileOffset();
    DecodeAll(in, mesh.mesh, mesh.safetyDistance, mesh.pose, mesh.vertices, mesh.indices);
    if (!mesh.mesh.get())
        in.FailAt(at, "a collision mesh has no mesh");
    // the collision test walks the triangles' corners
    if (mesh.indices.size() % 3 != 0 ||
        std::any_of(mesh.indices.begin(), mesh.indices.end(), [&](uint32_t i) { return i >= mesh.vertices.size(); }))
        in.FailAt(at, "a collision mesh's triangles name corners it does not have");
}

namespace {

constexpr uint32_t kSettingsTag = SectionTag("SETS");
constexpr uint32_t kToolTag = SectionTag("TOOL");
constexpr uint32_t kTargetsTag = SectionTag("TRGT");
constexpr uint32_t kCollisionMeshesTag = SectionTag("CMSH");
constexpr uint32_t kResultsTag = SectionTag("RSLT");

constexpr char kParameterHeader[] = "[CalvexParameter]";

void Encode(hbkByteWriter& out, const hbkStockRequest& stock) {
    out.Put<uint8_t>(static_cast<uint8_t>(stock.kind));
    EncodeAll(out, stock.min, stock.max, stock.size1, stock.size2, stock.basePoint, stock.axis, stock.profileAxis,
              stock.meshNoValue, stock.additiveCorner1, stock.additiveCorner2);
}

void Decode(hbkByteReader& in, hbkStockRequest& stock) {
    const uint64_t at = in.FileOffset();
    const uint8_t kind = in.Get<uint8_t>("the stock's kind");
    if (kind > static_cast<uint8_t>(hbkStockRequest::Kind::Mesh))
        in.FailAt(at, "the stock's kind is " + std::to_string(kind) + ", not 0 to 4");
    stock = hbkStockRequest();
    stock.kind = static_cast<hbkStockRequest::Kind>(kind);
    DecodeAll(in, stock.min, stock.max, stock.size1, stock.size2, stock.basePoint, stock.axis, stock.profileAxis,
              stock.meshNoValue, stock.additiveCorner1, stock.additiveCorner2);
}

// The file's kind by its first bytes: an engine file, or a simulation-parameter file.
bool IsParameterFile(const misc::hbString& path) {
    std::FILE* file = misc::OpenFile(path, "rb");
    if (!file)
        return false;
    char line[sizeof kParameterHeader + 2] = {};
    const std::size_t read = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    const std::size_t length = std::strlen(kParameterHeader);
    return read >= length && std::memcmp(line, kParameterHeader, length) == 0 &&
           (read == length || line[length] == '\n' || line[length] == '\r');
}

} // namespace

// Every setting the engine stores, in the order of the file.
template <class Self>
auto hbkCalvexEngine::SettingsFields(Self& e) {
    return std::tie(e.m_drawMode, e.m_precision, e.m_dataModel, e.m_workpieceColor, e.m_activeToolPose, e.m_zoomBox,
                    e.m_vsync, e.m_showTool, e.m_drawStock, e.m_reflectionPass, e.m_labelSwitchA, e.m_labelSwitchB,
                    e.m_allTargetsVisible, e.m_targetVisible, e.m_primaryPlane.normal, e.m_primaryPlane.shift,
                    e.m_primaryPlane.enabled, e.m_secondaryPlane.normal, e.m_secondaryPlane.shift,
                    e.m_secondaryPlane.enabled, e.m_sectionColor, e.m_sectionFill, e.m_sectionHalfspaces,
                    e.m_selectionMode, e.m_tryPullDownOpenBorders, e.m_targetOffset, e.m_gougeThresholds,
                    e.m_excessThresholds, e.m_gougeLabelColors, e.m_excessLabelColors, e.m_labelLayout, e.m_labelTexts,
                    e.m_edges, e.m_collisionColoring, e.m_texture, e.m_toolPartColors, e.m_toolPartAlpha,
                    e.m_toolBehaviour, e.m_rapidMove, e.m_tolerances, e.m_turningSpindleMode, e.m_turningRotaryAxis,
                    e.m_wirePlanesNormal, e.m_wirePlanesPosition1, e.m_wirePlanesPosition2, e.m_cutParameter,
                    e.m_moveFlag, e.m_moveNumber, e.m_toolOrientation, e.m_chunkCollisionCheck,
                    e.m_engagementPrecision, e.m_meshQuality, e.m_meshQualityLevel, e.m_meshExportQuality,
                    e.m_memoryLoad, e.m_parameterRecordA, e.m_parameterRecordB, e.m_autoRefineIntervalMs,
                    e.m_autoRefineLayout);
}

void hbkCalvexEngine::CheckReadSettings(const hbkByteReader& in) const {
    const auto range = [&](int32_t value, int32_t lowest, int32_t highest, const char* what) {
        if (value < lowest || value > highest)
            in.Fail(std::string(what) + " " + std::to_string(value) + " is not in " + std::to_string(lowest) +
                    " to " + std::to_string(highest));
    };
    range(m_drawMode, 0, 14, "the draw mode");
    range(m_dataModel, 1, 3, "the data model");
    range(m_selectionMode, 0, 6, "the selection mode");
    range(m_turningSpindleMode, 0, 2, "the spindle mode");
    range(m_turningRotaryAxis, 0, 2, "the turning axis");
    range(m_meshQuality, 0, 5, "the mesh quality");
    range(m_meshExportQuality, 0, 5, "the mesh export quality");
    range(m_toolBehaviour.toleranceAppliesTo, 1, 2, "the tolerance mode");
    const auto positive = [&](double value, const char* what) {
        if (!(std::isfinite(value) && value > 0))
            in.Fail(std::string(what) + " " + std::to_string(value) + " is not a positive number");
    };
    positive(m_precision, "the precision");
    if (!(m_memoryLoad >= 0 && m_memoryLoad <= 100))
        in.Fail("the memory load " + std::to_string(m_memoryLoad) + " is not in 0 to 100");
    if (!(m_cutParameter >= 0 && std::isfinite(m_cutParameter)))
        in.Fail("the cutting tolerance " + std::to_string(m_cutParameter) + " is not a number of 0 or more");
    for (const hbkSectionPlane* plane : {&m_primaryPlane, &m_secondaryPlane}) {
        const hbkPoint3f& n = plane->normal;
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        if (!(std::isfinite(length) && length > 0))
            in.Fail("a section plane's normal has no direction");
    }
}

void hbkCalvexEngine::WriteSimulation(hbkFileWriter& file) {
    if (m_workpiece)
        m_workpiece->Flush();
    hbkByteWriter out;
    std::apply([&](const auto&... field) { EncodeAll(out, field...); }, SettingsFields(*this));
    Encode(out, m_stock);
    out.PutBool(m_workpiece != nullptr);
    file.Section(kSettingsTag, out);

    out.Clear();
    EncodeActiveTool(out);
    file.Section(kToolTag, out);

    out.Clear();
    EncodeAll(out, m_targetMesh, m_targets, m_deviationScale, m_offsetDeviationScale);
    file.Section(kTargetsTag, out);

    out.Clear();
    Encode(out, m_collisionMeshes);
    file.Section(kCollisionMeshesTag, out);

    out.Clear();
    EncodeAll(out, m_crashRecords, m_chunkCollisions, m_chunkCollisionMove);
    out.Put<uint32_t>(static_cast<uint32_t>(m_hiddenChunks.size()));
    for (const HiddenChunk& hidden : m_hiddenChunks)
        for (int node : hidden.node)
            out.Put<int32_t>(node);
    file.Section(kResultsTag, out);

    if (m_workpiece)
        WriteStock(file, *m_workpiece);
}

void hbkCalvexEngine::ReadSimulation(hbkFileReader& file, bool wholeFile) {
    // Everything is read into a staging engine; only a whole file reaches this one.
    hbkCalvexEngine staging;
    bool hasWorkpiece = false;
    {
        hbkByteReader in = file.Payload(file.Expect(kSettingsTag));
        std::apply([&](auto&... field) { DecodeAll(in, field...); }, SettingsFields(staging));
        Decode(in, staging.m_stock);
        hasWorkpiece = in.GetBool("whether a workpiece follows");
        in.ExpectEnd("the settings");
        staging.CheckReadSettings(in);
    }
    {
        hbkByteReader in = file.Payload(file.Expect(kToolTag));
        staging.DecodeActiveTool(in);
        in.ExpectEnd("the tool");
    }
    {
        hbkByteReader in = file.Payload(file.Expect(kTargetsTag));
        DecodeAll(in, staging.m_targetMesh, staging.m_targets, staging.m_deviationScale,
                  staging.m_offsetDeviationScale);
        in.ExpectEnd("the targets");
    }
    {
        hbkByteReader in = file.Payload(file.Expect(kCollisionMeshesTag));
        Decode(in, staging.m_collisionMeshes);
        in.ExpectEnd("the collision meshes");
    }
    {
        hbkByteReader in = file.Payload(file.Expect(kResultsTag));
        DecodeAll(in, staging.m_crashRecords, staging.m_chunkCollisions, staging.m_chunkCollisionMove);
        staging.m_hiddenChunks.resize(in.GetCount32("the hidden chunks", 12));
        for (HiddenChunk& hidden : staging.m_hiddenChunks)
            for (int& node : hidden.node)
                node = in.Get<int32_t>("a hidden chunk's node");
        in.ExpectEnd("the results");
    }
    if (hasWorkpiece)
        staging.m_workpiece = ReadStock(file, staging.MemoryLimit());
    if (wholeFile)
        file.ExpectEnd();
    staging.m_deviation.SetTargets(
        TargetParts(staging.m_targetMesh, staging.m_targets, "hbMotraxCalvex::LoadSimulation"),
        staging.m_tryPullDownOpenBorders);

    // The whole file was read: it becomes this engine's simulation.
    SettingsFields(*this) = SettingsFields(staging);
    m_stock = std::move(staging.m_stock);
    m_moveTools = std::move(staging.m_moveTools);
    m_toolShape = std::move(staging.m_toolShape);
    m_toolPieces = std::move(staging.m_toolPieces);
    m_turningOrWireTool = std::move(staging.m_turningOrWireTool);
    m_ballFirstPieces.reset();
    m_ballFirstOf.reset();
    m_targetMesh = std::move(staging.m_targetMesh);
    m_targets = std::move(staging.m_targets);
    m_deviation = std::move(staging.m_deviation);
    for (auto [from, to] : {std::pair{&staging.m_deviationScale, &m_deviationScale},
                            std::pair{&staging.m_offsetDeviationScale, &m_offsetDeviationScale}}) {
        to->Clear();
        for (const hbkColorScale::Stop& stop : from->GetStops())
            to->AddColor(stop.value, stop.red, stop.green, stop.blue);
    }
    m_collisionMeshes = std::move(staging.m_collisionMeshes);
    m_crashRecords = std::move(staging.m_crashRecords);
    m_chunkCollisions = std::move(staging.m_chunkCollisions);
    m_chunkCollisionMove = staging.m_chunkCollisionMove;
    m_collisionMarks.Clear();
    m_workpiece = std::move(staging.m_workpiece);
    m_hiddenChunks = std::move(staging.m_hiddenChunks);
    m_hiddenSerial = m_workpiece ? m_workpiece->Serial() : 0;
    AttachProgressHandler();
}

void hbkCalvexEngine::SaveSimulation(const misc::hbString& path) {
    hbkFileWriter file(path, hbkFileKind::simulation, "hbMotraxCalvex::SaveSimulation");
    WriteSimulation(file);
    file.Commit();
}

void hbkCalvexEngine::SaveSimulationExtra(const misc::hbString& path) {
    const char* operation = "hbMotraxCalvex::SaveSimulationExtra";
    if (!m_workpiece)
        ThrowCalvexError(kErrorFileAccess, std::string(operation) + ": the engine holds no stock to write to \"" +
                                               path.ToNarrow() + "\"");
    m_workpiece->Flush();
    hbkFileWriter file(path, hbkFileKind::stock, operation);
    WriteStock(file, *m_workpiece);
    file.Commit();
}

void hbkCalvexEngine::ReadWorkpiece(hbkFileReader& file) {
    std::unique_ptr<hbkCalvexStock> workpiece = ReadStock(file, MemoryLimit());
    file.ExpectEnd();
    m_workpiece = std::move(workpiece);
    m_stock = hbkStockRequest();
    m_collisionMarks.Clear();
    AttachProgressHandler();
}

void hbkCalvexEngine::LoadWorkpiece(const misc::hbString& path) {
    hbkFileReader file(path, {hbkFileKind::stock}, "hbMotraxCalvex::LoadWorkpiece");
    ReadWorkpiece(file);
}

void hbkCalvexEngine::LoadSimulation(const misc::hbString& path) {
    const char* operation = "hbMotraxCalvex::LoadSimulation";
    if (!IsParameterFile(path)) {
        hbkFileReader file(path, {hbkFileKind::simulation}, operation);
        ReadSimulation(file);
        return;
    }
    const misc::hbString section(L"CalvexParameter");
    const auto value = [&](const wchar_t* key) {
        return misc::ReadIniString(section, key, L"", path, 256).ToNarrow();
    };
    const std::string where = std::string(operation) + ": the parameter file \"" + path.ToNarrow() + "\"";
    const std::string simulation = value(L"SimulationFile");
    const std::string precisionText = value(L"Precision");
    float precision = 0;
    if (!precisionText.empty()) {
        const char* end = precisionText.data() + precisionText.size();
        const auto [stop, error] = std::from_chars(precisionText.data(), end, precision);
        if (error != std::errc() || stop != end || !std::isfinite(precision) || !(precision > 0))
            ThrowCalvexError(kErrorBadFile, where + ": the key \"Precision\" holds \"" + precisionText +
                                                "\", not a positive number");
    }
    if (!simulation.empty()) {
        const misc::hbFileName name{misc::hbString(simulation)};
        misc::hbString file = name.GetFullPath();
        if (file.GetText().front() != L'/')
            file = misc::hbFileName(path).GetDirectory() + file;
        hbkFileReader reader(file, {hbkFileKind::simulation, hbkFileKind::stock}, operation);
        if (reader.Kind() == hbkFileKind::simulation)
            ReadSimulation(reader);
        else
            ReadWorkpiece(reader);
    }
    if (!precisionText.empty())
        m_precision = precision;
}

} // namespace calvex
