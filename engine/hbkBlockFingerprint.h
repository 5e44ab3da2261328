#pragma once
// calvex::BlockFingerprint: a 64-bit fingerprint of a block's extraction with its halo
// (hbkSurfaceBlock.h), by which the surface tells that a block extracted again after a move
// is the same as before, so that its merged triangles and its volume share still hold.
//
// Every byte of the extraction takes part: positions, normals, cell names, triangles, the
// halo's owners and the count of the block's own triangles, each with its length. Two
// different extractions share a fingerprint with a chance of about 2^-64 (four lanes of
// multiply-rotate rounds over 32-byte stripes, then an avalanche of the combined lanes).
// Cost: about a cycle per 8 bytes.
#include <cstdint>

#include "engine/hbkSurfaceBlock.h"

namespace calvex {

uint64_t BlockFingerprint(const hbkSurfaceGroup& raw, const hbkBlockHalo& halo);

} // namespace calvex
