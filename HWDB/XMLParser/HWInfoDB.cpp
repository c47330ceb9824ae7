/*
 * Loads, holds, selects and saves versioned data sets with their string lists, and answers lookups
 * from the data set whose id is the active root. Construction publishes the object through the
 * global pointer and then runs Init, which tries the requested sources in turn until one loads and
 * activates the highest version. Binary sources are read into a temporary image whose elements
 * move over only after the read succeeded. Fitters and the current string list point into this
 * data, so they are dropped before it is replaced. CreateHWDB and ReleaseHWDB frame the object's
 * life together with the registration of its types.
 */
#include "HWInfoDB.h"

#include "ArticleData.h"
#include "GlobalHWInfoDB.h"
#include "HWFctBlock.h"
#include "HWFitter.h"
#include "HWInfoClassIDs.h"
#include "HWInfoDBInternal.h"
#include "HWInfoRoot.h"
#include "HWInfoTypes.h"
#include "HWInterfaceRule.h"
#include "HWMetafile.h"
#include "HWPartInfo.h"
#include "HWPartMode.h"
#include "HWRelation.h"
#include "HWStringList.h"
#include "InterfaceRules.h"
#include "NameHash.h"
#include "XMLAttributeReaders.h"
#include "XMLClass.h"
#include "XMLImport.h"

#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Resources/Resources.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Progress/OPMRunable.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace Hwinfo_ns {

using HWInfoDBDetail::LogDebug;
using HWInfoDBDetail::PartOf;
using HWInfoDBDetail::PrefixedName;
using HWInfoDBDetail::RemoveIf;
using HWInfoDBDetail::TraceAbove;

namespace {

constexpr std::uint32_t LogInfo = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;
constexpr std::uint32_t LogError = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;
constexpr std::uint32_t LogCritical =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelCritical;

constexpr char16_t InitFailedText[] = u"HWDB Init failed!";
constexpr char16_t ExternalMissingText[] = u"Error locating external HWDB: File not found: %s";
constexpr char16_t ExternalReadFailedText[] = u"Error reading external HWDB: %s";
constexpr char16_t InternalReadFailedText[] = u"Failed InitDB to compiled-in data: %s";
constexpr char16_t WriteFailedText[] = u"Error writing HWDB: %s";
constexpr Platform::UStringView WriteXMLError = u"Error writing HWDB to xml: %s";
constexpr char16_t NoCompiledInText[] = u"the program carries no compiled-in database";

// The compiled-in database is a program resource.
constexpr char CompiledInType[] = "HWDB";
constexpr char CompiledInName[] = "HWInfo";

// ReadDataSetFromStream returns this in place of a filter result when it has nothing to read from
// or into.
constexpr std::uint16_t ResultNoStreamOrDataSet = 1011;
constexpr std::uint32_t ProgressIntervalMs = 100;
// Bit of the top block's option: its body is compressed.
constexpr std::uint32_t OptionCompressed = 0x02;

constexpr char16_t ItemStatusName[] = u"RESOURCE.ITEMSTATUS";

// Makes the path absolute against the working directory and folds "." and ".." by text alone,
// without following links: in /data, "a/../b.txt" becomes "/data/b.txt". If the absolute path
// can't be formed, the name comes back as given.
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
    // With an error code the check does not throw for a file system error; it then gives false, as
    // it does for a directory.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(Platform::UStringToUtf8(path)),
                                          error))
        return false;
    // The file can still vanish or prove unreadable after the check, and that ends in false too.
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
// file that fails half-way leaves the database as it was.
class THWInfoDBImage : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWInfoDBImage")

    THWInfoDBImage()
        : THWInfo(nullptr)
        , StringLists(&ClassID_THWStringList, this, 5, u"StringList", 0)
        , DataSets(&ClassID_THWInfoRoot, this, 2, u"DataSet", 0)
    {}
    ~THWInfoDBImage() override
    {
        // Both vectors are emptied while their parent, the image, is still a complete object, data
        // sets first as in the database's own destructor. After a successful load they are already
        // empty, and after a failed one this disposes of what was read.
        DataSets.Clear();
        StringLists.Clear();
    }

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        // The database itself uses the same routine, so image and database can't drift apart in
        // their stored form.
        DoIOHWInfoDBForm(*this, filter, ActiveRoot, DataSets, StringLists);
    }

    std::uint32_t ActiveRoot = 0;
    THWDBObjectVector StringLists;
    THWDBObjectVector DataSets;
};

// Empties the target and moves every element of the source into it, in order.
void MoveElements(THWDBObjectVector& source, THWDBObjectVector& target)
{
    // Whatever the target held is gone after this call, so pointers into it must have been dropped
    // by the caller.
    target.Clear();
    while (source.Size() > 0) {
        // Index 0 is taken each time because the rest move up, which turns a source of A, B, C
        // into a target of A, B, C. The element leaves the source before it enters the target, so
        // it never belongs to two vectors at once.
        Bo_ns::IBlockObject* element = source.GetByIndex(0);
        source.Remove(0u);
        (void)target.InsertElem(Bo_ns::END, element, true);
    }
}

// The task counts in signed 32-bit numbers while streams use 64 bits: -5 becomes 0 and
// 3,000,000,000 becomes 2,147,483,647.
std::uint32_t ClampToTask(std::int64_t value)
{
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// The filter tells the task the stream's size and its position in it.
void ReportTo(Bo_ns::TBlockFilter& filter, Qxminfo_ns::TOPMRunable& task)
{
    // The filter keeps the plain address of the task, so the task must live at least as long as
    // the filter reports. LoadDatabaseStream meets this by taking the task from its caller and
    // ending the filter in an inner scope.
    filter.SetProgressCallback(
        [](void* data, Bo_ns::TBlockFilter&, std::int64_t total, std::int64_t position) {
            // The cast relies on the user data being the task's address, which is what is passed
            // along with this function.
            auto& progress = *static_cast<Qxminfo_ns::TOPMRunable*>(data);
            progress.SetRange(static_cast<std::int32_t>(ClampToTask(total)));
            (void)progress.SetPosition(ClampToTask(position));
        },
        &task, ProgressIntervalMs);
    filter.SetShowProgress(true);
}

// Gives an empty text when the filter recorded no message, so the log line may end after its
// colon.
Platform::UString WorstMessageText(Bo_ns::TBlockFilter& filter)
{
    const Bo_ns::TBlockMsg* message = filter.GetWorstMessage();
    return message ? message->GetText() : Platform::UString();
}

// The fitter's item ids come from one provider of a fixed id.
constexpr std::uint32_t FitterProviderID = 1;

// Ignores both arguments but keeps the signature of OfSource, so that Newest can take either one
// as its test.
bool AnySource(THWInfoRoot& /*dataSet*/, std::uint32_t /*kind*/)
{
    return true;
}

bool OfSource(THWInfoRoot& dataSet, std::uint32_t kind)
{
    return dataSet.GetRootInfo().DataSource == kind;
}

}  // namespace

namespace HWInfoDBDetail {

// Lines built only for a message filter above the level.
bool TraceAbove(std::uint32_t level)
{
    // The ready flag is read first, with acquire order, so the formatter is touched only once it
    // has been published. The comparison is strict: TraceAbove(5) holds from a filter of 6
    // upwards.
    return Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire)
           && Qxminfo_ns::InfoFormatter->GetMsgFilter() > level;
}

// A null part and a part of another class both give null, so callers need a single test.
THWPartInfo* PartOf(IHWPartInfo* part)
{
    return dynamic_cast<THWPartInfo*>(part);
}

Platform::UString
PrefixedName(Platform::UStringView prefix, Platform::UStringView name, Platform::UStringView suffix)
{
    // The dot is put in here and the suffix follows directly: "$AudioType", "Mic" and an empty
    // suffix give "$AudioType.Mic".
    Platform::UString full(prefix);
    full += u'.';
    full += name;
    full += suffix;
    return full;
}

}  // namespace HWInfoDBDetail

// An Init that returns false does not make construction fail. It is logged as critical, and the
// caller gets a database without an active data set.
THWInfoDBImpl::THWInfoDBImpl(std::uint8_t sources, Platform::UStringView externalFile)
    : THWInfo(nullptr)
    , FStringLists(&ClassID_THWStringList, this, 5, u"StringList", 0)
    , FDataSets(&ClassID_THWInfoRoot, this, 2, u"DataSet", 0)
    , FFitters(&ClassID_THWFitter, this, 6, u"Fitter", 0)
    , FExternalFile(externalFile)
    , FFitterProvider(std::make_unique<Bo_ns::TItemIDProvider>(
          FitterProviderID, &FItemRegister, &HWFitterIDSchema()))
{
    // The loading code and the import reach the database through the global pointer.
    SetGlobalHWInfoDB(this);
    // The rule map lives outside this object and is keyed by name; of two rules with the same name
    // the later one stays. The destructor empties the map again.
    TInterfaceRules& rules = InterfaceRules();
    for (THWInterfaceRule* rule : ProgramInterfaceRules())
        rules[rule->GetName()] = rule;
    Qxminfo_ns::LogMessage(LogInfo, u"Created HWInfoDB Object");
    FActiveRoot = 0;
    FCurrentStringList = nullptr;
    // Set before Init, because the binary reads started there hand HWInfoDBVersion to their
    // filters.
    Bo_ns::SetHWInfoDBVersion();
    bool initSuccess = false;
    QXM_GUARDED_SCOPE(initSuccess = Init(sources), "InitSuccess = Init(Sources)", initScope);
    if (!initSuccess)
        Qxminfo_ns::LogMessage(LogCritical, InitFailedText);
}

THWInfoDBImpl::~THWInfoDBImpl()
{
    // The callback is told before anything is emptied, so the database's contents still exist
    // while it runs.
    if (FFittingCallback.Function)
        FFittingCallback.Function(FFittingCallback.Data, 0, 5, -1);
    InterfaceRules().clear();
    // Data sets and fitters go first, and the current list pointer is reset before the lists it
    // points into are destroyed.
    FDataSets.Clear();
    FFitters.Clear();
    FCurrentStringList = nullptr;
    FStringLists.Clear();
    Qxminfo_ns::LogMessage(LogInfo, u"Destroyed HWInfoDB Object");
    // The pointer stays set while the contents are destroyed, so their destructors can still reach
    // the database through it. It is cleared only if it names this object.
    if (GlobalHWInfoDB() == this)
        SetGlobalHWInfoDB(nullptr);
}

Platform::UString THWInfoDBImpl::GetName() const
{
    return u"HW Info database";
}

IHWInfoRoot* THWInfoDBImpl::GetDSRoot()
{
    return GetActiveDataSet();
}

// One sequence serves reading and writing, for the database as well as for the image. The names,
// numbers and order used here are the stored format: a change on one side alone would make
// existing files unreadable.
void DoIOHWInfoDBForm(THWInfo& object,
                      Bo_ns::TBlockFilter*& filter,
                      std::uint32_t& activeRoot,
                      THWDBObjectVector& dataSets,
                      THWDBObjectVector& stringLists)
{
    {
        // The inner scope closes the "Values" block before the vectors are handled, so they are
        // stored beside it and not inside it.
        const Bo_ns::TBlockIOScope values(object, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"FActiveRoot", activeRoot);
    }
    // A filter that wants values only gets the active root and neither vector.
    if ((filter->GetFlags() & Bo_ns::bffValuesOnly) != 0)
        return;
    // The numbers 2 and 5 handed over with the vectors are the ones the vectors are constructed
    // with in both the image and the database; keep them in step.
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

// Tries the requested sources in a fixed order and stops at the first that loads. With XML and the
// external file requested and the import failing, the file is tried; the compiled-in data follows
// only if that fails too. Whichever source loads, the highest version becomes active at the end,
// even if a stored database names another active root.
bool THWInfoDBImpl::Init(std::uint8_t sources)
{
    Qxminfo_ns::TFunctionProf profile(u"THWInfoDBImpl::Init");
    Qxminfo_ns::TOPMRunable task;
    task.Begin(u"Start HWDBs", 4);
    task.StepWithText(u"Load internal HWDB", 1);
    bool success = false;
    if (HasSource(sources, hsrcXML)) {
        success |= InitXML();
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

// Imports XML into a newly added data set and takes that data set out again unless the import
// succeeded. The result tells whether a new data set is now present.
bool THWInfoDBImpl::InitXML()
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::InitXML");
    auto* dataSet = dynamic_cast<THWInfoRoot*>(AddDataSet());
    // Null when the limit on data sets is reached or the insertion fails; nothing has to be undone
    // then.
    if (!dataSet) {
        Qxminfo_ns::LogMessage(LogError, u"InitXML error: Could not create new data set");
        return false;
    }
    std::int32_t state = hisGeneralFailure;
    {
        // The importer works on the new data set and ends with this scope, before the data set may
        // be deleted further down.
        TXMLImport importer(dataSet);
        state = importer.Import();
    }
    // hisAlreadyImported is singled out because it doesn't count as a load even where it passes
    // the hisOk comparison: the added data set would be a duplicate and is dropped below.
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
    // The import messages are filled here only during a reload; at the first load the log alone
    // carries the text.
    if (FXMLReloading)
        AddImportMessage(text, Platform::Xml::TXmlNode());
    // Nothing half-imported stays: the data set goes by its place, since its id may be one
    // another data set has too.
    for (std::uint32_t i = 0; i < FDataSets.Size(); ++i) {
        if (FDataSets.GetByIndex(i) != static_cast<Bo_ns::IBlockObject*>(dataSet))
            continue;
        // Fitters may hold a pointer to the data set that is about to go.
        FFitters.Clear();
        // An equal id is not enough, since two data sets may share it. GetActiveDataSet resolves
        // the id to one object, and only if that is this one does the active root have to change.
        const bool wasActive =
            FActiveRoot != 0 && FActiveRoot == dataSet->GetID() && GetActiveDataSet() == dataSet;
        // The root is reset before the deletion, so that no lookup by the old id happens while the
        // object is being destroyed. A new choice is made after it is gone.
        if (wasActive)
            FActiveRoot = 0;
        FDataSets.Delete(i);
        if (wasActive)
            (void)SelectDataSet(GetNewestDataSet());
        // The deletion has shifted the indexes, and a data set stands in the vector once, so the
        // search ends here.
        break;
    }
    return false;
}

bool THWInfoDBImpl::ReloadXML()
{
    // A reload asked for while one is running is refused. Without this, the inner call would clear
    // the flag while the outer import still depends on it.
    if (FXMLReloading)
        return false;
    SetXMLReloading(true);
    bool loaded = false;
    // The flag must be cleared on the way out through an exception too. It changes what HasDataSet
    // answers, and left set it would make each later reload return false at once.
    try {
        loaded = InitXML();
    } catch (...) {
        SetXMLReloading(false);
        throw;
    }
    SetXMLReloading(false);
    return loaded;
}

// Removes the data sets that came from XML, except for one that has the active id. The result
// tells whether at least one was removed.
bool THWInfoDBImpl::RemoveXMLDataSets()
{
    FFitters.Clear();
    bool removed = false;
    // Runs from the end so that a deletion does not shift entries still to be visited. For XML
    // data sets with ids 5, 6 and 7 and 6 active, index 2 goes first, then index 0, and 6 stays.
    // The form of the condition also ends at once for an empty vector instead of wrapping below
    // zero.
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

// Returns the list for the language in the element's NAME attribute, making it if needed. The
// database owns the list; the caller gets null if none can be added.
THWStringList* THWInfoDBImpl::AddStringList(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::AddStringList");
    const Platform::UString language = GetXMLTextAttribute(this, element, u"NAME");
    std::uint32_t highest = 0;
    for (std::uint32_t i = 0; i < FStringLists.Size(); ++i) {
        THWStringList* list = StringListAt(i);
        if (!list)
            continue;
        // Languages are compared without regard to case, so "en" and "EN" share one list and
        // repeated elements add to it.
        if (Platform::UpperCase(list->GetLanguage()) == Platform::UpperCase(language))
            return list;
        // The new id is one above the highest in use, and gaps are not filled: ids 1, 2 and 4 lead
        // to 5, and the first list gets 1.
        highest = std::max(highest, list->GetID());
    }
    constexpr std::uint32_t HighestListID = 255;
    // Checked before the insertion, so that reaching the limit leaves no list without a proper id
    // behind.
    if (highest >= HighestListID)
        return nullptr;
    auto* list = dynamic_cast<THWStringList*>(FStringLists.Insert(Bo_ns::END));
    if (!list)
        return nullptr;
    (void)list->SetID(highest + 1, 0);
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
    // An empty span means that the resource was not found. It is logged through the same format as
    // a failed read, with a fixed reason in place of the filter's message.
    if (bytes.empty()) {
        Qxminfo_ns::LogMessage(LogError, InternalReadFailedText, NoCompiledInText);
    } else {
        Platform::TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        // Writing leaves the position at the end, so it has to go back to the start before the
        // filter reads.
        stream.SetPosition(0);
        loaded = LoadDatabaseStream(stream, InternalReadFailedText, dsCompiledIn, task);
    }
    task.End(true);
    return loaded;
}

bool THWInfoDBImpl::LoadExternalFile(const Platform::UString& fileName)
{
    // An absent file gets its own log text, apart from a file that exists but can't be read.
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
    // The stream is parsed only if the file was read in full. The task is ended afterwards in both
    // cases, before the result is looked at.
    loaded = loaded && LoadDatabaseStream(stream, ExternalReadFailedText, dsExternalFile, task);
    task.End(true);
    // A successful load has replaced the string lists and reset the current one, so a language is
    // chosen again before returning. A failed load keeps the earlier choice.
    if (!loaded)
        return false;
    (void)SetLanguage(u"");
    return true;
}

// Updates item status, power and weight of function blocks from a text file, matching them by
// article number. An unreadable file gives false; an absent active data set leaves a message but
// still gives true. Lines that are too short, have no valid number or match no block are skipped
// without a message.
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
    // The highest field used below is index 6, so a line needs seven fields.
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
        // Empty if the field was no number or the conversion gave none, and then the block keeps
        // its earlier power.
        const std::optional<std::int32_t> milliwatts =
            power ? ArticleThousandths(*power) : std::nullopt;
        // Power is stored negated: a field of 1.5 is logged as 1500 mW and stored as -1500. Weight
        // below keeps its sign.
        if (milliwatts)
            (void)block->SetResourceValue(u"RESOURCE.POWER48V", -*milliwatts);
        const std::optional<float> weight = ParseArticleNumber(fields[6]);
        const std::optional<std::int32_t> grams =
            weight ? ArticleThousandths(*weight) : std::nullopt;
        if (grams)
            (void)block->SetConstValue(u"RESOURCE.WEIGHT", *grams);
        // Where a value was not stored, the marker is printed in its place, so the log tells an
        // untouched value from an updated one.
        Qxminfo_ns::LogMessage(
            LogInfo, u"EKS Updated ArtNo %d \"%s\" Power = %5.0fmW Weight = %5.0fg State = %s",
            *article, fields[1], milliwatts ? *power * 1000.0f : Marker,
            grams ? *weight * 1000.0f : Marker, status);
    }
    return true;
}

// Replaces the database's contents with those of a binary stream, or leaves them as they were if
// the read fails. The failure text must contain one %s for the filter's message.
bool THWInfoDBImpl::LoadDatabaseStream(Platform::TStream& stream,
                                       const char16_t* failureText,
                                       std::uint32_t dataSource,
                                       Qxminfo_ns::TOPMRunable& task)
{
    THWInfoDBImage image;
    {
        // The filter lives in this inner scope, so it is gone before the elements it has read are
        // moved out of the image.
        const std::unique_ptr<Bo_ns::TBlockFilter> filter =
            Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, Bo_ns::bffCrcTrailer,
                                     &Bo_ns::HWInfoDBVersion());
        ReportTo(*filter, task);
        // The worse of two results counts, since the filter may hold an error that the read call
        // itself did not return. A code of 1 or more is a failure.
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
    // The source kind is stamped over whatever the stream contained, because it describes how the
    // data got here. GetNewestDataSetOfSource and RemoveXMLDataSets depend on it.
    for (std::uint32_t i = 0; i < FDataSets.Size(); ++i)
        if (THWInfoRoot* dataSet = DataSetAt(i))
            dataSet->GetRootInfo().DataSource = dataSource;
    return true;
}

bool THWInfoDBImpl::WriteBinary(const Platform::UString& fileName, bool compressed)
{
    // The option is a reference into this object, so the choice stays in force after the call.
    // Only the one bit changes: 0x05 becomes 0x07 with compression and stays 0x05 without.
    std::uint32_t& option = GetBlockOptionRef();
    option = compressed ? (option | OptionCompressed) : (option & ~OptionCompressed);
    try {
        // The target file is replaced only by the commit at the end; the error return and an
        // exception both leave before it.
        Platform::TAtomicFileStream file(fileName);
        {
            // The filter ends before the commit, so whatever it still writes on its way out
            // belongs to the committed file.
            const std::unique_ptr<Bo_ns::TBlockFilter> filter =
                Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, file, Bo_ns::bffCrcTrailer,
                                         &Bo_ns::HWInfoDBVersion());
            const Bo_ns::TFilterResult result =
                Bo_ns::WorseResult(filter->Write(u"HWI", this), filter->GetResult());
            if (Bo_ns::ResultCode(result) >= 1) {
                Qxminfo_ns::LogMessage(LogError, WriteFailedText, WorstMessageText(*filter));
                return false;
            }
        }
        file.Commit();
    } catch (const Platform::EStreamError& error) {
        Qxminfo_ns::LogMessage(LogError, WriteFailedText, error.Message());
        return false;
    }
    return true;
}

// Reads one data set into an object the caller provides and returns the plain result code. Nothing
// is logged, so the caller has to judge the code.
std::uint16_t THWInfoDBImpl::ReadDataSetFromStream(Platform::TStream* stream,
                                                   IHWInfoRoot* dataSet,
                                                   Bo_ns::TBlockFilter* parentFilter)
{
    Bo_ns::IHWInfo* info = dataSet ? dataSet->AsHWInfo() : nullptr;
    Bo_ns::IBlockObject* object = info ? info->AsBlockObject() : nullptr;
    if (!stream || !object)
        return ResultNoStreamOrDataSet;
    // The flags are 0 here: unlike a whole database, a single data set is read without a CRC
    // trailer.
    const std::unique_ptr<Bo_ns::TBlockFilter> filter = Bo_ns::CreateBlockFilter(
        Bo_ns::TFilterType::ftBinary32, *stream, 0, &Bo_ns::HWInfoDBVersion());
    // The nested read reports through the parent's callback with the same user data and interval,
    // so progress stays with the task already running. Without a parent no progress is set up.
    if (parentFilter) {
        const Bo_ns::TFilterProgress& progress = parentFilter->GetProgressCallback();
        filter->SetProgressCallback(progress.Callback, progress.UserData,
                                    parentFilter->GetProgressInterval());
        filter->SetShowProgress(parentFilter->GetShowProgress());
    }
    return Bo_ns::ResultCode(Bo_ns::WorseResult(filter->Read(u"BO", object), filter->GetResult()));
}

bool THWInfoDBImpl::HasConfigControlAction(IQXMConfigurableControl* control)
{
    auto* dataSet = dynamic_cast<THWInfoRoot*>(GetActiveDataSet());
    return dataSet && dataSet->HasConfigControlAction(control);
}

bool THWInfoDBImpl::LinkConfigControl(IQXMConfigurableControl* control, Bo_ns::IQXMClass* context)
{
    auto* dataSet = dynamic_cast<THWInfoRoot*>(GetActiveDataSet());
    return dataSet && dataSet->LinkConfigControl(control, context);
}

std::uint32_t THWInfoDBImpl::GetChangeMessages(std::uint32_t upper,
                                               std::uint32_t lower,
                                               std::int32_t ignored,
                                               Bo_ns::TObjectsList* list)
{
    IHWInfoRoot* dataSet = GetActiveDataSet();
    return dataSet ? dataSet->GetChangeMessages(upper, lower, ignored, list) : 0;
}

IHWInfoRoot* THWInfoDBImpl::AddDataSet()
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::AddDataSet");
    // At the limit nothing is inserted and the caller gets null, which InitXML reports as an
    // error.
    if (FDataSets.Size() >= MaxDataSets)
        return nullptr;
    return dynamic_cast<IHWInfoRoot*>(FDataSets.Insert(Bo_ns::END));
}

// An unknown id gives true as well, since the wanted state, no data set of that id, already holds.
bool THWInfoDBImpl::DeleteDataSet(std::uint32_t id)
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::DeleteDataSet");
    const std::int32_t index = FDataSets.GetIndexByID(id);
    if (index < 0)
        return true;
    // No fitter may keep a pointer into the data set that goes.
    FFitters.Clear();
    // A data set that isn't active can go without touching the selection. The active one is
    // deselected first and a successor is picked only after the deletion, so the one being deleted
    // can't be chosen again. If it was the last, the active root stays 0.
    if (id != FActiveRoot) {
        FDataSets.Delete(static_cast<std::uint32_t>(index));
        return true;
    }
    (void)SelectDataSet(0);
    FDataSets.Delete(static_cast<std::uint32_t>(index));
    (void)SelectDataSet(GetNewestDataSet());
    return true;
}

IHWInfoRoot* THWInfoDBImpl::GetDataSet(std::uint32_t id)
{
    return dynamic_cast<IHWInfoRoot*>(FDataSets.GetByID(id));
}

THWInfoRoot* THWInfoDBImpl::DataSetAt(std::uint32_t index) const
{
    return dynamic_cast<THWInfoRoot*>(FDataSets.GetByIndex(index));
}

std::uint32_t THWInfoDBImpl::VersionOf(THWInfoRoot& dataSet)
{
    return dataSet.GetRootInfo().Version;
}

// Returns the accepted data set of the highest version, or null if none is accepted.
THWInfoRoot* THWInfoDBImpl::Newest(bool (*accepts)(THWInfoRoot&, std::uint32_t),
                                   std::uint32_t kind) const
{
    THWInfoRoot* best = nullptr;
    for (std::uint32_t i = 0; i < FDataSets.Size(); ++i) {
        THWInfoRoot* dataSet = DataSetAt(i);
        if (!dataSet || !accepts(*dataSet, kind))
            continue;
        // The strict comparison keeps the first of equal versions: for 3, 7, 7 the result is the
        // one at index 1.
        if (!best || VersionOf(*dataSet) > VersionOf(*best))
            best = dataSet;
    }
    return best;
}

// Kind 0 stands for any source here.
IHWInfoRoot* THWInfoDBImpl::GetNewestDataSetOfSource(std::uint32_t kind)
{
    return Newest(kind == 0 ? &AnySource : &OfSource, kind);
}

// Appends to the list without emptying it, and the count returned includes entries that were there
// before. A null part therefore still gives the current count and not 0.
std::uint32_t THWInfoDBImpl::ListFctBlocks(IHWPartInfo* part, Bo_ns::TObjectsList& list)
{
    auto* definition = dynamic_cast<THWPartInfo*>(part);
    if (!definition)
        return list.Count();
    THWDBObjectVector& blocks = definition->GetFctBlocks();
    for (std::uint32_t i = 0; i < blocks.Size(); ++i) {
        if (auto* block = dynamic_cast<THWFctBlock*>(blocks.GetByIndex(i)))
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(block),
                                        static_cast<std::int32_t>(block->GetID()), block->GetName(),
                                        0));
    }
    return list.Count();
}

IHWFctBlock* THWInfoDBImpl::GetFctBlock(IHWPartInfo* part, std::uint32_t id)
{
    auto* definition = dynamic_cast<THWPartInfo*>(part);
    return definition ? definition->GetFctBlock(id) : nullptr;
}

// Without an active data set nothing is left to wait for, so the answer is true.
bool THWInfoDBImpl::IsActiveDataSetReady()
{
    IHWInfoRoot* dataSet = GetActiveDataSet();
    if (!dataSet)
        return true;
    // Both run even when the first fails: every free image is given back.
    const bool commandsReady = dataSet->ArePaintCmdsReady();
    IHWMetafiles* files = dataSet->GetMetafiles();
    const bool filesCleared = !files || files->ClearCachedImages();
    return commandsReady && filesCleared;
}

// Compares the kind literally; 0 is no wildcard here, unlike in GetNewestDataSetOfSource.
std::uint32_t THWInfoDBImpl::CountDataSetsOfSource(std::uint32_t kind)
{
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < FDataSets.Size(); ++i) {
        THWInfoRoot* dataSet = DataSetAt(i);
        if (dataSet && OfSource(*dataSet, kind))
            ++count;
    }
    return count;
}

void THWInfoDBImpl::AddImportMessage(Platform::UStringView text,
                                     const Platform::Xml::TXmlNode& node)
{
    // With a valid node the line names the file without its folder and quotes the node's XML; an
    // empty node, as InitXML passes, leaves the text alone.
    Platform::UString line =
        node ? Platform::Format(u"File %s %s, XML: %s",
                                Platform::ExtractFileName(node.DocumentFile()), text, node.Xml())
             : Platform::UString(text);
    line += u'\n';
    FImportMessages.Add(Bo_ns::TListObject(line));
}

// Copies the messages and keeps the originals, which go once SaveImportMessages succeeds. The
// result tells whether there were messages, not whether the given list has entries.
bool THWInfoDBImpl::GetImportMessages(Bo_ns::TObjectsList& list)
{
    for (const Bo_ns::TListObject& message : FImportMessages)
        list.Add(message);
    return !FImportMessages.Empty();
}

bool THWInfoDBImpl::SaveImportMessages(const Platform::UString& fileName)
{
    // No messages means no file is written, and an existing file of that name stays untouched.
    if (FImportMessages.Empty())
        return false;
    Platform::UString text;
    for (const Bo_ns::TListObject& message : FImportMessages)
        text += Platform::Format(u"%s\n", message.GetCaption());
    // The file is written in code page 1252, so characters outside that page can't be kept as they
    // are.
    const std::string bytes = Platform::UStringToCp1252(text);
    try {
        Platform::WriteFileAtomic(
            fileName, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const Platform::EStreamError& error) {
        // The messages stay for another attempt.
        Qxminfo_ns::LogMessage(LogError, u"Error saving import messages: %s", error.Message());
        return false;
    }
    // Cleared only after the file is in place; a second call directly after a success returns
    // false.
    FImportMessages.Clear();
    return true;
}

// Outside a reload this is a plain lookup. During a reload the answer is false, even for an id
// that exists, so that the import adds its data set beside the loaded ones.
bool THWInfoDBImpl::HasDataSet(std::uint32_t id, std::uint32_t* nextID)
{
    // Where this branch is taken, nextID is not written, so a caller can't rely on it. Otherwise
    // it becomes the highest version plus one: 0x0105 leads to 0x0106.
    if (!FXMLReloading || !nextID || FDataSets.Size() == 0)
        return GetDataSet(id) != nullptr;
    *nextID = VersionOf(*Newest(&AnySource, 0)) + 1;
    return false;
}

std::uint32_t THWInfoDBImpl::ListDataSets(Bo_ns::TObjectsList& list)
{
    for (std::uint32_t i = 0; i < FDataSets.Size(); ++i) {
        THWInfoRoot* dataSet = DataSetAt(i);
        if (!dataSet)
            continue;
        list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(dataSet),
                                    static_cast<std::int32_t>(dataSet->GetID()), dataSet->GetName(),
                                    0));
    }
    return list.Count();
}

// Returns true only if the selection changed. The id isn't checked for existence: with an id that
// matches no data set, GetActiveDataSet gives null.
bool THWInfoDBImpl::SelectDataSet(std::uint32_t id)
{
    if (id == FActiveRoot)
        return false;
    Qxminfo_ns::LogMessage(LogInfo, u"HWDB: Selecting HWDB V%08x (was: V%08x)", id, FActiveRoot);
    FActiveRoot = id;
    return true;
}

// Looks for the highest version among the data sets and returns its id, or 0 when there are none.
// It also refreshes the view hashes of the data set found, so it is more than a query.
std::uint32_t THWInfoDBImpl::GetNewestDataSet()
{
    const Qxmutil_ns::TBAutoLock lock(&FDataSets, false, "THWInfoDBImpl::GetNewestDataSet");
    THWInfoRoot* newest = Newest(&AnySource, 0);
    if (!newest)
        return 0;
    Qxminfo_ns::LogMessage(LogInfo, u"HWDB: GetNewestDataSet - HWInfoDB(%s), version(0x%08X)!",
                           newest->GetRootInfo().Comment.GetText(), VersionOf(*newest));
    newest->UpdateViewHashes();
    return newest->GetID();
}

IHWInfoRoot* THWInfoDBImpl::GetActiveDataSet()
{
    // Resolved from the id on each call and not cached. A pointer obtained here is good only until
    // that data set is deleted or replaced.
    return GetDataSet(FActiveRoot);
}

bool THWInfoDBImpl::HasKeyTerm(Platform::UStringView keyword, Platform::UStringView term)
{
    auto* dataSet = dynamic_cast<THWInfoRoot*>(GetActiveDataSet());
    return dataSet && dataSet->GetRelations().HasTerm(keyword, term);
}

void THWInfoDBImpl::PrintKnownConstants()
{
    if (IHWInfoRoot* dataSet = GetActiveDataSet())
        dataSet->GetDefines()->Dump();
}

std::uint32_t THWInfoDBImpl::GetAutoConnects(IHWPartInfo* part,
                                             std::uint32_t mask,
                                             std::int32_t interfaceNumber,
                                             Bo_ns::TObjectsList& list)
{
    THWPartInfo* definition = PartOf(part);
    if (!definition)
        return list.Count();
    (void)definition->GetUniqueElems(THWFctBlock::AutoConnectKind,
                                     Platform::Format(u"%d", interfaceNumber), mask, list);
    // GetText joins the whole list into one string, so that work is done only when the trace line
    // is wanted.
    if (TraceAbove(5))
        Qxminfo_ns::LogMessage(LogDebug, u"AutoConnects Intf<%d>: [%d Elems]<%s>", interfaceNumber,
                               static_cast<std::int32_t>(list.Count()), list.GetText(u", "));
    return list.Count();
}

Bo_ns::THWConstValue
THWInfoDBImpl::GetPartValue(std::uint32_t typeID, std::uint32_t mask, Platform::UStringView name)
{
    auto* part = dynamic_cast<THWPartInfo*>(GetPart(typeID));
    // The special result for an unknown part keeps it apart from a constant whose value is 0.
    return part ? part->GetConst(name, mask) : Bo_ns::THWConstValue::NotFound();
}

std::uint32_t THWInfoDBImpl::GetPartElementCount(IHWPartInfo* part)
{
    THWPartInfo* definition = PartOf(part);
    if (!definition)
        return 0;
    return definition->GetMetaKeyCount() + definition->GetMetaDisplayCount()
           + definition->GetMetaEncCount();
}

std::uint32_t THWInfoDBImpl::GetKeyTerms(Platform::UStringView keyword,
                                         Bo_ns::TObjectsList& list,
                                         IHWInfoRoot* dataSet)
{
    // A null data set means the active one.
    auto* source = dynamic_cast<THWInfoRoot*>(dataSet ? dataSet : GetActiveDataSet());
    if (!source)
        return list.Count();
    (void)source->GetRelations().GetKeyTerms(keyword, &list);
    if (TraceAbove(5))
        Qxminfo_ns::LogMessage(LogDebug, u"KeyTerms:<%s> = [%d Elems]<%s>",
                               Platform::UString(keyword), static_cast<std::int32_t>(list.Count()),
                               list.GetText(u", "));
    return list.Count();
}

Platform::UString THWInfoDBImpl::GetFirstKeyTerm(Platform::UStringView keyword)
{
    auto* dataSet = dynamic_cast<THWInfoRoot*>(GetActiveDataSet());
    return dataSet ? dataSet->GetRelations().GetFirstTerm(keyword) : Platform::UString();
}

// Adds to the vector and returns its total size, including values the caller had already put in.
std::uint32_t THWInfoDBImpl::GetWizardAudioTypes(std::uint32_t mode,
                                                 std::vector<std::int32_t>& types)
{
    IHWInfoRoot* dataSet = GetActiveDataSet();
    if (!dataSet)
        return static_cast<std::uint32_t>(types.size());
    Bo_ns::TObjectsList terms;
    (void)GetKeyTerms(Platform::Format(u"WizMode%d_BL_AudioTypes", mode), terms, dataSet);
    for (const Bo_ns::TListObject& term : terms) {
        // For mode 2 the terms come from the keyword "WizMode2_BL_AudioTypes", and a term "Mic" is
        // looked up as "$AudioType.Mic". A term without a constant is left out.
        const Bo_ns::THWConstValue type =
            GetConstByName(PrefixedName(u"$AudioType", WithoutDollars(term.GetCaption()), u""));
        if (type.HasValue())
            types.push_back(type.Value);
    }
    return static_cast<std::uint32_t>(types.size());
}

std::int32_t THWInfoDBImpl::GetRelatedConstValue(Platform::UStringView keyword)
{
    // Two lookups in a row: the keyword's first term is taken as the name of a constant. A missing
    // one gives 0, which the caller can't tell from a constant that is 0.
    const Bo_ns::THWConstValue value = GetConstByName(GetFirstKeyTerm(keyword));
    return value.HasValue() ? value.Value : 0;
}

std::int32_t THWInfoDBImpl::GetConstID(Platform::UStringView name, Platform::UStringView prefix)
{
    // A prefix "$Part" and a name "Mic" look up "$Part.Mic_ID".
    const Bo_ns::THWConstValue value = GetConstByName(PrefixedName(prefix, name, u"_ID"));
    return value.HasValue() ? value.Value : 0;
}

std::int32_t THWInfoDBImpl::GetConstPort(Platform::UStringView name, Platform::UStringView prefix)
{
    const Bo_ns::THWConstValue value = GetConstByName(PrefixedName(prefix, name, u"_Port"));
    return value.HasValue() ? value.Value : 0;
}

std::int32_t THWInfoDBImpl::GetConstMaxNumber(Platform::UStringView name,
                                              Platform::UStringView prefix)
{
    // The raw value is passed on, whereas GetConstID and GetConstPort turn a name without a value
    // into 0.
    return GetConstByName(PrefixedName(prefix, name, u"_MAXNUMBER")).Value;
}

// Removes from the list the parts whose item status is not among the wanted states. Parts that
// can't be found and parts with an undefined status stay in.
std::uint32_t THWInfoDBImpl::FilterPartByState(Bo_ns::TObjectsList& types, std::uint32_t states)
{
    RemoveIf(types, [this, states](const Bo_ns::TListObject& entry) {
        const auto typeID = static_cast<std::uint32_t>(entry.GetID());
        auto* part = dynamic_cast<THWPartInfo*>(GetPart(typeID));
        if (!part)
            return false;
        // An entry's data is the id of a part mode, which decides the function blocks that count
        // for the status. If no such mode exists, the part's default blocks are used.
        auto* mode = dynamic_cast<THWPartMode*>(
            part->GetPartModes().GetByID(static_cast<std::uint32_t>(entry.GetData())));
        const std::uint32_t mask =
            mode ? mode->GetActiveFctBlockBits() : part->GetDefaultFctBlockBits();
        const Bo_ns::THWConstValue status = GetPartValue(typeID, mask, ItemStatusName);
        if (status.Value == Bo_ns::THWConstValue::Undefined)
            return false;
        // Each state is one bit: states 0x0A has bits 1 and 3, so status 1 and 3 stay while status
        // 2 is removed. The modulo keeps the shift below the width of the mask; status 33 is
        // tested as bit 1.
        return (states & (1u << (static_cast<std::uint32_t>(status.Value) % 32))) == 0;
    });
    return 0;
}

bool THWInfoDBImpl::HasDefine(Platform::UStringView name)
{
    // The base class has to be named here: an unqualified call would find this method again and
    // recurse without end. The next two methods follow the same pattern.
    return THWInfo::HasDefine(name);
}

Bo_ns::THWConstValue THWInfoDBImpl::GetConstByName(Platform::UStringView name)
{
    return THWInfo::GetConstByName(name);
}

Platform::UString THWInfoDBImpl::GetDefineText(Platform::UStringView nameSpace, std::uint32_t value)
{
    return THWInfo::GetDefineText(nameSpace, value);
}

THWStringList* THWInfoDBImpl::StringListAt(std::uint32_t index) const
{
    return dynamic_cast<THWStringList*>(FStringLists.GetByIndex(index));
}

// Makes the first list whose language matches, without regard to case, the current one. If none
// matches, the first list serves and the result is false; with no lists at all the current one
// stays null and the result is true.
bool THWInfoDBImpl::SetLanguage(Platform::UStringView language)
{
    const Platform::UString wanted = Platform::UpperCase(language);
    FCurrentStringList = nullptr;
    for (std::uint32_t i = 0; i < FStringLists.Size() && !FCurrentStringList; ++i) {
        THWStringList* list = StringListAt(i);
        if (list && Platform::UpperCase(list->GetLanguage()) == wanted)
            FCurrentStringList = list;
    }
    bool result = true;
    if (!FCurrentStringList && FStringLists.Size() > 0) {
        FCurrentStringList = StringListAt(0);
        result = false;
    }
    Qxminfo_ns::LogMessage(LogInfo, u"HWDB Switching Language to '%s', Result: '%s' Success(%d)",
                           language.empty() ? Platform::UStringView(u"(Default)") : language,
                           FCurrentStringList
                               ? Platform::UStringView(FCurrentStringList->GetLanguage())
                               : Platform::UStringView(u"(NULL - no table)"),
                           result ? 1 : 0);
    return result;
}

// Without any list there is nothing to switch to: asking again on every text would only
// repeat the log line.
THWStringList* THWInfoDBImpl::CurrentStringList()
{
    // Code that replaces the lists only resets the pointer to null; the next text lookup chooses a
    // list again here.
    if (!FCurrentStringList && FStringLists.Size() > 0)
        (void)SetLanguage(u"");
    return FCurrentStringList;
}

bool THWInfoDBImpl::HasString(std::uint32_t hash)
{
    THWStringList* list = CurrentStringList();
    return list && list->HasStringID(hash);
}

// A string of the current list comes first. Otherwise the name registered for the hash is
// translated, and for an unknown hash that name is the placeholder text of GetStringByHash.
Platform::UString THWInfoDBImpl::GetStringByID(std::uint32_t hash)
{
    THWStringList* list = CurrentStringList();
    if (list && list->HasStringID(hash))
        return list->GetStringByID(hash);
    return Translate(GetStringByHash(hash));
}

Platform::UString THWInfoDBImpl::Translate(Platform::UStringView text)
{
    THWStringList* list = CurrentStringList();
    return list ? list->Translate(text) : Platform::UString(text);
}

TXMLClass* THWInfoDBImpl::FindXMLClass(Platform::UStringView className)
{
    auto* dataSet = dynamic_cast<THWInfoRoot*>(GetActiveDataSet());
    if (!dataSet)
        return nullptr;
    // Classes carry the hash of their name as id. GetStringHash also remembers the name, so even a
    // search for an unknown class adds an entry to the name tables.
    return dynamic_cast<TXMLClass*>(dataSet->GetXMLClasses().GetByID(GetStringHash(className)));
}

Bo_ns::IQXMClass* THWInfoDBImpl::GetXMLClass(Platform::UStringView className)
{
    return FindXMLClass(className);
}

const Bo_ns::TGlobalDefBuffer* THWInfoDBImpl::GetXMLClasses()
{
    IHWInfoRoot* dataSet = GetActiveDataSet();
    return dataSet ? dataSet->GetXMLClassDefs() : nullptr;
}

std::uint32_t THWInfoDBImpl::ListXMLClassFrameControls(Platform::UStringView className,
                                                       Platform::UStringView frameName,
                                                       Bo_ns::TObjectsList& list)
{
    if (TXMLClass* xmlClass = FindXMLClass(className))
        (void)xmlClass->GetGUIFrame(frameName, &list);
    return list.Count();
}

std::uint32_t THWInfoDBImpl::GetXMLClassFrameHash(Platform::UStringView className,
                                                  Platform::UStringView frameName)
{
    TXMLClass* xmlClass = FindXMLClass(className);
    return xmlClass ? xmlClass->GetGUIFrameHash(frameName) : 0;
}

Platform::UString THWInfoDBImpl::GetXMLClassFrameLabel(Platform::UStringView className,
                                                       Platform::UStringView frameName)
{
    TXMLClass* xmlClass = FindXMLClass(className);
    // An unknown class gives the frame's own name as label, so there is still a text to show.
    return xmlClass ? xmlClass->GetGUIFrameLabel(frameName) : Platform::UString(frameName);
}

// Tries the text as it is and then with the first occurrence of the part replaced by "*": "Output
// 12" with part "12" is also looked up as "Output *". If neither has a translation, the text comes
// back unchanged.
Platform::UString THWInfoDBImpl::TranslateWithWildcard(Platform::UStringView text,
                                                       Platform::UStringView part)
{
    Platform::UString translated = Translate(text);
    // Translate returns its input when it finds nothing, so a difference is the sign of a hit. A
    // translation equal to the text counts as none and leads on to the wildcard.
    if (translated != text)
        return translated;
    const std::size_t at = part.empty() ? Platform::UStringView::npos : text.find(part);
    if (at != Platform::UStringView::npos) {
        Platform::UString pattern(text);
        pattern.replace(at, part.size(), u"*");
        translated = Translate(pattern);
        if (translated != pattern)
            return translated;
    }
    return Platform::UString(text);
}

std::uint32_t THWInfoDBImpl::GetStringHash(Platform::UStringView name)
{
    Platform::UString key = NameKey(name);
    // A hash already known for the name wins over the computed one, so values set through
    // RegisterStringHash stay in force.
    if (const auto found = FNameToHash.find(key); found != FNameToHash.end())
        return found->second;
    const std::uint32_t hash = HashName(key);
    // The key is copied here before it is moved into the other map; the reverse order would store
    // an emptied name. If two names share a hash, the later one is what GetStringByHash returns.
    FHashToName[hash] = key;
    FNameToHash.emplace(std::move(key), hash);
    return hash;
}

// Sets the hash for a name from outside and overwrites earlier entries in both directions, whereas
// GetStringHash keeps what it finds.
void THWInfoDBImpl::RegisterStringHash(std::uint32_t hash, Platform::UStringView name)
{
    Platform::UString key = NameKey(name);
    FHashToName[hash] = key;
    FNameToHash[std::move(key)] = hash;
}

Platform::UString THWInfoDBImpl::GetStringByHash(std::uint32_t hash)
{
    // What comes back is the key made by NameKey, which need not be the spelling first passed in.
    if (const auto found = FHashToName.find(hash); found != FHashToName.end())
        return found->second;
    // The hash is padded to eight hex digits: 0x1A2B gives "Unknown String Hash: 00001A2B".
    return Platform::Format(u"Unknown String Hash: %08X", hash);
}

// Gives -1 if no fitter could be added, otherwise the result of its run. The fitter stays in the
// vector afterwards, until DeleteFitter or a change of the data sets removes it.
std::int32_t THWInfoDBImpl::RunFitter(Platform::UStringView name)
{
    auto* fitter = dynamic_cast<THWFitter*>(FFitters.Insert(Bo_ns::END));
    if (!fitter)
        return -1;
    fitter->Setup(GetActiveDataSet(), name, FFittingCallback);
    return fitter->Run();
}

bool THWInfoDBImpl::DeleteFitter(std::uint32_t id)
{
    const std::int32_t index = FFitters.GetIndexByID(id);
    // An unknown id gives false here, unlike in DeleteDataSet.
    if (index < 0)
        return false;
    FFitters.Delete(static_cast<std::uint32_t>(index));
    return true;
}

bool THWInfoDBImpl::WriteXML(const Platform::UString& fileName)
{
    // The document is made in memory and then replaces the file in one step: an export
    // that fails half-way must not leave half a database behind under the file's name.
    Platform::TMemoryStream document;
    Bo_ns::TXMLFilter filter(&document, Bo_ns::bffCrcTrailer, &Bo_ns::HWInfoDBVersion());
    // Only frOk is accepted, while the binary writer compares the result code with 1.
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

// Setting the same function and data again does nothing, so the callback isn't told twice.
// Otherwise the old function is told while it is still registered, and the new one after it has
// been stored. A null function removes the callback and only the old one is called.
std::int32_t THWInfoDBImpl::SetFittingCallback(THWFittingFunction function, void* data)
{
    const THWFittingCallback callback{function, data};
    if (callback == FFittingCallback)
        return 0;
    if (FFittingCallback.Function)
        FFittingCallback.Function(FFittingCallback.Data, 0, 2, -1);
    FFittingCallback = callback;
    if (FFittingCallback.Function)
        FFittingCallback.Function(FFittingCallback.Data, 0, 1, -1);
    return 0;
}

// Returns the existing database if there is one and then ignores both arguments, so a second call
// can't load other sources.
Bo_ns::IHWInfoDB* CreateHWDB(std::uint8_t sources, Platform::UStringView externalFile)
{
    // The types come first, because the database's vectors are built with their class ids and
    // create their elements through them.
    RegisterHWInfoTypes();
    if (Bo_ns::IHWInfoDB* existing = GlobalHWInfoDB())
        return existing;
    // The database is owned through the global pointer, which its constructor sets first; a
    // construction that fails leaves no pointer to the object that is gone.
    try {
        // The result of new is dropped on purpose: the constructor has already put the object into
        // the global pointer, which is returned below.
        QXM_GUARDED_SCOPE((void)new THWInfoDBImpl(sources, externalFile),
                          "new THWInfoDBImpl(Sources, DbExtnlFile)", creationScope);
    } catch (...) {
        SetGlobalHWInfoDB(nullptr);
        throw;
    }
    return GlobalHWInfoDB();
}

// Destroys the database and returns whether there was one. Pointers obtained from it are invalid
// afterwards.
bool ReleaseHWDB()
{
    Bo_ns::IHWInfoDB* database = GlobalHWInfoDB();
    const bool released = database != nullptr;
    if (released) {
        // The interface is cast to THWInfo, whose virtual destructor then destroys the whole
        // object.
        delete dynamic_cast<THWInfo*>(database);
        SetGlobalHWInfoDB(nullptr);
    }
    // The types are taken back after the database is gone, since its elements are of these types.
    // This happens without a database too.
    UnregisterHWInfoTypes();
    return released;
}

}  // namespace Hwinfo_ns
