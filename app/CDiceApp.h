// SPDX-License-Identifier: MIT

#pragma once

#include "CWinApp.h"
#include "DiceSettings.h"

// The whole run: load the settings, show the main dialog, store the settings back.
class CDiceApp : public CWinApp
{
public:
    int InitInstance() override;

    void LoadSettings();
    void SaveSettings();

    DiceSettings m_settings;
};
