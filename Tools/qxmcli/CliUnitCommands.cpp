// The commands that change a device's units: their part, their mode and the cables of their
// ports.

#include "CliRunner.h"
#include "CliUndo.h"

#include <Platform/Text/UString.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Qxmcli_ns {

namespace {

std::optional<std::uint32_t> PortNumber(const std::string& text)
{
    const std::optional<std::int32_t> number = ParseNumber(text);
    if (!number || *number <= 0 || *number > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint32_t>(*number);
}

// The word at index as 32 bits, hexadecimal ones above 0x7FFFFFFF included; fallback when the
// command has no such word.
std::optional<std::uint32_t>
WordBits(const std::vector<std::string>& args, std::size_t index, std::uint32_t fallback)
{
    if (index >= args.size())
        return fallback;
    const std::optional<std::int32_t> number = ParseNumber(args[index]);
    if (!number)
        return std::nullopt;
    return static_cast<std::uint32_t>(*number);
}

}  // namespace

void TCliRunner::PrintUnitLine(Qvd_ns::IIOUnit& unit)
{
    Qvd_ns::IQVObject* object = unit.AsQVO();
    Bo_ns::IBlockObject* node = object ? object->AsBO() : nullptr;
    if (!node)
        return;
    Bo_ns::TUID uid;
    (void)node->GetUID(uid);
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(node);
    FOut("unit " + Platform::UStringToUtf8(uid.ToText()) + " "
         + Platform::UStringToUtf8(Qvd_ns::LabelOf(object)) + " "
         + (properties
                ? Platform::UStringToUtf8(properties->GetPropertyText(u"UnitID", nullptr, u""))
                : std::string()));
}

Qvd_ns::TIOUnit* TCliRunner::FindUnit(std::string_view command, const std::string& uidText)
{
    Qvd_ns::IQVProject* project = Project(command);
    Bo_ns::IBlockObject* object = project ? FindObject(command, *project, uidText) : nullptr;
    if (!object)
        return nullptr;
    auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(object);
    Qvd_ns::TIOUnit* found = unit ? unit->AsIOUnitObject() : nullptr;
    if (!found)
        (void)Fail(command, uidText + " is no unit");
    return found;
}

bool TCliRunner::Connect(const TCliCommand& command)
{
    const std::optional<std::uint32_t> port = PortNumber(command.Args[1]);
    const std::optional<std::uint32_t> farPort = PortNumber(command.Args[3]);
    if (!port || !farPort)
        return Fail(command.Name, "no port " + (port ? command.Args[3] : command.Args[1]));
    Qvd_ns::TIOUnit* unit = FindUnit(command.Name, command.Args[0]);
    Qvd_ns::TIOUnit* far = unit ? FindUnit(command.Name, command.Args[2]) : nullptr;
    if (!far)
        return false;
    if (!ChangedWithUndo(unit->GetUndoManager(), u"Connect Part",
                         [&] { return unit->ConnectPart(*port, *far, *farPort, 0); })) {
        return Fail(command.Name, command.Args[0] + " " + command.Args[1]
                                      + " cannot be connected to " + command.Args[2] + " "
                                      + command.Args[3]);
    }
    FManager.SetModified();
    FOut("connected");
    return true;
}

bool TCliRunner::Disconnect(const TCliCommand& command)
{
    const std::optional<std::uint32_t> port = PortNumber(command.Args[1]);
    if (!port)
        return Fail(command.Name, "no port " + command.Args[1]);
    Qvd_ns::TIOUnit* unit = FindUnit(command.Name, command.Args[0]);
    if (!unit)
        return false;
    if (!ChangedWithUndo(unit->GetUndoManager(), u"Disconnect Port",
                         [&] { return unit->DisconnectPort(*port); }))
        return Fail(command.Name, command.Args[0] + " " + command.Args[1] + " is not connected");
    FManager.SetModified();
    FOut("disconnected");
    return true;
}

bool TCliRunner::SetType(const TCliCommand& command)
{
    const std::optional<std::int32_t> type = ParseNumber(command.Args[1]);
    if (!type || *type <= 0)
        return Fail(command.Name, "no part type " + command.Args[1]);
    // Mode id 0 asks for the part's default mode.
    const std::optional<std::uint32_t> mode = WordBits(command.Args, 2, 0);
    if (!mode)
        return Fail(command.Name, "no mode id " + command.Args[2]);
    Qvd_ns::TIOUnit* unit = FindUnit(command.Name, command.Args[0]);
    if (!unit)
        return false;
    const auto partType = static_cast<std::uint32_t>(*type);
    if (!ChangedWithUndo(unit->GetUndoManager(), u"Set Type",
                         [&] { return unit->SetTypeID(partType, *mode, 0, 0); }))
        return Fail(command.Name, command.Args[0] + " refused the part type " + command.Args[1]);
    FManager.SetModified();
    PrintUnitLine(*unit);
    return true;
}

bool TCliRunner::SetMode(const TCliCommand& command)
{
    const std::optional<std::uint32_t> bits = WordBits(command.Args, 1, 0);
    if (!bits)
        return Fail(command.Name, "no mode bits " + command.Args[1]);
    // Without a mask the bits replace all of the unit's mode bits.
    const std::optional<std::uint32_t> mask = WordBits(command.Args, 2, 0xFFFFFFFF);
    if (!mask)
        return Fail(command.Name, "no mask " + command.Args[2]);
    Qvd_ns::TIOUnit* unit = FindUnit(command.Name, command.Args[0]);
    if (!unit)
        return false;
    if (!ChangedWithUndo(unit->GetUndoManager(), u"Set Mode",
                         [&] { return unit->SetModeBits(*bits, *mask); }))
        return Fail(command.Name, command.Args[0] + " refused the mode bits " + command.Args[1]);
    FManager.SetModified();
    PrintUnitLine(*unit);
    return true;
}

}  // namespace Qxmcli_ns
