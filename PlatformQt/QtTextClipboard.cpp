/*
 * Passes text between the program and the system clipboard through Qt. Without a clipboard,
 * setting does nothing and getting gives an empty text.
 */
#include "QtTextClipboard.h"

#include <PlatformQt/QtText.h>

#include <QClipboard>
#include <QGuiApplication>

namespace PlatformQt {

void TQtTextClipboard::SetText(Platform::UStringView text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(ToQString(text));
}

Platform::UString TQtTextClipboard::GetText() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? FromQString(clipboard->text()) : Platform::UString();
}

void InstallQtTextClipboard()
{
    // Static, so the installed pointer stays valid after this function returns.
    static TQtTextClipboard hook;
    Platform::Ui::SetTextClipboardHook(&hook);
}

}  // namespace PlatformQt
