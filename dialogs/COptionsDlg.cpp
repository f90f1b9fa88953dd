// SPDX-License-Identifier: MIT

#include "COptionsDlg.h"

#include "DataExchange.h"
#include "DialogTemplates.h"
#include "ResourceIds.h"
#include "VisiblePlacement.h"

#include <QAbstractButton>
#include <QLabel>

COptionsDlg::COptionsDlg(QWidget* parent)
    : CDialog(dialogTemplate(DialogId::Options), parent)
{}

bool COptionsDlg::OnInitDialog()
{
    const bool focusFirst = CDialog::OnInitDialog();
    if (!VisiblePlacement::platformPlacesWindows()) {
        addOnTopNote();
    }
    return focusFirst;
}

// Where the compositor alone stacks windows the choice is still kept for other desktops, but
// the user is told it has no effect here.
void COptionsDlg::addOnTopNote()
{
    const QString text = tr("This desktop does not keep windows on top.");
    auto* note = new QLabel(text, this);
    note->setWordWrap(true);
    const DialogUnits& units = dialogUnits();
    const int margin = units.toPixelsX(7);
    const int noteWidth = width() - 2 * margin;
    note->setGeometry(margin, height(), noteWidth, note->heightForWidth(noteWidth));
    setFixedSize(width(), note->geometry().bottom() + 1 + units.toPixelsY(7));
    if (auto* onTop = GetDlgItem<QAbstractButton>(ControlId::OnTop)) {
        onTop->setAccessibleDescription(text);
    }
}

void COptionsDlg::DoDataExchange(DataExchange& exchange)
{
    exchange.check(ControlId::Audio, m_audio);
    exchange.check(ControlId::OnTop, m_onTop);
}
