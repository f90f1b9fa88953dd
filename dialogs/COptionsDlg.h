// SPDX-License-Identifier: MIT

#pragma once

#include "CDialog.h"

// Audio and Always On Top, taken over by the caller only on OK.
class COptionsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit COptionsDlg(QWidget* parent = nullptr);

    int m_audio = 0;
    int m_onTop = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void addOnTopNote();
};
