// SPDX-License-Identifier: MIT

#pragma once

#include "PressRecord.h"

// A press as the dialog rolls it, from a given generator state.
PressRecord rolledPress(const RollRequest& request, uint32_t stateBefore);
