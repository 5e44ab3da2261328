/*
 * Stores thresholds and visibility per target and routes single edits through the current id. Two
 * summary flags spare callers a scan of the map: threshold edits raise the changed flag, which
 * only Clear lowers, and the visibility setters maintain the any-visible flag.
 */
#include "app/hbTargetParameters.h"

#include <string>

#include "foundation/hbException.h"

void TargetParameters::Insert(int id, float gouge, float excess, float red, float green, float blue, float alpha) {
    // The entry starts hidden, so the any-visible flag needs no update.
    m_entries.try_emplace(id, Entry{gouge, excess, {red, green, blue, alpha}, false});
}

void TargetParameters::Clear() {
    m_entries.clear();
    m_changed = false;
}

const TargetParameters::Entry& TargetParameters::At(int id) const {
    // A find instead of operator[] keeps a lookup from inserting an empty entry.
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        throw misc::hbException(0, misc::hbString(L"TargetParameters: no entry for target id " + std::to_wstring(id)));
    return it->second;
}

void TargetParameters::SetGougeThreshold(float value) {
    Entry& entry = Current();
    // Writing the same value back does not count as a change.
    if (entry.gougeThreshold != value) {
        entry.gougeThreshold = value;
        m_changed = true;
    }
}

void TargetParameters::SetExcessThreshold(float value) {
    Entry& entry = Current();
    if (entry.excessThreshold != value) {
        entry.excessThreshold = value;
        m_changed = true;
    }
}

bool TargetParameters::IsVisible(int id) const {
    return At(id == -1 ? m_currentId : id).visible;
}

void TargetParameters::SetVisible(bool visible) {
    Current().visible = visible;
    if (visible) {
        m_anyVisible = true;
        return;
    }
    // Hiding one target says nothing about the others, so the flag is rebuilt from all entries:
    // with 0 and 1 visible, hiding 0 leaves it true.
    m_anyVisible = false;
    for (const auto& [id, entry] : m_entries)
        m_anyVisible = m_anyVisible || entry.visible;
}

void TargetParameters::SetAllVisible(bool visible) {
    for (auto& [id, entry] : m_entries)
        entry.visible = visible;
    m_anyVisible = visible;
}

std::vector<int> TargetParameters::GetIds() const {
    std::vector<int> ids;
    // Map order makes this list and GetIdTexts match index by index.
    for (const auto& [id, entry] : m_entries)
        ids.push_back(id);
    return ids;
}

std::vector<misc::hbString> TargetParameters::GetIdTexts() const {
    std::vector<misc::hbString> texts;
    for (const auto& [id, entry] : m_entries)
        texts.emplace_back(std::to_wstring(id));
    return texts;
}
