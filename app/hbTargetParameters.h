#pragma once
// TargetParameters: per target mesh the gouge and excess thresholds, the colour and a
// visibility flag, in a map ordered by target id (the targets' indices 0..n-1), with a current
// id through which the thresholds and the single visibility operations work.
//
// Callers address only ids that have an entry; a lookup or change of an id without one raises
// misc::hbException naming the id.
#include <array>
#include <map>
#include <vector>

#include "foundation/hbString.h"

class TargetParameters {
public:
    struct Entry {
        float gougeThreshold = 0.0f;
        float excessThreshold = 0.0f;
        std::array<float, 4> color{};  // red, green, blue, alpha, each 0 to 1
        bool visible = false;
    };

    // Adds an invisible entry; an id that already has one keeps it unchanged.
    void Insert(int id, float gouge, float excess, float red, float green, float blue, float alpha);
    // Removes every entry and clears the changed flag.
    void Clear();
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

    void SetCurrentId(int id) { m_currentId = id; }
    int GetCurrentId() const { return m_currentId; }

    float GetGougeThreshold() const { return Current().gougeThreshold; }
    float GetExcessThreshold() const { return Current().excessThreshold; }
    // A value that differs from the stored one is stored and sets the changed flag.
    void SetGougeThreshold(float value);
    void SetExcessThreshold(float value);

    // The visible flag of id's entry; -1 is the current id.
    bool IsVisible(int id = -1) const;
    // Sets the current entry's flag; the any-visible flag follows.
    void SetVisible(bool visible);
    // Sets every entry's flag and the any-visible flag (also on an empty map).
    void SetAllVisible(bool visible);
    bool IsAnyVisible() const { return m_anyVisible; }
    bool IsChanged() const { return m_changed; }

    // The ids ascending, as numbers and as "%d" texts.
    std::vector<int> GetIds() const;
    std::vector<misc::hbString> GetIdTexts() const;

    const std::map<int, Entry>& GetEntries() const { return m_entries; }

private:
    const Entry& At(int id) const;
    const Entry& Current() const { return At(m_currentId); }
    Entry& Current() { return const_cast<Entry&>(At(m_currentId)); }

    int m_currentId = 0;
    std::map<int, Entry> m_entries;
    bool m_changed = false;
    bool m_anyVisible = false;
};
