#pragma once
// hbNCInstruction: the root of the instruction classes, and hbFilenameData, the file name that
// instructions naming a file carry as a second base.
//
// Instructions are plain value types: each owns only its own numbers, strings and vectors and
// refers to no other object, so copying one copies everything it holds. The virtual operations,
// in declaration order, are the destructor, GetType and GetGroup; the abstract bases add theirs
// after them (sub-type, then IsValid).
#include <string>

#include "nc/instructions/hbNCInstructionFields.h"
#include "nc/instructions/hbNCInstructionKind.h"

namespace CalvexUtil {

class hbNCInstruction {
public:
    virtual ~hbNCInstruction() = default;
    virtual hbNCInstructionKind GetType() const = 0;
    virtual hbNCInstructionGroup GetGroup() const = 0;

protected:
    hbNCInstruction() = default;
    hbNCInstruction(const hbNCInstruction&) = default;
    hbNCInstruction(hbNCInstruction&&) noexcept = default;
    hbNCInstruction& operator=(const hbNCInstruction&) = default;
    hbNCInstruction& operator=(hbNCInstruction&&) noexcept = default;
};

// The file named by a statement, in UTF-32 exactly as written (not resolved); empty by default.
class hbFilenameData {
    HB_NC_OBJECT(std::u32string, FileName, fileName)
};

} // namespace CalvexUtil
