#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>

#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The key under which the wizard update waits for every object of the project.
constexpr std::uint32_t WizardUpdateKey = 0x80000001;
// The tag of the extra data's object index that the device's own ids are kept under.
constexpr std::uint32_t DeviceIndexTag = 23;
// Ids of the mixers' own units, which are never mounted anywhere.
constexpr std::uint32_t FirstPseudoUnit = 0xFF00;
constexpr std::uint32_t LastPseudoUnit = 0xFFFF;

bool IsUserInterfaceClass(std::int32_t unitClass)
{
    return unitClass == IIOUnit::PanelClass || unitClass == IIOUnit::FaderClass;
}

// What a deletion line names of a unit.
struct TUnitRecord
{
    std::uint32_t ID;
    std::uint32_t PartType;
    std::uint8_t Mixer;
};

std::vector<TUnitRecord> RecordsOf(TQVObjectVec& units)
{
    std::vector<TUnitRecord> records;
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        IBlockObject* element = units.GetByIndex(index);
        if (auto* unit = dynamic_cast<IIOUnit*>(element))
            records.push_back({element->GetID(), unit->GetTypeID(), unit->GetMixerID()});
    }
    return records;
}

}  // namespace

std::uint32_t TBaseDevice::AfterLoad()
{
    if (FWebConfig)
        (void)FWebConfig->SetID(BID_WebConfig, 0);
    DelFitter();
    IQVProject* project = GetProject();
    if (DeviceKind() == KindFamily) {
        if (project)
            project->AddAfterLoadProcOnce(
                WizardUpdateKey,
                TAfterLoadProc::Bind<TBaseDevice, &TBaseDevice::UpdateWizardConfigOnLoad>(this));
        GetConsoles().CreateDeviceConsoles(nullptr);
        ValidateUnits();
    }
    TQVObjectVec& mixers = GetVirtualMixers();
    for (std::uint32_t index = 0; index < mixers.Size(); ++index)
        if (auto* mixer = dynamic_cast<IVirtualMixer*>(mixers.GetByIndex(index)))
            mixer->RecalcFaderModules(nullptr);
    RebuildWizardLogicIDLists();
    InitSnapshotChannelPositions();
    ResetHWFittingState();
    IExtraData* extra = project ? project->GetExtraData() : nullptr;
    return extra ? extra->SyncObjectIndex(DeviceIndexTag, GetID()) : 0;
}

void TBaseDevice::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    (void)AfterLoad();
}

void TBaseDevice::ValidateUnits()
{
    IQVProject* project = GetProject();
    Platform::UString ownMessage;
    Platform::UString& message = project ? project->GetAfterLoadMessage() : ownMessage;
    TQVObjectVec& units = GetIOUnits();
    IVirtualMixer* defaultMixer = GetVirtualMixers().Size() > 0 ? GetVirtualMixer(0) : nullptr;
    const std::uint8_t defaultMixerID = defaultMixer ? 0 : IIOUnit::NoMixer;
    const auto hasMixer = [this](const IIOUnit& unit) {
        return GetVirtualMixer(unit.GetMixerID()) != nullptr;
    };
    const auto unitAt = [&units](std::uint32_t index, std::uint32_t& id) -> IIOUnit* {
        IBlockObject* element = units.GetByIndex(index);
        id = element ? element->GetID() : 0;
        return dynamic_cast<IIOUnit*>(element);
    };

    TObjectsList deletions(u"BDevDelUnits", nullptr);
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        std::uint32_t id = 0;
        IIOUnit* unit = unitAt(index, id);
        if (!unit)
            continue;
        const std::int32_t unitClass = unit->GetUnitClass();
        if (unitClass == IIOUnit::ConsoleClass) {
            // A unit that refuses the mixer keeps its own, and no line claims otherwise.
            if (!hasMixer(*unit) && unit->SetMixerID(defaultMixerID)) {
                message += Platform::Format(
                    u"Found unassigned console unit(%u) parttype(%u). Reassigned to "
                    u"virtualmixer(%u).\r\n",
                    id, unit->GetTypeID(), static_cast<std::uint32_t>(defaultMixerID));
            }
            FollowConsoleMixer(*unit);
        } else if (IsUserInterfaceClass(unitClass) && hasMixer(*unit)
                   && (id < FirstPseudoUnit || id > LastPseudoUnit) && !IsMountedUnit(*unit)) {
            deletions.Add(TListObject(static_cast<std::int32_t>(id), Platform::UString(), 0));
        }
    }
    DeleteValidatedUnits(deletions, message,
                         u"Found none mounted UI-unit unit(%u) parttype(%u) virtualmixer(%u), "
                         u"Autodelete unit.\r\n\n");

    TObjectsList standAlone(u"BDVldUntsBLTypes", nullptr);
    if (IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        for (const char16_t* keyword : Hwinfo_ns::StandAlonePartKeywords)
            (void)database->GetKeyTerms(keyword, standAlone, nullptr);
    // The second pass leaves the sub-units, so that they go after the unit they belong to.
    for (const bool subUnits : {false, true}) {
        for (std::uint32_t index = 0; index < units.Size(); ++index) {
            std::uint32_t id = 0;
            IIOUnit* unit = unitAt(index, id);
            if (!unit || standAlone.ContainsId(static_cast<std::int32_t>(unit->GetTypeID()))
                || unit->GetUnitClass() == IIOUnit::MixerFreeClass || hasMixer(*unit)
                || (!subUnits && unit->GetChildID() != 0))
                continue;
            deletions.Add(TListObject(static_cast<std::int32_t>(id), Platform::UString(), 0));
        }
        DeleteValidatedUnits(deletions, message,
                             u"Found unassigned unit(%u) parttype(%u) virtualmixer(%u), "
                             u"Autodelete unit.\r\n");
    }
}

void TBaseDevice::FollowConsoleMixer(IIOUnit& console)
{
    IConsoleNet* net = GetConsoles().FindByUnit(&console);
    if (!net)
        return;
    TObjectsList mounted(u"BDVldUntsSubMntd", nullptr);
    if (net->CollectSubParts(&console, mounted, false) == 0)
        return;
    for (const TListObject& entry : mounted)
        if (IIOUnit* unit = GetIOUnit(static_cast<std::uint32_t>(entry.GetID())))
            (void)unit->SetMixerID(console.GetMixerID());
}

bool TBaseDevice::IsMountedUnit(IIOUnit& unit)
{
    // Without a database no interface can be told to be a mount: the unit stays.
    if (!Hwinfo_ns::GlobalHWInfoDB())
        return true;
    TUnitPortConnections mounts;
    return ListUnitPortConnections(unit, ConnectedPorts, u"", IIOUnit::MountResource, mounts) > 0;
}

void TBaseDevice::DeleteValidatedUnits(TObjectsList& deletions,
                                       Platform::UString& message,
                                       const char16_t* line)
{
    TQVObjectVec& units = GetIOUnits();
    const auto report = [&](const TUnitRecord& record) {
        message += Platform::Format(line, record.ID, record.PartType,
                                    static_cast<std::uint32_t>(record.Mixer));
    };
    for (const TListObject& entry : deletions) {
        const auto id = static_cast<std::uint32_t>(entry.GetID());
        IBlockObject* element = units.GetByID(id);
        // Gone with a unit deleted before it, and reported then.
        if (!element)
            continue;
        // A console unit takes the units mounted in it along: each is reported after it.
        const std::vector<TUnitRecord> before = RecordsOf(units);
        units.DeleteElem(element);
        for (const TUnitRecord& record : before)
            if (record.ID == id)
                report(record);
        for (const TUnitRecord& record : before)
            if (record.ID != id && !units.GetByID(record.ID))
                report(record);
    }
    deletions.Clear();
}

}  // namespace Qvd_ns
