/*
 * Parses console text with a Spirit.Qi grammar whose semantic actions call the engine directly, so
 * parsing and running are one pass. ExecuteConsoleCommands strips the blanks, builds a
 * ConsoleActions over the caller's objects and a ConsoleGrammar pointing at it, then parses. A
 * matched command passes its converted points, layouts and numbers to the ConsoleActions method
 * bound to it. Because actions have effects the parser cannot take back, each one hangs on a
 * complete command, not on a part of it.
 */
#include "app/hbConsoleCommands.h"

#include <algorithm>
#include <boost/phoenix/bind/bind_function.hpp>
#include <boost/phoenix/bind/bind_member_function.hpp>
#include <boost/phoenix/object/construct.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "app/hbPrompt.h"
#include "engine/api/hbMotraxCalvex.h"
#include "render/hbRefineBoxes.h"

namespace {

namespace qi = boost::spirit::qi;
namespace phx = boost::phoenix;
using Iterator = std::wstring::const_iterator;
using CalvexUtil::RefineLayout;

RefineLayout FeatureLayout() { return CalvexUtil::hbRefineHelpers::ComputeFeatureLayout(); }

RefineLayout RegionLayout(const hbkPoint3f& first, const hbkPoint3f& second, int32_t level) {
    return CalvexUtil::hbRefineHelpers::ComputeRegionLayout(cadcam::hb3dBoundingBox<float>(first, second), level);
}

// Sets the position alone; the orientation stays as hbkMovePose's default constructor leaves it.
hbkMovePose PoseAt(const hbkPoint3f& point) {
    hbkMovePose pose;
    pose.position[0] = point.x;
    pose.position[1] = point.y;
    pose.position[2] = point.z;
    return pose;
}

// The engine calls of the commands.
class ConsoleActions {
public:
    // Keeps references only, so the three objects must outlive this one.
    ConsoleActions(hbMotraxCalvex& engine, hbPrompt& prompt, hbBusyIndicator& busy)
        : m_engine(engine), m_prompt(prompt), m_busy(busy) {}

    void Refine(const RefineLayout& layout) {
        WhileBusy([&] { m_engine.Refine(layout); });
    }
    void StartRefine(const RefineLayout& layout, int32_t interval) {
        WhileBusy([&] { m_engine.StartRefine(layout, interval); });
    }
    void StopRefine() { m_engine.StopRefine(); }
    void StartAutoRefine(int32_t interval) {
        WhileBusy([&] { m_engine.StartAutoRefine(interval, RefineLayout()); });
    }
    void UpdateAutoRefineLayout(const RefineLayout& layout) {
        WhileBusy([&] { m_engine.UpdateAutoRefineLayout(layout); });
    }
    void StopAutoRefine() {
        WhileBusy([&] { m_engine.StopAutoRefine(); });
    }
    void SimulateMotion(const hbkPoint3f& from, const hbkPoint3f& to) {
        hbkMotionTable motion;
        motion[0] = {PoseAt(from), PoseAt(to)};
        hbkMotionOptions options;
        options.checkOnly = true;
        hbkMotionResult result;
        WhileBusy([&] { m_engine.SimulateMotion(motion, options, result); });
    }
    void CanSetStock(const hbkPoint3f& first, const hbkPoint3f& second) {
        bool can = false;
        WhileBusy([&] { can = m_engine.CanSetStock(first, second); });
        // Shown after WhileBusy has returned, so the busy indicator is already off while the box
        // is up.
        m_prompt.ShowOk(misc::hbString(can ? L"Stock can be set!" : L"Stock cannot be set!"));
    }
    void AddMaterial(int32_t value) {
        WhileBusy([&] {
            ToolBehaviourRecord record;  // zero bytes, tolerance mode 1
            // The record is read first because the whole of it is handed back below; the fields
            // not touched here keep the engine's values.
            m_engine.GetAddMaterial(record, 0);
            record.Part(hbkToolPart::Flute).addsMaterial = value != 0 ? 1 : 0;
            m_engine.AddMaterial(record, 0);
        });
    }

private:
    // Pairs BeginBusy with EndBusy on both ways out of work. The exception is rethrown unchanged,
    // so callers still see the engine's error.
    template <class Work>
    void WhileBusy(Work&& work) {
        m_busy.BeginBusy();
        try {
            work();
        } catch (...) {
            m_busy.EndBusy();
            throw;
        }
        m_busy.EndBusy();
    }

    hbMotraxCalvex& m_engine;
    hbPrompt& m_prompt;
    hbBusyIndicator& m_busy;
};

// The rules carry no skipper: no white space may stand inside a command.
class ConsoleGrammar : public qi::grammar<Iterator> {
public:
    explicit ConsoleGrammar(ConsoleActions& actions) : ConsoleGrammar::base_type(commandList) {
        using qi::_1;
        using qi::_2;
        using qi::_3;
        using qi::_val;
        using qi::float_;
        using qi::int_;
        using qi::lit;
        // The bound actions store this pointer, so the ConsoleActions must live as long as the
        // grammar is used.
        ConsoleActions* a = &actions;

        // Literals carry no attribute, so _1 to _3 are the three floats: "[1,2.5,-3]" gives the
        // point (1, 2.5, -3).
        point = (lit(L'[') >> float_ >> L',' >> float_ >> L',' >> float_ >> L']')[_val = phx::construct<hbkPoint3f>(_1, _2, _3)];
        layout = lit(L"ComputeFeatureLayout()")[_val = phx::bind(&FeatureLayout)] |
                 (lit(L"ComputeRegionLayout") >> L'(' >> point >> L',' >> point >> L',' >> int_ >> L')')
                     [_val = phx::bind(&RegionLayout, _1, _2, _3)];
        // Alternatives are tried in order, each from the start of the command. The brackets around
        // a sequence make its action wait for the closing parenthesis:
        // "Refine(ComputeFeatureLayout()" without the last one calls nothing on the engine.
        command =
            (lit(L"Refine") >> L'(' >> layout >> L')')[phx::bind(&ConsoleActions::Refine, a, _1)] |
            (lit(L"StartRefine") >> L'(' >> layout >> L',' >> int_ >> L')')[phx::bind(&ConsoleActions::StartRefine, a, _1, _2)] |
            lit(L"StopRefine()")[phx::bind(&ConsoleActions::StopRefine, a)] |
            (lit(L"StartAutoRefine") >> L'(' >> int_ >> L')')[phx::bind(&ConsoleActions::StartAutoRefine, a, _1)] |
            (lit(L"UpdateAutoRefineLayout") >> L'(' >> layout >> L')')[phx::bind(&ConsoleActions::UpdateAutoRefineLayout, a, _1)] |
            lit(L"StopAutoRefine()")[phx::bind(&ConsoleActions::StopAutoRefine, a)] |
            (lit(L"SimulateMotion") >> L'(' >> point >> L',' >> point >> L')')[phx::bind(&ConsoleActions::SimulateMotion, a, _1, _2)] |
            (lit(L"CanSetStock") >> L'(' >> point >> L',' >> point >> L')')[phx::bind(&ConsoleActions::CanSetStock, a, _1, _2)] |
            (lit(L"AddMaterial") >> L'=' >> int_)[phx::bind(&ConsoleActions::AddMaterial, a, _1)];
        // "\r\n" must come first: if '\r' matched alone, the '\n' would be left in front of the
        // next command and end the list.
        lineBreak = lit(L"\r\n") | L'\r' | L'\n';
        // When a break or the command after it fails, the star steps back to before that break and
        // still succeeds. "StopRefine()\nFoo()" runs StopRefine and leaves "\nFoo()" unread.
        commandList = command >> *(lineBreak >> command);
    }

private:
    qi::rule<Iterator, hbkPoint3f()> point;
    qi::rule<Iterator, RefineLayout()> layout;
    qi::rule<Iterator> command;
    qi::rule<Iterator> lineBreak;
    qi::rule<Iterator> commandList;
};

} // namespace

bool ExecuteConsoleCommands(const std::wstring& text, hbMotraxCalvex& engine, hbPrompt& prompt, hbBusyIndicator& busy) {
    // The parser's iterators point into this copy, so it must stay unchanged during the parse.
    std::wstring commands = text;
    // Also joins what blanks kept apart: "[1 2,0,0]" becomes "[12,0,0]".
    commands.erase(std::remove(commands.begin(), commands.end(), L' '), commands.end());
    ConsoleActions actions(engine, prompt, busy);
    const ConsoleGrammar grammar(actions);
    Iterator first = commands.cbegin();
    // The result tells only whether the list matched; first may stop short of the end and is not
    // checked.
    if (qi::phrase_parse(first, commands.cend(), grammar, qi::standard_wide::space))
        return true;
    prompt.ShowOk(misc::hbString(L"Syntax error."));
    return false;
}
