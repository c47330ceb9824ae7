/*
 * Turns the words of a run into options and a list of commands, without running anything. Parse
 * walks the words once from left to right: words that begin with two dashes go to ParseOption, and
 * others are looked up in a table that says how many words each command takes. The first word that
 * does not fit ends the walk, with its reason kept in FError. Numbers go through one strict
 * reader, ParseNumber, and a few commands have their arguments checked here already, before any
 * command has run. A new command needs a row in the table and a line in the usage text, as nothing
 * ties the two together.
 */
#include "CommandLine.h"

#include <Platform/Text/StrToInt.h>
#include <Platform/Text/UString.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMUtil/Text/StringUtils.h>

#include <array>

namespace Qxmcli_ns {

namespace {

// How many words follow a command name. Required words are taken whatever they look like; Optional
// ones only while they look like neither a command nor an option.
struct TCommandShape
{
    std::string_view Name;
    std::size_t Required;
    std::size_t Optional;
};

// The size must match the number of rows. More rows than that do not compile, while fewer would
// leave entries with an empty name, which an empty word on the command line would then match.
constexpr std::array<TCommandShape, 39> Shapes = {{
    {"new", 0, 1},          {"add-device", 1, 0},
    {"open", 1, 0},         {"info", 0, 0},
    {"tree", 0, 0},         {"children", 1, 0},
    {"get", 2, 0},          {"set", 3, 0},
    {"validate", 0, 0},     {"fix", 0, 0},
    {"save", 0, 1},         {"save-xml", 1, 0},
    {"autosave", 1, 0},     {"archive", 1, 0},
    {"export-ids", 1, 0},   {"export-id-lists", 1, 0},
    {"logic-ranges", 1, 0}, {"compress-logic", 1, 0},
    {"dedup-logic", 1, 0},  {"device-config", 2, 0},
    {"tft-export", 2, 0},   {"tft-import", 2, 0},
    {"add", 1, 0},          {"add-unit", 2, 1},
    {"delete", 1, 0},       {"script", 2, 0},
    {"fit", 1, 0},          {"connect", 4, 0},
    {"disconnect", 2, 0},   {"set-type", 2, 1},
    {"set-mode", 2, 1},     {"dsp-fit", 1, 0},
    {"keyfunctions", 0, 0}, {"wizard", 2, 1},
    {"transfer", 0, 0},     {"read-config", 1, 0},
    {"wizard-init", 1, 0},  {"wizard-validate", 1, 0},
    {"wizard-leave", 1, 0},
}};

// Compares the whole name, case included, and returns null for an unknown word. The pointer leads
// into the constant table, so it stays valid for the whole run.
const TCommandShape* FindShape(std::string_view name)
{
    for (const TCommandShape& shape : Shapes) {
        if (shape.Name == name)
            return &shape;
    }
    return nullptr;
}

// Only capital letters are listed, so "--answer 0x12=y" is refused while "--answer 0x12=Y" is
// taken.
constexpr std::string_view AnswerLetters = "YNOCRA";

}  // namespace

// Gives no value instead of a default, so a caller can tell a wrong word from a real 0. The sign
// is not judged here: callers that need a range test it themselves.
std::optional<std::int32_t> ParseNumber(std::string_view text)
{
    // The platform's reader also takes "$" and "x" forms and leading blanks; a command line
    // takes only what the usage text shows.
    if (text.empty() || text.front() == ' ' || text.front() == '$' || text.front() == 'x'
        || text.front() == 'X')
        return std::nullopt;
    // "0x10" gives 16 and "10" gives 10, while "x10", "$10" and " 10" have already been turned
    // away by their first character.
    std::int32_t value = 0;
    if (!Platform::TryStrToInt(Platform::Utf8ToUString(text), value))
        return std::nullopt;
    return value;
}

// The view covers a string literal and so outlives every caller. The ranges and letters named in
// it repeat the checks in ParseOption and must change together with them.
std::string_view TCliCommandLine::UsageText()
{
    return "usage: qxmcli [options] command [command ...]\n"
           "commands, run in order until one fails:\n"
           "  new [kind]            a new project (kind 0 by default)\n"
           "  add-device KIND       adds a device of the kind (6 to 10, 12, 13): \"added KIND ID "
           "NAME\"\n"
           "  add-unit UID TYPE [MODEBITS]  adds a unit of the part type to the device of UID: "
           "\"unit UID LABEL UNITID\"\n"
           "  set-type UNIT TYPE [MODEID]  exchanges the unit of UID UNIT for the part type, in "
           "its mode MODEID: \"unit UID LABEL UNITID\"\n"
           "  set-mode UNIT BITS [MASK]  clears the unit's mode bits of MASK (all by default) and "
           "sets BITS: \"unit UID LABEL UNITID\"\n"
           "  open FILE             opens a project file\n"
           "  info                  file name, kind, version, modified, Title, ProjectID\n"
           "  tree                  the project's objects: element name, id, UID, label\n"
           "  children UID          the child blocks of an object, as tree prints them, by id\n"
           "  add UID               appends a new element to the list UID (an object's UID with "
           "the list's id)\n"
           "                        and prints its line as tree does\n"
           "  delete UID            deletes the list element UID with what it holds\n"
           "  get UID NAME          prints \"NAME=text\" with the property's text\n"
           "  set UID NAME VALUE    sets a property; UID as \"UID_2_13\", \".\" the project\n"
           "  validate              checks the data; \"valid\" when nothing is wrong\n"
           "  fix                   repairs the data and lists the repairs\n"
           "  save [FILE]           saves the project (under its own name without FILE)\n"
           "  save-xml FILE         saves the project as XML\n"
           "  autosave MODE         1 into the project file, 2 its recovery file\n"
           "  archive FILE          saves the project with the contents of its files\n"
           "  export-ids FILE       writes the id names of the project's devices\n"
           "  export-id-lists FILE  writes the project's global logics and the devices' id lists\n"
           "  logic-ranges UID      the logic ranges of a device (\".\" the project), sorted\n"
           "  compress-logic UID    closes the gaps of a device's logic address space\n"
           "  dedup-logic UID       reports a device's duplicate logics; prints the report's name\n"
           "  device-config UID FILE  writes a device's configuration stream: \"configuration "
           "NUMBER BYTES\"\n"
           "  tft-export UID FILE   writes the TFT configuration of the device of UID to a .qtx "
           "file\n"
           "  tft-import UID FILE   imports a .qtx file into the device of UID: \"imported\"\n"
           "  script UID FILE       loads a UTF-8 file into the Lua script UID (a device's UID "
           "with \"_7_11\") and\n"
           "                        prints \"triggers: N\" and a line per trigger: logic id, "
           "function, param, comment\n"
           "  fit UID               runs the hardware fitting of the device of UID with its "
           "redundancy scenarios and prints\n"
           "                        its messages, one a line, then \"fitting state N\"\n"
           "  keyfunctions          loads the key-function catalogue of the open project and "
           "prints its tree, one node a line indented by depth (index, G or F, caption, id, "
           "filters), then the load's problems\n"
           "  wizard UID NAME [VALUE]  reads or writes a wizard property of the device of UID, "
           "its wizard data made on first use: \"NAME = VALUE\"\n"
           "  wizard-init UID       finds the wizard units of the device of UID: \"wizard mode "
           "N\", "
           "then \"found KIND PARTTYPE\" a unit\n"
           "  wizard-validate UID   checks the wizard configuration of the device of UID: "
           "\"wizard valid\", else \"wizard not valid\" and exit code 1\n"
           "  wizard-leave UID      takes the device of UID out of wizard mode, its desk found by "
           "wizard-init deleted in the PV modes: \"wizard left\"\n"
           "  dsp-fit UID           runs the DSP fitting of the device of UID and prints its DSPs: "
           "\"DSP fitting valid, load N.N %\"\n"
           "  connect UID PORT UID PORT  cables a port of one unit to a port of another: "
           "\"connected\"\n"
           "  disconnect UID PORT   removes the cable at a unit's port: \"disconnected\"\n"
           "  transfer              sends the configuration of the device picked (see --device) to "
           "it: \"transferred BYTES CRC32\"\n"
           "  read-config FILE      reads the configuration of the device picked into FILE: "
           "\"read BYTES CRC32\"\n"
           "options:\n"
           "  --backups N           numbered backups kept by a save (0 to 20)\n"
           "  --backup-dir DIR      the folder of the backups and recovery files\n"
           "  --answer 0xID=L       answers message ID with button L (Y, N, O, C, R, A)\n"
           "  --level N             interaction level of an open (0 by default)\n"
           "  --device PID:DID      the device a transfer picks: project id (up to four "
           "characters) and device id\n"
           "  --help                prints this text and does nothing else\n"
           "a failed open or save names the message shown and the filter result\n"
           "exit code: 0 done, 1 a command failed, 2 usage error\n";
}

// Parse uses this to decide whether a word may still be an optional argument, so each name added
// to the table can no longer be given as such an argument.
bool TCliCommandLine::IsCommandName(std::string_view word)
{
    return FindShape(word) != nullptr;
}

// Returns false every time, which lets callers store the reason and leave in one statement.
bool TCliCommandLine::Fail(std::string text)
{
    FError = std::move(text);
    return false;
}

// Handles one option with its value; Parse has already made sure that a value exists. An option
// given twice keeps the later value, while answers add up as long as their message ids differ.
bool TCliCommandLine::ParseOption(std::string_view name, std::string_view value)
{
    const std::string shown(name);
    if (name == "--backups") {
        const std::optional<std::int32_t> count = ParseNumber(value);
        // The range is tested on the signed number, before the cast below, so "-1" is refused and
        // cannot turn into a huge count.
        if (!count || *count < 0 || *count > 20)
            return Fail(shown + " needs a number from 0 to 20");
        FOptions.BackupCount = static_cast<std::uint32_t>(*count);
        return true;
    }
    if (name == "--backup-dir") {
        if (value.empty())
            return Fail(shown + " needs a folder");
        FOptions.BackupDir = std::string(value);
        return true;
    }
    if (name == "--level") {
        const std::optional<std::int32_t> level = ParseNumber(value);
        // There is no upper limit here beyond what 32 signed bits hold.
        if (!level || *level < 0)
            return Fail(shown + " needs a number of 0 or more");
        FOptions.InteractionLevel = *level;
        return true;
    }
    if (name == "--answer") {
        // For "0x12=Y" the equals sign is at position 4, so the id is read from "0x12" as 18 and
        // the letter is "Y". Without an equals sign both parts stay empty and the test below
        // refuses the word.
        const std::size_t equals = value.find('=');
        const std::optional<std::int32_t> id =
            equals == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(0, equals));
        const std::string_view letter =
            equals == std::string_view::npos ? std::string_view() : value.substr(equals + 1);
        // The length is tested before front() is called, since front() on an empty view is
        // undefined. "0x12=" and "0x12=YN" both stop at that test.
        if (!id || letter.size() != 1
            || AnswerLetters.find(letter.front()) == std::string_view::npos)
            return Fail(shown + " needs 0xID=L with L one of Y, N, O, C, R, A");
        // The letters are plain ASCII, so widening to char16_t keeps their value. A second answer
        // for the same id replaces the first.
        FOptions.Answers[static_cast<std::uint32_t>(*id)] = static_cast<char16_t>(letter.front());
        return true;
    }
    if (name == "--device") {
        // The first colon splits the value: "AB:7" gives project id "AB" and device id 7. With
        // "A:B:7" the rest, "B:7", is no number and the option is refused.
        const std::size_t colon = value.find(':');
        const std::string_view pid =
            colon == std::string_view::npos ? std::string_view() : value.substr(0, colon);
        const std::optional<std::int32_t> did =
            colon == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(colon + 1));
        // Four characters are the most that fit the 32-bit code, one byte for each. The device id
        // is tested for its sign before it is cast to unsigned.
        if (pid.empty() || pid.size() > 4 || !did || *did < 0)
            return Fail(shown + " needs PID:DID with a project id of one to four characters");
        FOptions.Device =
            TCliOptions::TDevice{Qxmutil_ns::FourCCToCode(pid), static_cast<std::uint32_t>(*did)};
        return true;
    }
    return Fail("unknown option " + shown);
}

// Starts from an empty state, so one object can parse again. After a failure the options and
// commands read up to that point remain, which is why the return value has to be tested before
// they are used.
bool TCliCommandLine::Parse(std::span<const std::string_view> words)
{
    FOptions = {};
    FCommands.clear();
    FError.clear();
    FHelp = false;
    // The loop header does not advance i, because each branch consumes a different number of words
    // and moves it on itself.
    for (std::size_t i = 0; i < words.size();) {
        const std::string_view word = words[i];
        // Has to come before the general option branch, which would demand a value after it.
        if (word == "--help") {
            FHelp = true;
            ++i;
            continue;
        }
        if (word.starts_with("--")) {
            // The next word is taken as the value whatever it is, even a command name or another
            // option.
            if (i + 1 >= words.size())
                return Fail(std::string(word) + " needs a value");
            if (!ParseOption(word, words[i + 1]))
                return false;
            i += 2;
            continue;
        }
        const TCommandShape* shape = FindShape(word);
        if (!shape)
            return Fail("unknown command " + std::string(word));
        TCliCommand command{std::string(word), {}};
        ++i;
        // Required words are not compared with command names, so "set . Title open" stores "open"
        // as the value and does not start a new command. If the words run out, the message names
        // the full number needed, as in "set needs 3 arguments".
        for (std::size_t n = 0; n < shape->Required; ++n, ++i) {
            if (i >= words.size())
                return Fail(command.Name + " needs " + std::to_string(shape->Required)
                            + (shape->Required == 1 ? " argument" : " arguments"));
            command.Args.emplace_back(words[i]);
        }
        // A missing optional word is no error. In "save info" the word "info" is a command name,
        // so save gets no file and info becomes the next command; in "save a info" the file is
        // "a".
        for (std::size_t n = 0; n < shape->Optional && i < words.size(); ++n) {
            if (IsCommandName(words[i]) || words[i].starts_with("--"))
                break;
            command.Args.emplace_back(words[i++]);
        }
        // Only the form is checked here. The argument stays stored as text.
        if (command.Name == "new" && !command.Args.empty() && !ParseNumber(command.Args[0]))
            return Fail("new takes a number as its kind, not " + command.Args[0]);
        if (command.Name == "add-device") {
            const std::optional<std::int32_t> kind = ParseNumber(command.Args[0]);
            // The manager decides which kinds a project can add, so this check needs no list of
            // its own. The empty case is tested first because *kind needs a value.
            if (!kind || !Qvd_ns::TQVProjectManager::TakesDeviceKind(*kind))
                return Fail("add-device takes a kind of device that a project adds, not "
                            + command.Args[0]);
        }
        if (command.Name == "autosave") {
            const std::optional<std::int32_t> mode = ParseNumber(command.Args[0]);
            if (!mode || (*mode != 1 && *mode != 2))
                return Fail("autosave takes the mode 1 or 2");
        }
        // The command is stored only after its checks passed, so the list holds no half-read
        // entry.
        FCommands.push_back(std::move(command));
    }
    // A run with nothing but "--help" is valid; one with only other options is not.
    if (FCommands.empty() && !FHelp)
        return Fail("no command given");
    return true;
}

}  // namespace Qxmcli_ns
