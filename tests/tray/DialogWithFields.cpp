// SPDX-License-Identifier: MIT

#include "DialogWithFields.h"

#include "CrtRandom.h"
#include "ResourceIds.h"

#include <QAbstractButton>

// Drives the real dialog from a test: the constructor sets it up, and roll fills its members,
// passes them to the controls and clicks Roll.
DialogWithFields::DialogWithFields()
{
    dialog.m_audio = 0;
    dialog.initialize();
}

void DialogWithFields::roll(const RollRequest& request, uint32_t stateBefore)
{
    dialog.m_dieType = request.dieType;
    dialog.m_diceCount = request.diceCount;
    dialog.m_bonus = request.bonus;
    dialog.m_minimum = request.minimum;
    dialog.m_maximum = request.maximum;
    dialog.m_rollCount = request.rollCount;
    dialog.UpdateData(false);
    // Set right before the click, so that the press draws from exactly this state.
    CrtRandom::setState(stateBefore);
    dialog.GetDlgItem<QAbstractButton>(ControlId::Roll)->click();
}
