#pragma once
// The items of the chunk list ("Select chunk id"): the engine's chunk ids as decimal texts,
// sorted as text (10 before 2), as the list shows them. The ids are the engine's own
// (GetChunkIds), not 1 to the number of chunks: splits leave gaps in the ids. No items when the
// engine has no chunks; an engine that fails to give its ids raises misc::hbException.
#include <string>
#include <vector>

class hbMotraxCalvex;

std::vector<std::wstring> ChunkChoiceItems(hbMotraxCalvex& engine);
