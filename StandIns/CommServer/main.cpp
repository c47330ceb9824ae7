#include <Platform/System/ProcessInfo.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <StandIns/CommServer/StandInServer.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    Csstandin_ns::TStandInOptions options;
    std::string error;
    if (!Csstandin_ns::ParseStandInArguments(arguments, options, error)) {
        std::fprintf(stderr, "qxmcs-standin: %s\n", error.c_str());
        return 2;
    }
    if (options.RegisterServer)
        return Csstandin_ns::RegisterStandIn(Platform::GetModuleFileName()) ? 0 : 1;
    Platform::InitMainThread();
    Qxminfo_ns::InitInfoFormatter();
    // The block objects the stand-in makes live in the framework's registry, as everywhere.
    Bo_ns::InitQXMData();
    int code = 0;
    {
        Csstandin_ns::TCommServerCore core(options.Version);
        core.SetProgramPath(Platform::GetModuleFileName());
        core.EnableTestControl(options.TestControl);
        if (options.Scenario.empty())
            options.Scenario = Csstandin_ns::DefaultScenario();
        if (!options.Scenario.empty() && !Csstandin_ns::LoadScenario(options.Scenario, core)) {
            std::fprintf(stderr, "qxmcs-standin: no scenario file\n");
            code = 2;
        } else {
            code = Csstandin_ns::ServeStandIn(core, options.Remote);
        }
    }
    Bo_ns::DeinitQXMData();
    Qxminfo_ns::DoneInfoFormatter();
    return code;
}
