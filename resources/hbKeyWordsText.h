#pragma once
// The key words of the process-definition language, shown by the Help menu's key-words box:
// UTF-16LE text with a byte-order mark, one key word a line (CR LF), generated at build time
// from the grammar description (nc/grammar/processDefinition.grammar).
#include <cstddef>

namespace CalvexResources {

extern const unsigned char keyWordsText[];
extern const std::size_t keyWordsTextSize;

} // namespace CalvexResources
