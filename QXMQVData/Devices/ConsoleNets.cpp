/*
 * Keeps the console elements of a device in step with its console units, which are the source the
 * elements are made from. The first iteration through Begin walks the device's units and adds the
 * missing consoles; FCreated records that this was done, and both clears reset it. From then on
 * the per-unit calls add, update or delete single consoles. FindByUnit iterates through Begin and
 * so may make consoles first, while ConsoleOf walks the elements as they are, for callers that
 * must not set off that work.
 */
#include "ConsoleNets.h"

#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/DeviceLookups.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Qvd_ns {

using namespace Bo_ns;
using Qxmutil_ns::TBAutoLock;

namespace {

constexpr char16_t ConsolePartTypeName[] = u"PartType.PT_CONSOLE_DUMMY";

bool IsConsoleUnit(const IIOUnit* unit)
{
    return unit && unit->GetUnitClass() == IIOUnit::ConsoleClass;
}

}  // namespace

TConsoleNets::TConsoleNets(IBlockObject* parent, std::uint32_t id, const char16_t* elemName)
    : TQVObjectVec(&ClassID_TConsoleNet, parent, id, elemName, 0)
{}

TConsoleNets::~TConsoleNets() = default;

IBaseDevice* TConsoleNets::Device()
{
    // The search starts at the parent and stops at the first device. Only a hit is remembered:
    // without a device above, the next call walks the parents again.
    for (IBlockObject* node = GetParent(); node && !FDevice; node = node->GetParent())
        FDevice = dynamic_cast<IBaseDevice*>(node);
    return FDevice;
}

TConsoleNets::TIterator TConsoleNets::Begin()
{
    // Held over both the test and the creation, so two threads cannot both see FCreated at 0 and
    // make the consoles twice. CreateDeviceConsoles takes the same lock again on this thread.
    const TBAutoLock lock(this, true, QXM_LOCATION);
    if (FCreated == 0)
        CreateDeviceConsoles(nullptr);
    return TQVObjectVec::Begin();
}

IConsoleNet* TConsoleNets::FindByUnit(IIOUnit* unit)
{
    if (!unit)
        return nullptr;
    for (auto it = Begin(); it != End(); ++it) {
        auto* console = dynamic_cast<TConsoleNet*>(*it);
        if (console && console->GetIOUnit() == unit)
            return console;
    }
    return nullptr;
}

TConsoleNet* TConsoleNets::ConsoleOf(const IIOUnit* unit)
{
    if (!unit)
        return nullptr;
    // The base's Begin is needed here; the one of this class would make the consoles while
    // FCreated is 0.
    for (auto it = TQVObjectVec::Begin(); it != End(); ++it) {
        auto* console = dynamic_cast<TConsoleNet*>(*it);
        if (console && console->GetIOUnit() == unit)
            return console;
    }
    return nullptr;
}

void TConsoleNets::CreateDeviceConsoles(IIOUnit* unit)
{
    IBaseDevice* device = Device();
    // FCreated stays 0 in this case, so a later iteration tries again once a device can be found.
    if (!device)
        return;
    const TBAutoLock lock(this, true, QXM_LOCATION);
    if (unit) {
        // On a vector not made yet, FindByUnit first makes the consoles of all listed units. A
        // unit already in the device's list is then found and gets no second console.
        if (IsConsoleUnit(unit) && !FindByUnit(unit))
            (void)AddConsoleFor(*unit);
        return;
    }
    // Set first: the searches below iterate, and an iteration of a vector not made yet would
    // make it.
    FCreated = 1;
    // An element without a unit can never be matched by FindByUnit, so it would stay beside the
    // consoles added below.
    DeleteUnboundElements();
    TQVObjectVec& units = device->GetIOUnits();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* each = CachedCast<IIOUnit>(units.GetByIndex(index));
        if (IsConsoleUnit(each) && !FindByUnit(each))
            (void)AddConsoleFor(*each);
    }
}

void TConsoleNets::DeleteUnboundElements()
{
    // Delete answers the iterator to go on from, so only a kept element advances it.
    for (auto it = TQVObjectVec::Begin(); it != End();) {
        const auto* console = dynamic_cast<const TConsoleNet*>(*it);
        if (console && console->GetIOUnit())
            ++it;
        else
            it = Delete(it);
    }
}

TConsoleNet* TConsoleNets::AddConsoleFor(IIOUnit& unit)
{
    // The base's Insert adds just an element. The Insert of this class would add another unit to
    // the device.
    IBlockObject* element = TQVObjectVec::Insert(END);
    auto* console = dynamic_cast<TConsoleNet*>(element);
    if (!console) {
        // Another class registered for consoles would leave an element without unit.
        if (element)
            DeleteElem(element);
        return nullptr;
    }
    console->SetIOUnit(&unit);
    (void)console->SetID(UnitNumberOf(unit), 0);
    (void)console->SetMixerID(unit.GetMixerID());
    return console;
}

void TConsoleNets::DeleteConsoleOfUnit(IIOUnit* unit)
{
    if (!IsConsoleUnit(unit))
        return;
    auto* console = dynamic_cast<TConsoleNet*>(FindByUnit(unit));
    if (!console)
        return;
    TObjectsList mounted(u"SbMntUObjs", nullptr);
    if (console->CollectSubParts(console->GetIOUnit(), mounted, false) != 0) {
        IBaseDevice* device = Device();
        // By the listed number: a unit deleted before may have taken others with it.
        while (!mounted.Empty()) {
            // The number is read and the entry erased before the deletion, so each pass shortens
            // the list and the loop ends even without a device or when a deletion fails.
            const auto number = static_cast<std::uint32_t>(mounted.Front().GetID());
            (void)mounted.Erase(mounted.begin());
            if (device)
                (void)device->DeleteIOUnit(number);
        }
    }
    // Found again: the deletions ran the units' own calls into this vector.
    if (TConsoleNet* remaining = ConsoleOf(unit))
        DeleteElem(remaining);
}

void TConsoleNets::SetConsoleMixer(IIOUnit* unit, std::uint8_t mixer)
{
    if (!IsConsoleUnit(unit))
        return;
    if (auto* console = dynamic_cast<TConsoleNet*>(FindByUnit(unit)))
        (void)console->SetMixerID(mixer);
}

std::int32_t
TConsoleNets::OnUnitClassChanged(IIOUnit* unit, std::int32_t newClass, std::int32_t oldClass)
{
    if (!unit)
        return 0;
    // Only a real change of class counts: from console to console, both this test and the next one
    // lead to 0.
    if (newClass == IIOUnit::ConsoleClass && oldClass != IIOUnit::ConsoleClass)
        return AddConsoleFor(*unit) ? 1 : 0;
    if (oldClass != IIOUnit::ConsoleClass || newClass == IIOUnit::ConsoleClass)
        return 0;
    auto* console = dynamic_cast<TConsoleNet*>(FindByUnit(unit));
    if (!console)
        return 0;
    DeleteElem(console);
    return 1;
}

std::int32_t TConsoleNets::RemoveConsoleOfUnit(IIOUnit* unit)
{
    TConsoleNet* console = ConsoleOf(unit);
    if (!console)
        return 0;
    DeleteElem(console);
    return 1;
}

IBlockObject* TConsoleNets::Insert(std::uint32_t /*index*/)
{
    // The consoles of the existing units are made before the new unit joins them.
    if (FCreated == 0)
        CreateDeviceConsoles(nullptr);
    IBaseDevice* device = Device();
    if (!device)
        return nullptr;
    const std::int32_t partType = device->AsQVO()->GetConst(ConsolePartTypeName, nullptr, 0);
    // A database without the console's part type would get a unit of no part, and an undo
    // step for it.
    if (partType <= 0)
        return nullptr;
    IIOUnit* unit = device->InsertIOUnit(static_cast<std::uint32_t>(partType), 0, 0, 0);
    // No element is added here directly. The answer is whatever console the new unit has by now,
    // and null when the insertion gave no unit.
    IConsoleNet* console = FindByUnit(unit);
    return console ? console->AsQVObject()->AsBO() : nullptr;
}

void TConsoleNets::DoIOObject(TBlockFilter*& filter)
{
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    TQVObjectVec::DoIOObject(filter);
}

void TConsoleNets::Clear()
{
    TQVObjectVec::Clear();
    // The next Begin makes the consoles again. FDevice is kept, since the parents do not change
    // with the contents.
    FCreated = 0;
}

void TConsoleNets::ClearWithoutNotify()
{
    TQVObjectVec::ClearWithoutNotify();
    FCreated = 0;
}

}  // namespace Qvd_ns
