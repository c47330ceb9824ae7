/*
 * Pins scaling and font so that text measures the same on every screen; the environment must be
 * prepared before the application object exists, the font registered after.
 */
#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <cstdlib>

namespace PlatformQt {

void PrepareQtEnvironment()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
}

std::string PinnedFontFolder()
{
    const char* folder = std::getenv("QXM_FONT_DIR");
    // An empty variable counts as unset.
    return folder && *folder ? folder : QXM_PINNED_FONT_DIR;
}

bool RegisterPinnedFont()
{
    const QString folder = QString::fromStdString(PinnedFontFolder());
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
        // Qt reports a failed load as -1.
        if (QFontDatabase::addApplicationFont(folder + u'/' + QLatin1String(file)) < 0)
            return false;
    }
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    QApplication::setFont(font);
    return true;
}

}  // namespace PlatformQt
