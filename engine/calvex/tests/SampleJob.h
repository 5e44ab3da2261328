#pragma once
// A small milling job played as the program plays it, for the tests of the engine's files and
// recordings: a box stock of 50 x 36 x 40 mm (top at z = 40) at a pitch of 0.25 mm, a flat end
// mill of radius 3 (flute 0 to 10, a non-cutting shaft of radius 2.5 from 10 to 20, an arbor of
// diameter 16 from 20 to 50, a holder of diameter 30 above); a rapid approach, a zig-zag
// pocket 8 mm deep, an arc, a plunge whose shaft and arbor enter uncut material (crash
// records), a change of the tool behaviour half way through the second half (the shaft then
// removes material), a second pocket level and a retract. Each move: SetMoveNumber, the move,
// GetCrashRecords; a Draw every 10 moves.
#include <functional>
#include <map>
#include <vector>

#include "EngineTools.h"
#include "tools/parts/hbCylindricalToolParts.h"

namespace calvex_test {

struct SampleJob {
    struct Move {
        hbkMovePose start, end;
        bool rapid = false;
        bool arc = false;
        hbkPoint3f centre, axis;
        bool shaftRemoves = false;  // changes the tool behaviour before the move
    };

    static hbkToolPointer Tool() {
        using namespace cadcam;
        Contour flute, shaft;
        AddLine(flute, {0, 0}, {3, 0});
        AddLine(flute, {3, 0}, {3, 10});
        AddLine(flute, {3, 10}, {0, 10});
        AddLine(shaft, {0, 0}, {2.5, 0});
        AddLine(shaft, {2.5, 0}, {2.5, 10});
        AddLine(shaft, {2.5, 10}, {0, 10});
        hbToolShaft::Shaft parts{
            misc::hbAutoPointer<hbToolPartDefinition<double>>(
                new hbCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(flute, measures::metric))),
            misc::hbAutoPointer<hbToolPartDefinition<double>>(
                new hbNonCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(shaft, measures::metric)))};
        return hbkToolPointer(new hbGenericRevolvedTool(CreateCylindricalHolder(30, 60, measures::metric),
                                                        CreateCylindricalArbor(16, 30, measures::metric), parts,
                                                        measures::metric));
    }

    static std::vector<Move> Moves() {
        std::vector<Move> moves;
        hbkMovePose at = At(8, 8, 50);
        auto to = [&](hbkMovePose next, bool rapid = false) {
            Move move;
            move.start = at;
            move.end = next;
            move.rapid = rapid;
            moves.push_back(move);
            at = next;
        };
        to(At(8, 8, 45), true);
        for (int level = 1; level <= 2; ++level) {
            const float z = 40 - 4.0f * level;
            to(At(at.position[0], at.position[1], z));
            for (int row = 0; row < 5; ++row) {
                const float y = 8 + 5.0f * row;
                if (row > 0)
                    to(At(at.position[0], y, z));
                const float x1 = at.position[0] < 25 ? 42.0f : 8.0f;
                for (int step = 1; step <= 4; ++step)
                    to(At(at.position[0] + (x1 - at.position[0]) / float(5 - step), y, z));
            }
            if (level == 1) {
                // a half circle about (25, 18) back over the pocket
                Move arc;
                arc.start = at;
                arc.end = At(2 * 25 - at.position[0], 2 * 18 - at.position[1], z);
                arc.arc = true;
                arc.centre = {25, 18, z};
                arc.axis = {0, 0, 1};
                moves.push_back(arc);
                at = arc.end;
                // up, over to uncut material and down: the shaft and arbor enter it
                to(At(at.position[0], at.position[1], 45), true);
                to(At(46, 32, 45), true);
                to(At(46, 32, 15));
                to(At(46, 32, 45));
                to(At(8, 8, 45), true);
            }
        }
        to(At(at.position[0], at.position[1], 50), true);
        moves[moves.size() * 3 / 4].shaftRemoves = true;
        return moves;
    }

    static void SetUp(hbMotraxCalvex& engine) {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {50, 36, 40}, {}, {});
    }

    // Plays moves [first, last) as the program does; the tool is handed over with move 0.
    static void Play(hbMotraxCalvex& engine, const std::vector<Move>& moves, std::size_t first, std::size_t last,
                     std::vector<hbkCrashRecord>& crashes, CalvexUtil::hbkAbstractRendererBase& renderer) {
        for (std::size_t i = first; i < last; ++i) {
            const Move& m = moves[i];
            if (i == 0)
                engine.SetMoveTool({{Tool(), 3}});
            if (m.shaftRemoves) {
                ToolBehaviourRecord behaviour;
                engine.GetAddMaterial(behaviour, 0);
                behaviour.Part(hbkToolPart::Shaft).removesMaterial = 1;
                engine.AddMaterial(behaviour, 0);
            }
            engine.SetRapidMove(m.rapid);
            engine.SetMoveNumber(float(i));
            if (m.arc)
                engine.SimulateArcMove(m.start, m.end, m.centre, m.axis);
            else
                engine.SimulateLinearMove(m.start, m.end);
            std::vector<hbkCrashRecord> records;
            engine.GetCrashRecords(records);
            crashes.insert(crashes.end(), records.begin(), records.end());
            if (i % 10 == 9)
                engine.Draw(&renderer);
        }
    }
};

} // namespace calvex_test
