#pragma once
// The fixed English texts of the numbered errors of the foundation (misc) and of the
// geometry, tool, mesh and contour libraries (cadcam). Each table is looked up only by its
// own exception class; a code the table does not hold has no text here.
#include <cstdint>
#include <cstddef>

namespace misc {

// The text of a code, or null when the table does not hold it.
const wchar_t* FindMiscMessage(int32_t code);
const wchar_t* FindCadcamMessage(int32_t code);

std::size_t MiscMessageCount();
std::size_t CadcamMessageCount();

} // namespace misc
