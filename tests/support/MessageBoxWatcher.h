// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers every message box that opens while it lives, as a user pressing OK would, and
// keeps their texts, captions and icons for the test to check.
class MessageBoxWatcher : public QObject
{
    Q_OBJECT
public:
    explicit MessageBoxWatcher(QObject* parent = nullptr);

    const QStringList& texts() const { return m_texts; }
    const QStringList& captions() const { return m_captions; }
    bool allExclamations() const { return m_allExclamations; }

private:
    void answerOpenBox();

    QTimer m_poll;
    QStringList m_texts;
    QStringList m_captions;
    bool m_allExclamations = true;
};
