#pragma once
// Frames of GL tests saved as PNG files in the build tree (tests/frames/), for a person to
// look at; tests assert pixel probes, never whole images.
#include <string>

#include "render/tests/support/hbHeadlessGLContext.h"

namespace CalvexTest {

// The folder the frames go to, created on demand.
std::string GetFrameFolder();

// Writes the image (GL row order, turned upright in the file) as <frame folder>/<name>.png
// and returns the path. Throws std::runtime_error when the file cannot be written.
std::string SaveFramePng(const hbColourImage& image, const std::string& name);
// The depth buffer as grey levels: 0 (near) black, 1 (far, nothing drawn) white.
std::string SaveDepthPng(const hbDepthImage& image, const std::string& name);

} // namespace CalvexTest
