#pragma once
// The language of the engine command console: one engine command a line, run while the text is
// parsed (boost::spirit::qi), each as soon as it has matched completely.
//
//   command list  command { line-break command }        line break: "\r\n", "\r" or "\n"
//   command       Refine(layout) | StartRefine(layout,integer) | StopRefine()
//                 | StartAutoRefine(integer) | UpdateAutoRefineLayout(layout) | StopAutoRefine()
//                 | SimulateMotion(point,point) | CanSetStock(point,point) | AddMaterial=integer
//   layout        ComputeFeatureLayout() | ComputeRegionLayout(point,point,integer)
//   point         [real,real,real]
//   real          qi's float: optional sign, digits with an optional fraction ("1." and ".5"
//                 too), optional exponent; nan, inf, infinity in any letter case
//   integer       optional sign and decimal digits, a 32-bit int (a wider value does not match)
//
// Before parsing every blank (U+0020, and only it) is removed from the text, so blanks may
// stand anywhere; any other white space inside a command makes it fail. Names are
// case-sensitive. White space before the first and after the last command is skipped. The
// parse ends without a word at the first line that holds no complete command (an empty line
// too); the commands before it have run. Only a first command that does not match is a syntax
// error.
//
// The actions: Refine, StartRefine, StopRefine, StartAutoRefine (with an empty layout),
// UpdateAutoRefineLayout and StopAutoRefine hand the layout (and the integer) to the engine's
// operation of the same name. ComputeFeatureLayout is one box of +-3e38 with both integers 0;
// ComputeRegionLayout is one box from the two corners (in any order) with the integer as its
// level when the integer is above 1, else no box. SimulateMotion moves the tool from the first
// point to the second (motion key 0, orientations (1, 0, 0, 0), checkOnly on; the result is
// not read). CanSetStock asks the engine about the two points as typed and shows "Stock can be
// set!" or "Stock cannot be set!". AddMaterial=n reads the tool behaviour of tool 0, sets the
// cutting part's adds-material flag (1 for n not 0) and writes it back. Every action but
// StopRefine runs between the busy indicator's BeginBusy and EndBusy (EndBusy also when the
// engine raises). Errors of the engine go on to the caller; commands that ran stay done.
#include <string>

class hbMotraxCalvex;
class hbPrompt;

// What the console shows while the engine works (the wait cursor).
class hbBusyIndicator {
public:
    virtual ~hbBusyIndicator() = default;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
};

// Runs the console's text. False, after the OK box "Syntax error.", when its first command does
// not match (nothing has run then); true otherwise.
bool ExecuteConsoleCommands(const std::wstring& text, hbMotraxCalvex& engine, hbPrompt& prompt, hbBusyIndicator& busy);
