/*
 * Expands the start rule's expression tree recursively into states, each subtree giving a fragment
 * with one start and one end that its parent joins by empty edges. An action list is applied once
 * its subtree is built, by rewriting the byte edges of the states which that subtree added. Along
 * the way every atom records an origin and every rule use a context, which DescribeOrigin later
 * follows back to the start rule. EpsilonClosure serves the finished automaton, while ClosureOf
 * works on the growing one.
 */
#include "build-tools/hbGrammarNfa.h"

#include <algorithm>
#include <map>

namespace buildtools {

namespace {

std::string ShortPlace(const SourcePlace& place) {
    return std::to_string(place.line) + ":" + std::to_string(place.column);
}

// Closure inside the automaton as it stands while it is being built (it grows).
std::vector<uint32_t> ClosureOf(const std::vector<NfaState>& states, uint32_t from) {
    std::vector<uint32_t> result{from};
    std::vector<uint32_t> stack{from};
    while (!stack.empty()) {
        const uint32_t s = stack.back();
        stack.pop_back();
        for (uint32_t t : states[s].epsilon)
            if (std::find(result.begin(), result.end(), t) == result.end()) {
                // Entering a state in the result before it is expanded ends the walk on cycles of
                // empty edges, which a nested repetition such as (x*)* creates.
                result.push_back(t);
                stack.push_back(t);
            }
    }
    // BuildActions looks states up with binary_search, which needs this order.
    std::sort(result.begin(), result.end());
    return result;
}

class NfaBuilder {
public:
    NfaBuilder(const GrammarDescription& description, Nfa& nfa) : m_description(description), m_nfa(nfa) {}

    void Run() {
        for (const std::string& name : m_description.actions)
            m_nfa.symbolNames.push_back("{" + name + "}");
        // The start rule has to become context 0 before Build runs, because the call below passes
        // 0 as the context of the outermost expression.
        m_nfa.contexts.push_back(NfaContext{NfaContext::kNone, m_description.start, m_description.startPlace});
        const Fragment whole = Build(m_description.rules.at(m_description.start).expression, 0);
        m_nfa.start = whole.start;
    }

private:
    struct Fragment {
        uint32_t start;
        uint32_t end;
    };

    // Growing the vector may move the states, so a reference to a single state must not be held
    // across this call; numbers stay valid.
    uint32_t NewState() {
        m_nfa.states.emplace_back();
        return uint32_t(m_nfa.states.size() - 1);
    }

    void Epsilon(uint32_t from, uint32_t to) { m_nfa.states[from].epsilon.push_back(to); }

    Fragment Build(const Expression& e, uint32_t context) {
        switch (e.kind) {
        case Expression::Kind::Bytes: return BuildBytes(e.bytes, e.place, context);
        case Expression::Kind::Reference: {
            // Classes are looked up before rules, so a name found in both means the class. The
            // edge gets the place of the reference, not that of the class definition.
            if (auto c = m_description.classes.find(e.name); c != m_description.classes.end())
                return BuildBytes(c->second.bytes, e.place, context);
            // Each use of a rule gets its own context and its own copy of the states, so a rule
            // used twice yields two sets of origins. The recursion ends only because rules cannot
            // refer to themselves.
            m_nfa.contexts.push_back(NfaContext{context, e.name, e.place});
            return Build(m_description.rules.at(e.name).expression, uint32_t(m_nfa.contexts.size() - 1));
        }
        case Expression::Kind::Sequence: {
            // A sequence needs at least one item, since front() on an empty list is undefined.
            Fragment whole = Build(e.items.front(), context);
            for (std::size_t i = 1; i < e.items.size(); ++i) {
                const Fragment next = Build(e.items[i], context);
                Epsilon(whole.end, next.start);
                whole.end = next.end;
            }
            return whole;
        }
        case Expression::Kind::Choice: {
            const Fragment whole{NewState(), NewState()};
            for (const Expression& item : e.items) {
                const Fragment branch = Build(item, context);
                Epsilon(whole.start, branch.start);
                Epsilon(branch.end, whole.end);
            }
            return whole;
        }
        case Expression::Kind::ZeroOrMore:
        case Expression::Kind::OneOrMore:
        case Expression::Kind::Optional: {
            // With numbering from 0, x* gives the outer states 0 and 1 and the inner ones 2 and 3,
            // joined by 0→2, 3→1, 0→1 (skip) and 3→2 (repeat). x+ leaves out the skip and x? the
            // repeat.
            const Fragment whole{NewState(), NewState()};
            const Fragment inner = Build(e.items.front(), context);
            Epsilon(whole.start, inner.start);
            Epsilon(inner.end, whole.end);
            if (e.kind != Expression::Kind::OneOrMore)
                Epsilon(whole.start, whole.end);
            if (e.kind != Expression::Kind::Optional)
                Epsilon(inner.end, inner.start);
            return whole;
        }
        case Expression::Kind::Actions: return BuildActions(e, context);
        }
        return Fragment{0, 0};
    }

    Fragment BuildBytes(const ByteSet& bytes, const SourcePlace& place, uint32_t context) {
        const Fragment whole{NewState(), NewState()};
        m_nfa.origins.push_back(NfaOrigin{place, context, SourcePlace{}});
        m_nfa.states[whole.start].edges.push_back(
            NfaEdge{bytes, whole.end, 0, uint32_t(m_nfa.origins.size() - 1)});
        return whole;
    }

    // The edges that complete the inner expression get the action list appended to what
    // they fire already and lead to a new end; where they could also go on inside the
    // expression, they keep a twin without the list that leads on without the way out.
    Fragment BuildActions(const Expression& e, uint32_t context) {
        // States are only ever appended, so the numbers from first up to last are exactly those of
        // the inner expression, nested action lists included.
        const auto first = uint32_t(m_nfa.states.size());
        const Fragment inner = Build(e.items.front(), context);
        const auto last = uint32_t(m_nfa.states.size());
        std::vector<NfaState>& states = m_nfa.states;

        // If the end is reachable without a byte, the expression can match nothing, and on that
        // path no edge could carry the list.
        const std::vector<uint32_t> fromStart = ClosureOf(states, inner.start);
        if (std::binary_search(fromStart.begin(), fromStart.end(), inner.end)) {
            std::string names;
            for (const std::string& name : e.actionNames)
                names += (names.empty() ? "" : " ") + name;
            ThrowGrammarError(e.place, "the actions {" + names + "} follow an expression that can match no "
                                       "byte, so they would have no byte to fire on");
        }

        const uint32_t end = NewState();
        // Edges with the same target share one continuation, which keeps the number of added
        // states down.
        std::map<uint32_t, uint32_t> goOn;  // target -> state that continues without the way out
        for (uint32_t s = first; s < last; ++s) {
            std::vector<NfaEdge> kept;
            std::vector<NfaEdge> completing;
            const std::vector<NfaEdge> edges = states[s].edges;  // NewState below may move them
            for (const NfaEdge& edge : edges) {
                // An edge completes the expression when empty edges alone lead from its target to
                // the inner end; other edges stay as they are.
                const std::vector<uint32_t> closure = ClosureOf(states, edge.target);
                if (!std::binary_search(closure.begin(), closure.end(), inner.end)) {
                    kept.push_back(edge);
                    continue;
                }
                NfaEdge fires = edge;
                fires.target = end;
                // The new list goes behind what the edge fires already, so in (a{X}){Y} the byte a
                // fires X, then Y.
                std::vector<uint8_t> list = m_nfa.actionLists.Get(edge.actions);
                list.insert(list.end(), e.actions.begin(), e.actions.end());
                if (list.size() > 255)
                    ThrowGrammarError(e.place, "a byte would fire more than 255 actions");
                fires.actions = m_nfa.actionLists.Intern(list);
                // The origin is copied because the twin edge without the list may still use the
                // old one. Overwriting the action place leaves the outermost list as the one
                // reported.
                NfaOrigin origin = m_nfa.origins[edge.origin];
                origin.actions = e.place;
                m_nfa.origins.push_back(origin);
                fires.origin = uint32_t(m_nfa.origins.size() - 1);
                completing.push_back(fires);

                // Only states with byte edges are taken over; the inner end has none, so the
                // continuation can read on but not leave. For a+ with states 0 to 3 and end 4, the
                // target 3 reaches 1, 2 and 3, and only 2 is kept: a then leads to 4 with the list
                // and to 5 without it.
                std::vector<uint32_t> onward;
                for (uint32_t t : closure)
                    if (!states[t].edges.empty())
                        onward.push_back(t);
                if (onward.empty())
                    continue;
                auto found = goOn.find(edge.target);
                if (found == goOn.end()) {
                    const uint32_t continuation = NewState();
                    states[continuation].epsilon = onward;
                    found = goOn.emplace(edge.target, continuation).first;
                }
                NfaEdge continues = edge;
                continues.target = found->second;
                kept.push_back(continues);
            }
            kept.insert(kept.end(), completing.begin(), completing.end());
            states[s].edges = std::move(kept);
        }
        // The old inner end is no longer the way out; callers must join to the new end, which only
        // edges carrying the list reach.
        return Fragment{inner.start, end};
    }

    const GrammarDescription& m_description;
    Nfa& m_nfa;
};

} // namespace

Nfa BuildNfa(const GrammarDescription& description) {
    Nfa nfa;
    NfaBuilder(description, nfa).Run();
    return nfa;
}

std::string DescribeOrigin(const Nfa& nfa, uint32_t origin) {
    const NfaOrigin& o = nfa.origins.at(origin);
    std::string text = PlaceText(o.atom);
    uint32_t context = o.context;
    text += " in rule " + nfa.contexts[context].rule;
    std::string uses;
    // Walks from the innermost use outwards and stops at the start rule, the context without a
    // parent. Only the atom's place names the file; an atom in rule b, used by a, reads "f:3:5 in
    // rule b (used at 1:7 in rule a)".
    for (; nfa.contexts[context].parent != NfaContext::kNone; context = nfa.contexts[context].parent) {
        const NfaContext& used = nfa.contexts[context];
        uses += std::string(uses.empty() ? " (" : ", ") + "used at " + ShortPlace(used.usedAt) + " in rule " +
                nfa.contexts[used.parent].rule;
    }
    if (!uses.empty())
        text += uses + ")";
    if (o.actions.line != 0)
        text += " with the actions at " + ShortPlace(o.actions);
    return text;
}

std::vector<uint32_t> EpsilonClosure::operator()(const std::vector<uint32_t>& from) {
    // A state counts as visited when its mark equals the current round, so a new round voids the
    // old marks without touching them. When the counter wraps to 0 the marks must be cleared, or
    // stale ones would match later rounds.
    if (++m_round == 0) {
        std::fill(m_marks.begin(), m_marks.end(), 0);
        m_round = 1;
    }
    std::vector<uint32_t> result;
    std::vector<uint32_t> stack;
    for (uint32_t s : from)
        if (m_marks[s] != m_round) {
            // Marking on push, not on pop, lets each state enter the stack once, even if the input
            // holds duplicates.
            m_marks[s] = m_round;
            stack.push_back(s);
        }
    while (!stack.empty()) {
        const uint32_t s = stack.back();
        stack.pop_back();
        result.push_back(s);
        for (uint32_t t : m_nfa.states[s].epsilon)
            if (m_marks[t] != m_round) {
                m_marks[t] = m_round;
                stack.push_back(t);
            }
    }
    // Sorted, equal sets give equal vectors whatever order the walk took.
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace buildtools
