#pragma once
// CalvexUtil::hbkDrawLabelsHandler::VerifyForBoostFormat: checks that a label text template
// (boost::format syntax) takes exactly the number of values it will be given.
#include "foundation/hbString.h"

namespace CalvexUtil {

class hbkDrawLabelsHandler {
public:
    // Formats the template with n floats (1.0, 2.0, 3.0; n from 0 to 3) and returns true.
    // A template that boost::format refuses with that many values (too few or too many
    // placeholders, a bad directive) raises misc::hbException 0 "hbkDrawLabelsHandler::
    // VerifyForBoostFormat failed!\nNumber of arguments not suficient!\nText :\"<template>\".
    // \nNumber of arguments expected: <n>"; any other n raises the same with "Can't test this
    // number of arguments!" in place of the second line.
    static bool VerifyForBoostFormat(const misc::hbString& text, int n);
};

} // namespace CalvexUtil
