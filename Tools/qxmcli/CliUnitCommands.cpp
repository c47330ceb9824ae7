// The commands that cable the ports of a device's units.

#include "CliRunner.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <optional>
#include <string>

namespace Qxmcli_ns {

namespace {

std::optional<std::uint32_t> PortNumber(const std::string& text)
{
    const std::optional<std::int32_t> number = ParseNumber(text);
    if (!number || *number <= 0 || *number > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint32_t>(*number);
}

}  // namespace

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
    Bo_ns::IUndoManager* undo = unit->GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    if (!unit->ConnectPart(*port, *far, *farPort, 0)) {
        if (undo)
            (void)undo->RollbackEditOperation(u"Connect Part");
        return Fail(command.Name, command.Args[0] + " " + command.Args[1]
                                      + " cannot be connected to " + command.Args[2] + " "
                                      + command.Args[3]);
    }
    if (undo)
        undo->EndEditOperation(u"Connect Part");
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
    Bo_ns::IUndoManager* undo = unit->GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    if (!unit->DisconnectPort(*port)) {
        if (undo)
            (void)undo->RollbackEditOperation(u"Disconnect Port");
        return Fail(command.Name, command.Args[0] + " " + command.Args[1] + " is not connected");
    }
    if (undo)
        undo->EndEditOperation(u"Disconnect Port");
    FManager.SetModified();
    FOut("disconnected");
    return true;
}

}  // namespace Qxmcli_ns
