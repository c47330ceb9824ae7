/*
 * Implements the root object of a project: it owns the device vectors, the data blocks, the
 * history and the undo manager, and streams them through a block filter in a fixed order. Reading
 * older data queues a conversion that runs after loading, and saving adds a history entry first. A
 * change of the project id is confirmed if streams depend on it, then passed on to the devices and
 * the stream names. Lookups for devices, units and encoders work on the same vectors, and a flag
 * set at destruction silences the notifications.
 */
#include "QVProject.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Base/Random.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/System/Environment.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/CloneDeviceFinalizer.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/StreamNameID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/LocationName.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/ProjectData/DocuData.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/GeneralData.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/History.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <array>

namespace Qvd_ns {

using namespace Bo_ns;
using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t ProjectName[] = u"PROJECT";
constexpr char16_t NewProjectTitle[] = u"New Project";
constexpr char16_t UnknownEditor[] = u"(unknown)";
constexpr char16_t CreatedMessage[] = u"Created a new project";
// The longest display name asked of the system for the editor stamp.
constexpr std::uint32_t EditorNameRoom = 100;
// The monitor is constructed with this id and the reader looks for the same id in the stream, so
// changing it would make existing files skip their monitor block.
constexpr std::uint32_t LogicMonitorID = 12;
constexpr std::uint32_t ValuesOnlyFlag = bffValuesOnly;

// Codes whose notification first drops the clipboard's ids that are no longer valid.
bool PurgesClipboard(std::int32_t code)
{
    return code == 3 || code == 4 || code == 7 || code == 8;
}

// The static is made once for each pair of length and options. The text of the first call is built
// into it, so a later call with the same pair gets the same type whatever text it passes.
template <std::uint16_t MaxLength, std::int32_t Options>
const ttyp& FixedTextType(const char16_t* text)
{
    static ttyp_u type(&ClassID_TBVarString2,
                       TQXMVarParam(TQXMPropertyData(text),
                                    TQXMPropertyData(static_cast<unsigned int>(MaxLength)),
                                    TQXMPropertyData(static_cast<unsigned int>(Options))));
    return type;
}

// Four letters "A" to "Y": "Z" is never drawn.
Platform::UString DrawProjectID(std::mt19937& random)
{
    // Both bounds are included, which gives 25 letters. Four places make 390,625 different ids, so
    // two projects can draw the same one.
    std::uniform_int_distribution<int> letter(0, 24);
    Platform::UString id;
    for (int i = 0; i < TQVProject::ProjectIDMaxLength; ++i)
        id.push_back(static_cast<char16_t>(u'A' + letter(random)));
    return id;
}

// Gives the first four characters as code page 1252 bytes. A shorter text leaves zeros at the end:
// "AB" becomes 0x41, 0x42, 0, 0.
std::array<std::uint8_t, 4> ProjectIDBytes(Platform::UStringView text)
{
    std::array<std::uint8_t, 4> bytes{};
    const std::string encoded = Platform::UStringToCp1252(text);
    for (std::size_t i = 0; i < bytes.size() && i < encoded.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(encoded[i]);
    return bytes;
}

// Data from before 7.99 still has "QV5_7_4_COMPAT" and its location names as plain texts.
bool ReadsOlderData(const TBlockFilter& filter)
{
    return filter.GetIOState() == ioRead
           && filter.IsFileVersionLess(TQVProject::LocationNamesVersion);
}

bool IsStampedIO(const TBlockFilter& filter)
{
    // Reading and writing both qualify, other passes do not, and any one of the three flags is
    // enough to rule a pass out.
    const int state = filter.GetIOState();
    const std::uint16_t flags = filter.GetFlags();
    return (state == ioRead || state == ioWrite)
           && (flags & (TQVProject::NoHistoryFlag | ValuesOnlyFlag | TQVProject::NoStampFlag)) == 0;
}

}  // namespace

// Builds a complete new project with title, random id and first history entry. The generator is a
// parameter, so a caller that passes one with a known state gets a repeatable id.
TQVProject::TQVProject(IBlockObject* parent,
                       std::uint32_t id,
                       IQVProjectManager* projectManager,
                       std::mt19937& random)
    : TAllocProvider(parent, id, 0)
    , FUndoManager(this)
    , FIDProviders(this, 0)
    , FKeys(&ClassID_TKey, this, 0, u"Vector", 0)
    , FAllDevices(&ClassID_TBaseDevice, this, 256, u"AllDevices", 0)
    , FBaseDevices(&ClassID_TBaseDevice, this, 5, u"BaseDev", 0)
    , FThirdPartyDevices(
          &ClassID_TThirdPartyDevice, this, BID_Project_ThirdPartyDevs, u"ThirdPartyDev", 0)
    , FFrameDevices(&ClassID_TUnsupportedDevice, this, BID_Project_FrameDevs, u"QN8600Dummy", 0)
    , FRouterDevices(&ClassID_TUnsupportedDevice, this, BID_Project_RouterDevs, u"YKDummy", 0)
    , FStageBoxDevices(&ClassID_TThirdPartyDevice, this, BID_Project_StageBoxDevs, u"YKDummy", 0)
    , FNetDevices(&ClassID_TNetDevice, this, BID_Project_NetDevices, u"NetDevice", 0)
    , FHistory(std::make_unique<TQVHistory>(this, BID_Project_History))
    , FLocationNames(&ClassID_TLocationName,
                     this,
                     BID_Project_LocationNames,
                     u"LocationName",
                     TQVObjectVec::OptionRawIDs)
    , FCloneDevices(&ClassID_TCloneDevice, this, BID_Project_CloneDevs, u"CloneDevice", 0)
    , FOldLocationNames(this, BID_Project_OldLocationNames, u"LocationName", 0)
    , FProjectManager(projectManager)
    , FDocuData(std::make_unique<TDocuData>(this, 15, FUndoManager))
    , FLogicMonitor(std::make_unique<TQVLogicMonitor>(this, LogicMonitorID))
    , FGlobalData(std::make_unique<TGlobalData>(this, 2))
    , FExtraData(std::make_unique<TExtraData>(this, 7))
    , FGeneralData(std::make_unique<TGeneralData>(this, 0))
    , FCloneDeviceFinalizer(std::make_unique<TCloneDeviceFinalizer>(this))
{
    SetClassID(&ClassID_TQVProject, TQXMVarParam());
    // The properties have to exist before the SetPropValue calls further down can find them.
    DeclareProperties();
    (void)SetClassName(ProjectName);
    SetElemName(ProjectName);
    MarkBigBlock();
    FBaseDevices.MarkBigBlock();

    FGlobalData->InitDefaults();
    // Without a hardware database the step is skipped and the project keeps what InitDefaults
    // left.
    if (IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)FGlobalData->DataHWInfo().SetProjectHWInfoVersion(database->GetNewestDataSet());
    const Platform::UString projectID = DrawProjectID(random);
    SetNoIDCheck(false);
    (void)SetPropValue(u"Title", Platform::UString(NewProjectTitle));
    (void)SetPropValue(u"ProjectID", projectID);
    // BeforeIO adds save entries only while this is set; AddHistoryMessage does not look at it.
    FSaveHistory = true;
    AddHistoryMessage(CreatedMessage, false);
}

TQVProject::TQVProject(IBlockObject* parent, std::uint32_t id, IQVProjectManager* projectManager)
    : TQVProject(parent, id, projectManager, Platform::RandomEngine())
{}

TQVProject::~TQVProject()
{
    // From here on the ids that go with the members tell the application nothing: neither
    // the project nor the window may be reached half destroyed.
    FDestroying = true;
    // The owned helpers go here, before the remaining members are destroyed, so the undo manager
    // and the device vectors still exist while they are taken down. Each pointer is null from its
    // reset on, which GetTagManager, AddHistoryMessage, AddSaveHistory and NotifyApplication test
    // before use.
    FDocuData.reset();
    FLogicMonitor.reset();
    FGlobalData.reset();
    FExtraData.reset();
    FGeneralData.reset();
    FHistory.reset();
    FCloneDeviceFinalizer.reset();
}

// The project has no manager here. As long as that is so, NotifyApplication sends no message and a
// save entry takes its name from the title.
std::unique_ptr<IQXMClass> TQVProject::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TQVProject>(parent, 2, nullptr);
}

void TQVProject::DeclareProperties()
{
    // The project travels to both callbacks as an integer and is cast straight back to TQVProject
    // there. It must therefore be made from a TQVProject pointer: the address of a base class part
    // can differ.
    const tacc projectIDAccess(&ProjectIDChanging, reinterpret_cast<std::uintptr_t>(this),
                               &ProjectIDChanged, reinterpret_cast<std::uintptr_t>(this));
    TQXMPropertyInfoTypesEx properties[] = {
        {u"Title",
         FixedTextType<TitleMaxLength, vsoIsObjectLabel | vsoFixedSize | vsoNotifyOnChange>(u""),
         tstorProperty(), taccReadWrite(), tpresDefault()},
        {u"ProjectID", FixedTextType<ProjectIDMaxLength, vsoFixedSize>(u""), tstorProperty(),
         projectIDAccess, tpresDefault()},
        {u"LastEditor", FixedTextType<LastEditorMaxLength, vsoFixedSize>(u""), tstorProperty(),
         taccReadWrite(), tpresDefault()},
        {u"LastChange", ttypUInt32(), tstorProperty(), taccReadWrite(), tpresDefault()},
        {u"UserNote", FixedTextType<UserNoteMaxLength, vsoBigSize>(u""), tstorProperty(),
         taccReadWrite(), tpresDefault()},
        {u"QV5_7_4_COMPAT", FixedTextType<CompatMaxLength, 0>(u""), tstorProperty(),
         taccReadWrite(), tpresDefault()},
    };
    for (TQXMPropertyInfoTypesEx& info : properties)
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
}

Platform::UString TQVProject::GetText(Platform::UStringView name) const
{
    return const_cast<TQVProject*>(this)->GetPropertyText(name, nullptr, u"");
}

// --- Stored form ---

void TQVProject::DoIOObject(TBlockFilter*& filter)
{
    Qxminfo_ns::TFunctionProf profile(u"TQVProject::DoIOObject");
    // The values come before the sub-objects in the stream, and a values-only pass ends after
    // them.
    DoIOValues(filter);
    profile.Checkpoint(u"DOIO_Values");
    if ((filter->GetFlags() & ValuesOnlyFlag) == 0)
        DoIOSubObjects(filter, profile);
    // The conversion is queued instead of run here because it needs both location vectors loaded
    // and their ids in place. If it is queued twice, the second run finds the old list empty and
    // adds nothing.
    if (ReadsOlderData(*filter))
        AddAfterLoadProc(
            LocationNamesVersion,
            TAfterLoadProc::Bind<TQVProject, &TQVProject::ConvertOldLocationNames>(this));
}

// Reading and writing share this one sequence, so the order of the properties is part of the
// stored form.
void TQVProject::DoIOValues(TBlockFilter*& filter)
{
    const bool readsCompat = ReadsOlderData(*filter);
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    for (const char16_t* name : {u"Title", u"ProjectID", u"LastEditor", u"LastChange"}) {
        if (IQXMProperty* property = FindProperty(name, false))
            (void)filter->DoIOProperty(*property);
    }
    // Only reading a file from before LocationNamesVersion passes this property, at its place
    // between LastChange and UserNote. Writing leaves it out, because readsCompat is false in
    // every state but reading.
    if (IQXMProperty* compat = FindProperty(u"QV5_7_4_COMPAT", false); compat && readsCompat)
        (void)filter->DoIOProperty(*compat);
    if (IQXMProperty* note = FindProperty(u"UserNote", false))
        (void)filter->DoIOProperty(*note);
}

// Passes the sub-objects through the filter in the order in which files hold them. A reader meets
// the blocks one after the other, so a member that is moved, or added without a test like that of
// the logic monitor, would put existing files out of step.
void TQVProject::DoIOSubObjects(TBlockFilter*& filter, Qxminfo_ns::TFunctionProf& profile)
{
    // Streams one member and then sets a profile checkpoint, so the time measured up to that point
    // belongs to this member.
    const auto member = [&filter, &profile](const char16_t* name, IBlockObject* object,
                                            std::uint32_t id, const char16_t* checkpoint) {
        (void)filter->DoIONamedBO(name, object, id);
        profile.Checkpoint(checkpoint);
    };
    const std::uint16_t flags = filter->GetFlags();
    const int state = filter->GetIOState();
    member(u"GlobalData", FGlobalData.get(), 0, u"DOIO_BO(GlobalData)");
    member(u"&QN8600Devs", &FFrameDevices, BID_Project_FrameDevs, u"DOIO_BO(QN8600Devs)");
    member(u"ExtraData", FExtraData.get(), 0, u"DOIO_BO(ExtraData)");
    member(u"&YKDevs", &FRouterDevices, BID_Project_RouterDevs, u"DOIO_BO(YKDevs)");
    member(u"&StageBoxDevs", &FStageBoxDevices, BID_Project_StageBoxDevs, u"DOIO_BO(StageBoxDevs)");
    // Either flag alone leaves the history out, in both directions.
    if ((flags & (NoHistoryFlag | NoStampFlag)) == 0)
        member(u"History", FHistory.get(), BID_Project_History, u"DOIO_BO(History)");
    // Files written before the logic monitor existed go on with the next vector.
    const bool monitor =
        state == ioWrite || (state == ioRead && filter->PeekBlockID() == LogicMonitorID);
    // The peek is made only while reading; a pass that neither reads nor writes leaves the monitor
    // out.
    if (monitor)
        member(u"LogicMonitor", FLogicMonitor.get(), 0, u"DOIO_BO(LogicMonitor)");
    member(u"&ThirdPartyDevs", &FThirdPartyDevices, BID_Project_ThirdPartyDevs,
           u"DOIO_BO(ThirdPartyDevs)");
    member(u"&NetDevices", &FNetDevices, BID_Project_NetDevices, u"DOIO_BO(NetDevices)");
    member(u"&OldLocationNames", &FOldLocationNames, BID_Project_OldLocationNames,
           u"DOIO_BO(OldLocationNames)");
    member(u"DocuData", FDocuData.get(), 0, u"DOIO_BO(DocuData)");
    member(u"&LocationNames", &FLocationNames, BID_Project_LocationNames,
           u"DOIO_BO(LocationNames)");
    member(u"&CloneDevs", &FCloneDevices, BID_Project_CloneDevs, u"DOIO_BO(CloneDevs)");
}

// Runs from the after-load queue and moves each old name into a new element of FLocationNames,
// under its old number where that is free.
void TQVProject::ConvertOldLocationNames()
{
    const std::uint32_t count = FOldLocationNames.Size();
    for (std::uint32_t index = 0; index < count; ++index) {
        const TIBString<unsigned int, 32>& old = FOldLocationNames[index];
        IBlockObject* element = FLocationNames.Insert(END);
        auto* location = dynamic_cast<ILocationName*>(element);
        if (!location)
            continue;
        // Units name a location by its id, so the old number is kept. A number that is
        // none or already taken would give two locations one id: that entry keeps the free
        // id it was given, and its name.
        const std::uint32_t number = old.GetID();
        // The new element may by chance already have the wanted number, which does not count as
        // taken. If the old list holds number 7 twice, the first entry gets id 7; the second finds
        // that holder, keeps the id it was given and takes over only its label.
        IBlockObject* holder = FLocationNames.GetByID(number);
        const bool taken = number == 0 || (holder && holder != element);
        IItemIDProvider* provider = location->AsItemIDProviding()->GetItemIDProvider();
        if (provider && !taken)
            provider->ForceID(number);
        (void)location->AsQVO()->AsPropertyManager()->SetPropValue(u"Label", old.GetText());
    }
    // Emptied so that the names are held in one place and the next save does not store them twice.
    FOldLocationNames.Clear();
    // The count covers every old entry, also those that could not keep their number. The message
    // is added as hidden.
    if (count > 0)
        AddHistoryMessage(Platform::Format(u"Converted %d Location names", count), true);
}

void TQVProject::BeforeIO(TBlockFilter& filter)
{
    // For a pass that does not write, this call is all that happens.
    TAllocProvider::BeforeIO(filter);
    // Images without a file header are undo steps, comparisons and copies, not saves: an
    // entry for them would claim a save that never happened and hide the edits from the
    // next real one.
    if (FSaveHistory && filter.GetIOState() == Bo_ns::ioWrite
        && (filter.GetFlags() & (NoHistoryFlag | NoStampFlag | Bo_ns::bffNoHeader)) == 0)
        AddSaveHistory();
}

void TQVProject::AfterUpgradeData(TBlockFilter& filter)
{
    if (IsStampedIO(filter))
        StampLastEditor();
}

// --- Texts ---

TBBaseStringIntf* TQVProject::GetLabelValue() const
{
    // The title serves as the label of the project, so no separate label is stored.
    return const_cast<TQVProject*>(this)->GetPropValue<TBVarString2>(u"Title");
}

Platform::UString TQVProject::GetLabel() const
{
    // An empty title falls back to the name, which is made of the type text and the project id.
    const Platform::UString title = GetText(u"Title");
    return title.empty() ? GetName() : title;
}

// A result of prUnchanged also counts as success, so setting the title it already has is no
// failure.
bool TQVProject::SetLabel(Platform::UStringView label)
{
    // The property records the change itself.
    return SetPropValue(u"Title", Platform::UString(label)) >= prUnchanged;
}

Platform::UString TQVProject::GetName() const
{
    return Platform::Format(u"%s %s", GetTypeText(), GetText(u"ProjectID"));
}

Platform::UString TQVProject::GetConfigPartName(bool /*qualified*/) const
{
    return GetText(u"Title");
}

// --- Tree ---

std::int32_t TQVProject::GetTreeChildCount() const
{
    // The 2 stands for the general data and the global data. The six vectors must be the same ones
    // that GetTreeChild walks, or the tree would ask for children that come back null.
    return static_cast<std::int32_t>(2 + FBaseDevices.Size() + FNetDevices.Size()
                                     + FFrameDevices.Size() + FRouterDevices.Size()
                                     + FThirdPartyDevices.Size() + FCloneDevices.Size());
}

IBlockObject* TQVProject::GetTreeChild(std::int32_t index) const
{
    if (index < 0)
        return nullptr;
    if (index == 0)
        return FGeneralData.get();
    if (index == 1)
        return FGlobalData.get();
    // The position is counted down vector by vector. With 3 base devices and 2 net devices, index
    // 5 gives position 3; the base devices take 3 away, and position 0 is the first net device. An
    // index past the last vector gives null.
    auto position = static_cast<std::uint32_t>(index - 2);
    for (const TQVObjectVec* vector :
         {static_cast<const TQVObjectVec*>(&FBaseDevices), &FNetDevices, &FFrameDevices,
          &FRouterDevices, &FThirdPartyDevices, &FCloneDevices}) {
        if (position < vector->Size())
            return vector->GetByIndex(position);
        position -= vector->Size();
    }
    return nullptr;
}

// --- XML-defined part ---

IQXMXMLDefinitionProvider* TQVProject::GetXMLDefinitionProvider()
{
    return ActiveXMLDefinitions();
}

bool TQVProject::EvaluateCondition(Platform::UStringView text)
{
    return EvaluateXMLCondition(*this, text);
}

// --- Devices ---

IBaseDevice* TQVProject::GetDevice(std::uint32_t number)
{
    // The number is an id in FAllDevices, not a position. An element that is not a base device
    // gives null.
    return dynamic_cast<IBaseDevice*>(FAllDevices.GetByID(number));
}

IIOUnit* TQVProject::FindUnit(const TUnitItemIdent& ident)
{
    // Zero stands for no device or no unit, so an ident that is only half set finds nothing.
    if (ident.Device == 0 || ident.Unit == 0)
        return nullptr;
    IBaseDevice* device = GetDevice(ident.Device);
    return device ? device->GetIOUnit(ident.Unit) : nullptr;
}

IIOUnit* TQVProject::FindUnit(const TUnitItemIdent& ident) const
{
    return const_cast<TQVProject*>(this)->FindUnit(ident);
}

// The devices get no list to fill, since only the number of matching signals counts; the first
// device that has one ends the search.
bool TQVProject::ProvidesAES67Streams()
{
    const TUnitItemIdent allUnits{};
    for (std::uint32_t index = 0; index < FAllDevices.Size(); ++index) {
        auto* device = dynamic_cast<IBaseDevice*>(FAllDevices.GetByIndex(index));
        if (device && device->ListPortSignals(allUnits, AES67SignalFilter, nullptr, false) > 0)
            return true;
    }
    return false;
}

// Called before the new id is stored. A project without an id, an unchanged text, or a project
// without AES67 streams passes without a question.
void TQVProject::ProjectIDChanging(std::uintptr_t self,
                                   IQXMProperty* /*property*/,
                                   const TQXMPropertyData& /*oldValue*/,
                                   const TQXMPropertyData& newValue,
                                   std::int32_t /*phase*/)
{
    auto* project = reinterpret_cast<TQVProject*>(self);
    const Platform::UString current = project->GetText(u"ProjectID");
    if (current.empty() || newValue.ToString() == current || !project->ProvidesAES67Streams())
        return;
    // The ready flag is tested first, so the formatter is not touched before it exists. Without it
    // the answer counts as no, and a project with streams keeps its id.
    const bool yes = Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire)
                     && Qxminfo_ns::InfoFormatter->ShowMessageByID(AES67QuestionID, u"YN")
                            == Platform::Ui::MessageAnswerYes;
    if (yes)
        return;
    // The setter compares its own copy of the new value with the old one afterwards: given
    // the current text back, it stores nothing and tells nobody.
    const_cast<TQXMPropertyData&>(newValue) = TQXMPropertyData(current);
}

void TQVProject::ProjectIDChanged(std::uintptr_t self,
                                  IQXMProperty* /*property*/,
                                  const TQXMPropertyData& oldValue,
                                  const TQXMPropertyData& /*newValue*/,
                                  std::int32_t /*phase*/)
{
    auto* project = reinterpret_cast<TQVProject*>(self);
    // The property already holds the new text at this point, so devices and stream names get what
    // was really stored.
    const Platform::UString text = project->GetText(u"ProjectID");
    for (std::uint32_t index = 0; index < project->FAllDevices.Size(); ++index) {
        auto* device = dynamic_cast<IBaseDevice*>(project->FAllDevices.GetByIndex(index));
        if (device)
            (void)device->AsQVO()->AsPropertyManager()->SetPropValue(u"ProjectID", text);
    }
    // The subscriptions name the project by its id: they follow it.
    (void)project->RenameStreamNames(oldValue.ToString(), text, 0);
}

std::uint32_t TQVProject::GetProjectID() const
{
    const std::array<std::uint8_t, 4> b = ProjectIDBytes(GetText(u"ProjectID"));
    // The first letter goes into the lowest byte: "ABCD" gives 0x44434241. The last byte is made
    // unsigned before the shift because a value of 0x80 or more would reach the sign bit of an
    // int.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint32_t TQVProject::GetProjectIDBigEndian() const
{
    const std::array<std::uint8_t, 4> b = ProjectIDBytes(GetText(u"ProjectID"));
    // The first letter goes into the highest byte: "ABCD" gives 0x41424344.
    return (static_cast<std::uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

// --- Services ---

void TQVProject::AddAfterLoadProc(std::uint32_t key, const TAfterLoadProc& proc)
{
    // Appends without a check, so the same procedure added twice is in the list twice. The list of
    // a new key is created on first use.
    FAfterLoadProcs[key].push_back(proc);
}

void TQVProject::AddAfterLoadProcOnce(std::uint32_t key, const TAfterLoadProc& proc)
{
    TAfterLoadProcList& list = FAfterLoadProcs[key];
    // Only the list of this key is searched; the same function and object under another key do not
    // count as a duplicate.
    if (std::find(list.begin(), list.end(), proc) == list.end())
        list.push_back(proc);
}

void TQVProject::RemoveAfterLoadProcs(const void* object)
{
    // Objects that go down with the project may still call this. The map is a member too, so it is
    // left alone once destruction has begun.
    if (!FDestroying)
        RemoveAfterLoadProcsOf(FAfterLoadProcs, object);
}

TValueRegister* TQVProject::GetRegisteredValues(std::int32_t kind)
{
    // Kinds 1 to 4 map to slots 0 to 3. Kind 4 is therefore the register that RenameStreamNames
    // walks.
    if (kind < 1 || kind > 4)
        return nullptr;
    return &FRegisteredValues[static_cast<std::size_t>(kind - 1)];
}

IGlobalData* TQVProject::GetGlobalData()
{
    return FGlobalData.get();
}

const IGlobalData* TQVProject::GetGlobalData() const
{
    return FGlobalData.get();
}

IExtraData* TQVProject::GetExtraData()
{
    return FExtraData.get();
}

IQVLogicMonitor* TQVProject::GetLogicMonitor()
{
    return FLogicMonitor.get();
}

IBOBaseVector* TQVProject::GetHistory()
{
    return FHistory.get();
}

IDocuData* TQVProject::GetDocuData()
{
    return FDocuData.get();
}

IObjectTagManager* TQVProject::GetTagManager()
{
    // The tag manager belongs to the documentation data and is gone as soon as the destructor has
    // reset that.
    return FDocuData ? FDocuData->GetTagManager() : nullptr;
}

ICloneDeviceFinalizer* TQVProject::GetCloneDeviceFinalizer()
{
    return FCloneDeviceFinalizer.get();
}

void TQVProject::AddHistoryMessage(Platform::UStringView text, bool hidden)
{
    if (!FHistory)
        return;
    // The history is saved before the insertion, so that undoing the step takes the new entry away
    // again.
    FUndoManager.SaveObject(FHistory.get(), u"Add history message", u"", u"");
    auto* entry = dynamic_cast<THistoryItem*>(FHistory->Insert(END));
    if (!entry)
        return;
    (void)entry->SetPropValue(u"Hidden", static_cast<unsigned char>(hidden ? 1 : 0));
    (void)entry->SetPropValue(u"QVVersion", ProjectDataVersion().Values[bfvDataVersion]);
    (void)entry->SetPropValue(u"Message", Platform::UString(text));
}

// Describes the save in one hidden entry: the edits since the previous save, then version and
// project name. Unlike AddHistoryMessage it records no undo step of its own.
void TQVProject::AddSaveHistory()
{
    if (!FHistory)
        return;
    const std::uint32_t version = ProjectDataVersion().Values[bfvDataVersion];
    Platform::UString text;
    // Uses the time of the previous save, so it must come before FLastSaveTime moves on below;
    // otherwise the edits in between would be missed.
    FUndoManager.GetHistoryText(text, static_cast<std::time_t>(FLastSaveTime));
    if (!text.empty())
        text = u"Recorded edit operations:\r\n\r\n" + text + u"\n\n";
    // The clock counts microseconds; the stored time is in whole seconds.
    FLastSaveTime = static_cast<std::uint32_t>(Platform::WallClockUs() / 1000000);
    const Platform::UString name =
        FProjectManager ? FProjectManager->GetProjectName() : GetText(u"Title");
    // The version holds one number in each byte, the highest first: 0x07630102 reads as V7.99.1.2.
    text += Platform::Format(u"Saved with Quorvel V%d.%d.%d.%d as '%s'", (version >> 24) & 0xFF,
                             (version >> 16) & 0xFF, (version >> 8) & 0xFF, version & 0xFF, name);

    // A save that recorded nothing new under the same name keeps one entry, not one a save.
    THistoryItem* entry = nullptr;
    // Only the newest entry is compared, by its whole text. A recorded edit, another version or
    // another name makes the texts differ and leads to a new entry.
    if (const std::uint32_t count = FHistory->Size(); count > 0) {
        auto* last = dynamic_cast<THistoryItem*>(FHistory->GetByIndex(count - 1));
        if (last && last->GetPropertyText(u"Message", nullptr, u"") == text)
            entry = last;
    }
    if (!entry)
        entry = dynamic_cast<THistoryItem*>(FHistory->Insert(END));
    if (!entry)
        return;
    (void)entry->SetPropValue(u"Hidden", static_cast<unsigned char>(1));
    (void)entry->SetPropValue(u"QVVersion", version);
    (void)entry->SetPropValue(u"Message", text);
}

void TQVProject::StampLastEditor()
{
    std::array<char16_t, EditorNameRoom + 1> buffer{};
    // The buffer has one place more than EditorNameRoom, for the ending null.
    std::uint32_t size = buffer.size();
    // If the system gives no display name, the stamp reads "(unknown)" and the time is still set.
    const bool named = Platform::GetUserNameEx(Platform::NameDisplay, buffer.data(), size);
    (void)SetPropValue(u"LastEditor",
                       named ? Platform::UString(buffer.data()) : Platform::UString(UnknownEditor));
    // Seconds again, made from microseconds, to fit the 32-bit LastChange property.
    const auto now = static_cast<unsigned int>(Platform::WallClockUs() / 1000000);
    (void)SetPropValue(u"LastChange", now);
}

void TQVProject::NotifyApplication(std::int32_t code, const void* data)
{
    if (FDestroying)
        return;
    // The clipboard is cleared of dead ids before the tests below, so this also happens while a
    // project is being opened or when there is no application to tell.
    if (PurgesClipboard(code) && FExtraData)
        FExtraData->GetClipboard()->RemoveUnsetIDs();
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    // Nothing is sent while the manager is still opening a project, so the window does not hear of
    // each object being read.
    if (!app || !FProjectManager || FProjectManager->IsOpenInProgress())
        return;
    (void)Platform::SendMessage(app->GetHandle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED,
                                static_cast<Platform::WPARAM>(code),
                                reinterpret_cast<Platform::LPARAM>(data));
}

// --- Pot providers ---

std::uint32_t TQVProject::CollectPotProviders(const TPotFilter& kinds, std::uint32_t device)
{
    // Every call rebuilds this one shared list, so indices and pointers into it hold only until
    // the next call.
    FPotProviders.clear();
    if (IBaseDevice* found = GetDevice(device)) {
        TPotProviderIDs& registered = found->AsAllocProvider()->GetRegisteredPotProviders();
        // Sorts the device's own register in place, by kind rank and then by encoder address.
        // Providers equal in both keep the order they had, which keeps the indices steady from
        // call to call.
        std::stable_sort(registered.begin(), registered.end(),
                         [](const IPotProviderID* a, const IPotProviderID* b) {
                             const std::uint32_t rankA = GetPotKindRank(a->GetKind());
                             const std::uint32_t rankB = GetPotKindRank(b->GetKind());
                             if (rankA != rankB)
                                 return rankA < rankB;
                             return a->GetEncoderAddr() < b->GetEncoderAddr();
                         });
        for (IPotProviderID* provider : registered) {
            // Kind 0 is left out even if the filter would accept it.
            if (provider->GetKind() != 0 && IsPotProviderKindIn(kinds, provider->GetKind()))
                FPotProviders.push_back(provider);
        }
    }
    // Global pots belong to no device. They follow the device's providers in the order of their
    // vector, also when the device number finds nothing.
    if (IsPotProviderKindIn(kinds, 5)) {
        IBOBaseVector& pots = *FGlobalData->GetGlobalPots();
        for (std::uint32_t index = 0; index < pots.Size(); ++index) {
            auto* pot = dynamic_cast<IEncoder*>(pots.GetByIndex(index));
            if (IPotProviderID* provider = pot ? pot->GetPotProvider() : nullptr)
                FPotProviders.push_back(provider);
        }
    }
    return static_cast<std::uint32_t>(FPotProviders.size());
}

IPotProviderID*
TQVProject::GetPotProvider(const TPotFilter& kinds, std::uint32_t device, std::uint32_t index)
{
    // The collecting call runs before the list is indexed, so the index is checked against the
    // fresh list; one past the end gives null.
    return index < CollectPotProviders(kinds, device) ? FPotProviders[index] : nullptr;
}

IEncoder*
TQVProject::GetPotEncoder(const TPotFilter& kinds, std::uint32_t device, std::uint32_t index)
{
    IPotProviderID* provider = GetPotProvider(kinds, device, index);
    // Null can mean that the index is out of range or that the provider finds no encoder.
    return provider ? provider->FindEncoder() : nullptr;
}

Bo_ns::TObjectsList& TQVProject::ListPotEncoders(const TPotFilter& kinds,
                                                 std::uint32_t device,
                                                 Bo_ns::TObjectsList& list)
{
    const std::uint32_t count = CollectPotProviders(kinds, device);
    // Counts by index because GetPotEncoder collects the providers anew on each pass, which would
    // invalidate an iterator into FPotProviders.
    for (std::uint32_t index = 0; index < count; ++index) {
        IEncoder* encoder = GetPotEncoder(kinds, device, index);
        if (!encoder) {
            // The placeholder keeps the entries in step with the provider indices; leaving it out
            // would shift all later ones. Entries are appended, and what the list held before
            // stays.
            list.Add(Bo_ns::TListObject(0, u"(unknown)", 0));
            continue;
        }
        UString text = encoder->GetEncoderLabel(false);
        IQVObject* object = encoder->AsQVO();
        // An encoder within a unit shows that unit too: label "Gain" in a unit labelled "Desk"
        // reads "Gain (Desk)".
        if (IIOUnit* unit = object ? object->GetIOUnit() : nullptr)
            text += u" (" + unit->AsQVO()->AsEditObject()->GetLabel() + u")";
        IPotProviderID* provider = encoder->GetPotProvider();
        const std::int32_t address = provider ? provider->GetEncoderAddr() : 0;
        Bo_ns::IBlockObject* block = object ? object->AsBO() : nullptr;
        list.Add(Bo_ns::TListObject(block, address, text, 0));
    }
    return list;
}

// --- Stream names ---

bool TQVProject::RenameStreamNames(UStringView oldText, UStringView newText, std::int32_t level)
{
    bool result = false;
    if (level < 0 || level > 3)
        return result;
    // A rename may re-enter the register: walk a copy.
    const TValueRegister names = FRegisteredValues[3];
    for (Bo_ns::IRegisteredValue* value : names) {
        auto* stream = dynamic_cast<IStreamNameID*>(value);
        if (!stream)
            continue;
        const UString name = stream->AsStringIntf()->GetText();
        const std::size_t at = name.find(u'@');
        if (at == UString::npos)
            continue;
        // X@Y.Z.W; a missing dot gives an empty component and takes nothing away.
        std::array<UString, 4> parts;
        parts[3] = name.substr(0, at);
        UString rest = name.substr(at + 1);
        // Cuts off Y and then Z at the first dot each time. What remains is W, which keeps any
        // further dots.
        for (const std::size_t part : {2u, 1u}) {
            const std::size_t dot = rest.find(u'.');
            if (dot == UString::npos)
                continue;
            parts[part] = rest.substr(0, dot);
            rest.erase(0, dot + 1);
        }
        parts[0] = rest;
        // Puts the name together again with the chosen text at the given level. The result has
        // both dots even if the name lacked one, so a name with fewer than two dots does not match
        // below.
        const auto form = [&parts, level](UStringView chosen) {
            std::array<UString, 4> p = parts;
            p[static_cast<std::size_t>(level)] = UString(chosen);
            return p[3] + u"@" + p[2] + u"." + p[1] + u"." + p[0];
        };
        if (form(oldText) == name)
            result = stream->AsStringIntf()->SetText(form(newText));
    }
    return result;
}

}  // namespace Qvd_ns
