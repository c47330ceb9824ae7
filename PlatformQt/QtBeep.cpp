#include "QtBeep.h"

#include <Platform/Ui/Beep.h>

#include <QApplication>

namespace PlatformQt {

void InstallQtBeep()
{
    // Qt offers one sound only, so every type plays it.
    Platform::Ui::SetBeepHook([](std::uint32_t /*type*/) { QApplication::beep(); });
}

}  // namespace PlatformQt
