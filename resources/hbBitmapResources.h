#pragma once
// The program's bitmap resources, embedded at build time: whole Windows bitmap files (.bmp)
// under their resource ids. 142 to 145 are the environment pictures that the view reflects on
// the stock (made by resources/textures/make-environment-maps.py): 143 is 64 x 64, 142, 144
// and 145 are 256 x 256, all 24-bit.
#include <cstddef>
#include <cstdint>

namespace CalvexResources {

struct hbBitmapResource {
    const unsigned char* bytes = nullptr;  // the whole file
    std::size_t size = 0;
};

// The bitmap with this resource id; empty (null, 0) when the program has none.
hbBitmapResource FindBitmapResource(int32_t id);

} // namespace CalvexResources
