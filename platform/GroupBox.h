// SPDX-License-Identifier: MIT

#pragma once

#include <QGroupBox>
#include <QPointer>

// A frame with a title whose mnemonic, like a label's, moves the focus to the control it
// names; for a radio group, to the button that is checked. The controls it surrounds are its
// siblings, so QGroupBox's own mnemonic would find nothing to focus.
class GroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit GroupBox(const QString& title, QWidget* parent = nullptr);

    void setBuddy(QWidget* buddy) { m_buddy = buddy; }
    QWidget* buddy() const { return m_buddy; }

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> m_buddy;
};
