#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAccessibleEvent;
class QWidget;

// Tells a screen reader a sentence by way of the widget that has the keyboard focus. Qt 6.4 has
// no announcement event, and Orca does not speak changes on objects without the focus, but it
// speaks a new description of the focused object. The sentence stays the focused widget's
// description until the focus leaves it; then the widget gets its own description back.
// Qt 6.4 sends no event when a description is set, so the announcer sends it, through send.
class FocusAnnouncer : public QObject
{
    Q_OBJECT
public:
    // Announces only while the focus is in source's window, and not on source itself, whose
    // own description change a screen reader already hears.
    using Send = std::function<void(QAccessibleEvent&)>;

    FocusAnnouncer(QWidget* source, Send send);
    ~FocusAnnouncer() override;

    void announce(const QString& sentence);

private:
    void restore();
    void describe(QWidget* widget, const QString& description);

    QWidget* m_source;
    Send m_send;
    QPointer<QWidget> m_carrier;
    QString m_carrierDescription;
};
