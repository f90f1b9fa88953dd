/*
 * Lends the focused widget's accessible description to a sentence. announce() saves the widget's
 * own description before overwriting it, and restore() puts it back when the focus leaves, another
 * widget takes over or the announcer is destroyed.
 */
#include "FocusAnnouncer.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

FocusAnnouncer::FocusAnnouncer(QWidget* source, Send send)
    : QObject(source)
    , m_source(source)
    , m_send(std::move(send))
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* /*now*/) {
        if (old != nullptr && old == m_carrier) {
            restore();
        }
    });
}

FocusAnnouncer::~FocusAnnouncer()
{
    restore();
}

void FocusAnnouncer::announce(const QString& sentence)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused == m_source || focused->window() != m_source->window()) {
        return;
    }
    // A repeat on the same carrier must not save again, or the last sentence would be kept as the
    // widget's own description.
    if (focused != m_carrier) {
        restore();
        m_carrier = focused;
        m_carrierDescription = focused->accessibleDescription();
    }
    // The same sentence twice in a row is still news: a second press may roll the same totals.
    describe(focused, QString());
    describe(focused, sentence);
}

void FocusAnnouncer::describe(QWidget* widget, const QString& description)
{
    widget->setAccessibleDescription(description);
    QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
    m_send(changed);
}

void FocusAnnouncer::restore()
{
    // The QPointer is null once the carrier has been destroyed; there is then nothing to give
    // back.
    if (m_carrier) {
        describe(m_carrier, m_carrierDescription);
    }
    m_carrier = nullptr;
}
