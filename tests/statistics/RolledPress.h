// SPDX-License-Identifier: MIT

#pragma once

#include "PressRecord.h"

// A press as the dialog rolls it, from a given generator state.
PressRecord rolledPress(const RollRequest& request, uint32_t stateBefore);

// A request for rollCount totals of count dice of a die type plus bonus.
RollRequest diceRequest(uint32_t rollCount, uint32_t count, int dieType, int32_t bonus);
// A request for rollCount numbers from minimum to maximum plus bonus.
RollRequest rangeRequest(uint32_t rollCount, uint32_t minimum, uint32_t maximum, int32_t bonus);
