#pragma once
// Helpers for the handler tests: a process definition written into a fresh folder and read by
// an interpreter that carries out its statements, and small STL files beside it.
#include <string>

#include "nc/tests/InterpreterTestSupport.h"

namespace nctest {

// A closed box from (x0, y0, z0) to (x1, y1, z1) as ASCII STL, 12 facets.
std::string BoxSTL(float x0, float y0, float z0, float x1, float y1, float z1);

// The profile elements (LINE statements) of a plain cylinder piece of radius r and height h,
// closed along the axis.
std::string PieceElements(int r, int h);

// Writes text as job.nc into folder and parses it (without error correction).
void ParseJob(HandlingInterpreter& interpreter, const std::string& folder, const std::string& text);

// ParseJob into a fresh folder.
void ParseJob(HandlingInterpreter& interpreter, const std::string& text);

} // namespace nctest
