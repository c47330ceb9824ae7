/*
 * Builds and serves the table of DSP functions, one record for each section of an INI text.
 * ReadIniFile opens the file or the built-in text and takes each section through a TSectionReader
 * into a fresh record: numbers first, then the parameter words that depend on them, then the
 * default functions found by name among the records stored before. Store files the record under
 * its key and keeps the name index in step. The lookups below work on the same static table and do
 * not fill it themselves, so before a read or an AddFunction they find nothing.
 */
#include "DSPFunctionsInfo.h"

#include <Platform/Base/Exception.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/MemIniFile.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <QXMDSPData/DSPParamInfo.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Settings/StringIniFile.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>

namespace Dspfunctions_ns {

namespace {

using Platform::UString;
using Platform::UStringView;

constexpr char DSPResourceFileName[] = "DSPResource.ini";
constexpr char16_t UnknownLabel[] = u"(unknown)";
constexpr std::uint32_t ReadTraceFlags = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll;
constexpr std::uint32_t FileErrorFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;
/// No value holds a line break, so this marks a key that is missing.
constexpr char16_t MissingValue[] = u"\n";

// The key names of the numbered keys, made once: a table of thousands of sections asks for
// hundreds of them each.
struct TNumberedKeys
{
    // Filled for every word and instance that a record can hold, 10 by 256 for the words with an
    // instance, so any indexes kept within the two limits find a name here.
    std::array<UString, TDSPFunction::MaxParamWords> ParamWord;
    std::array<std::array<UString, TDSPFunction::MaxInstances>, TDSPFunction::MaxParamWords>
        ParamWordID;
    std::array<UString, TDSPFunction::MaxDefaultProcs> DefaultProc;

    TNumberedKeys()
    {
        for (std::uint32_t word = 0; word < TDSPFunction::MaxParamWords; ++word) {
            ParamWord[word] = Platform::Format(u"ParamWord%u", word);
            for (std::uint32_t instance = 0; instance < TDSPFunction::MaxInstances; ++instance)
                ParamWordID[word][instance] = Platform::Format(u"ParamWord%uID%u", word, instance);
        }
        for (std::uint32_t proc = 0; proc < TDSPFunction::MaxDefaultProcs; ++proc)
            DefaultProc[proc] = Platform::Format(u"DefaultProc%u", proc);
    }
};

const TNumberedKeys& NumberedKeys()
{
    // Built at the first call and shared by all section readers afterwards.
    static const TNumberedKeys keys;
    return keys;
}

// The section is found once for the many keys asked of it.
using TSectionKeys = Qxmutil_ns::TStringIniFile::TSectionKeys;

// Tells a missing key from a present one by asking with a fallback that no line of an INI text can
// contain.
std::optional<UString>
FindValue(const Qxmutil_ns::TStringIniFile& ini, const TSectionKeys& section, UStringView key)
{
    UString value = ini.ReadString(section, key, MissingValue);
    if (value == MissingValue)
        return std::nullopt;
    return value;
}

// The instances and words that can be stored: a file may name any number.
std::uint32_t Bounded(std::int32_t count, std::uint32_t limit)
{
    // The sign is tested before the cast, as -1 would turn into a huge unsigned number and come
    // out as the limit. With a limit of 256, -1 gives 0, 12 gives 12 and 300 gives 256.
    return count <= 0 ? 0u : std::min(static_cast<std::uint32_t>(count), limit);
}

// Null stands both for a file that is not there and for one that fails to read; the caller turns
// to the built-in text either way.
std::unique_ptr<Qxmutil_ns::TStringIniFile> OpenFile()
{
    const UString fileName = Platform::Cp1252ToUString(DSPResourceFileName);
    // Tested first so that a missing file, which is a normal case, leaves no error in the log.
    if (!Platform::PathExists(fileName))
        return nullptr;
    try {
        // The array size includes the terminating zero, so one is taken off to pass the 15
        // characters of the name.
        return std::make_unique<Qxmutil_ns::TStringIniFile>(
            DSPResourceFileName, static_cast<int>(std::size(DSPResourceFileName) - 1), true);
    } catch (const Platform::Exception& error) {
        Qxminfo_ns::LogMessage(FileErrorFlags,
                               u"DSPFct: \"%s\" not read, the built-in table is used: %s", fileName,
                               error.Message());
        return nullptr;
    }
}

std::unique_ptr<Qxmutil_ns::TStringIniFile> OpenBuiltInText()
{
    // The text lasts as long as the program: the INI reads its sections in place.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(DSPResourceDefaultText.data());
    return std::make_unique<Qxmutil_ns::TStringIniFile>(
        std::span(bytes, DSPResourceDefaultText.size()));
}

// Reads one section into a record; the name search of the composite functions stays with the
// caller, who knows the records stored before.
class TSectionReader
{
public:
    // Keeps a reference to the INI, which must therefore outlive the reader.
    TSectionReader(const Qxmutil_ns::TStringIniFile& ini, const UString& section)
        : FIni(ini)
        , FSection(ini.FindSectionKeys(section))
    {}

    UString String(UStringView key, UStringView fallback) const
    {
        return FIni.ReadString(FSection, key, fallback);
    }

    std::optional<UString> Find(UStringView key) const { return FindValue(FIni, FSection, key); }

    std::int32_t Integer(UStringView key, std::int32_t fallback) const
    {
        return FIni.ReadInteger(FSection, key, fallback);
    }

    // Has to run before ReadParamWords, which takes FunctionID, ParamWords and MaxPerProc from the
    // record.
    void ReadNumbers(TDSPFunction& record) const
    {
        record.FunctionID = Integer(u"FunctionID", 0);
        record.PluginID = Integer(u"PlugInID", 0);
        record.GroupID = Integer(u"GroupID", 0);
        TDSPResource& resource = record.Resource;
        resource.SetMemCode(Integer(u"MemCode", 0));
        resource.SetMemData(Integer(u"MemData", 0));
        resource.SetMemPlugin(Integer(u"MemPlugIn", 0));
        // The names of the same memories on another DSP kind.
        if (FIni.ValueExists(FSection, u"HeapJ"))
            resource.SetMemCode(Integer(u"HeapJ", resource.GetMemCode()));
        // The second name wins when a section has both: with MemData=100 and HeapK=200 the last
        // value set is 200. The value read before serves as the fallback.
        if (FIni.ValueExists(FSection, u"HeapK"))
            resource.SetMemData(Integer(u"HeapK", resource.GetMemData()));
        if (FIni.ValueExists(FSection, u"SDRAM"))
            resource.SetMemPlugin(Integer(u"SDRAM", resource.GetMemPlugin()));
        resource.SetTicks(Integer(u"Ticks", 0));
        resource.SetCacheMissTicks(Integer(u"CacheMissTicks", 0));
        // A section without this key counts as one instance, while the other numbers fall back to
        // 0.
        resource.SetCount(Integer(u"Count", 1));
        resource.SetChIn(Integer(u"ChIn", 0));
        resource.SetChOut(Integer(u"ChOut", 0));
        record.MaxPerProc = Integer(u"MaxPerProc", 0);
        record.MaxPerDSP = Integer(u"MaxPerDSP", 0);
        record.MaxPerDevice = Integer(u"MaxPerDevice", 0);
        record.ParamWords = Integer(u"ParamWords", 0);
        record.DSPMask = Integer(u"DSPMask", 0);
        record.Icon = Integer(u"Icon", 0);
    }

    // Instance 0 takes ParamWord<n> again before each instance's own key, so with more than
    // one instance ParamWord<n> is what it keeps.
    void ReadParamWords(TDSPFunction& record) const
    {
        const TNumberedKeys& keys = NumberedKeys();
        // Only the loops are bounded. The record keeps the ParamWords and MaxPerProc of the file,
        // so these fields can be larger than what is stored.
        const std::uint32_t words = Bounded(record.ParamWords, TDSPFunction::MaxParamWords);
        const std::uint32_t instances = Bounded(record.MaxPerProc, TDSPFunction::MaxInstances);
        if (instances == 0)
            return;
        // Null when the function has no parameter description; its default words are then 0.
        const Qxmdspinfo_ns::TDSPPlugInfo* description =
            Qxmdspinfo_ns::FindDSPPlugInfo(record.FunctionID);
        for (std::uint32_t word = 0; word < words; ++word) {
            std::optional<std::uint32_t> fallback;
            // Looked up at the first value that is no number and kept for the other instances of
            // the same word, so a section with plain numbers costs no lookup.
            auto defaultWord = [&]() {
                if (!fallback)
                    fallback = description ? Qxmdspinfo_ns::GetDSPDefaultParamWord(
                                   *description, static_cast<std::int32_t>(word))
                                           : 0u;
                return *fallback;
            };
            // A key that is there but holds no integer takes the described default instead of
            // being skipped. A negative number keeps its bits: -1 is stored as FFFFFFFF.
            auto wordOf = [&](const UString& value) {
                std::int32_t number = 0;
                return Platform::TryStrToInt(value, number) ? static_cast<std::uint32_t>(number)
                                                            : defaultWord();
            };
            const std::optional<UString> common = Find(keys.ParamWord[word]);
            // Converted once here, outside the instance loop, which may use it up to 256 times.
            const std::optional<std::uint32_t> commonWord =
                common ? std::optional<std::uint32_t>(wordOf(*common)) : std::nullopt;
            for (std::uint32_t instance = 0; instance < instances; ++instance) {
                if (commonWord)
                    record.SetDefaultParamWord(0, word, *commonWord);
                // An instance without a key of its own stores nothing here, and
                // GetDefaultParamWord answers 0 for a word that was not stored.
                if (const std::optional<UString> own = Find(keys.ParamWordID[word][instance]))
                    record.SetDefaultParamWord(instance, word, wordOf(*own));
            }
        }
    }

private:
    const Qxmutil_ns::TStringIniFile& FIni;
    const TSectionKeys FSection;
};

// The keys of the records stored so far by their upper-cased names, each list in key order.
using TNameIndex = std::unordered_map<UString, std::vector<std::uint32_t>>;

// Turns the names of a composite function into function ids. Only records stored earlier can be
// found, so a section must come after the ones it names; an unknown name is skipped without a
// message.
void AddDefaultProcs(const TSectionReader& reader,
                     const TNameIndex& names,
                     const TDSPFunctions& entries,
                     TDSPFunction& record)
{
    const TNumberedKeys& keys = NumberedKeys();
    for (std::uint32_t proc = 0; proc < TDSPFunction::MaxDefaultProcs; ++proc) {
        const std::optional<UString> name = reader.Find(keys.DefaultProc[proc]);
        if (!name)
            continue;
        const auto found = names.find(Platform::UpperCase(*name));
        if (found == names.end())
            continue;
        // One name can stand for several records that differ in their DSP mask, and each adds its
        // id. A name stored under masks 1 and 2 therefore fills two places.
        for (const std::uint32_t key : found->second) {
            // The limit has to be tested for each id and not for each name, since 32 names can
            // lead to more than 32 ids and DefaultProcs has only 32 places.
            if (record.DefaultProcCount >= static_cast<std::int32_t>(TDSPFunction::MaxDefaultProcs))
                return;
            // The key is sure to be in the table, because Store changes the index and the table
            // together; at() would throw otherwise.
            record.DefaultProcs[static_cast<std::size_t>(record.DefaultProcCount++)] =
                entries.at(key).FunctionID;
        }
    }
}

void Store(TDSPFunctions& entries, TNameIndex& names, TDSPFunction&& record)
{
    const std::uint32_t key = TDSPFunctionsInfo::KeyOf(
        static_cast<std::uint32_t>(record.FunctionID), static_cast<std::uint32_t>(record.DSPMask));
    // A record with the same key is about to be replaced. Its key must leave the list of the old
    // name, or that name would lead to the new record; if the name is unchanged, this also keeps
    // the key from being listed twice.
    if (const auto replaced = entries.find(key); replaced != entries.end()) {
        std::vector<std::uint32_t>& keys = names[Platform::UpperCase(replaced->second.Name)];
        keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
    }
    std::vector<std::uint32_t>& keys = names[Platform::UpperCase(record.Name)];
    // Inserted at its sorted place, which gives AddDefaultProcs the ids in key order.
    keys.insert(std::lower_bound(keys.begin(), keys.end(), key), key);
    // Comes last because the move empties the record whose name was needed above.
    entries.insert_or_assign(key, std::move(record));
}

}  // namespace

// --- TDSPFunction ---

TDSPFunction::TDSPFunction() = default;

TDSPFunction::~TDSPFunction() = default;

std::uint32_t TDSPFunction::GetDefaultParamWord(std::uint32_t instance, std::uint32_t word) const
{
    // Both indexes are checked before they are combined: word 12 of instance 0 would otherwise
    // land on place 12, which belongs to word 2 of instance 1.
    if (instance >= MaxInstances || word >= MaxParamWords)
        return 0;
    // Instance 2, word 3 gives place 23. The largest place is 255 * 10 + 9 = 2559, which fits into
    // 16 bits.
    const auto place = static_cast<std::uint16_t>(instance * MaxParamWords + word);
    const auto found = std::lower_bound(FDefaultParams.begin(), FDefaultParams.end(), place,
                                        [](const std::pair<std::uint16_t, std::uint32_t>& entry,
                                           std::uint16_t wanted) { return entry.first < wanted; });
    return found != FDefaultParams.end() && found->first == place ? found->second : 0;
}

void TDSPFunction::SetDefaultParamWord(std::uint32_t instance,
                                       std::uint32_t word,
                                       std::uint32_t value)
{
    if (instance >= MaxInstances || word >= MaxParamWords)
        return;
    const auto place = static_cast<std::uint16_t>(instance * MaxParamWords + word);
    // The place found is either the entry itself or the position where a new one keeps the list
    // sorted, as the binary search in GetDefaultParamWord requires.
    const auto found = std::lower_bound(FDefaultParams.begin(), FDefaultParams.end(), place,
                                        [](const std::pair<std::uint16_t, std::uint32_t>& entry,
                                           std::uint16_t wanted) { return entry.first < wanted; });
    if (found != FDefaultParams.end() && found->first == place)
        found->second = value;
    else
        FDefaultParams.insert(found, {place, value});
    // Prints the record's name, so the name should be set before the words, as ReadIniFile does.
    Platform::OutputDebugString(
        Platform::Format(u"Plugin %s%u PARAM%u = %08X", Name, instance, word, value));
}

void TDSPFunction::Clear()
{
    *this = TDSPFunction();
}

// --- TDSPFunctionsInfo ---

TDSPFunctionsInfo::TTable& TDSPFunctionsInfo::Table()
{
    // Created at the first use, so it does not depend on the order in which static objects are set
    // up.
    static TTable table;
    return table;
}

void TDSPFunctionsInfo::ReadIniFile()
{
    const Qxminfo_ns::TQXMFI trace(u"TDSPFunctionsInfo::ReadIniFile");
    std::unique_ptr<Qxmutil_ns::TStringIniFile> ini = OpenFile();
    if (!ini)
        ini = OpenBuiltInText();
    TTable& table = Table();
    // Ends the life of every record, so pointers from GetFunctionPtr or GetFunctionByIndex must
    // not be kept across a refill.
    table.Entries.clear();
    table.Read = true;

    std::vector<UString> sections;
    ini->ReadSections(sections);
    TNameIndex names;
    // Room for one name per section up front, which spares the index from rehashing while it
    // grows.
    names.reserve(sections.size());
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const UString& section = sections[index];
        const TSectionReader reader(*ini, section);
        // A new record for each section, so a missing key gives its default and not the value of
        // the section before.
        TDSPFunction record;
        record.Name = section;
        record.Label.SetText(reader.String(u"Label", UnknownLabel));
        record.PluginGroup = reader.String(u"PluginGroup", u"");
        reader.ReadNumbers(record);
        reader.ReadParamWords(record);
        // Runs before Store, so the record being read is not yet among those it can name.
        AddDefaultProcs(reader, names, table.Entries, record);
        // Logged while the record is still whole; the next step moves it away.
        Qxminfo_ns::LogMessage(
            ReadTraceFlags,
            u"DSPFct:ReadIni index(%i) name(%s) id(%i) dspmask(0x%08X) groupmask(0x%08X)",
            static_cast<std::int32_t>(index), record.Name, record.FunctionID, record.DSPMask,
            record.GroupID);
        Store(table.Entries, names, std::move(record));
    }
}

const TDSPFunction* TDSPFunctionsInfo::GetFunctionPtr(std::uint32_t functionID,
                                                      std::uint32_t dspType)
{
    const TDSPFunctions& entries = Table().Entries;
    // The type must equal the whole mask of the record, unlike in FindFunctionID, which tests
    // bits. Function 5 with mask 3 has the key 196613 and is not found for type 1, whose key is
    // 65541.
    const auto found = entries.find(KeyOf(functionID, dspType));
    return found == entries.end() ? nullptr : &found->second;
}

bool TDSPFunctionsInfo::FindFunction(std::uint32_t functionID,
                                     std::uint32_t dspType,
                                     TDSPFunction& entry)
{
    // When nothing is found the caller's entry stays as it was.
    const TDSPFunction* found = GetFunctionPtr(functionID, dspType);
    if (!found)
        return false;
    entry = *found;
    return true;
}

Platform::UString TDSPFunctionsInfo::GetFunctionLabel(std::uint32_t functionID)
{
    // The types are tried as complete mask values, so a function stored only under a mask above 7
    // gets the unknown label.
    for (std::uint32_t dspType = 0; dspType < 8; ++dspType)
        if (const TDSPFunction* found = GetFunctionPtr(functionID, dspType))
            return found->Label.GetText();
    return UnknownLabel;
}

std::int32_t TDSPFunctionsInfo::FindFunctionID(Platform::UStringView name, std::uint32_t dspMask)
{
    const UString wanted = Platform::UpperCase(name);
    for (const auto& [key, record] : Table().Entries) {
        // The cheap bit test comes before the upper-casing of the name. Mask 6 passes for a wanted
        // 2 but not for 3, and a wanted 0 lets every record through.
        if ((static_cast<std::uint32_t>(record.DSPMask) & dspMask) != dspMask)
            continue;
        if (Platform::UpperCase(record.Name) == wanted)
            return record.FunctionID;
    }
    return 0;
}

bool TDSPFunctionsInfo::IsCounted(const TDSPFunction& record,
                                  std::int32_t groupMask,
                                  std::uint32_t dspMask)
{
    // The two masks work differently: all bits of dspMask are required, but one common group bit
    // is enough. A dspMask of 0 thus accepts every record, a groupMask of 0 none.
    return (static_cast<std::uint32_t>(record.DSPMask) & dspMask) == dspMask
           && (record.GroupID & groupMask) != 0;
}

std::int32_t TDSPFunctionsInfo::CountFunctions(std::int32_t groupMask, std::uint32_t dspMask)
{
    std::int32_t count = 0;
    for (const auto& [key, record] : Table().Entries)
        if (IsCounted(record, groupMask, dspMask))
            ++count;
    return count;
}

const TDSPFunction* TDSPFunctionsInfo::GetFunctionByIndex(std::int32_t groupMask,
                                                          std::int32_t index,
                                                          std::uint32_t dspMask)
{
    if (index < 0)
        return nullptr;
    std::int32_t position = 0;
    // Walks from the start on each call, so asking for every index in turn costs quadratic time;
    // IsCounted allows a single walk instead.
    for (const auto& [key, record] : Table().Entries) {
        if (!IsCounted(record, groupMask, dspMask))
            continue;
        // The position advances only on records that pass the filter, so the indexes from 0 to
        // CountFunctions - 1 with the same masks reach each of them once.
        if (position++ == index)
            return &record;
    }
    return nullptr;
}

void TDSPFunctionsInfo::AddFunction(const TDSPFunction& entry)
{
    // Leaves the Read mark alone, and the next ReadIniFile drops the record again. Replacing
    // assigns in place: a pointer to the earlier record stays valid and shows the new contents.
    Table().Entries.insert_or_assign(KeyOf(static_cast<std::uint32_t>(entry.FunctionID),
                                           static_cast<std::uint32_t>(entry.DSPMask)),
                                     entry);
}

std::size_t TDSPFunctionsInfo::GetCount()
{
    return Table().Entries.size();
}

void TDSPFunctionsInfo::Clear()
{
    Table().Entries.clear();
    // Reset together with the records, so that IsRead asks for a new read.
    Table().Read = false;
}

bool TDSPFunctionsInfo::IsRead()
{
    // Says nothing about the number of records: it stays false after AddFunction alone and is true
    // after reading a text without sections.
    return Table().Read;
}

const TDSPFunctions& TDSPFunctionsInfo::GetFunctions()
{
    // The live table and not a copy, so a later refill or Clear shows through the reference.
    return Table().Entries;
}

}  // namespace Dspfunctions_ns
