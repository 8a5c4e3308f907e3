// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "RuntimeError.h"

#include <string>

namespace entiform {

namespace {

// Turns an error number into the message that RuntimeError passes to std::runtime_error, while the
// number itself stays available through number().
std::string describe(int number)
{
    switch (number) {
    case RuntimeErrorNumber::kInvalidProcedureCall:
        return "Invalid procedure call or argument";
    case RuntimeErrorNumber::kSetNotSupportedAtRunTime:
        return "Property cannot be set at run time";
    case RuntimeErrorNumber::kSetNotPermitted:
        return "Property setting not permitted";
    // Numbers without a text of their own still get a message: 13 gives "Run-time error 13".
    default:
        return "Run-time error " + std::to_string(number);
    }
}

} // namespace

RuntimeError::RuntimeError(int number)
    : std::runtime_error(describe(number))
    , m_number(number)
{
}

int RuntimeError::number() const { return m_number; }

} // namespace entiform
