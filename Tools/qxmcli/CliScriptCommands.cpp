// The command that loads a file into a device's Lua script and prints the triggers the
// script check reads back.

#include "CliRunner.h"
#include "CliUndo.h"

#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVData/Manager/ProjectBackups.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace Qxmcli_ns {

using Platform::UString;
using Platform::UStringToUtf8;
using Platform::Utf8ToUString;

namespace {

std::optional<std::string> ReadWholeFile(const UString& fileName)
{
    std::ifstream file(UStringToUtf8(fileName), std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    return text;
}

}  // namespace

bool TCliRunner::Script(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    const std::string& uidText = command.Args[0];
    Bo_ns::IBlockObject* object = project ? FindObject(command.Name, *project, uidText) : nullptr;
    if (!object)
        return false;
    auto* script = dynamic_cast<Qvd_ns::TScriptLUA*>(object);
    if (!script)
        return Fail(command.Name, uidText + " is no Lua script");
    // Nothing changes before the whole file is read.
    const std::optional<std::string> text =
        ReadWholeFile(Qvd_ns::AbsoluteFileName(Utf8ToUString(command.Args[1])));
    if (!text)
        return Fail(command.Name, "could not read " + command.Args[1]);

    const UString scriptText = Utf8ToUString(*text);
    // The property would keep only its first characters.
    if (scriptText.size() > Qvd_ns::MaxScriptLength)
        return Fail(command.Name, command.Args[1] + " holds " + std::to_string(scriptText.size())
                                      + " characters; a script holds at most "
                                      + std::to_string(Qvd_ns::MaxScriptLength));
    if (!ChangedWithUndo(project->GetUndoManager(), u"Set Script", [&] {
            return script->SetPropValue(u"Script", scriptText) >= Bo_ns::prUnchanged;
        }))
        return Fail(command.Name, "the script refused the text");
    const bool parsed = script->ParseScript();
    FManager.SetModified();
    if (!parsed)
        return Fail(command.Name,
                    UStringToUtf8(script->GetPropertyText(u"ErrorMsg", nullptr, u"")));

    Qvd_ns::TLUAScriptTriggers& triggers = script->Triggers();
    FOut("triggers: " + std::to_string(triggers.Size()));
    for (std::uint32_t index = 0; index < triggers.Size(); ++index) {
        auto* trigger = dynamic_cast<Qvd_ns::TLUAScriptTrigger*>(triggers.GetByIndex(index));
        if (!trigger)
            continue;
        const Qvd_ns::TLuaTriggerRecord record = trigger->GetRecord();
        FOut(UStringToUtf8(Platform::Format(u"%08X %s %s %s", record.LogicID, record.Function,
                                            record.Param, record.Comment)));
    }
    return true;
}

}  // namespace Qxmcli_ns
