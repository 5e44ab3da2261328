#pragma once
// CalvexUtil::hbkNCParser::hbkNCParserException: the error type of the process-definition
// parser as the application reports it (ahead of other misc::hbException errors, without the
// number-0 case). The interpreter of this system raises its own syntax and semantic errors;
// this type is caught so that a parser raising it is reported as such.
#include "foundation/hbException.h"

namespace CalvexUtil {

struct hbkNCParser {
    class hbkNCParserException : public misc::hbException {
    public:
        using misc::hbException::hbException;
        HB_EXCEPTION_CLASS(hbkNCParserException)
    };
};

} // namespace CalvexUtil
