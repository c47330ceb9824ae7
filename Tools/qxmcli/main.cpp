// qxmcli: opens, shows, edits, checks and saves projects from the command line, started as
// the editor starts but without a GUI. A build and test tool, not a product feature.

#include "CliRunner.h"
#include "CliSession.h"
#include "CommandLine.h"

#include <QXMCSLib/ErrorMessages.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

void WriteLine(std::FILE* stream, std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    Qxmcli_ns::TCliCommandLine commandLine;
    if (!commandLine.Parse(words)) {
        WriteLine(stderr, "qxmcli: " + commandLine.Error());
        std::fputs(std::string(Qxmcli_ns::TCliCommandLine::UsageText()).c_str(), stderr);
        return 2;
    }
    if (commandLine.HelpAsked()) {
        std::fputs(std::string(Qxmcli_ns::TCliCommandLine::UsageText()).c_str(), stdout);
        return 0;
    }
    const auto out = [](std::string_view line) { WriteLine(stdout, line); };
    const auto err = [](std::string_view line) { WriteLine(stderr, line); };
    Qxmcli_ns::TCliSession session(argc > 0 ? argv[0] : "qxmcli", commandLine.Options(), err);
    Qvd_ns::TQVProjectManager* manager = session.GetProjectManager();
    if (!manager) {
        err("qxmcli: the data module did not start");
        return 1;
    }
    // The device error texts are read once, as the program starts.
    (void)Qxmcslib_ns::TheErrorMessages();
    Qxmcli_ns::TCliRunner runner(*manager, commandLine.Options(), out, err,
                                 &session.GetPresenter());
    runner.ApplyOptions();
    int code = 0;
    for (const Qxmcli_ns::TCliCommand& command : commandLine.Commands()) {
        const bool done = runner.Run(command);
        session.ProcessMessages();
        if (!done) {
            code = 1;
            break;
        }
    }
    return code;
}
