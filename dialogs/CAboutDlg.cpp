// SPDX-License-Identifier: MIT

#include "CAboutDlg.h"

#include "DialogTemplates.h"
#include "ResourceIds.h"

// Hands the About template to CDialog, which does the rest.
CAboutDlg::CAboutDlg(QWidget* parent)
    : CDialog(dialogTemplate(DialogId::About), parent)
{}
