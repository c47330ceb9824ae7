#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qxmcli_ns {

/// One command of the run with its words.
struct TCliCommand
{
    std::string Name;
    std::vector<std::string> Args;

    bool operator==(const TCliCommand&) const = default;
};

/// What the options set before the first command runs.
struct TCliOptions
{
    std::optional<std::uint32_t> BackupCount;
    std::optional<std::string> BackupDir;
    /// Message id → the button letter that answers it.
    std::map<std::uint32_t, char16_t> Answers;
    std::int32_t InteractionLevel = 0;
    /// The device a transfer picks without asking: its project id (four characters, as the
    /// code whose top byte is the first) and device id.
    struct TDevice
    {
        std::uint32_t PID = 0;
        std::uint32_t DID = 0;
        bool operator==(const TDevice&) const = default;
    };
    std::optional<TDevice> Device;
};

/// The words of a qxmcli run: options (anywhere, each "--name value", "--help" alone) and the
/// commands in their order. An optional word of a command ("new [kind]", "save [FILE]") is taken
/// when the next word is no command name.
class TCliCommandLine
{
public:
    /// False, with the reason in Error(), for words that are no valid run.
    [[nodiscard]] bool Parse(std::span<const std::string_view> words);

    const TCliOptions& Options() const { return FOptions; }
    const std::vector<TCliCommand>& Commands() const { return FCommands; }
    const std::string& Error() const { return FError; }
    /// "--help" was given: the usage is all the run prints, whatever else the words hold.
    bool HelpAsked() const { return FHelp; }

    /// What a usage error prints after its reason.
    static std::string_view UsageText();
    static bool IsCommandName(std::string_view word);

private:
    bool Fail(std::string text);
    bool ParseOption(std::string_view name, std::string_view value);

    TCliOptions FOptions;
    std::vector<TCliCommand> FCommands;
    std::string FError;
    bool FHelp = false;
};

/// A number in decimal or with "0x"; none for anything else or a value beyond 32 bits.
std::optional<std::int32_t> ParseNumber(std::string_view text);

}  // namespace Qxmcli_ns
