// SPDX-License-Identifier: MIT

#pragma once

#include "CDiceDlg.h"
#include "RollRequest.h"

#include <cstdint>

// The main dialog as the application opens it, silent, for tests that press its Roll.
struct DialogWithFields
{
    DialogWithFields();

    // Puts the request in the fields and presses Roll from that generator state.
    void roll(const RollRequest& request, uint32_t stateBefore);

    int32_t x = 100;
    int32_t y = 100;
    CDiceDlg dialog{x, y};
};
