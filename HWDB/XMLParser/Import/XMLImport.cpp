/*
 * Loads the master XML source with all documents it includes, then walks them depth first to fill
 * one data set. Import sets the order: preload, walk, version check, completion of parts and
 * defines. ImportNode finds the row of an element name, runs its action and hands the enclosing
 * object chosen there down to the children; an include leads through ImportInclude and
 * ImportXMLFile back into ImportNode for the next document. FWalk holds the documents currently
 * open on that path. A state other than hisOk stops the walk and is passed up to Import.
 */
#include "XMLImport.h"

#include "XMLImportElements.h"

#include <HWDB/XMLParser/Core/DataSetFilling.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Base/Variant.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Progress/OPMRunable.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Hwinfo_ns {

namespace {

constexpr std::uint32_t ImportLogError =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;
constexpr std::uint32_t ImportLogDebug =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t ImportLogAll = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll;

constexpr char16_t MasterName[] = u"master.xml";
constexpr char16_t TestMasterName[] = u"master_test.xml";

// Names that group elements: they create nothing, and an element whose name occurs anywhere
// in this text (a substring) draws no warning.
constexpr std::u16string_view KeywordList =
    u"XML, #DOCUMENT, CONSTANTS, PARTLIST, WIZARDS, RELATIONS, REQUIRES, PROVIDES, DEFINES, "
    u"CONFLICTS, DRAWING SUBPARTS, OPERATIONMODE, COMPONENT, DEFAULTS, OPTION, LOGICS, "
    u"COMPONENTS";

// A progress monitor may pump the event loop: what it runs is not the import's own, so it
// runs outside a private build the import may be part of.
template <class TReport>
void ReportProgress(TReport&& report)
{
    // The pause ends when this function returns, so the import code after a report runs inside the
    // build again.
    const Qxmutil_ns::TPrivateBuildPause monitorOutsideTheBuild;
    report();
}

// ImportInclude adds the attributes of an include to the enclosing object under this group name
// and later deletes them by the same name, so the calls there must agree on it.
constexpr char16_t IncludeGroupName[] = u"__TEMPORARY__XML_IMPORT_";
constexpr std::uint16_t IncludeGroupID = 1003;
constexpr unsigned int IncludeTextLength = 255;

bool IsWalkedNodeType(Platform::Xml::TXmlNodeType type)
{
    using namespace Platform::Xml;
    // Text, comments and the like fall to the default and are not walked; the text of an element
    // is read through its own node instead.
    switch (type) {
    case NODE_ELEMENT:
    case NODE_ENTITY_REFERENCE:
    case NODE_ENTITY:
    case NODE_DOCUMENT:
    case NODE_DOCUMENT_TYPE:
    case NODE_DOCUMENT_FRAGMENT:
    case NODE_NOTATION:
        return true;
    default:
        return false;
    }
}

// Whether the source said which version it is: "/" or a text that does not evaluate says
// nothing.
bool IsVersionGiven(std::uint32_t version)
{
    // Version 0 passes this test, so Import checks for it separately.
    return version != static_cast<std::uint32_t>(NotGivenAttributeValue)
           && version != static_cast<std::uint32_t>(UndefinedValue);
}

// A DOS date in the high and a DOS time in the low 16 bits, of the local time now.
std::uint32_t DosTimestampNow()
{
    const Platform::TLocalTime now = Platform::LocalTimeFromUs(Platform::WallClockUs());
    // A DOS date counts its years from 1980. An earlier clock gives year 0, since a negative
    // difference would turn into a huge unsigned number and spill over the other fields.
    const auto year = static_cast<std::uint32_t>(now.Year < 1980 ? 0 : now.Year - 1980);
    const std::uint32_t date = (year << 9) | (static_cast<std::uint32_t>(now.Month) << 5)
                               | static_cast<std::uint32_t>(now.Day);
    // Seconds are kept in steps of two so that they fit five bits: 13:45:30 becomes 13 << 11 | 45
    // << 5 | 15 = 0x6DAF, and an odd second is rounded down.
    const std::uint32_t time = (static_cast<std::uint32_t>(now.Hour) << 11)
                               | (static_cast<std::uint32_t>(now.Minute) << 5)
                               | (static_cast<std::uint32_t>(now.Second) / 2);
    return (date << 16) | (time & 0xFFFF);
}

}  // namespace

// The sources spell a few dozen names over and over: each is upper-cased and looked up once,
// keyed by its bytes in the parsed document.
class TXMLImport::TElementNames
{
public:
    // What an element name stands for: the name upper-cased, its row (null for
    // none) and whether it occurs in the keyword list.
    struct TName
    {
        Platform::UString Upper;
        const ImportElements::TElementRow* Row = nullptr;
        bool Keyword = false;

        const ImportElements::TElementRow* GetRow() const { return Row; }
    };

    // The description of the node's name; names that are not kept are described into
    // scratch.
    const TName& Of(const Platform::Xml::TXmlNode& node, TName& scratch)
    {
        // An empty result means the name has no plain UTF-8 form to use as a key. It is then
        // described anew on each call, and the returned reference lives only as long as the
        // caller's scratch.
        const std::string_view utf8 = node.PlainElementNameUtf8();
        if (utf8.empty()) {
            scratch = Describe(node.Name());
            return scratch;
        }
        // The key is the name as spelled, so "Part" and "PART" take two entries that lead to the
        // same row.
        if (const auto found = FByName.find(utf8); found != FByName.end())
            return found->second;
        // The key is copied into a string because the view may not outlive the document.
        // References into an unordered_map survive a rehash, so the entry ImportNode holds stays
        // valid while nested elements add more.
        return FByName.emplace(std::string(utf8), Describe(node.Name())).first->second;
    }

private:
    // Together with equal_to<> this lets the map be searched by a string_view, without building a
    // string for each element visited.
    struct TUtf8Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const
        {
            return std::hash<std::string_view>()(name);
        }
    };

    static TName Describe(Platform::UString name)
    {
        Platform::UpperCaseInPlace(name);
        // The row is looked up before the name is moved into the result; after the move the name
        // must not be read.
        const ImportElements::TElementRow* row = ImportElements::FindRow(name);
        TName described{std::move(name), row, false};
        described.Keyword =
            KeywordList.find(std::u16string_view(described.Upper)) != std::u16string_view::npos;
        return described;
    }

    std::unordered_map<std::string, TName, TUtf8Hash, std::equal_to<>> FByName;
};

Platform::UString HWInfoStateToText(std::int32_t state)
{
    switch (state) {
    case hisGeneralFailure:
        return u"hisGeneralFailure";
    case hisFileMissing:
        return u"hisFileMissing";
    case hisInvalidSetPointer:
        return u"hisInvalidSetPointer";
    case hisXMLStructError:
        return u"hisXMLStructError";
    case hisVersionInfoRequired:
        return u"hisVersionInfoRequired";
    case hisOk:
        return u"hisOk";
    case hisAlreadyImported:
        return u"hisAlreadyImported";
    case hisNotAvailable:
        return u"hisNotAvailable";
    default:
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                               u"Got unknown HWInfoState(%i)", state);
        return {};
    }
}

Bo_ns::TQXMXMLImportDocumentBase*
TXMLImport::TXMLImportDocumentHWDB::CreateDocument(const Platform::UString& name)
{
    return CreateDocumentOf<TXMLImportDocumentHWDB>(name);
}

std::uint32_t TXMLImport::TXMLImportDocumentHWDB::GetPartCount()
{
    // A call before the document is loaded answers 0 and does not set the flag, so a later call
    // still counts.
    if (!FCounted && GetState() == StateLoaded) {
        FCounted = true;
        const Platform::Xml::TXmlNode root = GetDocumentElement();
        // The descendants do not include the root itself, so a root spelled "part" is added by
        // hand.
        FPartCount = static_cast<std::uint32_t>(root.DescendantsByTag(u"part").size())
                     + (root.Name() == u"part" ? 1u : 0u);
    }
    return FPartCount;
}

TXMLImport::TXMLImport(THWInfoRoot* dataSet)
    : THWInfo(nullptr)
    , FProgress(std::make_unique<Qxminfo_ns::TOPMRunable>())
    , FNames(std::make_unique<TElementNames>())
    , FDataSet(dataSet)
{
    const Qxminfo_ns::TQXMFI trace(u"TXMLImport::TXMLImport");
    (void)Platform::Com::CoInitialize(nullptr);
}

TXMLImport::~TXMLImport()
{
    const Qxminfo_ns::TQXMFI trace(u"~TXMLImport::TXMLImport");
    // The documents are unloaded while COM is still initialized; the uninitialize call that
    // follows is the counterpart of the one in the constructor.
    FDocument.Unload();
    Platform::Com::CoUninitialize();
    FDocument.Clear();
}

Platform::UString TXMLImport::GetName() const
{
    return u"XMLParser";
}

void TXMLImport::DoIOObject(Bo_ns::TBlockFilter*& /*filter*/)
{}

void TXMLImport::OnImportError(Platform::UStringView text)
{
    // Load errors belong to no element, so they are passed on with an empty node.
    AddImportMessage(text, Platform::Xml::TXmlNode());
}

Platform::UString TXMLImport::GetImportPath()
{
    return XMLSourceFolder;
}

void TXMLImport::AddImportMessage(Platform::UStringView text, const Platform::Xml::TXmlNode& node)
{
    // Without a data set the importer's own database is asked; with no database at all the message
    // is dropped.
    Bo_ns::IHWInfoDB* database = FDataSet ? FDataSet->GetHWInfoDB() : GetHWInfoDB();
    if (database)
        database->AddImportMessage(text, node);
}

std::int32_t TXMLImport::Import()
{
    Qxminfo_ns::TFunctionProf profile(u"TXMLImport::Import");
    // A null data set, or one that IsBlockObject refuses, ends the import before a file is looked
    // for.
    if (!FDataSet || !Bo_ns::IBlockObject::IsBlockObject(FDataSet)) {
        Qxminfo_ns::LogMessage(ImportLogError, u"ImportXML error: No valid data set");
        return hisInvalidSetPointer;
    }
    Platform::UString master = MasterName;
    if (Platform::PathExists(Platform::UString(XMLSourceFolder) + TestMasterName))
        master = TestMasterName;
    // The full path serves the existence check and its log line only. The document set gets the
    // bare name, and GetImportPath supplies the folder.
    const Platform::UString path =
        Platform::GetCurrentDirectory() + u"/" + XMLSourceFolder + master;
    if (!Platform::PathExists(path)) {
        Qxminfo_ns::LogMessage(ImportLogError, u"ImportXML error: File does not exist: %s", path);
        return hisFileMissing;
    }
    std::int32_t documents = 0;
    // A document that does not load ends the import here, before the walk has changed anything in
    // the data set.
    std::int32_t result = PreloadXML(master, documents);
    profile.Checkpoint(u"Result = PreloadXML(masterxml, doccnt)");
    if (result != hisOk)
        return result;
    // The total is the range of the progress display, which StepPart advances one part at a time.
    std::uint32_t parts = 0;
    for (const auto& [name, document] : FDocument.GetDocuments())
        if (auto* hwdbDocument = dynamic_cast<TXMLImportDocumentHWDB*>(document))
            parts += hwdbDocument->GetPartCount();
    ReportProgress(
        [&] { FProgress->Begin(u"Load parts from XML", static_cast<std::int32_t>(parts)); });
    // Stays in force until the function returns, so AfterParsing runs under it as well as the
    // walk.
    const TDataSetFilling filling(FDataSet->GetArena().Get());
    result = ImportXMLFile(master, TEnclosing());
    profile.Checkpoint(u"ImportXMLFile(masterxml)");
    // A source that never said which version it is would stand as version 0 (or for ever
    // as the newest): it is refused, so that the next source is tried.
    if (result == hisOk) {
        const std::uint32_t version = FDataSet->GetRootInfo().Version;
        if (version == 0 || !IsVersionGiven(version))
            result = hisVersionInfoRequired;
    }
    if (result == hisOk) {
        Qxminfo_ns::TOPMRunable after;
        ReportProgress([&] { after.Begin(u"After XMLParsing", 3); });
        // Runs only after a walk that ended with hisOk and a version; a refused source leaves its
        // parts unfinished and its defines unindexed.
        AfterParsing();
        profile.Checkpoint(u"AfterParsing()");
        ReportProgress([&] { after.Step(1); });
        (void)FDataSet->DoCacheXMLClassDefs();
        profile.Checkpoint(u"Root->DoCacheXMLClassDefs()");
        ReportProgress([&] {
            after.Step(1);
            after.End(true);
        });
    }
    // Reached by failed walks too, so that the Begin above always gets its End. The earlier
    // returns come before Begin and need none.
    ReportProgress([&] { FProgress->End(result == hisOk); });
    return result;
}

std::int32_t TXMLImport::PreloadXML(const Platform::UString& masterName,
                                    std::int32_t& documentCount)
{
    const Qxminfo_ns::TQXMFI trace(u"TXMLImport::PreloadXML");
    documentCount = 0;
    // Drops the documents of an earlier preload. The importer passes itself to Init as the
    // callback that names the folder and receives load errors.
    FDocument.Clear();
    FDocument.Init(masterName, nullptr, this);
    if (FDocument.PreloadIncludes() != Bo_ns::TQXMXMLImportDocumentBase::ResultAllLoaded)
        return hisPreloadFailed;
    documentCount = FDocument.GetDocumentCount();
    return hisOk;
}

std::int32_t TXMLImport::ImportXMLFile(Platform::UStringView fileName, const TEnclosing& enclosing)
{
    std::int32_t state = hisOk;
    Platform::Xml::TXmlNode element;
    if (FDocument.OpenDocument(fileName, element)
        == Bo_ns::TQXMXMLImportDocumentBase::StateLoaded) {
        // The walk enters a document inside the one that includes it: the documents on it
        // tell a cycle, and their count bounds the depth of the walk.
        FWalk.push_back({FDocument.FindDocument(fileName), Platform::UString(fileName)});
        // The document is on FWalk before its first element is visited, so that an include of
        // itself is already found as a cycle. It is taken off again whatever the state, which lets
        // the same document be included a second time later on.
        state = ImportNode(element, enclosing, state);
        FWalk.pop_back();
    }
    return state;
}

void TXMLImport::StepPart()
{
    ReportProgress([&] { FProgress->Step(1); });
}

std::int32_t TXMLImport::ImportNode(const Platform::Xml::TXmlNode& node,
                                    const TEnclosing& enclosing,
                                    std::int32_t state)
{
    // A null node is no error: the state is handed back unchanged.
    if (!node || state != hisOk)
        return state;
    THWInfo* const object = enclosing.Object;
    // Top-level elements have no enclosing object and pass with version 0, which is what lets INFO
    // be read and set the version. Once an element lies inside an object the version must be
    // there, so INFO has to come before the content of the first object.
    if (object && FDataSet->GetRootInfo().Version == 0)
        return hisVersionInfoRequired;
    TElementNames::TName scratch;
    const TElementNames::TName& element = FNames->Of(node, scratch);
    const Platform::UString& name = element.Upper;
    Qxminfo_ns::LogMessage(ImportLogAll, u"READING NODE %s", name);
    // Children get the same enclosing object as this node unless the action of the row puts
    // another one in its place.
    TEnclosing next = enclosing;
    // Declared out here so that it lasts to the end of the call: for a row marked OutsideDataSet
    // it covers the children as well as the action.
    std::optional<TDataSetFilling> outsideDataSet;
    // The order decides between meanings: a row wins over a property of the enclosing object with
    // the same name, and the keyword list is asked only when both fail.
    if (const ImportElements::TElementRow* row = element.GetRow()) {
        if (row->OutsideDataSet)
            outsideDataSet.emplace();
        // The enclosing object goes in twice, once as the place the element stands in and once as
        // the starting value of Next, which the action may replace.
        ImportElements::TElementContext context{*this, node, enclosing, enclosing, state};
        // A refusal is a structure error whatever state the action left in the context. A row
        // without a refusal text adds no message of its own.
        if (!row->Action(context)) {
            if (row->Refusal)
                AddImportMessage(row->Refusal, node);
            return hisXMLStructError;
        }
        next = context.Next;
        state = context.State;
    } else if (object && object->HasProperty(name, false)) {
        (void)object->SetPropValue(name, node.Text());
    } else if (!element.Keyword) {
        // Only a warning: the children are still walked, under the unchanged enclosing object.
        AddImportMessage(
            Platform::Format(u"XML Import warning: invalid key word or no known property of "
                             u"class '%s': '%s'\n",
                             object ? object->GetClassName() : Platform::UString(u"(none)"), name),
            node);
    }
    // The first child that does not end with hisOk stops the loop, so its later siblings are not
    // read.
    for (Platform::Xml::TXmlNode child = node.FirstChild(); child && state == hisOk;
         child = child.NextSibling()) {
        if (!IsWalkedNodeType(child.NodeType()))
            continue;
        state = ImportNode(child, next, state);
        // Each level the error passes on its way up adds a message with its own child's XML, which
        // leaves a trail from the failing element to the root. hisAlreadyImported also ends the
        // walk but is no error, so it stays silent here.
        if (state != hisOk && state != hisAlreadyImported)
            AddImportMessage(Platform::Format(u"XML Import error %s at: %s\n",
                                              HWInfoStateToText(state), child.Xml()),
                             node);
    }
    return state;
}

std::int32_t TXMLImport::ImportInfo(const Platform::Xml::TXmlNode& node)
{
    THWInfoRootInfo info;
    info.Version = static_cast<std::uint32_t>(
        GetXMLIntAttribute(this, node, u"Version", NotGivenAttributeValue));
    info.Timestamp = DosTimestampNow();
    (void)info.Comment.SetText(node.Text());
    info.DataSource = dsXML;
    // Tested before the database is asked, so that a placeholder value is never looked up as a
    // version.
    if (!IsVersionGiven(info.Version))
        return hisVersionInfoRequired;
    Bo_ns::IHWInfoDB* database = FDataSet->GetHWInfoDB();
    // A version the database already holds ends the import before the root info of this data set
    // is touched.
    if (database && database->HasDataSet(info.Version, &info.Version))
        return hisAlreadyImported;
    (void)FDataSet->SetRootInfo(info);
    // Selected only once the root info is set. Without a database the lookup and the selection
    // fall away and the import goes on.
    if (database)
        (void)database->SelectDataSet(FDataSet->GetID());
    return hisOk;
}

std::int32_t TXMLImport::ImportInclude(const Platform::Xml::TXmlNode& node,
                                       const TEnclosing& enclosing)
{
    THWInfo* const object = enclosing.Object;
    // The attributes become string properties of the enclosing object for as long as the included
    // document is walked, so expressions evaluated on that object can use them like parameters. At
    // the top level there is no object to carry them and they are not used.
    if (object) {
        (void)object->SetGroupIndex(IncludeGroupName, IncludeGroupID);
        for (const Platform::Xml::TXmlAttribute& attribute : node.Attributes()) {
            const Bo_ns::ttyp_u type(
                &Bo_ns::ClassID_TBVarString2,
                Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(attribute.Value.c_str()),
                                    Bo_ns::TQXMPropertyData(IncludeTextLength)));
            Bo_ns::TQXMPropertyInfoTypesEx info(Platform::UpperCase(attribute.Name), type,
                                                Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                                Bo_ns::tpresDefault());
            (void)object->AddProperty(info, IncludeGroupName);
        }
    }
    Qxminfo_ns::LogMessage(ImportLogDebug, u"XML INCLUDE %s", node.Xml());
    const Platform::UString included = node.Text();
    const Bo_ns::TQXMXMLImportDocumentBase* document = FDocument.FindDocument(included);
    // Documents are compared by pointer, not by name. A text that finds no document matches
    // nothing and goes on to ImportXMLFile, which leaves the state at hisOk for it.
    const auto onWalk = std::find_if(FWalk.begin(), FWalk.end(), [document](const TWalked& walked) {
        return document && walked.Document == document;
    });
    std::int32_t state = hisOk;
    // When A includes B and B includes A, the walk holds A and B as the second include is met; A
    // is found on it and the import stops instead of recursing without end.
    if (onWalk != FWalk.end()) {
        AddImportMessage(Platform::Format(u"XML Import error: include cycle: '%s' includes "
                                          u"'%s', which is being imported already\n",
                                          FWalk.back().Name, included),
                         node);
        state = hisXMLStructError;
    } else if (FWalk.size() >= MaxIncludeDepth) {
        // The master counts as the first document, so with a limit of 64 it can have 63 includes
        // nested in it; the next one is refused.
        AddImportMessage(Platform::Format(u"XML Import error: includes nested deeper than %u "
                                          u"levels: '%s' includes '%s'\n",
                                          static_cast<std::uint32_t>(MaxIncludeDepth),
                                          FWalk.back().Name, included),
                         node);
        state = hisXMLStructError;
    } else {
        state = ImportXMLFile(included, enclosing);
    }
    // Removed after a failed include too, so that the attributes do not stay behind on the object.
    if (object)
        (void)object->DeleteGroup(IncludeGroupName);
    if (state != hisOk)
        AddImportMessage(Platform::Format(u"File import failed %s\n", node.Xml()), node);
    return state;
}

void TXMLImport::AfterParsing()
{
    const Qxminfo_ns::TQXMFI trace(u"TXMLImport::AfterParsing");
    THWDBObjectVector& parts = FDataSet->GetParts();
    // Entries that are no THWPartInfo are skipped. The size is read again on each turn, so parts
    // appended during the loop are finished as well.
    for (std::uint32_t i = 0; i < parts.Size(); ++i)
        if (auto* part = Bo_ns::CachedCast<THWPartInfo>(parts.GetByIndex(i)))
            part->FinishImport();
    // Comes last, once the walk has entered the defines and the parts are finished.
    FDataSet->GetConsts().IndexDefines();
}

}  // namespace Hwinfo_ns
