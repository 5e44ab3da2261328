#pragma once
// The distinct lists of action numbers that the automata fire on single bytes.
// Each list is kept once; id 0 is always the empty list.
#include <cstdint>
#include <map>
#include <vector>

namespace buildtools {

class ActionLists {
public:
    ActionLists() { Intern({}); }

    // The id of the list, adding it when it is new.
    uint32_t Intern(const std::vector<uint8_t>& list) {
        auto [it, added] = m_ids.emplace(list, uint32_t(m_lists.size()));
        if (added)
            m_lists.push_back(list);
        return it->second;
    }

    const std::vector<uint8_t>& Get(uint32_t id) const { return m_lists.at(id); }

private:
    std::vector<std::vector<uint8_t>> m_lists;
    std::map<std::vector<uint8_t>, uint32_t> m_ids;
};

} // namespace buildtools
