// SPDX-License-Identifier: MIT

#pragma once

#include "DialogTemplate.h"
#include "DialogUnits.h"

#include <QDialog>
#include <optional>
#include <vector>

class DataExchange;
class SystemMenu;

// A dialog built from a template, with a classic dialog life cycle: controls are created and
// OnInitDialog runs when it opens, values move between fields and controls only through
// DoDataExchange, the default button (id 1) runs OnOK and Escape or the close box run OnCancel.
class CDialog : public QDialog
{
    Q_OBJECT
public:
    enum Result : int
    {
        IDOK = 1,
        IDCANCEL = 2
    };

    explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);

    // Runs the dialog modally; returns the value given to EndDialog.
    int DoModal();
    // Builds the controls and runs OnInitDialog, once; DoModal does it itself.
    void initialize();

    // The control with this id, or nullptr when there is none or it is not a Widget.
    template <typename Widget = QWidget>
    Widget* GetDlgItem(int id) const
    {
        return qobject_cast<Widget*>(control(id));
    }
    // The controls from firstId up to the next one that starts a group.
    std::vector<QWidget*> groupStartingAt(int firstId) const;
    // Puts replacement in the place of control id: its rectangle, its tab position, its id.
    void replaceItem(int id, QWidget* replacement);

    // Controls to fields (true, with validation) or fields to controls (false).
    bool UpdateData(bool saveAndValidate = true);
    void EndDialog(int result);

    const DialogUnits& dialogUnits() const { return m_units; }

    SystemMenu* GetSystemMenu();
    // Keeps the window above all others, or not, without moving it.
    void setTopmost(bool topmost);

    virtual void OnSysCommand(int commandId);

    void accept() override;
    void reject() override;

protected:
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange& exchange);
    virtual void OnOK();
    virtual void OnCancel();

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Control
    {
        const ControlTemplate* layout;
        QWidget* widget;
    };

    QWidget* control(int id) const;
    void onNativeStatesChanged(Qt::WindowState state);

    const DialogTemplate& m_template;
    DialogUnits m_units;
    std::vector<Control> m_controls;
    SystemMenu* m_systemMenu = nullptr;
    bool m_initialized = false;
    bool m_watchingNativeStates = false;
    // The fixed size given up while a compositor holds the window maximised, until it lets go.
    std::optional<QSize> m_sizeToRestore;
};
