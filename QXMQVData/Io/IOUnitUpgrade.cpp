// What a unit builds from its part after it was read, its steps of a database update, the
// change messages its active function blocks carry for a version range, and its default
// label and level limits from the part.

#include "IOUnit.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWDBMessageProviderIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cstdint>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;

namespace {

constexpr std::uint32_t UpgradeTraceFlags = 0x2005;
constexpr std::uint32_t ChangeMessageSeverity = 1;
// The module types whose update has a step of its own.
constexpr std::uint32_t SignalModeModuleType = 3907;
constexpr std::uint32_t MaxLevelsModuleType = 5186;

// The unit's position (from 1) among the device's units of its type; 0 when it is none.
std::int32_t OrdinalAmongType(IBaseDevice& device, const TIOUnit& unit)
{
    TQVObjectVec& units = device.GetIOUnits();
    std::int32_t ordinal = 0;
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        const auto* other = dynamic_cast<const IIOUnit*>(units.GetByIndex(index));
        if (!other || other->GetTypeID() != unit.GetTypeID())
            continue;
        ++ordinal;
        if (other == &unit)
            return ordinal;
    }
    return 0;
}

}  // namespace

void TIOUnit::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    AfterLoading();
}

bool TIOUnit::CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to)
{
    return UpgradeHWVersion(from, to);
}

void TIOUnit::AfterLoading()
{
    (void)TQVXMLObject::CanUpgradeDataVersion(0, 0);
    // The map and the state properties are not stored: they follow the part and mode.
    TObjectsList interfaces(u"IOU_INTIFS_L", nullptr);
    (void)ListPortInterfaces(interfaces);
    BuildInterfaceMap(interfaces);
    InitInterfaceStates(interfaces);
    FSignalChecksum = GetSignalChecksum();
}

bool TIOUnit::UpgradeHWVersion(std::uint32_t from, std::uint32_t to)
{
    IHWPartInfo* part = GetPartInfo();
    if (FChildId != 0 || !part)
        return false;
    // Whatever way the steps are left, the unit is no longer updating.
    struct TUpdating
    {
        std::uint8_t& Flag;
        explicit TUpdating(std::uint8_t& flag)
            : Flag(flag)
        {
            ++Flag;
        }
        ~TUpdating() { --Flag; }
        TUpdating(const TUpdating&) = delete;
        TUpdating& operator=(const TUpdating&) = delete;
    } updating(FUpdating);
    const TPreviousState own{FTypeID, FModeBits, 0xFFFFFFFF};
    UpdateDefaultLabel();
    (void)TQVXMLObject::CanUpgradeDataVersion(from, to);
    Qxminfo_ns::LogMessage(UpgradeTraceFlags, u"IOUnit::UpgradeHWVersion - unit(%s) %08x -> %08x",
                           GetUnitName(true), from, to);
    SaveChangedLogicLabels(from, to);
    UpdateEncoders(part, false);
    // Each unit the first round makes may ask for another the second round finds.
    for (std::int32_t round = 0; round < 2; ++round) {
        InitInterfaces();
        InitSubUnits(part);
        InitComponents(part);
        InitRelatedParts(part, nullptr);
    }
    if (GetSignalChecksum() != FSignalChecksum)
        InitAudio(part, own);
    // The exchange rule would keep every current label: after an update the saved labels
    // and the new definitions decide.
    InitLogic(part, TPreviousState{0, FModeBits, 0xFFFFFFFF});
    RedoAutoConnections();
    if (FTypeID == SignalModeModuleType) {
        IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        if (database && !database->GetSignal(part, 0, 1) && FModeBits < 2)
            FModeBits = part->GetDefaultFctBlockBits();
    }
    if (FTypeID == MaxLevelsModuleType)
        InitMaxLevels();
    UpgradeTree(from, to);
    ReportChangeMessages(to, from, 1);
    return true;
}

std::uint32_t TIOUnit::ListChangeMessages(std::uint32_t upper,
                                          std::uint32_t lower,
                                          std::int32_t kind,
                                          TObjectsList* list)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = GetPartInfo();
    if (IsDefaultUnit() || !database || !part)
        return 0;
    std::uint32_t count = 0;
    for (std::uint32_t bit = 0; bit < 32; ++bit) {
        if ((FModeBits & (1u << bit)) == 0)
            continue;
        Hwinfo_ns::IHWFctBlock* block = database->GetFctBlock(part, bit);
        IHWDBMessageProvider* messages = block ? block->AsMessageProvider() : nullptr;
        if (!messages)
            continue;
        TObjectsList found;
        count += messages->GetChangeMessages(upper, lower, kind, &found);
        if (!list)
            continue;
        for (const TListObject& message : found) {
            const Platform::UString text = Hwinfo_ns::ExpandExpressionText(
                static_cast<TQVObject*>(this), database->Translate(message.GetCaption()), u"", 0);
            list->Add(TListObject(static_cast<std::int32_t>(GetID()), text, message.GetData()));
        }
    }
    return count;
}

void TIOUnit::ReportChangeMessages(std::uint32_t upper, std::uint32_t lower, std::int32_t kind)
{
    TObjectsList messages;
    if (ListChangeMessages(upper, lower, kind, &messages) == 0)
        return;
    IQVProject* project = GetProject();
    IExtraData* extra = project ? project->GetExtraData() : nullptr;
    IQXMResultInfos* results = extra ? extra->GetResultInfos() : nullptr;
    TUID path;
    const bool hasPath = GetUID(path);
    for (const TListObject& message : messages) {
        IQXMResultInfo* info = TQXMResultInfos::Add(results, nullptr);
        if (!info)
            continue;
        (void)info->SetResult(ChangeMessageSeverity, message.GetCaption());
        (void)info->SetDataOpType(message.GetData());
        if (hasPath)
            (void)info->SetUID(&path);
    }
}

void TIOUnit::UpdateDefaultLabel()
{
    IHWPartInfo* part = GetPartInfo();
    if (!FLabel.GetText().empty() || !part)
        return;
    Platform::UString label = part->GetPartName() ? part->GetPartName() : u"";
    IBaseDevice* device = GetDevice();
    if (device && device->CountUnitsOfType(FTypeID, IBaseDevice::AnyMixer) > 1)
        label += Platform::Format(u"-%d", OrdinalAmongType(*device, *this));
    (void)FLabel.SetText(label);
}

void TIOUnit::InitMaxLevels()
{
    for (const auto& [property, constant] : {std::pair{u"MaxLevelIn", u"RESOURCE.MaxLevelIn"},
                                             std::pair{u"MaxLevelOut", u"RESOURCE.MaxLevelOut"}}) {
        const std::int32_t value = GetPartConst(constant);
        if (value != ConstNotDefined)
            (void)SetPropValue(property, static_cast<char>(value));
    }
}

}  // namespace Qvd_ns
