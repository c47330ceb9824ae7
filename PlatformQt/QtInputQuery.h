#pragma once

#include <Platform/Ui/InputQuery.h>

namespace PlatformQt {

/// The toolkit's text input dialog, for the program to install with SetInputQueryPresenter.
class TQtInputQueryPresenter : public Platform::Ui::IInputQueryPresenter
{
public:
    bool Execute(const Platform::UString& caption,
                 const Platform::UString& prompt,
                 Platform::UString& text) override;
};

}  // namespace PlatformQt
