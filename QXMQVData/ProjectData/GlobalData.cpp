#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/SnapshotType.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/ProjectData/FontList.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The vector of the snapshot types numbers them from 1.
constexpr std::uint8_t CountsFromOne = 0x80;

}  // namespace

namespace {

constexpr std::uint16_t GlobalLogicCount = 200;

}  // namespace

const TQXMClassID ClassID_TGlobalData{
    0x82931791, 0x1DB0, 0x48C5, {0x9C, 0x9C, 0x76, 0x42, 0x58, 0x6E, 0xF7, 0x45}};

TGlobalData::TGlobalData(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FSnapshotTypes(std::make_unique<TQVObjectVec>(
          &ClassID_TSnapshotType, this, SnapshotTypesID, u"ChannelSnapshotType", CountsFromOne))
    , FGlobalPotRange(std::make_unique<TPotProviderID>(
          this, IPotProviderID::KindGlobal, GlobalPotCount, false, nullptr))
    , FLogicProviderID(std::make_unique<TLogicProviderID>(
          this, TLogicProviderID::KindGlobalLogic, GlobalLogicCount, false, nullptr))
    , FDataHWInfo(std::make_unique<TQVDataHWInfo>(this, DataHWInfoID))
    , FColorPalettes(std::make_unique<TColorPalettes>(this))
    , FFontList(std::make_unique<TFontList>(this))
    , FDeviceLinks(std::make_unique<TDeviceLinks>(this, DeviceLinksID, u"DeviceLink"))
    , FTalkbackSystem(std::make_unique<TTalkbackSystem>(this, TalkbackSystemID))
{
    SetClassID(&ClassID_TGlobalData, TQXMVarParam());
    SetElemName(u"Global");
}

TGlobalData::~TGlobalData() = default;

IPotProviderID* TGlobalData::GetGlobalPotRange()
{
    return FGlobalPotRange.get();
}

ILogicProviderID* TGlobalData::GetLogicProviderID()
{
    return FLogicProviderID.get();
}

void TGlobalData::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        // The start of the global pots' range is always written as 0; a start read from an
        // older file moves the range there.
        unsigned short potProviderID = 0;
        (void)filter->DoIO(u"PreDOIOPotProviderID", potProviderID);
        if (filter->GetIOState() == ioRead && potProviderID != 0)
            FGlobalPotRange->GetAddrRef() = potProviderID;
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    const int state = filter->GetIOState();
    if (state == ioResetChildren)
        return;
    // The system comes first; a file of a program without it leaves the new project's one.
    if (state != ioRead || filter->PeekBlockID() == TalkbackSystemID) {
        IBlockObject* talkback = FTalkbackSystem.get();
        (void)filter->DoIONamedBO(u"TalkbackSystem", talkback, TalkbackSystemID);
    }
    if (state != ioRead || filter->PeekBlockID() == DeviceLinksID) {
        IBlockObject* links = FDeviceLinks.get();
        (void)filter->DoIONamedBO(u"DeviceLinks", links, DeviceLinksID);
    }
    if (state != ioRead || filter->PeekBlockID() == SnapshotTypesID) {
        IBlockObject* types = FSnapshotTypes.get();
        (void)filter->DoIONamedBO(u"&SnapshotTypes", types, SnapshotTypesID);
    }
    if (state == ioRead)
        InitSnapshotTypes();
    if (state != ioRead || filter->PeekBlockID() == DataHWInfoID) {
        IBlockObject* binding = FDataHWInfo.get();
        (void)filter->DoIONamedBO(u"QVDataHWInfo", binding, 0);
    }
    if (state != ioRead || filter->PeekBlockID() == ColorPalettesID) {
        IBlockObject* palettes = FColorPalettes.get();
        (void)filter->DoIONamedBO(u"ColorPalettes", palettes, 0);
    }
}

void TGlobalData::InitSnapshotTypes()
{
    if (FSnapshotTypes->Size() != 0)
        return;
    IQVProject* project = GetProject();
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(FSnapshotTypes.get(), u"Init SnapshotTypes", u"", u"");
    if (auto* type = dynamic_cast<TQVObject*>(FSnapshotTypes->Insert(END)))
        (void)type->SetLabel(u"(default)");
}

std::vector<IGlobalChannel*> TGlobalData::GetGlobalChannels()
{
    std::vector<IGlobalChannel*> types;
    for (std::uint32_t index = 0; index < FSnapshotTypes->Size(); ++index) {
        if (auto* type = dynamic_cast<TSnapshotType*>(FSnapshotTypes->GetByIndex(index)))
            types.push_back(type);
    }
    return types;
}

Platform::UString TGlobalData::GetInfoText() const
{
    return u"Global Control";
}

ITalkbackSystem* TGlobalData::GetTalkbackSystem()
{
    return FTalkbackSystem.get();
}

IQVDataHWInfo* TGlobalData::GetDataHWInfo()
{
    return FDataHWInfo.get();
}

IColorPalettes* TGlobalData::GetColorPalettes()
{
    return FColorPalettes.get();
}

IFontList* TGlobalData::GetFontList()
{
    return FFontList.get();
}

IDeviceLinks* TGlobalData::GetDeviceLinks()
{
    return FDeviceLinks.get();
}

}  // namespace Qvd_ns
