/*
 * Stores which hardware data set a project is bound to and, in project files, an image of it.
 * Reading takes the versions first, then the image, then looks for the bound version in the global
 * database; the image is loaded when that version is absent. A found and a loaded data set both go
 * through SelectAndRegister, which makes it active and has the project reload its value types. A
 * version change sets FRefresh, and the next write to a project file replaces the image with the
 * database's cached one.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/Ids/GlobalIDProvider.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t DataSetID = 2;
constexpr std::uint16_t AnalysisFlag = 0x400;
constexpr std::uint32_t ProjectFileIOWord = 2;
constexpr char16_t LoadFailedText[] = u"HWINFO-DB V%08x from project config could not be loaded!";

IBlockObject* BlockOf(Hwinfo_ns::IHWInfoRoot* dataSet)
{
    IHWInfo* info = dataSet ? dataSet->AsHWInfo() : nullptr;
    return info ? info->AsBlockObject() : nullptr;
}

void ShowLoadFailed(std::uint32_t version)
{
    // The version is padded to eight hex digits: 0x1A2B appears as "V00001a2b".
    const Platform::UString text = Platform::Format(LoadFailedText, version);
    if (Qxminfo_ns::InfoFormatterReady.load()) {
        (void)Qxminfo_ns::InfoFormatter->ShowMessageText(TQVDataHWInfo::LoadFailedMessageID, text,
                                                         u"O");
        return;
    }
    // Without the trace log the plain presenter shows it, when there is one.
    if (Platform::Ui::IMessagePresenter* presenter = Platform::Ui::GetMessagePresenter())
        (void)presenter->Execute(
            Platform::Ui::TMsgRequest{1, text, TQVDataHWInfo::LoadFailedMessageID, u"O"});
}

}  // namespace

TQVDataHWInfo::TQVDataHWInfo(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FDataSet(this, DataSetID, 0)
{
    SetClassID(&ClassID_TQVDataHWInfo, TQXMVarParam());
    Hwinfo_ns::AddFixedProperty(*this, u"ProjectHWInfoVersion", ttypUInt32(),
                                tstor(&FProjectHWInfoVersion, 0, 32));
    Hwinfo_ns::AddFixedProperty(*this, u"DeclinedHWInfoVersion", ttypUInt32(),
                                tstor(&FDeclinedHWInfoVersion, 0, 32));
}

TQVDataHWInfo::~TQVDataHWInfo() = default;

std::unique_ptr<IQXMClass> TQVDataHWInfo::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TQVDataHWInfo>(parent, 0);
}

Platform::UString TQVDataHWInfo::GetInfoText() const
{
    return u"HWInfoDataBase";
}

bool TQVDataHWInfo::SetProjectHWInfoVersion(std::uint32_t version)
{
    // With version 5 bound, a call with 7 leaves 7 bound and 5 declined; a second call with 7
    // returns here and keeps 5 declined.
    if (version == FProjectHWInfoVersion)
        return false;
    FDeclinedHWInfoVersion = FProjectHWInfoVersion;
    FProjectHWInfoVersion = version;
    FRefresh = true;
    return true;
}

void TQVDataHWInfo::DoIOObject(TBlockFilter*& filter)
{
    switch (filter->GetIOState()) {
    case ioRead:
        Read(filter);
        return;
    case ioWrite:
        Write(filter);
        return;
    default:
        DoValues(filter);
        return;
    }
}

void TQVDataHWInfo::DoValues(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    (void)filter->DoIO(u"ProjectHWInfoVersion", FProjectHWInfoVersion);
    (void)filter->DoIO(u"DeclinedHWInfoVersion", FDeclinedHWInfoVersion);
}

void TQVDataHWInfo::SelectAndRegister(std::uint32_t version)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database || !database->SelectDataSet(version))
        return;
    IQVProject* project = GetProject();
    if (IIDProviderCollection* providers = project ? project->GetIDProviders() : nullptr)
        providers->ReloadValueTypes();
}

bool TQVDataHWInfo::SelectBoundDataSet()
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database || !database->HasDataSet(FProjectHWInfoVersion, nullptr))
        return false;
    SelectAndRegister(FProjectHWInfoVersion);
    return true;
}

bool TQVDataHWInfo::LoadCopy(TBlockFilter& filter)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWInfoRoot* dataSet = database->AddDataSet();
    IBlockObject* block = BlockOf(dataSet);
    if (!block)
        return false;
    Platform::TMemoryStream& copy = FDataSet.GetStream();
    // The stream may stand anywhere after its last use, so it is rewound before the read and again
    // after it, for the next reader.
    copy.SetPosition(0);
    const std::uint16_t result = database->ReadDataSetFromStream(&copy, dataSet, &filter);
    copy.SetPosition(0);
    if (result < 999) {
        dataSet->GetRootInfo().DataSource = Hwinfo_ns::dsProjectCopy;
        // The data set is selected by the id its block carries after the read, not by
        // FProjectHWInfoVersion.
        SelectAndRegister(block->GetID());
        return true;
    }
    // The half-read data set may carry any id, also one of another data set: it leaves under
    // an id that is its own.
    std::uint32_t spare = 0xFFFFFFFF;
    // Counts down from the highest id to the first free one: with 0xFFFFFFFF taken, 0xFFFFFFFE is
    // used. The id must be set before DeleteDataSet, which finds its data set by id and could
    // otherwise hit another one.
    while (database->GetDataSet(spare))
        --spare;
    (void)block->SetID(spare, sidQuiet);
    (void)database->DeleteDataSet(spare);
    return false;
}

void TQVDataHWInfo::Read(TBlockFilter*& filter)
{
    DoValues(filter);
    // A later write then stores the copy as it was read, until SetProjectHWInfoVersion sets the
    // flag again.
    FRefresh = false;
    if (filter->PeekBlockID() == DataSetID && (filter->GetFlags() & bffValuesOnly) == 0) {
        IBlockObject* dataSet = &FDataSet;
        (void)filter->DoIONamedBO(u"&DataSet", dataSet, DataSetID);
    }
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database)
        return;
    const std::uint32_t version = FProjectHWInfoVersion;
    // The order of the tests matters: a data set already present wins over the copy, an empty copy
    // is skipped without a message, and a copy that fails to load is reported.
    if (!SelectBoundDataSet() && FDataSet.GetStream().GetSize() > 0 && !LoadCopy(*filter)) {
        ShowLoadFailed(version);
    }
    // Newer than every data set, copies of projects included: a copy just loaded serves.
    Hwinfo_ns::IHWInfoRoot* newest = database->GetNewestDataSetOfSource(0);
    // Without a newest data set the database counts as version 0: project version 7 against a
    // newest of 5, or against none, sets the result, while 7 against 7 does not.
    if ((newest ? newest->GetRootInfo().Version : 0) < version)
        filter->SetResult(TFilterResult{ResultNewerThanDatabase});
}

void TQVDataHWInfo::Write(TBlockFilter*& filter)
{
    DoValues(filter);
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWInfoRoot* dataSet =
        database ? database->GetDataSet(FProjectHWInfoVersion) : nullptr;
    if (!dataSet)
        return;
    IQVProject* project = GetProject();
    if (!project || project->GetIOWord() != ProjectFileIOWord)
        return;
    if ((filter->GetFlags() & AnalysisFlag) != 0) {
        // An analysis gets the data set's block tree in place of the stored image and leaves
        // before the refresh, so FDataSet stays untouched.
        IBlockObject* tree = BlockOf(dataSet);
        (void)filter->DoIONamedBO(u"HWDB Project, analyzed", tree, 0);
        return;
    }
    // The flag is not cleared here but in Read, so each further write to a project file takes the
    // image anew. Without a cached image the copy stays empty, and Read does not try to load an
    // empty copy.
    if (FRefresh) {
        Platform::TMemoryStream& copy = FDataSet.GetStream();
        copy.Clear();
        if (Platform::TMemoryStream* image = dataSet->GetCachedStream()) {
            image->SetPosition(0);
            (void)copy.CopyFrom(*image, image->GetSize());
            copy.SetPosition(0);
        }
    }
    // Tested after the refresh, so a values-only write still brings FDataSet up to date and merely
    // leaves it out of the output.
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* copy = &FDataSet;
    (void)filter->DoIONamedBO(u"&DataSet", copy, DataSetID);
}

}  // namespace Qvd_ns
