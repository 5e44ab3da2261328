#pragma once
// cadcam::hbASTLParser<T>: the scanner of ASCII STL files (T = float or double, the type of the
// numbers it stores).
//
// It runs the embedded grammar table made from AsciiSTL.grammar (beside this file), which says
// what the reader accepts and on which bytes the ten actions fire. The actions, bound by name
// at construction:
//   PushCurrentSymbol  the byte just stepped is appended to the number text;
//   GetFloat           the number text becomes the current number (ParseSTLNumber), and the
//                      text is emptied;
//   SetX, SetY, SetZ   the current point's x, y or z := the current number;
//   SetNormal, SetFirstPoint, SetSecondPoint, SetThirdPoint
//                      the facet's normal or corner := the current point;
//   OutputTriangle     OutputTriangle(normal, first, second, third), which derived readers
//                      override to collect the facet.
//
// A byte that leads into the table's error state raises misc::hbException (code 0) at once, its
// message made of: TAB "Unexpected symbol at: " line ":" column LF " Previous line: '" previous
// line "'" LF " Current line: " '"' current line '"' LF. Lines are counted from 0 by the line
// feeds read; the column is the offending byte's position in its line counted from 1; the line
// texts keep their carriage returns.
//
// CanEndAfter tells whether the input may end in a scanner state: only where a new solid could
// begin after a line end, i.e. every solid so far has its end line and no comment line is cut
// short after its '#'.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/scanner/hbMemoryStream.h"
#include "foundation/scanner/hbSyntaxChecker.h"
#include "geometry/hbTPoint3d.h"

namespace cadcam {
namespace detail {

// The embedded grammar table as a stream; a base of the parser so that it exists before the
// scanner reads it.
struct hbAsciiSTLGrammarStream {
    hbAsciiSTLGrammarStream();
    imemstream grammar;
};

} // namespace detail

template <hbCoordinate T>
class hbASTLParser : private detail::hbAsciiSTLGrammarStream, public misc::hbSyntaxChecker {
public:
    using Point = hbTPoint3d<T>;

    hbASTLParser();
    ~hbASTLParser() override = default;

    hbASTLParser(const hbASTLParser&) = delete;
    hbASTLParser& operator=(const hbASTLParser&) = delete;

    // Steps the byte; returns the new state.
    uint16_t StepByte(uint8_t byte) { return Step(byte); }
    uint16_t GetStartState() const { return startState; }
    bool CanEndAfter(uint16_t state) const;

protected:
    void OnSyntaxError(uint16_t from, uint8_t byte, uint16_t to) override;
    virtual void OutputTriangle(const Point& normal, const Point& first, const Point& second, const Point& third);

    // The state the table leads to from state with byte, without stepping.
    uint16_t PeekNextState(uint16_t state, uint8_t byte) const;

    std::vector<char> symbols;  // the text of the number being read
    T number = 0;
    Point point;
    Point normal;
    Point first;
    Point second;
    Point third;
};

extern template class hbASTLParser<float>;
extern template class hbASTLParser<double>;

} // namespace cadcam
