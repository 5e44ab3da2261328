#pragma once
// calvex::Encode and calvex::Decode: the byte form of the values the engine keeps and the
// interface passes (settings, records, meshes, lists), shared by the simulation files and the
// recordings.
//
// Forms (hbkCalvexBytes.h): numbers as themselves; a bool as one byte 0 or 1; a text as its
// UTF-8 bytes with a uint32 count; a point as 3 floats; a record of fixed layout (the
// interface's static_asserted records) as its bytes; a list as a uint32 count and its items;
// a map as a list of (key, value); an optional value as a bool and the value when there is
// one; a mesh as a bool (whether there is one), its unit system (uint32), a uint32 count of
// points (3 floats each) and one of triangles (3 uint32 corners and 3 floats of the stored
// normal each).
//
// Decode checks what it reads: counts against the bytes that remain, bools 0 or 1, a mesh's
// corners against its points, its coordinates finite and its units metric or inch.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/api/hbMotraxCalvex.h"
#include "engine/calvex/hbkCalvexBytes.h"
#include "engine/hbkVec3.h"
#include "nc/hbNCProcessDefinition.h"

namespace calvex {

// Records of fixed layout, stored as their bytes.
template <class T>
inline constexpr bool kIsRecord =
    std::is_same_v<T, hbkColorRGB> || std::is_same_v<T, hbkColorRGBA> || std::is_same_v<T, hbkLabelLayout> ||
    std::is_same_v<T, EdgeDisplayRecord> || std::is_same_v<T, ToolBehaviourRecord> ||
    std::is_same_v<T, ParameterRecord> || std::is_same_v<T, hbkCrashRecord> || std::is_same_v<T, hbkTestSettings> ||
    std::is_same_v<T, CalvexUtil::RefineBox> || std::is_same_v<T, hbkMotionOptions>;

template <class T>
void Encode(hbkByteWriter& out, const T& value) requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    out.Put<T>(value);
}
template <class T>
void Decode(hbkByteReader& in, T& value) requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    value = in.Get<T>("a number");
}
inline void Encode(hbkByteWriter& out, bool value) { out.PutBool(value); }
inline void Decode(hbkByteReader& in, bool& value) { value = in.GetBool("a switch"); }

template <class T>
void Encode(hbkByteWriter& out, const T& record) requires kIsRecord<T> {
    out.PutRecord(record);
}
template <class T>
void Decode(hbkByteReader& in, T& record) requires kIsRecord<T> {
    record = in.GetRecord<T>("a record");
}

void Encode(hbkByteWriter& out, const std::string& text);
void Decode(hbkByteReader& in, std::string& text);
void Encode(hbkByteWriter& out, const misc::hbString& text);
void Decode(hbkByteReader& in, misc::hbString& text);
void Encode(hbkByteWriter& out, const hbkPoint3f& point);
void Decode(hbkByteReader& in, hbkPoint3f& point);
void Encode(hbkByteWriter& out, const hbkMovePose& pose);
void Decode(hbkByteReader& in, hbkMovePose& pose);
// The engine's own vectors: doubles that must be finite.
void Encode(hbkByteWriter& out, const hbkVec3& v);
void Decode(hbkByteReader& in, hbkVec3& v);
void Encode(hbkByteWriter& out, const hbkVec2& v);
void Decode(hbkByteReader& in, hbkVec2& v);
void Encode(hbkByteWriter& out, const hbkLabelTexts& texts);
void Decode(hbkByteReader& in, hbkLabelTexts& texts);
void Encode(hbkByteWriter& out, const hbkTextureDefinition& texture);
void Decode(hbkByteReader& in, hbkTextureDefinition& texture);
void Encode(hbkByteWriter& out, const hbkMeshPointer& mesh);
void Decode(hbkByteReader& in, hbkMeshPointer& mesh);
void Encode(hbkByteWriter& out, const CalvexUtil::hbNCTargetRecord& target);
void Decode(hbkByteReader& in, CalvexUtil::hbNCTargetRecord& target);
void Encode(hbkByteWriter& out, const hbkChunkCollisionRecord& record);
void Decode(hbkByteReader& in, hbkChunkCollisionRecord& record);

// The containers, declared first so that they nest in any order.
template <class T, std::size_t N>
void Encode(hbkByteWriter& out, const std::array<T, N>& items);
template <class T, std::size_t N>
void Decode(hbkByteReader& in, std::array<T, N>& items);
template <class T>
void Encode(hbkByteWriter& out, const std::vector<T>& items);
template <class T>
void Decode(hbkByteReader& in, std::vector<T>& items);
template <class K, class V>
void Encode(hbkByteWriter& out, const std::map<K, V>& items);
template <class K, class V>
void Decode(hbkByteReader& in, std::map<K, V>& items);
template <class T>
void Encode(hbkByteWriter& out, const std::optional<T>& value);
template <class T>
void Decode(hbkByteReader& in, std::optional<T>& value);

template <class T, std::size_t N>
void Encode(hbkByteWriter& out, const std::array<T, N>& items) {
    for (const T& item : items)
        Encode(out, item);
}
template <class T, std::size_t N>
void Decode(hbkByteReader& in, std::array<T, N>& items) {
    for (T& item : items)
        Decode(in, item);
}

template <class T>
void Encode(hbkByteWriter& out, const std::vector<T>& items) {
    out.Put<uint32_t>(static_cast<uint32_t>(items.size()));
    for (const T& item : items)
        Encode(out, item);
}
template <class T>
void Decode(hbkByteReader& in, std::vector<T>& items) {
    // every item takes at least one byte
    const std::size_t count = in.GetCount32("a list", 1);
    items.clear();
    items.resize(count);
    for (T& item : items)
        Decode(in, item);
}
// std::vector<bool> has no references to its items.
void Encode(hbkByteWriter& out, const std::vector<bool>& items);
void Decode(hbkByteReader& in, std::vector<bool>& items);

template <class K, class V>
void Encode(hbkByteWriter& out, const std::map<K, V>& items) {
    out.Put<uint32_t>(static_cast<uint32_t>(items.size()));
    for (const auto& [key, value] : items) {
        Encode(out, key);
        Encode(out, value);
    }
}
template <class K, class V>
void Decode(hbkByteReader& in, std::map<K, V>& items) {
    const std::size_t count = in.GetCount32("a table", 2);
    items.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const uint64_t at = in.FileOffset();
        std::pair<K, V> item;
        Decode(in, item.first);
        Decode(in, item.second);
        if (!items.insert(std::move(item)).second)
            in.FailAt(at, "a table holds one key twice");
    }
}

template <class T>
void Encode(hbkByteWriter& out, const std::optional<T>& value) {
    out.PutBool(value.has_value());
    if (value)
        Encode(out, *value);
}
template <class T>
void Decode(hbkByteReader& in, std::optional<T>& value) {
    value.reset();
    if (in.GetBool("whether a value is given")) {
        T item{};
        Decode(in, item);
        value = std::move(item);
    }
}

// Several values in order.
template <class... T>
void EncodeAll(hbkByteWriter& out, const T&... values) {
    (Encode(out, values), ...);
}
template <class... T>
void DecodeAll(hbkByteReader& in, T&... values) {
    (Decode(in, values), ...);
}

} // namespace calvex
