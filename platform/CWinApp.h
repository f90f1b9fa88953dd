// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class ProfileStore;
class QWidget;

// The application object: its name, its per-user settings store and its Help command.
// The name is the executable's base name; it captions every message and keys the settings,
// so a copy of the program under another name keeps settings of its own.
class CWinApp
{
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The whole run of the program, then the one save of the profile; returns the process's
    // exit code.
    int run();
    virtual int InitInstance() = 0;

    const QString& appName() const { return m_appName; }

    // From here on the profile functions use the per-user store under this company key.
    void SetRegistryKey(const QString& companyKey);
    int32_t GetProfileInt(const QString& section, const QString& key, int32_t defaultValue) const;
    void WriteProfileInt(const QString& section, const QString& key, int32_t value);
    // Puts everything written through WriteProfileInt, under any section and key, into the
    // settings file; when that fails the user is told, in a message captioned with appName().
    bool saveProfile();

    // The Help command: shows the program's manual over the given window.
    virtual void OnHelp(QWidget* activeWindow);

    static CWinApp* current();

    // The executable's file name without directory and extension.
    static QString executableBaseName();

private:
    QString m_appName;
    std::unique_ptr<ProfileStore> m_profile;
};
