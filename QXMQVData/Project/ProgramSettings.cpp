/*
 * Keeps one process-wide settings pointer, null at first, which the setter replaces and the getter
 * hands back unchanged.
 */
#include <QXMQVData/Project/ProgramSettingsIntf.h>

namespace Qvd_ns {

namespace {

IQVProgramSettings*& InstalledSettings()
{
    static IQVProgramSettings* settings = nullptr;
    return settings;
}

}  // namespace

void SetQVProgramSettings(IQVProgramSettings* settings)
{
    InstalledSettings() = settings;
}

IQVProgramSettings* GetQVProgramSettings()
{
    return InstalledSettings();
}

}  // namespace Qvd_ns
