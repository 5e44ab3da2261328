/*
 * Supplies the text that handler tests feed to an interpreter: profile elements, ASCII STL boxes
 * and whole process definitions. The shorter ParseJob makes a temporary folder and delegates to
 * the longer one, which writes job.nc there and parses it. The shorter form does not hand the
 * folder back, so a test that needs other files beside the job must use the longer one.
 */
#include "nc/tests/HandlerTestSupport.h"

#include <sstream>

namespace nctest {

// For r = 10 and h = 20 the lines run (0,0) to (10,0) to (10,20) to (0,20). The trailing blank
// lets more statement text follow directly.
std::string PieceElements(int r, int h) {
    const std::string rs = std::to_string(r);
    const std::string hs = std::to_string(h);
    return "LINE ps 0 0 pe " + rs + " 0 LINE ps " + rs + " 0 pe " + rs + " " + hs + " LINE ps " + rs + " " + hs +
           " pe 0 " + hs + " ";
}

std::string BoxSTL(float x0, float y0, float z0, float x1, float y1, float z1) {
    const float x[2] = {x0, x1}, y[2] = {y0, y1}, z[2] = {z0, z1};
    // Corner i has x[i & 1], y[(i >> 1) & 1], z[i >> 2]; two outward triangles per side.
    const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                              {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    std::ostringstream out;
    out << "solid box\n";
    for (const auto& face : faces) {
        out << "facet normal 0 0 0\n outer loop\n";
        for (int corner : face)
            out << "  vertex " << x[corner & 1] << ' ' << y[(corner >> 1) & 1] << ' ' << z[corner >> 2] << '\n';
        out << " endloop\nendfacet\n";
    }
    out << "endsolid box\n";
    return out.str();
}

void ParseJob(HandlingInterpreter& interpreter, const std::string& folder, const std::string& text) {
    interpreter.ParseFile(WriteFile(folder, "job.nc", text), -0.1f, 0.1f, false);
}

void ParseJob(HandlingInterpreter& interpreter, const std::string& text) {
    ParseJob(interpreter, MakeTempFolder(), text);
}

} // namespace nctest
