#pragma once
// The engine's log: one line on standard error, prefixed "hbCalvex: ".
#include <string>

namespace calvex {

void WriteEngineLog(const std::string& line);

} // namespace calvex
