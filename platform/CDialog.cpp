// SPDX-License-Identifier: MIT

#include "CDialog.h"

#include "CWinApp.h"
#include "DataExchange.h"
#include "DialogBuilder.h"
#include "SystemCommand.h"
#include "SystemMenu.h"
#include "VisiblePlacement.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QShowEvent>
#include <QWindow>

namespace {

Qt::WindowFlags windowFlagsFor(const DialogTemplate& dialogTemplate)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // A window of its own, not a transient dialog, is what gets a taskbar entry.
    flags |= (dialogTemplate.style & DialogStyle::AppWindow) ? Qt::Window : Qt::Dialog;
    if (dialogTemplate.style & DialogStyle::MinimizeBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

} // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent, windowFlagsFor(dialogTemplate))
    , m_template(dialogTemplate)
    , m_units(font())
{
    setWindowTitle(DialogBuilder::translated(dialogTemplate.caption));
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { GetSystemMenu()->popupFromKeyboard(mapToGlobal(QPoint(0, 0))); });
}

int CDialog::DoModal()
{
    initialize();
    return exec();
}

void CDialog::initialize()
{
    if (m_initialized) {
        return;
    }
    m_initialized = true;

    DialogBuilder builder(*this);
    const std::vector<QWidget*> widgets = builder.build(m_template);
    m_units = builder.unitsFitting(DialogUnits(font()));
    builder.place(m_units);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        m_controls.push_back({&m_template.controls[i], widgets[i]});
        if (auto* button = qobject_cast<QAbstractButton*>(widgets[i])) {
            const int id = m_template.controls[i].id;
            if (id == IDOK) {
                connect(button, &QAbstractButton::clicked, this, &CDialog::OnOK);
            } else if (id == IDCANCEL) {
                connect(button, &QAbstractButton::clicked, this, &CDialog::OnCancel);
            }
        }
    }
    setFixedSize(m_units.toPixelsX(m_template.width), m_units.toPixelsY(m_template.height));

    if (OnInitDialog()) {
        for (const Control& control : m_controls) {
            if (control.widget->isEnabled() && control.widget->focusPolicy() & Qt::TabFocus) {
                control.widget->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

QWidget* CDialog::control(int id) const
{
    for (const Control& control : m_controls) {
        if (control.layout->id == id) {
            return control.widget;
        }
    }
    return nullptr;
}

std::vector<QWidget*> CDialog::groupStartingAt(int firstId) const
{
    std::vector<QWidget*> group;
    for (const Control& control : m_controls) {
        if (group.empty()) {
            if (control.layout->id == firstId) {
                group.push_back(control.widget);
            }
        } else if (control.layout->style & ControlStyle::Group) {
            break;
        } else {
            group.push_back(control.widget);
        }
    }
    return group;
}

void CDialog::replaceItem(int id, QWidget* replacement)
{
    for (Control& control : m_controls) {
        if (control.layout->id != id) {
            continue;
        }
        QWidget* placeholder = control.widget;
        replacement->setParent(this);
        replacement->setGeometry(placeholder->geometry());
        replacement->setAccessibleName(placeholder->accessibleName());
        replacement->stackUnder(placeholder);
        if (replacement->focusPolicy() & Qt::TabFocus) {
            QWidget::setTabOrder(placeholder, replacement);
        }
        for (QObject* child : children()) {
            if (auto* label = qobject_cast<QLabel*>(child);
                label && label->buddy() == placeholder) {
                label->setBuddy(replacement);
            }
        }
        control.widget = replacement;
        replacement->show();
        delete placeholder;
        return;
    }
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    DataExchange exchange(*this, saveAndValidate);
    DoDataExchange(exchange);
    return !exchange.failed();
}

void CDialog::EndDialog(int result)
{
    done(result);
}

void CDialog::accept()
{
    OnOK();
}

void CDialog::reject()
{
    OnCancel();
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(DataExchange&) {}

void CDialog::OnOK()
{
    if (UpdateData(true)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

SystemMenu* CDialog::GetSystemMenu()
{
    if (!m_systemMenu) {
        m_systemMenu = new SystemMenu(this, windowFlags() & Qt::WindowMinimizeButtonHint);
        connect(m_systemMenu, &SystemMenu::command, this, &CDialog::OnSysCommand);
    }
    return m_systemMenu;
}

void CDialog::setTopmost(bool topmost)
{
    if (QWindow* window = windowHandle(); window && isVisible()) {
        // Changing the widget's flags would unmap and re-place the window; the window
        // system only needs its state hint updated.
        overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost));
        window->setFlags(windowFlags());
    } else {
        setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    }
}

void CDialog::OnSysCommand(int commandId)
{
    switch (commandId) {
    case SystemCommand::Move:
        if (QWindow* window = windowHandle()) {
            window->startSystemMove();
        }
        break;
    case SystemCommand::Minimize:
        showMinimized();
        break;
    case SystemCommand::Maximize:
        showMaximized();
        break;
    case SystemCommand::Close:
        reject();
        break;
    }
}

void CDialog::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        GetSystemMenu()->popupFromKeyboard(event->globalPos());
    } else {
        GetSystemMenu()->popup(event->globalPos());
    }
}

void CDialog::changeEvent(QEvent* event)
{
    // A dialog of fixed size has no maximised state, whoever asks for one. Where a compositor
    // holds it maximised, it is let go only once the compositor has its maximised frame (event).
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized) &&
        !m_sizeToRestore) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    QDialog::changeEvent(event);
}

void CDialog::showEvent(QShowEvent* event)
{
    // Where the compositor places windows (Wayland), it also sizes a maximised one itself.
    if (QWindow* window = windowHandle(); window && !VisiblePlacement::platformPlacesWindows()) {
        connect(window, &QWindow::windowStateChanged, this, &CDialog::onNativeStatesChanged,
                Qt::UniqueConnection);
    }
    QDialog::showEvent(event);
}

void CDialog::onNativeStatesChanged(Qt::WindowState state)
{
    // The request to maximise has gone to the compositor already (Qt's own title bar sends it
    // before anyone hears of it), and a Wayland compositor ends the connection of a window that
    // then shows any other size than the one it configures. So the fixed size gives way until
    // the compositor has let go again.
    if (state != Qt::WindowMaximized || m_sizeToRestore || minimumSize() != maximumSize()) {
        return;
    }
    m_sizeToRestore = size();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool CDialog::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (!m_sizeToRestore) {
        return handled;
    }
    if (event->type() == QEvent::Paint && isMaximized()) {
        // Asked for in the same breath as the maximised frame's commit, weston takes the
        // un-maximise for the state the window already has and never answers it; queued, the
        // request follows the frame.
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); },
            Qt::QueuedConnection);
    } else if (event->type() == QEvent::Resize && !isMaximized() && size() == *m_sizeToRestore) {
        // Back at the size it had before, as the compositor's un-maximised state gives it.
        setFixedSize(*m_sizeToRestore);
        m_sizeToRestore.reset();
    }
    return handled;
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (CWinApp* app = CWinApp::current()) {
            app->OnHelp(this);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
