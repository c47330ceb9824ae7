// The commands that add devices, look after their logic address spaces and write their
// configuration streams.

#include "CliRunner.h"
#include "CliUndo.h"

#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/ProjectBackups.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <string>

namespace Qxmcli_ns {

using Platform::UString;
using Platform::UStringToUtf8;
using Platform::Utf8ToUString;

namespace {

// A range without an owner, or an owner without a block object, gives an empty name, so its line
// in the listing just ends after the kind.
std::string OwnerClassName(const Qvd_ns::ILogicProviderID& range)
{
    const Qvd_ns::IQVObject* owner = range.GetOwner();
    const Bo_ns::IBlockObject* node = owner ? owner->AsBO() : nullptr;
    return node ? UStringToUtf8(node->GetClassName()) : std::string();
}

// What the main window shows after compressing a device's logic space.
UString CompressionText(std::int32_t moved, Platform::UStringView device)
{
    // The sign of the count carries the outcome: 3 reports three moved addresses, 0 reports that
    // nothing changed, and any negative value reports an address that could not be moved.
    if (moved > 0)
        return Platform::Format(u"Moved %d logic base address(es) in device %s", moved, device);
    if (moved == 0)
        return u"No Data was changed.";
    return Platform::Format(u"At least one Logic base addr is invalid and could not be moved. "
                            u"Maybe more space is needed in device %s",
                            device);
}

}  // namespace

// Turns the text of a UID into an object of the project, with "." for the project's root, from
// which the other UIDs are resolved. A null result has already been reported through Fail, so
// callers return false without a message of their own.
Bo_ns::IBlockObject* TCliRunner::FindObject(std::string_view command,
                                            Qvd_ns::IQVProject& project,
                                            const std::string& uidText)
{
    Bo_ns::IBlockObject* root = project.AsQVO()->AsBO();
    if (uidText == ".")
        return root;
    Bo_ns::TUID uid;
    // GetByUID is asked only with a UID that could be read; unreadable text and a UID without an
    // object end in the same failure below.
    Bo_ns::IBlockObject* object =
        uid.FromText(Utf8ToUString(uidText)) ? root->GetByUID(&uid) : nullptr;
    if (!object)
        (void)Fail(command, "no object " + uidText);
    return object;
}

// Each way to a null result reports its own reason once: no open project in Project, no object in
// FindObject, and an object of another type here.
Qvd_ns::IBaseDevice* TCliRunner::FindDevice(std::string_view command, const std::string& uidText)
{
    Qvd_ns::IQVProject* project = Project(command);
    Bo_ns::IBlockObject* object = project ? FindObject(command, *project, uidText) : nullptr;
    if (!object)
        return nullptr;
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(object);
    if (!device)
        (void)Fail(command, uidText + " is no device");
    return device;
}

bool TCliRunner::AddDevice(const TCliCommand& command)
{
    // The kind is checked before anything is touched, so a word that is no number or a kind the
    // manager does not take opens no edit operation.
    const std::optional<std::int32_t> kind = ParseNumber(command.Args[0]);
    if (!kind || !Qvd_ns::TQVProjectManager::TakesDeviceKind(*kind))
        return Fail(command.Name, "no device kind " + command.Args[0]);
    Qvd_ns::IQVProject* project = Project(command.Name);
    if (!project)
        return false;
    // Set inside the lambda and read after it. The lambda answers false for a null node, and the
    // output below uses the node without another test, so it relies on ChangedWithUndo handing
    // that false on.
    const Bo_ns::IBlockObject* node = nullptr;
    if (!ChangedWithUndo(project->GetUndoManager(), u"Add Device", [&] {
            Qvd_ns::IBaseDevice* device = FManager.AddDevice(*kind, project);
            node = device && device->AsQVO() ? device->AsQVO()->AsBO() : nullptr;
            return node != nullptr;
        }))
        return Fail(command.Name, "no device of kind " + command.Args[0] + " was added");
    FManager.SetModified();
    const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(node);
    FOut("added " + std::to_string(*kind) + " " + std::to_string(node->GetID()) + " "
         + (edit ? UStringToUtf8(edit->GetLabel()) : std::string()));
    return true;
}

bool TCliRunner::AddUnit(const TCliCommand& command)
{
    const std::optional<std::int32_t> type = ParseNumber(command.Args[1]);
    // The third word is optional: left out, the bits are 0; given but not a number, the value is
    // empty and the command is refused below.
    std::optional<std::int32_t> bits = 0;
    if (command.Args.size() > 2)
        bits = ParseNumber(command.Args[2]);
    if (!type || *type <= 0 || !bits)
        return Fail(command.Name, "no part type " + command.Args[1]);
    Qvd_ns::IBaseDevice* device = FindDevice(command.Name, command.Args[0]);
    if (!device)
        return false;
    Qvd_ns::IQVProject* project = Project(command.Name);
    Qvd_ns::IIOUnit* unit = nullptr;
    if (!ChangedWithUndo(project ? project->GetUndoManager() : nullptr, u"Insert IOUnit", [&] {
            unit = device->InsertIOUnit(static_cast<std::uint32_t>(*type), 0,
                                        static_cast<std::uint32_t>(*bits), 0);
            // A unit counts as added only when a block object stands behind it; this is settled
            // before PrintUnitLine gets the unit by reference.
            return unit && unit->AsQVO() && unit->AsQVO()->AsBO();
        }))
        return Fail(command.Name, "no unit of part type " + command.Args[1] + " was added");
    FManager.SetModified();
    PrintUnitLine(*unit);
    return true;
}

bool TCliRunner::LogicRanges(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    Bo_ns::IBlockObject* object =
        project ? FindObject(command.Name, *project, command.Args[0]) : nullptr;
    if (!object)
        return false;
    // The test is for the interface, not for a device, so any object that provides an address
    // space can be listed.
    auto* space = dynamic_cast<Qvd_ns::IAllocProvider*>(object);
    if (!space)
        return Fail(command.Name, command.Args[0] + " has no logic address space");
    // A copy: listing must not reorder the space's own list.
    Qvd_ns::TLogicProviderIDs ranges = space->GetAllocatedLogicProviders();
    Qvd_ns::SortLogicProviderIDs(ranges);
    // A range at base address 16 with 4 addresses prints as "0x0010 +4", followed by its kind and
    // the class name of its owner.
    for (const Qvd_ns::ILogicProviderID* range : ranges)
        FOut(UStringToUtf8(Platform::Format(u"0x%04x +%d %s ", range->GetBaseAddr(),
                                            range->GetCount(), range->GetKindText()))
             + OwnerClassName(*range));
    return true;
}

bool TCliRunner::CompressLogic(const TCliCommand& command)
{
    Qvd_ns::IBaseDevice* device = FindDevice(command.Name, command.Args[0]);
    if (!device)
        return false;
    // Only a positive count marks the project as modified. Zero and negative counts are told by
    // the printed text alone, and the command succeeds with each of them.
    const std::int32_t moved = device->CompressLogicIDs(true);
    if (moved > 0)
        FManager.SetModified();
    FOut(UStringToUtf8(CompressionText(moved, Qvd_ns::LabelOf(device->AsQVO()))));
    return true;
}

bool TCliRunner::DedupLogic(const TCliCommand& command)
{
    Qvd_ns::IBaseDevice* device = FindDevice(command.Name, command.Args[0]);
    if (!device)
        return false;
    // Filled by the call and printed only when it answers true; otherwise the command ends
    // successfully without output.
    UString path;
    if (device->DeduplicateLogicIDs(false, path))
        FOut(UStringToUtf8(path));
    return true;
}

bool TCliRunner::DeviceConfig(const TCliCommand& command)
{
    Qvd_ns::IBaseDevice* device = FindDevice(command.Name, command.Args[0]);
    if (!device)
        return false;
    // The configuration is built completely in memory before the file is opened, so a failed
    // generation leaves an existing target file as it was.
    Platform::TMemoryStream stream;
    // The transfer's own text when there is nothing to send.
    if (!device->GenerateConfig(stream, {}, nullptr))
        return Fail(command.Name, "Couldn't generate configuration data.");
    const UString fileName = Qvd_ns::AbsoluteFileName(Utf8ToUString(command.Args[1]));
    try {
        // Only stream errors are caught here, to name the file in the reason; other exceptions
        // pass on to the handlers in Run.
        Platform::WriteFileAtomic(fileName, stream.Bytes());
    } catch (const Platform::EStreamError& error) {
        return Fail(command.Name,
                    "could not write " + command.Args[1] + ": " + UStringToUtf8(error.Message()));
    }
    FOut("configuration " + std::to_string(device->AsQVO()->AsBO()->GetID()) + " "
         + std::to_string(stream.GetSize()));
    return true;
}

}  // namespace Qxmcli_ns
