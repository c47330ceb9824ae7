#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDBInternal.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Import/ArticleData.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Resources/Resources.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Progress/OPMRunable.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace Hwinfo_ns {

using HWInfoDBDetail::ItemStatusName;
using HWInfoDBDetail::LogError;
using HWInfoDBDetail::LogInfo;

namespace {

constexpr char16_t ExternalMissingText[] = u"Error locating external HWDB: File not found: %s";
constexpr char16_t ExternalReadFailedText[] = u"Error reading external HWDB: %s";
constexpr char16_t InternalReadFailedText[] = u"Failed InitDB to compiled-in data: %s";
constexpr char16_t WriteFailedText[] = u"Error writing HWDB: %s";
constexpr Platform::UStringView WriteXMLError = u"Error writing HWDB to xml: %s";
constexpr char16_t NoCompiledInText[] = u"the program carries no compiled-in database";

// The compiled-in database is a program resource.
constexpr char CompiledInType[] = "HWDB";
constexpr char CompiledInName[] = "HWInfo";

constexpr std::uint16_t ResultNoStreamOrDataSet = 1011;
constexpr std::uint32_t ProgressIntervalMs = 100;
// Bit of the top block's option: its body is compressed.
constexpr std::uint32_t OptionCompressed = 0x02;

Platform::UString ExpandedPath(const Platform::UString& fileName)
{
    std::error_code error;
    const std::filesystem::path full =
        std::filesystem::absolute(std::filesystem::path(Platform::UStringToUtf8(fileName)), error);
    return error ? fileName : Platform::Utf8ToUString(full.lexically_normal().string());
}

// False when there is no regular file to read.
bool ReadWholeFile(const Platform::UString& path, std::string& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(Platform::UStringToUtf8(path)),
                                          error))
        return false;
    try {
        Platform::TMemoryStream stream;
        stream.LoadFromFile(path);
        const auto size = static_cast<std::size_t>(stream.GetSize());
        bytes.assign(reinterpret_cast<const char*>(stream.Memory()), size);
        return true;
    } catch (const Platform::EStreamError&) {
        return false;
    }
}

// A database file is read into this holder of the database's stored form first, so that a
// file that fails half-way leaves the database as it was. It hangs below the database,
// unlisted there, and is no property manager itself: an object finds its parent property
// manager once, when it is made, so the data sets read here must find the database's and
// not one that is gone once they are moved over.
class THWInfoDBImage final : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWInfoDBImage")

    explicit THWInfoDBImage(THWInfoDBImpl& database)
        : TBlockObject(&database, 0, false, Bo_ns::booUnlisted)
        , StringLists(&ClassID_THWStringList, this, 5, u"StringList", 0)
        , DataSets(&ClassID_THWInfoRoot, this, 2, u"DataSet", 0)
    {}
    ~THWInfoDBImage() override
    {
        DataSets.Clear();
        StringLists.Clear();
    }

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        DoIOHWInfoDBForm(*this, filter, ActiveRoot, DataSets, StringLists);
    }

    std::uint32_t ActiveRoot = 0;
    THWDBObjectVector StringLists;
    THWDBObjectVector DataSets;
};

// Empties the target and moves every element of the source into it, in order.
void MoveElements(THWDBObjectVector& source, THWDBObjectVector& target)
{
    target.Clear();
    while (source.Size() > 0) {
        Bo_ns::IBlockObject* element = source.GetByIndex(0);
        source.Remove(0u);
        (void)target.InsertElem(Bo_ns::END, element, true);
    }
}

std::uint32_t ClampToTask(std::int64_t value)
{
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// The filter tells the task the stream's size and its position in it.
void ReportTo(Bo_ns::TBlockFilter& filter, Qxminfo_ns::TOPMRunable& task)
{
    filter.SetProgressCallback(
        [](void* data, Bo_ns::TBlockFilter&, std::int64_t total, std::int64_t position) {
            auto& progress = *static_cast<Qxminfo_ns::TOPMRunable*>(data);
            const Qxmutil_ns::TPrivateBuildPause monitorOutsideTheBuild;
            progress.SetRange(static_cast<std::int32_t>(ClampToTask(total)));
            (void)progress.SetPosition(ClampToTask(position));
        },
        &task, ProgressIntervalMs);
    filter.SetShowProgress(true);
}

Platform::UString WorstMessageText(Bo_ns::TBlockFilter& filter)
{
    const Bo_ns::TBlockMsg* message = filter.GetWorstMessage();
    return message ? message->GetText() : Platform::UString();
}

}  // namespace

void DoIOHWInfoDBForm(Bo_ns::IBlockObject& object,
                      Bo_ns::TBlockFilter*& filter,
                      std::uint32_t& activeRoot,
                      THWDBObjectVector& dataSets,
                      THWDBObjectVector& stringLists)
{
    {
        const Bo_ns::TBlockIOScope values(object, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"FActiveRoot", activeRoot);
    }
    if ((filter->GetFlags() & Bo_ns::bffValuesOnly) != 0)
        return;
    Bo_ns::IBlockObject* dataSetsObject = &dataSets;
    (void)filter->DoIONamedBO(u"&DBRoots", dataSetsObject, 2);
    Bo_ns::IBlockObject* stringListsObject = &stringLists;
    (void)filter->DoIONamedBO(u"&StringList", stringListsObject, 5);
}

void THWInfoDBImpl::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    // A read replaces the string lists, which the current one points into.
    if (filter->GetIOState() != Bo_ns::ioWrite)
        FCurrentStringList = nullptr;
    DoIOHWInfoDBForm(*this, filter, FActiveRoot, FDataSets, FStringLists);
}

bool THWInfoDBImpl::Init(std::uint8_t sources)
{
    Qxminfo_ns::TFunctionProf profile(u"THWInfoDBImpl::Init");
    Qxminfo_ns::TOPMRunable task;
    task.Begin(u"Start HWDBs", 4);
    task.StepWithText(u"Load internal HWDB", 1);
    bool success = false;
    if (HasSource(sources, hsrcXML)) {
        {
            // Init runs inside the constructor, which the program's start calls before any
            // thread that reads the database runs: although the constructor has published the
            // database already, what the import makes is this thread's own until it ends
            // (progress reports run outside the build). A database made while such threads run
            // would have to import without the build. A reload fills a data set that stands in
            // a database others may read, and so locks as usual.
            const Qxmutil_ns::TPrivateBuildScope privateBuild;
            success |= InitXML();
        }
        profile.Checkpoint(u"Success |= InitXML()");
        task.StepWithText(u"Select active HWDB", 1);
    }
    if (!success && HasSource(sources, hsrcExternalFile)) {
        success |= InitExternal();
        profile.Checkpoint(u"Success |= InitExternal()");
        task.StepWithText(u"Load external XML HWDB", 1);
    }
    if (!success && HasSource(sources, hsrcCompiledIn)) {
        success = InitInternal();
        profile.Checkpoint(u"Success = InitInternal()");
        task.StepWithText(u"Load internal binary HWDB", 1);
    }
    // A failed source left nothing behind, so only data sets of a source that loaded count.
    (void)SelectDataSet(GetNewestDataSet());
    task.End(true);
    return success;
}

bool THWInfoDBImpl::InitXML()
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::InitXML");
    auto* dataSet = dynamic_cast<THWInfoRoot*>(AddDataSet());
    if (!dataSet) {
        Qxminfo_ns::LogMessage(LogError, u"InitXML error: Could not create new data set");
        return false;
    }
    std::int32_t state = hisGeneralFailure;
    {
        TXMLImport importer(dataSet);
        state = importer.Import();
    }
    if (state >= hisOk && state != hisAlreadyImported)
        return true;
    Platform::UString text;
    if (state == hisAlreadyImported) {
        const THWInfoRootInfo& info = dataSet->GetRootInfo();
        text =
            Platform::Format(u"HWDB: InitXML - HWInfoDB(%s), version(0x%08X) hisAlreadyImported!",
                             info.Comment.GetText(), info.Version);
        Qxminfo_ns::LogMessage(LogInfo, text);
    } else {
        text = Platform::Format(u"InitXML error: failed to import. Error: %s",
                                HWInfoStateToText(state));
        Qxminfo_ns::LogMessage(LogError, text);
    }
    if (FXMLReloading)
        AddImportMessage(text, Platform::Xml::TXmlNode());
    // Nothing half-imported stays: the data set goes by its place, since its id may be one
    // another data set has too.
    for (std::uint32_t i = 0; i < FDataSets.Size(); ++i) {
        if (FDataSets.GetByIndex(i) != static_cast<Bo_ns::IBlockObject*>(dataSet))
            continue;
        FFitters.Clear();
        const bool wasActive =
            FActiveRoot != 0 && FActiveRoot == dataSet->GetID() && GetActiveDataSet() == dataSet;
        if (wasActive)
            FActiveRoot = 0;
        FDataSets.Delete(i);
        if (wasActive)
            (void)SelectDataSet(GetNewestDataSet());
        break;
    }
    return false;
}

bool THWInfoDBImpl::ReloadXML()
{
    if (FXMLReloading)
        return false;
    SetXMLReloading(true);
    bool loaded = false;
    try {
        loaded = InitXML();
    } catch (...) {
        SetXMLReloading(false);
        throw;
    }
    SetXMLReloading(false);
    return loaded;
}

bool THWInfoDBImpl::RemoveXMLDataSets()
{
    FFitters.Clear();
    bool removed = false;
    for (std::uint32_t i = FDataSets.Size(); i-- > 0;) {
        THWInfoRoot* dataSet = DataSetAt(i);
        if (!dataSet || dataSet->GetRootInfo().DataSource != dsXML
            || dataSet->GetID() == FActiveRoot)
            continue;
        FDataSets.Delete(i);
        removed = true;
    }
    return removed;
}

THWStringList* THWInfoDBImpl::AddStringList(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::AddStringList");
    const Platform::UString language = GetXMLTextAttribute(this, element, u"NAME");
    if (THWStringList* list = StringListOf(language))
        return list;
    constexpr std::uint32_t HighestListID = 255;
    const std::uint32_t id = FStringLists.GetHighestUniqueID(1, HighestListID);
    if (id > HighestListID)
        return nullptr;
    auto* list = Bo_ns::CachedCast<THWStringList>(FStringLists.Insert(Bo_ns::END));
    if (!list)
        return nullptr;
    (void)list->SetID(id, 0);
    list->SetLanguage(language);
    return list;
}

bool THWInfoDBImpl::InitExternal()
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::InitExternal");
    return LoadExternalFile(FExternalFile);
}

bool THWInfoDBImpl::InitInternal()
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::InitInternal");
    Qxminfo_ns::TOPMRunable task;
    task.Begin(u"Load internal HWDB", 0);
    const std::span<const std::byte> bytes =
        Platform::Resources::Find(CompiledInType, CompiledInName);
    bool loaded = false;
    if (bytes.empty()) {
        Qxminfo_ns::LogMessage(LogError, InternalReadFailedText, NoCompiledInText);
    } else {
        Platform::TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        loaded = LoadDatabaseStream(stream, InternalReadFailedText, dsCompiledIn, task);
    }
    task.End(true);
    return loaded;
}

bool THWInfoDBImpl::LoadExternalFile(const Platform::UString& fileName)
{
    if (!Platform::PathExists(fileName)) {
        Qxminfo_ns::LogMessage(LogError, ExternalMissingText, fileName);
        return false;
    }
    Qxminfo_ns::TOPMRunable task;
    task.Begin(u"Load external HWDB", 0);
    // The file is read whole first: the filter then reads from memory, as the compiled-in
    // stream is read.
    Platform::TMemoryStream stream;
    bool loaded = false;
    try {
        stream.LoadFromFile(fileName);
        loaded = true;
    } catch (const Platform::EStreamError& error) {
        Qxminfo_ns::LogMessage(LogError, ExternalReadFailedText, error.Message());
    }
    loaded = loaded && LoadDatabaseStream(stream, ExternalReadFailedText, dsExternalFile, task);
    task.End(true);
    if (!loaded)
        return false;
    (void)SetLanguage(u"");
    return true;
}

bool THWInfoDBImpl::ImportArticleData(const Platform::UString& fileName)
{
    const Platform::UString path = ExpandedPath(fileName);
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        AddImportMessage(Platform::UString(u"EKS import failed: data file does not exist: ") + path,
                         Platform::Xml::TXmlNode());
        return false;
    }
    IHWInfoRoot* dataSet = GetActiveDataSet();
    if (!dataSet) {
        AddImportMessage(u"EKS import failed: no HWINFO dataset selected/present",
                         Platform::Xml::TXmlNode());
        return true;
    }
    constexpr std::size_t FieldsNeeded = 7;
    constexpr auto Marker = static_cast<float>(ArticleFieldMissing);
    for (const Platform::UString& line : ArticleFileLines(bytes)) {
        const std::vector<Platform::UString> fields = SplitArticleLine(line);
        if (fields.size() < FieldsNeeded)
            continue;
        const std::optional<std::int32_t> article = ParseArticleInteger(fields[0]);
        if (!article)
            continue;
        auto* block = dynamic_cast<THWFctBlock*>(dataSet->FindFctBlockByArticle(*article));
        if (!block)
            continue;
        const Platform::UString& status = fields[5];
        (void)block->SetConstValue(ItemStatusName, ArticleItemStatus(status));
        const std::optional<float> power = ParseArticleNumber(fields[3]);
        const std::optional<std::int32_t> milliwatts =
            power ? ArticleThousandths(*power) : std::nullopt;
        if (milliwatts)
            (void)block->SetResourceValue(u"RESOURCE.POWER48V", -*milliwatts);
        const std::optional<float> weight = ParseArticleNumber(fields[6]);
        const std::optional<std::int32_t> grams =
            weight ? ArticleThousandths(*weight) : std::nullopt;
        if (grams)
            (void)block->SetConstValue(u"RESOURCE.WEIGHT", *grams);
        Qxminfo_ns::LogMessage(
            LogInfo, u"EKS Updated ArtNo %d \"%s\" Power = %5.0fmW Weight = %5.0fg State = %s",
            *article, fields[1], milliwatts ? *power * 1000.0f : Marker,
            grams ? *weight * 1000.0f : Marker, status);
    }
    return true;
}

bool THWInfoDBImpl::LoadDatabaseStream(Platform::TStream& stream,
                                       const char16_t* failureText,
                                       std::uint32_t dataSource,
                                       Qxminfo_ns::TOPMRunable& task)
{
    THWInfoDBImage image(*this);
    {
        // What the read makes stays in the image, which no other thread sees, until the
        // elements are moved into the database below.
        const Qxmutil_ns::TPrivateBuildScope privateBuild;
        const std::unique_ptr<Bo_ns::TBlockFilter> filter =
            Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, Bo_ns::bffCrcTrailer,
                                     &Bo_ns::HWInfoDBVersion());
        ReportTo(*filter, task);
        const Bo_ns::TFilterResult result =
            Bo_ns::WorseResult(filter->Read(u"HWI", &image), filter->GetResult());
        if (Bo_ns::ResultCode(result) >= 1) {
            Qxminfo_ns::LogMessage(LogError, failureText, WorstMessageText(*filter));
            return false;
        }
    }
    // No fitter and no current list may point into what is replaced.
    FFitters.Clear();
    FCurrentStringList = nullptr;
    MoveElements(image.DataSets, FDataSets);
    MoveElements(image.StringLists, FStringLists);
    FActiveRoot = image.ActiveRoot;
    for (std::uint32_t i = 0; i < FDataSets.Size(); ++i)
        if (THWInfoRoot* dataSet = DataSetAt(i))
            dataSet->GetRootInfo().DataSource = dataSource;
    return true;
}

bool THWInfoDBImpl::WriteBinary(const Platform::UString& fileName, bool compressed)
{
    std::uint32_t& option = GetBlockOptionRef();
    option = compressed ? (option | OptionCompressed) : (option & ~OptionCompressed);
    // The image is made in memory and then replaces the file in one step, as the XML export
    // does: written to the file directly, every value and every patched block size would be a
    // call of the system of its own, millions of them for a large database.
    Platform::TMemoryStream image;
    {
        const std::unique_ptr<Bo_ns::TBlockFilter> filter = Bo_ns::CreateBlockFilter(
            Bo_ns::TFilterType::ftBinary32, image, Bo_ns::bffCrcTrailer, &Bo_ns::HWInfoDBVersion());
        const Bo_ns::TFilterResult result =
            Bo_ns::WorseResult(filter->Write(u"HWI", this), filter->GetResult());
        if (Bo_ns::ResultCode(result) >= 1) {
            Qxminfo_ns::LogMessage(LogError, WriteFailedText, WorstMessageText(*filter));
            return false;
        }
    }
    try {
        Platform::WriteFileAtomic(fileName, image.Bytes());
    } catch (const Platform::EStreamError& error) {
        Qxminfo_ns::LogMessage(LogError, WriteFailedText, error.Message());
        return false;
    }
    return true;
}

std::uint16_t THWInfoDBImpl::ReadDataSetFromStream(Platform::TStream* stream,
                                                   IHWInfoRoot* dataSet,
                                                   Bo_ns::TBlockFilter* parentFilter)
{
    Bo_ns::IHWInfo* info = dataSet ? dataSet->AsHWInfo() : nullptr;
    Bo_ns::IBlockObject* object = info ? info->AsBlockObject() : nullptr;
    if (!stream || !object)
        return ResultNoStreamOrDataSet;
    const std::unique_ptr<Bo_ns::TBlockFilter> filter = Bo_ns::CreateBlockFilter(
        Bo_ns::TFilterType::ftBinary32, *stream, 0, &Bo_ns::HWInfoDBVersion());
    if (parentFilter) {
        // The copy came inside the parent's file: it inflates from what that may.
        if (auto* binary = dynamic_cast<Bo_ns::TBinaryFilter*>(filter.get()))
            binary->DrawInflateBudgetFrom(*parentFilter);
        const Bo_ns::TFilterProgress& progress = parentFilter->GetProgressCallback();
        filter->SetProgressCallback(progress.Callback, progress.UserData,
                                    parentFilter->GetProgressInterval());
        filter->SetShowProgress(parentFilter->GetShowProgress());
    }
    return Bo_ns::ResultCode(Bo_ns::WorseResult(filter->Read(u"BO", object), filter->GetResult()));
}

bool THWInfoDBImpl::WriteXML(const Platform::UString& fileName)
{
    // The document is made in memory and then replaces the file in one step: an export
    // that fails half-way must not leave half a database behind under the file's name.
    Platform::TMemoryStream document;
    Bo_ns::TXMLFilter filter(&document, Bo_ns::bffCrcTrailer, &Bo_ns::HWInfoDBVersion());
    if (filter.Write(u"HWI", this) != Bo_ns::frOk) {
        Qxminfo_ns::LogMessage(LogError, WriteXMLError, WorstMessageText(filter));
        return false;
    }
    try {
        Platform::WriteFileAtomic(fileName, document.Bytes());
    } catch (const Platform::EStreamError& error) {
        Qxminfo_ns::LogMessage(LogError, WriteXMLError, error.Message());
        return false;
    }
    return true;
}

}  // namespace Hwinfo_ns
