// SPDX-License-Identifier: MIT

#include "HelpWindow.h"

#include "DataFiles.h"
#include "Translations.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

const QString HelpWindow::FileName = QStringLiteral("torvane-help.html");

namespace {

QPointer<HelpWindow> s_openWindow;

QString notFoundText(const QStringList& directories)
{
    QStringList places;
    for (const QString& directory : directories) {
        places << QDir::toNativeSeparators(directory);
    }
    return HelpWindow::tr("The help file %1 was not found. It was looked for in: %2.")
        .arg(HelpWindow::FileName, places.join(QStringLiteral(", ")));
}

} // namespace

void HelpWindow::showHelp(QWidget* parent, const QString& section)
{
    if (!s_openWindow) {
        s_openWindow = new HelpWindow(DataFiles::searchDirectories(), parent);
        // Under a window kept above all others, the manual would open out of sight.
        if (parent && (parent->window()->windowFlags() & Qt::WindowStaysOnTopHint)) {
            s_openWindow->setWindowFlag(Qt::WindowStaysOnTopHint);
        }
    }
    s_openWindow->show();
    // Once shown, the browser has the size that decides where the anchor scrolls to.
    if (!section.isEmpty()) {
        s_openWindow->browser()->scrollToAnchor(section);
    }
    s_openWindow->raise();
    s_openWindow->activateWindow();
}

HelpWindow::HelpWindow(const QStringList& directories, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_browser(new QTextBrowser(this))
{
    // A window of its own, so that the modal dialog it belongs to does not block it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Torvane Help"));
    m_browser->setOpenExternalLinks(true);

    const QString path =
        DataFiles::locateTranslatedIn(directories, FileName, Translations::language());
    if (path.isEmpty()) {
        m_browser->setPlainText(notFoundText(directories));
    } else {
        m_browser->setSource(QUrl::fromLocalFile(path));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setShortcut(Qt::Key_Escape);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    // Room for about 80 characters a line beside the margins and the scroll bar.
    const QFontMetrics metrics = fontMetrics();
    resize(metrics.averageCharWidth() * 90, metrics.height() * 32);
}
