#pragma once

#include <Platform/Ui/TextClipboard.h>

namespace PlatformQt {

/// The program's clipboard texts on the application's clipboard. Needs the application
/// object to exist while it is used.
class TQtTextClipboard : public Platform::Ui::ITextClipboardHook
{
public:
    void SetText(Platform::UStringView text) override;
    Platform::UString GetText() const override;
};

/// Installs one hook for the whole program; the GUI's start calls it once the application
/// exists.
void InstallQtTextClipboard();

}  // namespace PlatformQt
