#include <Platform/System/ProcessInfo.h>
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
    Qxminfo_ns::InitInfoFormatter();
    Csstandin_ns::TCommServerCore core(options.Version);
    core.SetProgramPath(Platform::GetModuleFileName());
    core.EnableTestControl(options.TestControl);
    if (options.Scenario.empty())
        options.Scenario = Csstandin_ns::DefaultScenario();
    if (!options.Scenario.empty() && !Csstandin_ns::LoadScenario(options.Scenario, core)) {
        std::fprintf(stderr, "qxmcs-standin: no scenario file\n");
        Qxminfo_ns::DoneInfoFormatter();
        return 2;
    }
    const int code = Csstandin_ns::ServeStandIn(core, options.Remote);
    Qxminfo_ns::DoneInfoFormatter();
    return code;
}
