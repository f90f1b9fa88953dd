#include "CWinApp.h"

#include "HelpWindow.h"
#include "ProfileStore.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
CWinApp* s_currentApp = nullptr;
}

CWinApp::CWinApp()
    : m_appName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName())
{
    QCoreApplication::setApplicationName(m_appName);
    s_currentApp = this;
}

CWinApp::~CWinApp()
{
    s_currentApp = nullptr;
}

int CWinApp::run()
{
    InitInstance(); // returns 0 when it ends: the dialog was the whole run, no loop follows
    if (m_profile) {
        m_profile->sync();
    }
    return 0;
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

void CWinApp::OnHelp(QWidget* activeWindow)
{
    HelpWindow::showHelp(activeWindow);
}

CWinApp* CWinApp::current()
{
    return s_currentApp;
}
