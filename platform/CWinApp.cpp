// SPDX-License-Identifier: MIT

#include "CWinApp.h"

#include "HelpWindow.h"
#include "MessageBox.h"
#include "ProfileStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Ties the application's name, settings and help to one current object. The constructor takes the
// name from the executable and registers the object here; SetRegistryKey then opens the store
// under that name, and until it does, reads give their default and writes are dropped. run() lets
// InitInstance do the work and saves the store afterwards.
CWinApp* s_currentApp = nullptr;
}

CWinApp::CWinApp()
    : m_appName(executableBaseName())
{
    QCoreApplication::setApplicationName(m_appName);
    s_currentApp = this;
}

CWinApp::~CWinApp()
{
    // From here current() returns nullptr, which its callers have to test for.
    s_currentApp = nullptr;
}

int CWinApp::run()
{
    InitInstance(); // returns 0 when it ends: the dialog was the whole run, no loop follows
    // A failed save is reported to the user inside saveProfile and does not change the exit code.
    saveProfile();
    return 0;
}

QString CWinApp::executableBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void CWinApp::SetRegistryKey(const QString& companyKey)
{
    m_profile = std::make_unique<ProfileStore>(companyKey, m_appName);
}

int32_t CWinApp::GetProfileInt(const QString& section, const QString& key,
                               int32_t defaultValue) const
{
    return m_profile ? m_profile->GetProfileInt(section, key, defaultValue) : defaultValue;
}

void CWinApp::WriteProfileInt(const QString& section, const QString& key, int32_t value)
{
    if (m_profile) {
        m_profile->WriteProfileInt(section, key, value);
    }
}

bool CWinApp::saveProfile()
{
    if (!m_profile) {
        return true;
    }
    const std::optional<Failure> problem = m_profile->save();
    if (problem) {
        // The product's name, whatever the executable is called.
        MessageBox::exclamation(
            nullptr,
            QCoreApplication::translate("CWinApp", "Torvane could not save its settings to %1: %2.")
                .arg(QDir::toNativeSeparators(m_profile->fileName()), problem->reason));
    }
    return !problem;
}

void CWinApp::OnHelp(QWidget* activeWindow)
{
    HelpWindow::showHelp(activeWindow);
}

CWinApp* CWinApp::current()
{
    return s_currentApp;
}
