// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>
#include <string>

// Names each row of a value-parameterised suite by its own name field, so a failure says which row.
template <typename Row>
struct RowName
{
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return std::string(info.param.name);
    }
};
