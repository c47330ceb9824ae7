// The patch records of a unit's part: small commands the database gives for a part change or
// for data of an older revision, so that mode bits, connections and channel settings the
// change would lose survive it. Store commands run before the change, restore commands after
// it; the caller's buffers carry what lies between.

#include "ChannelSettings.h"
#include "IOChannel.h"
#include "IOUnit.h"
#include "IOUnitPortConnect.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cstdint>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Used for skipped records, mode bit changes, failed restores and unknown commands; stored and
// restored connections and both outcomes of a disconnect go out with the detail flags.
constexpr std::uint32_t PatchTraceFlags = 0x2003;
constexpr std::uint32_t PatchDetailFlags = 0x2004;

// The commands of a record's "Type".
constexpr std::uint32_t ModeBitsPatch = 1;
// Store and restore commands work in pairs: the restore finds what the store left through an equal
// BufferID in the same buffers.
constexpr std::uint32_t StoreConnectionPatch = 2;
constexpr std::uint32_t RestoreConnectionPatch = 3;
constexpr std::uint32_t StoreSettingsPatch = 4;
constexpr std::uint32_t RestoreSettingsPatch = 5;
constexpr std::uint32_t DisconnectPatch = 6;

// A unit of this kind sits in a cable between two units, on its ports 1 and 255: a connection
// stored before it was put there is restored to its other side.
constexpr std::int32_t InlineUnitKind = 12;
constexpr std::uint32_t InlineFirstPort = 1;
constexpr std::uint32_t InlineSecondPort = 255;

constexpr char16_t SkippedText[] = u"Patch skipped: Version range %08x-%08x not covered";
constexpr char16_t ModeBitsText[] = u"Patch applied: Type %d OldValue(%d)->NewValue(%d)";
constexpr char16_t StoredConnectionText[] =
    u"Patch applied: Type %d BufferID %d Store Connection %s.%d -> %s.%d";
// The own port is written as X because the record names only the target unit, not a port on it.
constexpr char16_t RestoredConnectionText[] =
    u"Patch applied: Type %d BufferID %d Restore Connection %s.X -> %s.%d";
constexpr char16_t RestoreFailedText[] =
    u"Patch failed: Type %d BufferID %d Restore Connection %s.X -> %s.%d";
// The first %s takes "applied" or "failed", so one text serves both outcomes.
constexpr char16_t DisconnectText[] = u"Patch %s: Type %d Disconnect %s.%d";
constexpr char16_t UnknownCommandText[] = u"Patch failed unknown command type: %d";

struct TPatchRecord
{
    std::uint32_t Type = 0;
    // What the two values mean depends on Type. OldValue is the mode bits to match, the own port
    // whose connection is stored, or the channel of a settings command.
    std::uint32_t OldValue = 0;
    // The new mode bits, the number of the unit to reconnect, or the unit and port to disconnect
    // packed in one word. The store commands and the settings restore do not read it.
    std::uint32_t NewValue = 0;
    std::int32_t BufferID = 0;
};

std::uint32_t PatchValue(IHWInfo& patch, const char16_t* name)
{
    return patch.AsPropertyManager()->GetPropValue<std::uint32_t>(name, false);
}

// BufferID is read unsigned like the other values and then reinterpreted, so 0xFFFFFFFF becomes
// -1.
TPatchRecord ReadRecord(IHWInfo& patch)
{
    return {PatchValue(patch, u"Type"), PatchValue(patch, u"OldValue"),
            PatchValue(patch, u"NewValue"),
            static_cast<std::int32_t>(PatchValue(patch, u"BufferID"))};
}

// The buffer entry of the id; entries are matched by their id alone.
const TListObject* BufferEntry(const TObjectsList& buffers, std::int32_t id)
{
    const std::int32_t index = buffers.IndexOfId(id);
    return index < 0 ? nullptr : &buffers[static_cast<std::size_t>(index)];
}

// Null when the unit has no device, for number 0, for a number the device does not know and for a
// unit without a TIOUnit behind it. Callers have to test the result.
TIOUnit* DeviceUnit(const TIOUnit& unit, std::uint32_t number)
{
    IBaseDevice* device = unit.GetDevice();
    IIOUnit* found = device && number != 0 ? device->GetIOUnit(number) : nullptr;
    return found ? found->AsIOUnitObject() : nullptr;
}

// The unit itself for 0, else its component or sub-unit of the number.
TIOUnit* TargetUnit(const TIOUnit& unit, std::uint32_t number)
{
    // The component is tried first, so it wins over a sub-unit with the same number. The result is
    // null when neither exists.
    TIOUnit* target = unit.FindComponent(number);
    return target ? target : unit.FindChildUnit(number);
}

// A unit that is not there is named by its number.
Platform::UString NameOf(const TIOUnit* unit, std::uint32_t number)
{
    return unit ? unit->GetUnitName(true) : Platform::Format(u"%u", number);
}

// Keeps the bits and changes only the type, for the %d texts and for the data of a list entry,
// which RestoreConnection casts back.
std::int32_t Signed(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}

TIOChannel* ChannelOf(TIOUnit& unit, std::uint32_t value)
{
    // The upper and lower 16 bits are passed separately: 0x00020005 looks up 2 and 5. A channel
    // that is no TIOChannel counts as not found.
    return dynamic_cast<TIOChannel*>(unit.FindChannelByAudioID(value >> 16, value & 0xFFFF));
}

void StoreConnection(TIOUnit& unit, const TPatchRecord& record, TObjectsList& buffers)
{
    // Without a connection on the port nothing is buffered, and the matching restore then finds no
    // entry and leaves without a log line.
    TIOUnitPortConnect* connection = unit.GetPortConnect(record.OldValue);
    if (!connection)
        return;
    // Only the peer's ident is kept, no pointer. The restore looks the unit up again by number, so
    // it copes with a peer that has gone in the meantime. The connection itself is left as it is.
    const TUnitItemIdent far = connection->GetPeer();
    buffers.Add(TListObject(record.BufferID, u"", Signed(far.Word())));
    Qxminfo_ns::LogMessage(PatchDetailFlags, StoredConnectionText, Signed(record.Type),
                           record.BufferID, unit.GetUnitName(true), Signed(record.OldValue),
                           NameOf(DeviceUnit(unit, far.Unit), far.Unit),
                           static_cast<std::int32_t>(static_cast<std::uint16_t>(far.Item)));
}

void RestoreConnection(TIOUnit& unit, const TPatchRecord& record, const TObjectsList& buffers)
{
    const TListObject* entry = BufferEntry(buffers, record.BufferID);
    if (!entry)
        return;
    const TUnitItemIdent stored(static_cast<std::uint32_t>(entry->GetData()));
    TIOUnit* target = TargetUnit(unit, record.NewValue);
    TIOUnit* far = DeviceUnit(unit, stored.Unit);
    std::uint32_t farNumber = stored.Unit;
    // Item is signed; going through 16 unsigned bits keeps a port such as 0xFFFF at 65535 instead
    // of turning it into -1.
    std::uint32_t farPort = static_cast<std::uint16_t>(stored.Item);
    // Asks what is plugged into the stored port now, which may be an inline unit put there since
    // the store.
    TIOUnit* between = far ? far->GetConnectedUnit(farPort) : nullptr;
    if (between && between->GetUnitKind() == InlineUnitKind) {
        // Takes the side of the inline unit that faces away from the far unit. If port 3 of unit 7
        // was stored and inline unit 9 now sits there with its port 255, the target is connected
        // to port 1 of unit 9.
        farPort = between->GetPortOf(*far) == InlineSecondPort ? InlineFirstPort : InlineSecondPort;
        far = between;
        farNumber = between->GetID();
    }
    IBaseDevice* device = unit.GetDevice();
    // A missing target, far unit or device ends the test before the connect call and is logged as
    // a failure, just like a connect that answers 0.
    const bool connected =
        target && far && device && device->ConnectTwoPartsInterfaces(target, far, farPort, 0) != 0;
    Qxminfo_ns::LogMessage(connected ? PatchDetailFlags : PatchTraceFlags,
                           connected ? RestoredConnectionText : RestoreFailedText,
                           Signed(record.Type), record.BufferID, NameOf(target, record.NewValue),
                           NameOf(far, farNumber), Signed(farPort));
}

void StoreSettings(TIOUnit& unit, const TPatchRecord& record, TObjectsList& buffers)
{
    // OldValue names the channel. If it is not found or its settings cannot be saved, no entry is
    // made, so the restore changes nothing.
    TIOChannel* channel = ChannelOf(unit, record.OldValue);
    TChannelSettings settings;
    if (!channel || !channel->SaveSettings(&settings))
        return;
    // The entry keeps a clone of its own, which goes with the entry.
    buffers.Add(TListObject(record.BufferID, u"", 0));
    // Back() is the entry added just above, so nothing may be added to the list between the two
    // calls.
    buffers.Back().SetObject<IQXMEditObject>(&settings, true);
}

void RestoreSettings(TIOUnit& unit, const TPatchRecord& record, const TObjectsList& buffers)
{
    // The entry may be missing, or hold something other than channel settings because a connection
    // command used the same id; in both cases settings stays null and the channel is left alone.
    const TListObject* entry = BufferEntry(buffers, record.BufferID);
    const auto* settings =
        entry ? dynamic_cast<const TChannelSettings*>(entry->GetEditObject()) : nullptr;
    // The channel is looked up from this record's own OldValue, not from the store's, so the
    // settings can go to a channel with a different id after the change.
    TIOChannel* channel = settings ? ChannelOf(unit, record.OldValue) : nullptr;
    if (channel)
        (void)channel->RestoreSettings(settings);
}

void Disconnect(TIOUnit& unit, const TPatchRecord& record)
{
    // NewValue holds unit and port in one word. Unit 0 addresses the unit the patch runs on.
    const TUnitItemIdent ident(record.NewValue);
    const std::uint32_t port = static_cast<std::uint16_t>(ident.Item);
    TIOUnit* target = TargetUnit(unit, ident.Unit);
    const bool done = target && target->DisconnectPort(port);
    Qxminfo_ns::LogMessage(PatchDetailFlags, DisconnectText, done ? u"applied" : u"failed",
                           Signed(record.Type), NameOf(target, ident.Unit), Signed(port));
}

void RunCommand(TIOUnit& unit, const TPatchRecord& record, TObjectsList& buffers)
{
    // Mode bit records do not come through here; ApplyPatches handles them itself because they
    // change its own member.
    switch (record.Type) {
    case StoreConnectionPatch:
        StoreConnection(unit, record, buffers);
        return;
    case RestoreConnectionPatch:
        RestoreConnection(unit, record, buffers);
        return;
    case StoreSettingsPatch:
        StoreSettings(unit, record, buffers);
        return;
    case RestoreSettingsPatch:
        RestoreSettings(unit, record, buffers);
        return;
    case DisconnectPatch:
        Disconnect(unit, record);
        return;
    default:
        Qxminfo_ns::LogMessage(PatchTraceFlags, UnknownCommandText, Signed(record.Type));
    }
}

}  // namespace

void TIOUnit::ApplyPatches(Hwinfo_ns::IHWPartInfo* part,
                           std::uint32_t revision,
                           std::uint32_t upperRevision,
                           std::uint16_t patchTime,
                           TObjectsList& buffers)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database)
        return;
    TObjectsList patches(u"IOU_PFMPATCHS_L", nullptr);
    (void)database->ListPatches(part, patches);
    // Records run in list order, and each sees what the earlier ones did to the unit and the
    // buffers. To pair stores with restores, the caller has to pass the same buffers to the calls
    // before and after the change.
    for (const TListObject& entry : patches) {
        IHWInfo* patch = entry.GetObject<IHWInfo>();
        // A record for another time is passed over without a log line, unlike one whose revision
        // range does not fit.
        if (!patch || static_cast<std::uint16_t>(PatchValue(*patch, u"PatchTime")) != patchTime)
            continue;
        const std::uint32_t fromRev = PatchValue(*patch, u"FromRev");
        const std::uint32_t toRev = PatchValue(*patch, u"ToRev");
        // The record must cover the whole span from revision to upperRevision. With a range of
        // 0x10 to 0x20, the span 0x12 to 0x20 runs and 0x12 to 0x21 is skipped.
        if (fromRev > revision || upperRevision > toRev) {
            Qxminfo_ns::LogMessage(PatchTraceFlags, SkippedText, fromRev, toRev);
            continue;
        }
        const TPatchRecord record = ReadRecord(*patch);
        if (record.Type != ModeBitsPatch) {
            RunCommand(*this, record, buffers);
            continue;
        }
        // Set without SetModeBits and its rebuild: the part change or update that runs the
        // records rebuilds the unit after them.
        if (record.OldValue != FModeBits)
            continue;
        // The next record is compared with the new value, so records chain: 1 -> 2 followed by 2
        // -> 3 takes a unit from 1 to 3 in one call.
        FModeBits = record.NewValue;
        Qxminfo_ns::LogMessage(PatchTraceFlags, ModeBitsText, Signed(record.Type),
                               Signed(record.OldValue), Signed(record.NewValue));
    }
}

}  // namespace Qvd_ns
