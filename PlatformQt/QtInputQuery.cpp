/*
 * Asks for one line of text in a modal Qt dialog over the active window, starting from the
 * caller's text.
 */
#include "QtInputQuery.h"

#include <QApplication>
#include <QInputDialog>
#include <QString>

namespace PlatformQt {

bool TQtInputQueryPresenter::Execute(const Platform::UString& caption,
                                     const Platform::UString& prompt,
                                     Platform::UString& text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(
        QApplication::activeWindow(), QString::fromStdU16String(caption),
        QString::fromStdU16String(prompt), QLineEdit::Normal, QString::fromStdU16String(text), &ok);
    // The flag, not the text, tells a cancel from an accepted empty answer; cancelling leaves text
    // unchanged.
    if (!ok)
        return false;
    text = answer.toStdU16String();
    return true;
}

}  // namespace PlatformQt
