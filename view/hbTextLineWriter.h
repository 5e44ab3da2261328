#pragma once
// TextLineWriter: lines of 12-point text up the view's lower left corner, the statistics
// block's writer. Line k is drawn at window position (5, 12 k) in grey (0.2, 0.2, 0.2); each
// line written moves on to the next number. GUI thread, with the view's context selected.
#include <string>

#include "render/hbGLText.h"

class TextLineWriter {
public:
    explicit TextLineWriter(float firstLine) : nextLine(firstLine) {}
    void WriteLine(const std::string& line);

    CalvexUtil::hbGLText text{nullptr, 12};
    float nextLine;
};
