// SPDX-License-Identifier: MIT

#pragma once

#include "DialogTemplate.h"

// The program's three dialogs, by DialogId.
const DialogTemplate& dialogTemplate(int dialogId);
