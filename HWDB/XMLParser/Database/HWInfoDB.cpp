/*
 * Holds the data sets, string lists and fitters of the hardware database and answers queries on
 * them. Most queries go to the active data set, which is kept as an id and looked up at each call,
 * so they need a selection first and give a neutral answer without one. Texts go through the
 * current string list and the table of name hashes. CreateHWDB registers the classes before it
 * builds the database, whose constructor publishes itself through the global pointer; ReleaseHWDB
 * undoes this in reverse.
 */
#include "HWInfoDB.h"

#include <HWDB/XMLParser/Classes/XMLClass.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDBInternal.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Drawing/HWMetafile.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <HWDB/XMLParser/Fitting/HWInterfaceRule.h>
#include <HWDB/XMLParser/Fitting/InterfaceRules.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/Stream.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <string>

namespace Hwinfo_ns {

using HWInfoDBDetail::ItemStatusName;
using HWInfoDBDetail::LogDebug;
using HWInfoDBDetail::LogError;
using HWInfoDBDetail::LogInfo;
using HWInfoDBDetail::PartOf;
using HWInfoDBDetail::PrefixedName;
using HWInfoDBDetail::RemoveIf;

namespace {

constexpr std::uint32_t LogCritical =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelCritical;

constexpr char16_t InitFailedText[] = u"HWDB Init failed!";

// The fitter's item ids come from one provider of a fixed id.
constexpr std::uint32_t FitterProviderID = 1;

// Takes the unused arguments so that it fits the same function pointer as the other filters that
// Newest accepts.
bool AnySource(THWInfoRoot& /*dataSet*/, std::uint32_t /*kind*/)
{
    return true;
}

bool OfSource(THWInfoRoot& dataSet, std::uint32_t kind)
{
    return dataSet.GetRootInfo().DataSource == kind;
}

// The program's own data sets; a copy that a project brought is not offered to others.
bool OwnSource(THWInfoRoot& dataSet, std::uint32_t /*kind*/)
{
    return dataSet.GetRootInfo().DataSource != dsProjectCopy;
}

// The constant's value; 0 for a name without one.
std::int32_t ValueOrZero(const Bo_ns::TResourceValue& value)
{
    // The kind is tested first, so the number in an unresolved value never reaches the caller. In
    // return a constant that is really 0 looks the same as a missing one.
    return value.Kind == Bo_ns::TResourceKind::rkDefine ? value.Value : 0;
}

}  // namespace

namespace HWInfoDBDetail {

// Null for a null part and for an implementation other than THWPartInfo, so one test in the caller
// covers both.
THWPartInfo* PartOf(IHWPartInfo* part)
{
    return dynamic_cast<THWPartInfo*>(part);
}

// Example: prefix "$AudioType", name "Stereo" and an empty suffix give "$AudioType.Stereo"; the
// suffix "_ID" would give "$AudioType.Stereo_ID". The dot is added in every case.
Platform::UString
PrefixedName(Platform::UStringView prefix, Platform::UStringView name, Platform::UStringView suffix)
{
    Platform::UString full(prefix);
    full += u'.';
    full += name;
    full += suffix;
    return full;
}

}  // namespace HWInfoDBDetail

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
    // The rule table is shared through InterfaceRules and holds pointers by name. The destructor
    // empties it again.
    TInterfaceRules& rules = InterfaceRules();
    for (THWInterfaceRule* rule : ProgramInterfaceRules())
        rules[rule->GetName()] = rule;
    Qxminfo_ns::LogMessage(LogInfo, u"Created HWInfoDB Object");
    // Both selections are reset before Init runs, so whatever it selects while loading is kept.
    FActiveRoot = 0;
    FCurrentStringList = nullptr;
    Bo_ns::SetHWInfoDBVersion();
    // Starts as false so that an Init that does not get to its result counts as failed. A false
    // result is only logged: the object stays constructed and CreateHWDB still returns it.
    bool initSuccess = false;
    QXM_GUARDED_SCOPE(initSuccess = Init(sources), "InitSuccess = Init(Sources)", initScope);
    if (!initSuccess)
        Qxminfo_ns::LogMessage(LogCritical, InitFailedText);
}

THWInfoDBImpl::~THWInfoDBImpl()
{
    // The callback hears of the end first, while the contents of the database still exist.
    if (FFittingCallback.Function)
        FFittingCallback.Function(FFittingCallback.Data, nullptr, 5, -1);
    InterfaceRules().clear();
    FDataSets.Clear();
    FFitters.Clear();
    // This pointer refers to an element of the string lists, so it is reset before they are
    // cleared.
    FCurrentStringList = nullptr;
    FStringLists.Clear();
    Qxminfo_ns::LogMessage(LogInfo, u"Destroyed HWInfoDB Object");
    // Only the database that the global pointer names may reset it; one that was not published
    // leaves the pointer alone.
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

// The cast of a missing data set gives null, so the answer is then false and no separate test is
// needed. LinkConfigControl works the same way.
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
    // Null stands for a full database as well as for an insertion that gave no data set, so
    // callers have to test the result.
    if (FDataSets.Size() >= MaxDataSets)
        return nullptr;
    return Bo_ns::CachedCast<IHWInfoRoot>(FDataSets.Insert(Bo_ns::END));
}

// Deletes by id and treats an unknown id as already deleted, which is why it answers true there
// too. Fitters are cleared only when the data set exists, and then all of them, not just those
// bound to it.
bool THWInfoDBImpl::DeleteDataSet(std::uint32_t id)
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::DeleteDataSet");
    const std::int32_t index = FDataSets.GetIndexByID(id);
    if (index < 0)
        return true;
    // No fitter may keep a pointer into the data set that goes.
    FFitters.Clear();
    // The selection is an id, so removing another data set does not disturb it.
    if (id != FActiveRoot) {
        FDataSets.Delete(static_cast<std::uint32_t>(index));
        return true;
    }
    (void)SelectDataSet(0);
    // The selection was set to 0 beforehand, so no lookup finds the data set while it goes. The
    // newest is chosen after the deletion, from those that remain; if none qualifies the id is 0
    // and the selection stays empty.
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

// Scans in index order and lets the filter decide which data sets count; null if none does.
THWInfoRoot* THWInfoDBImpl::Newest(bool (*accepts)(THWInfoRoot&, std::uint32_t),
                                   std::uint32_t kind) const
{
    THWInfoRoot* best = nullptr;
    for (std::uint32_t i = 0; i < FDataSets.Size(); ++i) {
        THWInfoRoot* dataSet = DataSetAt(i);
        if (!dataSet || !accepts(*dataSet, kind))
            continue;
        // The comparison is strict, so the first of equal versions wins. With versions 5, 7, 7 the
        // element at index 1 is returned.
        if (!best || VersionOf(*dataSet) > VersionOf(*best))
            best = dataSet;
    }
    return best;
}

// Kind 0 accepts every source, project copies included, which GetNewestDataSet would skip.
IHWInfoRoot* THWInfoDBImpl::GetNewestDataSetOfSource(std::uint32_t kind)
{
    return Newest(kind == 0 ? &AnySource : &OfSource, kind);
}

// Appends to the list and returns its total size, not the number added: a list that holds 3
// entries and a part with 2 blocks give 5. A part that is null or of another type leaves the list
// as it was.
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

bool THWInfoDBImpl::IsActiveDataSetReady()
{
    IHWInfoRoot* dataSet = GetActiveDataSet();
    // With nothing selected there is nothing to wait for, so the answer is true.
    if (!dataSet)
        return true;
    // Both run even when the first fails: every free image is given back.
    const bool commandsReady = dataSet->ArePaintCmdsReady();
    IHWMetafiles* files = dataSet->GetMetafiles();
    // A data set without metafiles counts as cleared; otherwise the missing object would keep the
    // answer false for good.
    const bool filesCleared = !files || files->ClearCachedImages();
    return commandsReady && filesCleared;
}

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
    // The node decides the form: with one, the line names the file without its path and quotes the
    // XML; without one it is the bare text.
    Platform::UString line =
        node ? Platform::Format(u"File %s %s, XML: %s",
                                Platform::ExtractFileName(node.DocumentFile()), text, node.Xml())
             : Platform::UString(text);
    line += u'\n';
    FImportMessages.Add(Bo_ns::TListObject(line));
}

// Copies the messages and keeps them, so repeated calls deliver them again. The answer tells
// whether there are messages, whatever the caller's list held before.
bool THWInfoDBImpl::GetImportMessages(Bo_ns::TObjectsList& list)
{
    for (const Bo_ns::TListObject& message : FImportMessages)
        list.Add(message);
    return !FImportMessages.Empty();
}

bool THWInfoDBImpl::SaveImportMessages(const Platform::UString& fileName)
{
    // False here means that there is nothing to save and no file is touched; a failed write gives
    // false as well, but with a log line.
    if (FImportMessages.Empty())
        return false;
    Platform::UString text;
    for (const Bo_ns::TListObject& message : FImportMessages)
        text += Platform::Format(u"%s\n", message.GetCaption());
    const std::string bytes = Platform::UStringToCp1252(text);
    // Only stream errors become a false result. Other exceptions pass to the caller, and the
    // messages are kept in that case too.
    try {
        Platform::WriteFileAtomic(
            fileName, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const Platform::EStreamError& error) {
        // The messages stay for another attempt.
        Qxminfo_ns::LogMessage(LogError, u"Error saving import messages: %s", error.Message());
        return false;
    }
    // Reached only after the write succeeded, so no message is lost to a failed one.
    FImportMessages.Clear();
    return true;
}

// Normally a plain test for the id. While the XML is being reloaded and the caller passes nextID,
// the answer is false even if the id exists, and nextID receives a number above all versions
// present: versions 0x10 and 0x12 give 0x13.
bool THWInfoDBImpl::HasDataSet(std::uint32_t id, std::uint32_t* nextID)
{
    // The size is tested before the result of Newest is used, because Newest answers null for an
    // empty vector.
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

// False means that the id was selected already, not that it is unknown. Nothing checks that the id
// exists: with an unknown one GetActiveDataSet answers null. Id 0 is used for no selection.
bool THWInfoDBImpl::SelectDataSet(std::uint32_t id)
{
    if (id == FActiveRoot)
        return false;
    Qxminfo_ns::LogMessage(LogInfo, u"HWDB: Selecting HWDB V%08x (was: V%08x)", id, FActiveRoot);
    FActiveRoot = id;
    return true;
}

// Returns the id of the newest data set that is not a project copy, or 0. It does not select it;
// callers pass the id to SelectDataSet.
std::uint32_t THWInfoDBImpl::GetNewestDataSet()
{
    // Held until the return, so it covers the scan and also the use of the data set that was
    // found.
    const Qxmutil_ns::TBAutoLock lock(&FDataSets, false, "THWInfoDBImpl::GetNewestDataSet");
    THWInfoRoot* newest = Newest(&OwnSource, 0);
    if (!newest)
        return 0;
    Qxminfo_ns::LogMessage(LogInfo, u"HWDB: GetNewestDataSet - HWInfoDB(%s), version(0x%08X)!",
                           newest->GetRootInfo().Comment.GetText(), VersionOf(*newest));
    // A side effect of the query: the chosen data set has its view hashes brought up to date
    // before its id is given out.
    newest->UpdateViewHashes();
    return newest->GetID();
}

// Looked up by id at each call and never cached, so a deleted data set gives no stale pointer.
IHWInfoRoot* THWInfoDBImpl::GetActiveDataSet()
{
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

// The interface number is passed on as decimal text, 3 as "3", since GetUniqueElems takes it as a
// string.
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
    // The test spares the joining of the whole list into one text when the message would not be
    // logged.
    if (Qxminfo_ns::MsgFilterAbove(5))
        Qxminfo_ns::LogMessage(LogDebug, u"AutoConnects Intf<%d>: [%d Elems]<%s>", interfaceNumber,
                               static_cast<std::int32_t>(list.Count()), list.GetText(u", "));
    return list.Count();
}

Bo_ns::TResourceValue
THWInfoDBImpl::GetPartValue(std::uint32_t typeID, std::uint32_t mask, Platform::UStringView name)
{
    auto* part = dynamic_cast<THWPartInfo*>(GetPart(typeID));
    return part ? part->GetConst(name, mask) : Bo_ns::TResourceValue{};
}

std::uint32_t THWInfoDBImpl::GetPartElementCount(IHWPartInfo* part)
{
    THWPartInfo* definition = PartOf(part);
    if (!definition)
        return 0;
    return definition->GetMetaKeyCount() + definition->GetMetaDisplayCount()
           + definition->GetMetaEncCount();
}

// A null data set stands for the active one. Terms are appended, and the count returned includes
// entries the list already had.
std::uint32_t THWInfoDBImpl::GetKeyTerms(Platform::UStringView keyword,
                                         Bo_ns::TObjectsList& list,
                                         IHWInfoRoot* dataSet)
{
    auto* source = dynamic_cast<THWInfoRoot*>(dataSet ? dataSet : GetActiveDataSet());
    if (!source)
        return list.Count();
    (void)source->GetRelations().GetKeyTerms(keyword, &list);
    if (Qxminfo_ns::MsgFilterAbove(5))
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

// Two lookups per type: mode 2 reads the terms of "WizMode2_BL_AudioTypes", and a term "$Stereo"
// is then resolved as the constant "$AudioType.Stereo".
std::uint32_t THWInfoDBImpl::GetWizardAudioTypes(std::uint32_t mode,
                                                 std::vector<std::int32_t>& types)
{
    IHWInfoRoot* dataSet = GetActiveDataSet();
    if (!dataSet)
        return static_cast<std::uint32_t>(types.size());
    Bo_ns::TObjectsList terms;
    (void)GetKeyTerms(Platform::Format(u"WizMode%d_BL_AudioTypes", mode), terms, dataSet);
    for (const Bo_ns::TListObject& term : terms) {
        const Bo_ns::TResourceValue type =
            GetConstByName(PrefixedName(u"$AudioType", WithoutDollars(term.GetCaption()), u""));
        // Terms without a constant are skipped, so fewer types than terms may be added. The vector
        // is not cleared before, and the count returned is its whole size.
        if (type.Kind == Bo_ns::TResourceKind::rkDefine)
            types.push_back(type.Value);
    }
    return static_cast<std::uint32_t>(types.size());
}

// Takes the keyword's first term as the name of a constant; later terms play no part.
std::int32_t THWInfoDBImpl::GetRelatedConstValue(Platform::UStringView keyword)
{
    return ValueOrZero(GetConstByName(GetFirstKeyTerm(keyword)));
}

std::int32_t THWInfoDBImpl::GetConstID(Platform::UStringView name, Platform::UStringView prefix)
{
    return ValueOrZero(GetConstByName(PrefixedName(prefix, name, u"_ID")));
}

std::int32_t THWInfoDBImpl::GetConstPort(Platform::UStringView name, Platform::UStringView prefix)
{
    return ValueOrZero(GetConstByName(PrefixedName(prefix, name, u"_Port")));
}

std::int32_t THWInfoDBImpl::GetConstMaxNumber(Platform::UStringView name,
                                              Platform::UStringView prefix)
{
    return GetConstByName(PrefixedName(prefix, name, u"_MAXNUMBER")).Value;
}

// Removes entries from the list in place; the return value is 0 in every case and carries no
// count. Each entry brings the part's type in its id and the part mode in its data.
std::uint32_t THWInfoDBImpl::FilterPartByState(Bo_ns::TObjectsList& types, std::uint32_t states)
{
    RemoveIf(types, [this, states](const Bo_ns::TListObject& entry) {
        const auto typeID = static_cast<std::uint32_t>(entry.GetID());
        auto* part = dynamic_cast<THWPartInfo*>(GetPart(typeID));
        // Returning false keeps the entry. Types without a part and parts without a status stay in
        // the list, so only a known status can remove one.
        if (!part)
            return false;
        auto* mode = dynamic_cast<THWPartMode*>(
            part->GetPartModes().GetByID(static_cast<std::uint32_t>(entry.GetData())));
        // The status may depend on the function blocks, so it is read with those of the entry's
        // mode, or with the part's default ones if the mode is not found.
        const std::uint32_t mask =
            mode ? mode->GetActiveFctBlockBits() : part->GetDefaultFctBlockBits();
        const Bo_ns::TResourceValue status = GetPartValue(typeID, mask, ItemStatusName);
        if (status.Value == Bo_ns::VALUE_UNDEFINED)
            return false;
        // Status 3 tests bit 3, value 8: states 0x0A contains it and the entry stays, states 0x02
        // does not and it goes. The remainder keeps the shift within 32 bits, so status 35 tests
        // bit 3 too.
        return (states & (1u << (static_cast<std::uint32_t>(status.Value) % 32))) == 0;
    });
    return 0;
}

bool THWInfoDBImpl::HasDefine(Platform::UStringView name)
{
    // The qualified name calls the base class's version; without it the method would call itself
    // without end. The next two methods do the same.
    return THWInfo::HasDefine(name);
}

Bo_ns::TResourceValue THWInfoDBImpl::GetConstByName(Platform::UStringView name)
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

// Compares in upper case, so "en" finds "EN"; the first match in index order is taken.
THWStringList* THWInfoDBImpl::StringListOf(Platform::UStringView language) const
{
    const Platform::UString wanted = Platform::UpperCase(language);
    for (std::uint32_t i = 0; i < FStringLists.Size(); ++i) {
        THWStringList* list = StringListAt(i);
        if (list && Platform::UpperCase(list->GetLanguage()) == wanted)
            return list;
    }
    return nullptr;
}

// Makes the list of the language current. If there is none, the first list takes its place, and
// that substitution is what makes the answer false.
bool THWInfoDBImpl::SetLanguage(Platform::UStringView language)
{
    FCurrentStringList = StringListOf(language);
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
    // Chooses a list lazily, when a text is asked for and lists have arrived since; a list chosen
    // before is kept.
    if (!FCurrentStringList && FStringLists.Size() > 0)
        (void)SetLanguage(u"");
    return FCurrentStringList;
}

bool THWInfoDBImpl::HasString(std::uint32_t hash)
{
    THWStringList* list = CurrentStringList();
    return list && list->HasStringID(hash);
}

Platform::UString THWInfoDBImpl::GetStringByID(std::uint32_t hash)
{
    THWStringList* list = CurrentStringList();
    // The list is asked only for hashes it has. For the others the name comes from this database's
    // own hash table and is then translated.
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
    // The classes are stored under the hash of their name. GetStringHash also remembers the name,
    // so the hash can be turned back into text later.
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

// An unknown class gives the frame name itself, so the caller has something to show.
Platform::UString THWInfoDBImpl::GetXMLClassFrameLabel(Platform::UStringView className,
                                                       Platform::UStringView frameName)
{
    TXMLClass* xmlClass = FindXMLClass(className);
    return xmlClass ? xmlClass->GetGUIFrameLabel(frameName) : Platform::UString(frameName);
}

// Tries the exact text first and then a pattern with the part replaced: "Key F1 missing" with part
// "F1" becomes "Key * missing". Only the first occurrence is replaced, and the translation is
// returned as the list has it, without the part put back.
Platform::UString THWInfoDBImpl::TranslateWithWildcard(Platform::UStringView text,
                                                       Platform::UStringView part)
{
    Platform::UString translated = Translate(text);
    // Translate returns its input when it finds nothing, so an unchanged text counts as not
    // translated.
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
    if (const std::uint32_t* found = FStringHashes.FindHash(key))
        return *found;
    // The hash is computed before the key is moved into the table; the other way round it would be
    // taken from a moved-from string.
    const std::uint32_t hash = HashName(key);
    FStringHashes.Assign(std::move(key), hash);
    return hash;
}

void THWInfoDBImpl::RegisterStringHash(std::uint32_t hash, Platform::UStringView name)
{
    // The hash is taken as given and not compared with the name. GetStringHash returns it for this
    // name from then on.
    FStringHashes.Assign(NameKey(name), hash);
}

// Knows only names that passed through GetStringHash or RegisterStringHash, and gives them back as
// keys, so "$Foo" returns as "FOO".
Platform::UString THWInfoDBImpl::GetStringByHash(std::uint32_t hash)
{
    if (const Platform::UString* found = FStringHashes.FindKey(hash))
        return *found;
    return Platform::Format(u"Unknown String Hash: %08X", hash);
}

Bo_ns::IItemIDProvider* THWInfoDBImpl::CreateFitter(Platform::UStringView name)
{
    // Callers keep a fitter by its id and delete the one they replace by it, so every fitter
    // gets an id of its own, also after the vector was emptied.
    const std::uint32_t id = ++FLastFitterID;
    auto* fitter = Bo_ns::CachedCast<THWFitter>(FFitters.Insert(Bo_ns::END));
    if (!fitter)
        return nullptr;
    (void)fitter->SetID(id, 0);
    // The fitter is bound to the data set active now, which may be null. A later SelectDataSet
    // does not reach back to it, whereas DeleteDataSet clears the fitters.
    fitter->SetDataSet(GetActiveDataSet());
    fitter->SetName(name);
    (void)fitter->SetCallback(FFittingCallback);
    // The vector keeps the fitter, so the caller must not delete the pointer but pass the id to
    // DeleteFitter.
    return fitter->AsItemIDProvider();
}

bool THWInfoDBImpl::DeleteFitter(std::uint32_t id)
{
    const std::int32_t index = FFitters.GetIndexByID(id);
    if (index < 0)
        return false;
    FFitters.Delete(static_cast<std::uint32_t>(index));
    return true;
}

std::int32_t THWInfoDBImpl::SetFittingCallback(THWFittingFunction function, void* data)
{
    const THWFittingCallback callback{function, data};
    // Function and data must both match to count as the same callback; setting it again then
    // notifies nobody.
    if (callback == FFittingCallback)
        return 0;
    if (FFittingCallback.Function)
        FFittingCallback.Function(FFittingCallback.Data, nullptr, 2, -1);
    // Stored between the two notifications: the old callback is told while it is still installed,
    // the new one when it already is. A null function just switches the notifications off.
    FFittingCallback = callback;
    if (FFittingCallback.Function)
        FFittingCallback.Function(FFittingCallback.Data, nullptr, 1, -1);
    return 0;
}

Bo_ns::IHWInfoDB* CreateHWDB(std::uint8_t sources, Platform::UStringView externalFile)
{
    RegisterHWInfoTypes();
    // An existing database is returned as it is, and both arguments are then ignored.
    if (Bo_ns::IHWInfoDB* existing = GlobalHWInfoDB())
        return existing;
    // The database is owned through the global pointer, which its constructor sets first; a
    // construction that fails leaves no pointer to the object that is gone.
    try {
        QXM_GUARDED_SCOPE((void)new THWInfoDBImpl(sources, externalFile),
                          "new THWInfoDBImpl(Sources, DbExtnlFile)", creationScope);
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so its own reset of
        // the pointer cannot help here.
        SetGlobalHWInfoDB(nullptr);
        throw;
    }
    return GlobalHWInfoDB();
}

bool ReleaseHWDB()
{
    Bo_ns::IHWInfoDB* database = GlobalHWInfoDB();
    const bool released = database != nullptr;
    if (released) {
        // The interface is cast to the class base for the deletion; the destructor then resets the
        // global pointer itself when it names this object.
        delete dynamic_cast<THWInfo*>(database);
        SetGlobalHWInfoDB(nullptr);
    }
    // Comes after the deletion, so the classes stay entered while the objects go. It also runs
    // without a database and undoes a registration left by a failed creation.
    UnregisterHWInfoTypes();
    return released;
}

}  // namespace Hwinfo_ns
