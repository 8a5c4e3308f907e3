// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <stdexcept>

namespace entiform {

// Error numbers of the form runtime that members raise to their caller.
namespace RuntimeErrorNumber {
constexpr int kInvalidProcedureCall = 5;
constexpr int kSetNotSupportedAtRunTime = 382;
constexpr int kSetNotPermitted = 387;
}

// A run-time error carrying its number, thrown to the caller of a property or method.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number);

    int number() const;

private:
    int m_number;
};

} // namespace entiform
