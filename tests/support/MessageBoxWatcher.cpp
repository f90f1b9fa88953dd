// SPDX-License-Identifier: MIT

#include "MessageBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

// Polls for an active modal message box, records it, then closes it so the code waiting on it can
// continue.
MessageBoxWatcher::MessageBoxWatcher(QObject* parent)
    : QObject(parent)
{
    // A box runs its own event loop, which keeps this timer ticking.
    m_poll.setInterval(5);
    connect(&m_poll, &QTimer::timeout, this, &MessageBoxWatcher::answerOpenBox);
    m_poll.start();
}

void MessageBoxWatcher::answerOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        return;
    }
    m_texts.append(box->text());
    m_captions.append(box->windowTitle());
    const bool onlyOk = box->buttons().size() == 1 && box->button(QMessageBox::Ok);
    // One box with another icon or extra buttons makes this false for good; with no boxes it stays
    // true.
    m_allExclamations = m_allExclamations && box->icon() == QMessageBox::Warning && onlyOk;
    // A box without OK, such as Yes/No, is rejected instead.
    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
}
