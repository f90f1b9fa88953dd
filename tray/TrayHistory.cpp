// SPDX-License-Identifier: MIT

#include "TrayHistory.h"

#include <QDir>

// Keeps the session's entries in a model and, while keeping is on, mirrors additions and clearing
// to a file. The file is read once, here, and later calls only write to it. File trouble goes out
// as a signal and never stops the model from changing.
TrayHistory::TrayHistory(HistoryFile file, bool keep, QObject* parent)
    : QObject(parent)
    , m_file(std::move(file))
    , m_keep(keep)
    , m_model(new HistoryModel(this))
{
    if (m_keep) {
        HistoryFile::Loaded loaded = m_file.load();
        // A file written by hand may hold more than a rewrite keeps.
        if (loaded.entries.size() > HistoryFile::MostEntries) {
            // The oldest entries stand first, so the surplus is cut from the front.
            loaded.entries.erase(loaded.entries.begin(),
                                 loaded.entries.end() - qsizetype(HistoryFile::MostEntries));
        }
        m_model->addOldestFirst(loaded.entries);
        // Reported once someone listens: the file is read before the window exists.
        if (loaded.problem) {
            QMetaObject::invokeMethod(
                this, [this, problem = loaded.problem] { report(problem); }, Qt::QueuedConnection);
        }
    }
}

void TrayHistory::setKeeps(bool keep)
{
    if (keep == m_keep) {
        return;
    }
    m_keep = keep;
    // Turning it off leaves the file as it is.
    if (m_keep) {
        report(m_file.append(m_model->entries()));
    }
}

void TrayHistory::add(HistoryEntry entry)
{
    if (m_keep) {
        // Written first, because the next step moves the entry away.
        report(m_file.append({entry}));
    }
    m_model->add(std::move(entry));
}

void TrayHistory::clear()
{
    m_model->clear();
    if (m_keep) {
        report(m_file.clear());
    }
}

void TrayHistory::report(const std::optional<Failure>& problem)
{
    if (problem) {
        Q_EMIT fileProblem(tr("The history could not be kept in %1: %2.")
                               .arg(QDir::toNativeSeparators(m_file.path()), problem->reason));
    }
}
