#pragma once
// Field declarations of the instruction classes: each macro declares one private field with its
// default and the public getter and setter named after it, so that the 28 classes state only
// their field lists. Every macro leaves the class in the private section.
//
//   HB_NC_VALUE(Type, Name, member, initial)   Get<Name>() and Set<Name>(value) of a number,
//                                              flag or enumeration.
//   HB_NC_GIVEN_VALUE(Type, Name, member, initial, flag)
//                                              as HB_NC_VALUE, and Set<Name> also sets `flag`
//                                              (an lvalue of type bool naming the value's given
//                                              flag); Get<Name>Given() reads that flag.
//   HB_NC_OBJECT(Type, Name, member)           a default-constructed string, vector or record
//                                              read through a const reference.
//   HB_NC_INSTRUCTION_KIND(Kind)               the kind constant and GetType of a concrete class.
//   HB_NC_INSTRUCTION_GROUP(Group)             GetGroup of a class directly below the root.
#include <limits>

#define HB_NC_VALUE(Type, Name, member, initial)       \
public:                                                \
    Type Get##Name() const { return member; }          \
    void Set##Name(Type value) { member = value; }     \
                                                       \
private:                                               \
    Type member = initial;

#define HB_NC_GIVEN_VALUE(Type, Name, member, initial, flag) \
public:                                                      \
    Type Get##Name() const { return member; }                \
    void Set##Name(Type value) {                             \
        member = value;                                      \
        flag = true;                                         \
    }                                                        \
    bool Get##Name##Given() const { return flag; }           \
                                                             \
private:                                                     \
    Type member = initial;

#define HB_NC_OBJECT(Type, Name, member)                        \
public:                                                         \
    const Type& Get##Name() const { return member; }            \
    void Set##Name(const Type& value) { member = value; }       \
                                                                \
private:                                                        \
    Type member{};

#define HB_NC_INSTRUCTION_KIND(Kind)                                          \
public:                                                                       \
    static constexpr hbNCInstructionKind kind = hbNCInstructionKind::Kind;    \
    hbNCInstructionKind GetType() const override { return kind; }             \
                                                                              \
private:

#define HB_NC_INSTRUCTION_GROUP(Group)                                                          \
public:                                                                                         \
    hbNCInstructionGroup GetGroup() const override { return hbNCInstructionGroup::Group; }      \
                                                                                                \
private:

namespace CalvexUtil {

// The value of a float field that a statement has not given (cube and cylinder stocks).
inline constexpr float hbNCNotGiven = std::numeric_limits<float>::quiet_NaN();

} // namespace CalvexUtil
