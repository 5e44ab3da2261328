/*
 * Wraps a calvex engine so that a session can be written to a file and played again later. Each
 * public operation is forwarded to the engine, and while m_record is set, a section with the
 * call's name and inputs goes into the record. StartRecording writes the engine's state first,
 * calls follow in the order they were made, and StopRecording commits the file. Playing runs the
 * other way: OpenRecordPlayer loads that state, then each PlayNextRecord reads one call section,
 * finds its name in the Replayers table and repeats the call on the engine. Encode and Decode
 * pairs must agree field by field, since the bytes carry no field names.
 */
#include "engine/calvex/hbkCalvexRecorder.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/api/hbkChunkDetectionHandler.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexLog.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/calvex/hbkCalvexValueCodec.h"
#include "engine/hbkNumberText.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"

namespace calvex {

// ---- the byte form of the inputs the value codec does not know --------------------------

// A profile: per member its kind (uint8: 0 another kind, given as a point at its start, 1 line,
// 2 arc, 3 nested contour) and its values (line: start and end; arc: centre, radius, start
// angle and sweep as seen along it).
void Encode(hbkByteWriter& out, const cadcam::hb2dContour<float>& contour) {
    // The count goes first because there is no end marker: Decode reads exactly this many members.
    // An empty profile is just the count 0.
    out.Put<uint32_t>(static_cast<uint32_t>(contour.GetMemberCount()));
    for (const auto& member : contour) {
        // by its type: the line-or-arc visitor raises on any other member
        if (const auto* line = dynamic_cast<const cadcam::hb2dLine<float>*>(member.get())) {
            out.Put<uint8_t>(1);
            EncodeAll(out, line->GetStart().x, line->GetStart().y, line->GetEnd().x, line->GetEnd().y);
        } else if (const auto* arc = dynamic_cast<const cadcam::hb2dArc<float>*>(member.get())) {
            out.Put<uint8_t>(2);
            EncodeAll(out, arc->GetCentre().x, arc->GetCentre().y, arc->GetRadius(), arc->GetStartAngle(),
                      arc->GetSweepAngle());
        } else if (const auto* nested = dynamic_cast<const cadcam::hb2dContour<float>*>(member.get())) {
            out.Put<uint8_t>(3);
            // A nested contour has the same form as the outer one, its own count included, so the
            // recursion needs no length or closing mark.
            Encode(out, *nested);
        } else {
            out.Put<uint8_t>(0);
            EncodeAll(out, member->GetStartPoint().x, member->GetStartPoint().y);
        }
    }
}

// Replaces whatever the contour held. Values are read in the order Encode writes them, so a change
// to one side needs the same change on the other.
void Decode(hbkByteReader& in, cadcam::hb2dContour<float>& contour) {
    using Geometry = cadcam::hb2dContour<float>::GeometryPointer;
    contour.RemoveAllMembers();
    const std::size_t count = in.GetCount32("a profile's members", 1);
    for (std::size_t i = 0; i < count; ++i) {
        // Taken before the kind is read, so that a failure is reported at the start of the member
        // and not behind its values.
        const uint64_t at = in.FileOffset();
        const uint8_t kind = in.Get<uint8_t>("a profile member's kind");
        // Five values are enough for the largest case, the arc; the other kinds use the first two
        // or four.
        float v[5] = {};
        switch (kind) {
        case 0:
            DecodeAll(in, v[0], v[1]);
            contour.AddGeometry(Geometry(new cadcam::hb2dPoint<float>({v[0], v[1]})));
            break;
        case 1:
            DecodeAll(in, v[0], v[1], v[2], v[3]);
            contour.AddGeometry(Geometry(new cadcam::hb2dLine<float>({v[0], v[1]}, {v[2], v[3]})));
            break;
        case 2:
            DecodeAll(in, v[0], v[1], v[2], v[3], v[4]);
            // The arc's constructor may refuse values that were read without trouble. The
            // exception is turned into a read failure so that the message carries the position in
            // the file.
            try {
                contour.AddGeometry(Geometry(new cadcam::hb2dArc<float>({v[0], v[1]}, v[2], v[3], v[4])));
            } catch (const misc::hbException& error) {
                in.FailAt(at, "a profile's arc is refused: " + error.GetMessage().ToNarrow());
            }
            break;
        case 3: {
            // The nested contour is handed to its parent while still empty and filled through the
            // raw pointer. If a read inside it raises, the parent already holds it and nothing is
            // left without an owner.
            auto* nested = new cadcam::hb2dContour<float>;
            contour.AddGeometry(Geometry(nested));
            Decode(in, *nested);
            break;
        }
        default:
            in.FailAt(at, "a profile member's kind is " + std::to_string(kind) + ", not 0 to 3");
        }
    }
}

// A section outline group: per node its points (3 floats each) and its children.
void Encode(hbkByteWriter& out, const hbkPolyLineGroup& group) {
    // Nodes are written depth first: a node's points, then its whole subtree, then the next node.
    // A leaf with two points takes 4 bytes for the point count, 24 for six floats and 4 for the
    // child count of 0, so 32 bytes.
    out.Put<uint32_t>(static_cast<uint32_t>(group.size()));
    for (const hbkPolyLineTreeNode& node : group) {
        out.Put<uint32_t>(static_cast<uint32_t>(node.polyLine.GetPoints().size()));
        for (const auto& p : node.polyLine.GetPoints())
            EncodeAll(out, p.x, p.y, p.z);
        // A node without children still writes a group, with the count 0; this is what ends the
        // recursion on both sides.
        Encode(out, node.children);
    }
}

void Decode(hbkByteReader& in, hbkPolyLineGroup& group) {
    // The old nodes are dropped, and all new ones are made before the first is filled. The 8
    // matches the smallest node Encode can write, two counts of 4 bytes each.
    group.assign(in.GetCount32("a section outline's nodes", 8), hbkPolyLineTreeNode());
    for (hbkPolyLineTreeNode& node : group) {
        // The 12 matches one point, three floats of 4 bytes. The points are sized first and then
        // read in place.
        node.polyLine.GetPoints().resize(in.GetCount32("a section outline's points", 12));
        for (auto& p : node.polyLine.GetPoints())
            DecodeAll(in, p.x, p.y, p.z);
        Decode(in, node.children);
    }
}

namespace {

// Marks the sections that hold a call. PlayNextRecord refuses a section with another tag, so state
// sections must have been consumed by the replayer of the call they belong to.
constexpr uint32_t kCallTag = SectionTag("CALL");

// A parameter the program hands in (by value or const reference); a non-const reference is
// one the operation fills.
template <class P>
constexpr bool kIsInput = !(std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>);

// Gives an input as it appears in the line that a replay returns. Types without a branch, such as
// vectors, come out as "..." and do not stop the build.
template <class T>
std::string Text(const T& value) {
    // bool has to be tested before the integral branch: it is an integral type too, and true would
    // otherwise be shown as 1.
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_integral_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_floating_point_v<T>)
        return NumberText(value);
    else if constexpr (std::is_same_v<T, misc::hbString>)
        return "\"" + value.ToNarrow() + "\"";
    else if constexpr (std::is_same_v<T, hbkPoint3f>)
        return PointText(value);
    else if constexpr (std::is_same_v<T, hbkMovePose>)
        return PoseText(value);
    else
        return "...";
}

// Writing and replaying the calls of one operation, from its member pointer's type.
template <class Method>
struct Call;

// Splits a member pointer's type into result and parameter types. P keeps the references of the
// signature, which is what kIsInput looks at. A const member function has a different pointer type
// and does not match, so a call listed in HBK_RECORDED_CALLS must be non-const.
template <class R, class... P>
struct Call<R (hbMotraxCalvex::*)(P...)> {
    hbkByteWriter& out;

    // A fold over the comma operator runs from left to right, so the inputs are written in
    // parameter order, the order in which Replay reads them.
    void Write(P... args) { (WriteInput<P>(args), ...); }

    // Q is the parameter's declared type and has to be named by the caller; V is deduced from the
    // argument and has lost the reference that tells an input from an output. For an output
    // nothing is written.
    template <class Q, class V>
    void WriteInput(const V& value) {
        if constexpr (kIsInput<Q>)
            Encode(out, value);
    }

    // Repeats one call: makes a value for each parameter, reads the inputs into them, leaves the
    // outputs as constructed, and calls the method with all of them. It returns the call as text,
    // with inputs only, for example Name(1, true).
    static std::string Replay(hbMotraxCalvex& engine, R (hbMotraxCalvex::*method)(P...), hbkByteReader& in,
                              const char* name) {
        // decay_t strips const and references, so the tuple owns plain objects that Decode can
        // fill and that a non-const reference parameter can bind to. Each such type needs a
        // default constructor.
        std::tuple<std::decay_t<P>...> values;
        std::string text;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (ReadInput<P>(in, std::get<I>(values), text), ...);
        }(std::index_sequence_for<P...>{});
        // Checked before the engine is touched: bytes left over mean that the record and this
        // signature disagree, and the call must not run on misread inputs.
        in.ExpectEnd("the call's inputs");
        // The values are passed as lvalues, which suits value, const reference and non-const
        // reference parameters alike. The result and the filled outputs are dropped.
        std::apply([&](auto&... value) { (engine.*method)(value...); }, values);
        return std::string(name) + "(" + text + ")";
    }

    template <class Q, class V>
    static void ReadInput(hbkByteReader& in, V& value, std::string& text) {
        // Must skip the same parameters as WriteInput; both ask kIsInput, so the two sides cannot
        // drift apart.
        if constexpr (kIsInput<Q>) {
            Decode(in, value);
            text += (text.empty() ? "" : ", ") + Text(value);
        }
    }
};

// Replays one call whose name was read; file is the record, for the sections that follow.
using Replayer = std::function<std::string(hbkCalvexRecorder&, hbkByteReader&, hbkFileReader&)>;

// A call with one input or none read and shown, then done by act.
template <class T>
std::string ReplayWith(hbkByteReader& in, const char* name, const std::function<void(const T&)>& act) {
    // T cannot be deduced from a lambda passed as act, so callers name it. It must be the type
    // that was encoded: the kinds and ids are int32_t on both sides.
    T value{};
    Decode(in, value);
    in.ExpectEnd("the call's inputs");
    act(value);
    return std::string(name) + "(" + Text(value) + ")";
}

std::string ReplayBare(hbkByteReader& in, const char* name, const std::function<void()>& act) {
    in.ExpectEnd("the call's inputs");
    act();
    return std::string(name) + "()";
}

// The table from a call's recorded name to the function that replays it, built once at first use.
// A key must be spelled exactly as the name passed to Record, because PlayNextRecord finds the
// replayer by that text alone.
const std::map<std::string, Replayer>& Replayers() {
    static const std::map<std::string, Replayer> table = [] {
        std::map<std::string, Replayer> t;
// The key is the method's own name made into text, as in HBK_DEFINE_RECORDED, so for the listed
// calls the written and the looked-up names agree. Taking the address with decltype requires that
// the method is not overloaded.
#define HBK_REPLAY_RECORDED(R, Name, Params, Args)                                                              \
    t[#Name] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {                                    \
        return Call<decltype(&hbMotraxCalvex::Name)>::Replay(r.Engine(), &hbMotraxCalvex::Name, in, #Name);    \
    };
        HBK_RECORDED_CALLS(HBK_REPLAY_RECORDED)
#undef HBK_REPLAY_RECORDED
        // the engine's state after the call follows it
        for (const char* name : {"LoadSimulation", "LoadWorkpiece", "MergeChunks"})
            t[name] = [name](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader& file) {
                // The captured name is a pointer to a string literal, so it stays valid long after
                // the loop that filled the table.
                std::string text;
                // MergeChunks was recorded without inputs, so there is no path to read; the two
                // loads carry theirs, which serves only for the text.
                if (std::string(name) != "MergeChunks") {
                    misc::hbString path;
                    Decode(in, path);
                    text = Text(path);
                }
                in.ExpectEnd("the call's inputs");
                // The load or merge is not done again. The state it led to is read from the
                // sections behind the call, so neither the original file nor the other engine is
                // needed. This also moves the record on to the next call section.
                r.Engine().ReadSimulation(file, false);
                return std::string(name) + "(" + text + ")";
            };
        // files are not written again
        for (const char* name : {"SaveSimulation", "SaveSimulationExtra"})
            t[name] = [name](hbkCalvexRecorder&, hbkByteReader& in, hbkFileReader&) {
                return ReplayWith<misc::hbString>(in, name, [](const misc::hbString&) {});
            };
        // The recorded path appears only in the returned text; the engine gets the recorded
        // tolerance but not that path.
        t["SaveStockMeshSTL"] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
            misc::hbString path;
            float tolerance = 0;
            DecodeAll(in, path, tolerance);
            in.ExpectEnd("the call's inputs");
            r.Engine().SaveStockMeshSTL(misc::hbString(), tolerance);
            return "SaveStockMeshSTL(" + Text(path) + ", " + Text(tolerance) + ")";
        };
        // The tool list itself is not in the record. The payload is the active tool as the engine
        // had it after the call, and it is decoded straight into the engine, hence the end check
        // afterwards.
        t["SetMoveTool"] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
            r.Engine().DecodeActiveTool(in);
            in.ExpectEnd("the active tool");
            return std::string("SetMoveTool()");
        };
        t["GetTargetBoundingBox"] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
            return ReplayBare(in, "GetTargetBoundingBox", [&] {
                float lower[3], upper[3];
                r.Engine().GetTargetBoundingBox(lower, upper);
            });
        };
        t["SetCollisionColoring"] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
            // The optional keeps a null pointer apart from three false flags, so that the engine
            // gets the same kind of argument as in the recorded run.
            std::optional<std::array<bool, 3>> flags;
            Decode(in, flags);
            in.ExpectEnd("the call's inputs");
            r.Engine().SetCollisionColoring(flags ? flags->data() : nullptr);
            return std::string("SetCollisionColoring()");
        };
        t["GetColorScale"] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
            return ReplayWith<int32_t>(in, "GetColorScale", [&](int32_t kind) { r.Engine().GetColorScale(kind); });
        };
        // The record knows no objects, only the kind, so the scale is looked up anew for each call
        // on it.
        t["ColorScale.Clear"] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
            return ReplayWith<int32_t>(in, "ColorScale.Clear",
                                       [&](int32_t kind) { r.Engine().GetColorScale(kind).Clear(); });
        };
        t["ColorScale.AddColor"] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
            int32_t kind = 0;
            float value = 0, red = 0, green = 0, blue = 0;
            DecodeAll(in, kind, value, red, green, blue);
            in.ExpectEnd("the call's inputs");
            r.Engine().GetColorScale(kind).AddColor(value, red, green, blue);
            // The text leaves out the three colour parts, though they are read and passed on.
            return "ColorScale.AddColor(" + Text(kind) + ", " + Text(value) + ")";
        };
        t["GetChunkSet"] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
            return ReplayBare(in, "GetChunkSet", [&] { r.Engine().GetChunkSet(); });
        };
        t["ChunkSet.GetChunkVolume"] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
            return ReplayWith<int32_t>(in, "ChunkSet.GetChunkVolume",
                                       [&](int32_t id) { r.Engine().GetChunkSet().GetChunkVolume(id); });
        };
        t["ChunkSet.SetChunkVisible"] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
            int32_t id = 0;
            bool visible = false;
            DecodeAll(in, id, visible);
            in.ExpectEnd("the call's inputs");
            r.Engine().GetChunkSet().SetChunkVisible(id, visible);
            return "ChunkSet.SetChunkVisible(" + Text(id) + ", " + Text(visible) + ")";
        };
        t["SplitOffChunk"] = [](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
            // the other engine of the recorded run is not in the record: the chunks go to a scratch one
            return ReplayWith<std::vector<int32_t>>(in, "SplitOffChunk", [&](const std::vector<int32_t>& ids) {
                hbkCalvexEngine scratch;
                r.Engine().SplitOffChunk(ids, &scratch);
            });
        };
        // drawing: the moves are removed; the program's views draw themselves
        for (const char* name : {"Draw", "UpdateDisplay"})
            t[name] = [name](hbkCalvexRecorder& r, hbkByteReader& in, hbkFileReader&) {
                return ReplayBare(in, name, [&] { r.Engine().FlushMoves(); });
            };
        // the program's own objects: nothing to replay
        for (const char* name : {"SetProgressHandler", "SetChunkDetectionHandler", "SetRefineNotifier",
                                 "AddResettable", "RemoveResettable", "AddMoveFinishedHandler",
                                 "RemoveMoveFinishedHandler"})
            t[name] = [name](hbkCalvexRecorder&, hbkByteReader& in, hbkFileReader&) {
                // These entries do nothing but must exist: a name that is not in the table makes
                // PlayNextRecord fail.
                return ReplayBare(in, name, [] {});
            };
        return t;
    }();
    return table;
}

} // namespace

// ---- the proxies of the objects the engine hands out -------------------------------------

class hbkCalvexRecorder::ScaleProxy final : public ColorScale {
public:
    // Keeps the recorder and the kind, not the engine's scale, which is fetched again at each
    // call. The recorder owns its proxies, so the reference holds as long as the proxy does.
    ScaleProxy(hbkCalvexRecorder& recorder, int32_t kind) : m_recorder(recorder), m_kind(kind) {}
    void Clear() override {
        m_recorder.Record("ColorScale.Clear", [&](hbkByteWriter& out) { Encode(out, m_kind); });
        // Goes to the engine and not through the recorder's own GetColorScale, which would add a
        // second section for a call the program did not make.
        m_recorder.Engine().GetColorScale(m_kind).Clear();
    }
    void AddColor(float value, float red, float green, float blue) override {
        m_recorder.Record("ColorScale.AddColor",
                          [&](hbkByteWriter& out) { EncodeAll(out, m_kind, value, red, green, blue); });
        m_recorder.Engine().GetColorScale(m_kind).AddColor(value, red, green, blue);
    }

private:
    hbkCalvexRecorder& m_recorder;
    int32_t m_kind;
};

// Stands in for the engine's chunk set, so that calls the program makes on the set are recorded as
// well. It has no state of its own besides the recorder.
class hbkCalvexRecorder::ChunkSetProxy final : public ChunkSet {
public:
    explicit ChunkSetProxy(hbkCalvexRecorder& recorder) : m_recorder(recorder) {}
    float GetChunkVolume(int32_t chunkId) override {
        m_recorder.Record("ChunkSet.GetChunkVolume", [&](hbkByteWriter& out) { Encode(out, chunkId); });
        return m_recorder.Engine().GetChunkSet().GetChunkVolume(chunkId);
    }
    void SetChunkVisible(int32_t chunkId, bool visible) override {
        m_recorder.Record("ChunkSet.SetChunkVisible", [&](hbkByteWriter& out) { EncodeAll(out, chunkId, visible); });
        m_recorder.Engine().GetChunkSet().SetChunkVisible(chunkId, visible);
    }

private:
    hbkCalvexRecorder& m_recorder;
};

// ---- the recorder ----------------------------------------------------------------------

hbkCalvexRecorder::hbkCalvexRecorder(std::unique_ptr<hbkCalvexEngine> engine)
    : m_engine(std::move(engine)), m_chunkSet(std::make_unique<ChunkSetProxy>(*this)) {}

// A recording that is still open is finished here, so its file is committed even if StopRecording
// was not called.
hbkCalvexRecorder::~hbkCalvexRecorder() {
    if (!m_record)
        return;
    try {
        StopRecording();
    } catch (const misc::hbException& error) {
        // a destructor cannot raise: the unfinished record stays as its partial file
        WriteEngineLog("the record could not be finished: " + error.GetMessage().ToNarrow());
    }
}

// Picks the data folder: XDG_DATA_HOME, then .local/share under HOME, then the temporary folder. A
// variable counts only if it starts with a slash, so a relative or empty value falls through to
// the next choice. With only HOME=/home/user set the result is
// /home/user/.local/share/hbCalvex/records. The folder is not created here.
std::string hbkCalvexRecorder::RecordFolder() {
    namespace fs = std::filesystem;
    fs::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        data = fs::path(home) / ".local" / "share";
    else
        data = fs::temp_directory_path();
    return (data / "hbCalvex" / "records").string();
}

// Writes one call section: the name, then whatever write adds, in the layout the replayer of that
// name expects.
template <class Write>
void hbkCalvexRecorder::Record(const char* name, const Write& write) {
    // Without a recording, write is not run at all, so the forwarded calls do not pay for
    // encoding.
    if (!m_record)
        return;
    hbkByteWriter out;
    Encode(out, std::string(name));
    write(out);
    // The payload is complete before the section is written, so an exception while encoding leaves
    // no half-written call in the record.
    m_record->Section(kCallTag, out);
    m_record->Flush();
}

// Unwraps a recorder, so that the engine is given the engine behind it and not a proxy. Another
// object, or null, for which the cast also yields null, is passed through unchanged.
hbMotraxCalvex* hbkCalvexRecorder::Behind(hbMotraxCalvex* other) {
    if (auto* recorder = dynamic_cast<hbkCalvexRecorder*>(other))
        return &recorder->Engine();
    return other;
}

// Recorded first, then forwarded, so the record holds a call even if the engine raises on it. The
// return works for void methods too.
#define HBK_DEFINE_RECORDED(R, Name, Params, Args)                                                  \
    R hbkCalvexRecorder::Name Params {                                                             \
        Record(#Name, [&](hbkByteWriter& out) { Call<decltype(&hbMotraxCalvex::Name)>{out}.Write Args; }); \
        return m_engine->Name Args;                                                                 \
    }
HBK_RECORDED_CALLS(HBK_DEFINE_RECORDED)
#undef HBK_DEFINE_RECORDED

void hbkCalvexRecorder::LoadSimulation(const misc::hbString& path) {
    // The engine loads first: if it raises, neither the call nor a state is recorded.
    m_engine->LoadSimulation(path);
    Record("LoadSimulation", [&](hbkByteWriter& out) { Encode(out, path); });
    // The state must come directly behind the call section, because the replayer reads it from
    // there with ReadSimulation.
    if (m_record)
        m_engine->WriteSimulation(*m_record);
}

void hbkCalvexRecorder::LoadWorkpiece(const misc::hbString& path) {
    m_engine->LoadWorkpiece(path);
    Record("LoadWorkpiece", [&](hbkByteWriter& out) { Encode(out, path); });
    if (m_record)
        m_engine->WriteSimulation(*m_record);
}

// The other engine cannot be found again in a replay, so the call is recorded without inputs and
// followed by the merged state. As with the loads, it is recorded only after it has succeeded.
void hbkCalvexRecorder::MergeChunks(hbMotraxCalvex* other) {
    m_engine->MergeChunks(Behind(other));
    Record("MergeChunks", [](hbkByteWriter&) {});
    if (m_record)
        m_engine->WriteSimulation(*m_record);
}

void hbkCalvexRecorder::SaveSimulation(const misc::hbString& path) {
    Record("SaveSimulation", [&](hbkByteWriter& out) { Encode(out, path); });
    m_engine->SaveSimulation(path);
}

void hbkCalvexRecorder::SaveSimulationExtra(const misc::hbString& path) {
    Record("SaveSimulationExtra", [&](hbkByteWriter& out) { Encode(out, path); });
    m_engine->SaveSimulationExtra(path);
}

hbkMeshPointer hbkCalvexRecorder::SaveStockMeshSTL(const misc::hbString& path, float tolerance) {
    Record("SaveStockMeshSTL", [&](hbkByteWriter& out) { EncodeAll(out, path, tolerance); });
    return m_engine->SaveStockMeshSTL(path, tolerance);
}

void hbkCalvexRecorder::GetTargetBoundingBox(float* lower, float* upper) {
    Record("GetTargetBoundingBox", [](hbkByteWriter&) {});
    m_engine->GetTargetBoundingBox(lower, upper);
}

hbMotraxCalvex::ColorScale& hbkCalvexRecorder::GetColorScale(int32_t kind) {
    Record("GetColorScale", [&](hbkByteWriter& out) { Encode(out, kind); });
    m_engine->GetColorScale(kind);  // refuses a kind it does not have
    // One proxy is kept for each kind, so repeated calls return the same object and references the
    // program holds remain usable. The engine was asked first, so a refused kind leaves no entry.
    std::unique_ptr<ScaleProxy>& proxy = m_scales[kind];
    if (!proxy)
        proxy = std::make_unique<ScaleProxy>(*this, kind);
    return *proxy;
}

void hbkCalvexRecorder::SetCollisionColoring(const bool* flags) {
    Record("SetCollisionColoring", [&](hbkByteWriter& out) {
        std::optional<std::array<bool, 3>> copy;
        // The three flags are copied by value, since the pointer means nothing outside this call;
        // null stays an empty optional.
        if (flags)
            copy = std::array<bool, 3>{flags[0], flags[1], flags[2]};
        Encode(out, copy);
    });
    m_engine->SetCollisionColoring(flags);
}

void hbkCalvexRecorder::SetMoveTool(const std::vector<hbkMoveTool>& tools) {
    // The order matters: EncodeActiveTool takes the tool from the engine, so the engine must have
    // handled the new list before the section is written.
    m_engine->SetMoveTool(tools);
    Record("SetMoveTool", [&](hbkByteWriter& out) { m_engine->EncodeActiveTool(out); });
}

bool hbkCalvexRecorder::Draw(CalvexUtil::hbkAbstractRendererBase* renderer) {
    // The renderer is not recorded; a replay flushes the moves instead of drawing.
    Record("Draw", [](hbkByteWriter&) {});
    return m_engine->Draw(renderer);
}

void hbkCalvexRecorder::UpdateDisplay() {
    Record("UpdateDisplay", [](hbkByteWriter&) {});
    m_engine->UpdateDisplay();
}

void hbkCalvexRecorder::SetProgressHandler(hbMotraxCalvexProgressHandler* handler) {
    Record("SetProgressHandler", [](hbkByteWriter&) {});
    m_engine->SetProgressHandler(handler);
}

hbMotraxCalvex::ChunkSet& hbkCalvexRecorder::GetChunkSet() {
    Record("GetChunkSet", [](hbkByteWriter&) {});
    // The engine is still asked, as it would be without the recorder, but the program gets the
    // proxy so that its calls on the set pass through Record.
    m_engine->GetChunkSet();
    return *m_chunkSet;
}

void hbkCalvexRecorder::SplitOffChunk(const std::vector<int32_t>& chunkIds, hbMotraxCalvex* other) {
    // Only the ids are written; in a replay a scratch engine takes the place of the other one.
    Record("SplitOffChunk", [&](hbkByteWriter& out) { Encode(out, chunkIds); });
    m_engine->SplitOffChunk(chunkIds, Behind(other));
}

namespace {

// The program's chunk handler, told of the object the program holds (the recorder) rather than
// the engine behind it.
class ChunkHandlerOfRecorder final : public CalvexUtil::hbkChunkDetectionHandler {
public:
    ChunkHandlerOfRecorder(const misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>& handler,
                           hbMotraxCalvex* recorder)
        : m_handler(handler), m_recorder(recorder) {}
    // The first argument, the engine that reports, is ignored and replaced by the recorder. The
    // program can thus compare it with the pointer it holds, and calls it makes on it are
    // recorded.
    void OnChunksDetected(hbMotraxCalvex*, int32_t before, int32_t now, int32_t created, int32_t removed) override {
        m_handler->OnChunksDetected(m_recorder, before, now, created, removed);
    }
    void OnChunkCheckFinished() override { m_handler->OnChunkCheckFinished(); }

private:
    misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler> m_handler;
    // Not owned. The recorder passes itself here, so the handler must not be called once that
    // recorder is gone.
    hbMotraxCalvex* m_recorder;
};

} // namespace

void hbkCalvexRecorder::SetChunkDetectionHandler(
    const misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>& handler) {
    Record("SetChunkDetectionHandler", [](hbkByteWriter&) {});
    // A null handler is passed on as it is. Wrapped, it would look set to the engine, and the
    // first callback would go through a null pointer.
    m_engine->SetChunkDetectionHandler(
        handler.IsNull() ? handler
                         : misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>(
                               new ChunkHandlerOfRecorder(handler, this)));
}

// Here and in the four methods below only the name is recorded: the argument is an object of the
// program, which cannot be written to a file.
void hbkCalvexRecorder::SetRefineNotifier(const misc::hbAutoPointer<CalvexUtil::RefineNotifier>& notifier) {
    Record("SetRefineNotifier", [](hbkByteWriter&) {});
    m_engine->SetRefineNotifier(notifier);
}

void hbkCalvexRecorder::AddResettable(CalvexUtil::hbkResettable* resettable) {
    Record("AddResettable", [](hbkByteWriter&) {});
    m_engine->AddResettable(resettable);
}

void hbkCalvexRecorder::RemoveResettable(CalvexUtil::hbkResettable* resettable) {
    Record("RemoveResettable", [](hbkByteWriter&) {});
    m_engine->RemoveResettable(resettable);
}

void hbkCalvexRecorder::AddMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) {
    Record("AddMoveFinishedHandler", [](hbkByteWriter&) {});
    m_engine->AddMoveFinishedHandler(handler);
}

void hbkCalvexRecorder::RemoveMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) {
    Record("RemoveMoveFinishedHandler", [](hbkByteWriter&) {});
    m_engine->RemoveMoveFinishedHandler(handler);
}

// ---- recording and playing -------------------------------------------------------------

bool hbkCalvexRecorder::IsRecording() { return m_record != nullptr; }

// Does nothing if a recording is already running. Otherwise it finds a free file name, writes the
// engine's present state as the starting point for a replay, and only then begins to record calls.
void hbkCalvexRecorder::StartRecording() {
    const char* operation = "hbMotraxCalvex::StartRecording";
    if (m_record)
        return;
    namespace fs = std::filesystem;
    const fs::path folder = RecordFolder();
    std::error_code error;
    // With an error code the call does not throw, and a folder that already exists is not an
    // error.
    fs::create_directories(folder, error);
    if (error)
        ThrowCalvexError(kErrorFileAccess, std::string(operation) + ": cannot make the record folder \"" +
                                               folder.string() + "\": " + error.message());
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // Eight digits, a hyphen and six digits make 15 characters, 16 with the terminator, so the
    // buffer is large enough.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    fs::path path;
    // The number separates recordings that one process starts within the same second: if the name
    // ending in -1 exists, -2 is tried. The process id separates programs running side by side.
    for (int n = 1;; ++n) {
        path = folder / ("record-" + std::string(stamp) + "-" + std::to_string(::getpid()) + "-" + std::to_string(n) +
                         ".csb");
        if (!fs::exists(path, error))
            break;
    }
    auto record = std::make_unique<hbkFileWriter>(misc::hbString(path.string()), hbkFileKind::record, operation);
    m_engine->WriteSimulation(*record);
    record->Flush();
    // Set last, so that a failure while opening the file or writing the state leaves the recorder
    // not recording.
    m_record = std::move(record);
}

void hbkCalvexRecorder::StopRecording() {
    // The writer is moved out before the commit, so the recorder has stopped recording even if
    // Commit raises. Without a recording this does nothing.
    const std::unique_ptr<hbkFileWriter> record = std::move(m_record);
    if (record)
        record->Commit();
}

void hbkCalvexRecorder::OpenRecordPlayer(const misc::hbString& path) {
    auto player = std::make_unique<hbkFileReader>(path, std::vector<hbkFileKind>{hbkFileKind::record},
                                                  "hbMotraxCalvex::OpenRecordPlayer");
    // The engine takes on the recorded starting state, replacing what a replay must not depend on.
    // The new player is stored only afterwards, so if reading raises, m_player is still the
    // previous one.
    m_engine->ReadSimulation(*player, false);
    m_player = std::move(player);
}

// Plays one call and returns it as text, for example SaveSimulation("part"). Without a player, or
// at the end of the record, it returns a default string and leaves the engine alone.
misc::hbString hbkCalvexRecorder::PlayNextRecord() {
    if (!m_player || m_player->Ended())
        return misc::hbString();
    hbkFileSection section;
    if (!m_player->Next(section)) {
        m_player->ExpectEnd();
        return misc::hbString();
    }
    hbkByteReader in = m_player->Payload(section);
    if (section.tag != kCallTag)
        in.Fail("the section \"" + SectionName(section.tag) + "\" is not a recorded call");
    // Taken before the name is decoded, so an unknown name is reported at its own position.
    const uint64_t at = in.FileOffset();
    std::string name;
    Decode(in, name);
    const auto replayer = Replayers().find(name);
    if (replayer == Replayers().end())
        in.FailAt(at, "\"" + name + "\" is not a call this engine replays");
    // The file goes along with the payload because the loads and MergeChunks read further sections
    // from it. Replayers call the engine behind the recorder, so played calls are not recorded
    // again.
    return misc::hbString(replayer->second(*this, in, *m_player));
}

} // namespace calvex
