// SPDX-License-Identifier: MIT

#include "COptionsDlg.h"

#include "DataExchange.h"
#include "DialogTemplates.h"
#include "ResourceIds.h"

COptionsDlg::COptionsDlg(QWidget* parent)
    : CDialog(dialogTemplate(DialogId::Options), parent)
{}

void COptionsDlg::DoDataExchange(DataExchange& exchange)
{
    exchange.check(ControlId::Audio, m_audio);
    exchange.check(ControlId::OnTop, m_onTop);
}
