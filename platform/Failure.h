// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// Why a fallible operation of the Qt layers did not succeed, in words a user can read. A
// function with nothing to return gives std::optional<Failure>, one with a value
// std::variant<Value, Failure>; only the window that started the operation shows the reason.
struct Failure
{
    QString reason;
};

inline bool operator==(const Failure& left, const Failure& right)
{
    return left.reason == right.reason;
}
