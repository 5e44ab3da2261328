#pragma once
// Runs of texts of the process-definition language through the system's scanner on the
// embedded grammar table, every action bound to a recorder of (action, byte offset).
//
// The tests write what they expect in an annotated form of the text, and a run is shown in
// the same form, so that a failure shows the first byte where the two part:
//   {A B}   after a byte: the actions that byte fires, in firing order;
//   <...>   around bytes that each fire PushCurrentSymbol and nothing else;
//   \c      the byte c itself, for the bytes \ { } < > of the text.
// A run stops at its first syntax error, shown as "[syntax error at LINE:COLUMN]" after the
// offending byte (its own actions, if any, before it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace CalvexUtil::tests {

struct FiredAction {
    std::string action;  // the symbol's name without braces
    std::size_t offset;  // of the byte that fired it
};

struct Trace {
    std::vector<FiredAction> actions;
    bool failed = false;
    std::size_t errorOffset = 0;  // the byte that entered the error state
    uint64_t errorLine = 0;       // as the scanner counts them when it reports the error
    uint64_t errorColumn = 0;
};

// Steps the bytes of the text, up to and including a byte that enters the error state.
Trace RunText(const std::string& text);

// The text with the run's actions written into it.
std::string Annotate(const std::string& text, const Trace& trace);

// The text of an annotated form: the annotations removed, the escapes resolved.
std::string TextOf(const std::string& annotated);

// Runs the text of the annotated form and writes the run into it; equals the argument when
// the table fires exactly what it says and reports no syntax error.
std::string AnnotatedRun(const std::string& annotated);

// Expected traces may abbreviate inside braces: F = GetSingleFP, D = GetDoubleFP,
// PX = SetDoublePointX, PY = SetDoublePointY, File = GetFileName SetFilename,
// Out = OutputInstruction. This writes them out.
std::string ExpandShorthands(const std::string& annotated);

// The annotated form of bytes that are text only (no annotation): escapes \ { } < >.
std::string Escaped(const std::string& text);

// The names of the table's output symbols, without braces, in table order.
std::vector<std::string> TableActionNames();

// The embedded table as a byte string.
std::string EmbeddedTable();

} // namespace CalvexUtil::tests
