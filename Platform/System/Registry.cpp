#include "Registry.h"

#include <Platform/Base/LastError.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/MemIniFile.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/System/Environment.h>
#include <Platform/System/Folders.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace Platform {

namespace {

constexpr UStringView RegistryFileHeader = u"; qxm registry 1";
constexpr char RegistryLockName[] = "registry.lock";
// How long a save waits for another process's lock on the registry folder.
std::atomic<std::uint32_t> RegistryLockWaitMs{5000};
constexpr REGSAM WriteAccessBits = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
constexpr char16_t RegistryPathSeparator = u'\\';
constexpr char16_t RegistryCommentStart = u';';

constexpr UStringView RegistryFileRefusedText =
    u"Registry file %s refused at line %u: %s. Its settings are not used and it is not "
    u"written until it is mended";
constexpr UStringView RegistryKeyTooDeepText = u"a key deeper than %u levels";
constexpr UStringView RegistryLineTooLongText = u"a line longer than %u bytes";
constexpr UStringView RegistryValueTooLongText =
    u"Failed to set data for '%s': its line would pass the %u bytes a registry file line holds";
constexpr UStringView RegistryValueNotUsedText = u"Registry value not used: %s (key '%s' of %s)";

// Paths are kept without leading or trailing "\" and without empty parts, so that
// "Software\\QXM\" and "Software\QXM" name one key.
UString NormalizeRegistryPath(UStringView path)
{
    UString result;
    result.reserve(path.size());
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(RegistryPathSeparator, start);
        if (end == UStringView::npos)
            end = path.size();
        if (end > start) {
            if (!result.empty())
                result += RegistryPathSeparator;
            result += path.substr(start, end - start);
        }
        start = end + 1;
    }
    return result;
}

// The number of keys from the root down to the key of a normalised path; 0 for the root.
std::size_t RegistryPathDepth(UStringView path)
{
    if (path.empty())
        return 0;
    return static_cast<std::size_t>(std::count(path.begin(), path.end(), RegistryPathSeparator))
           + 1;
}

// Texts are stored as UTF-16LE with a terminating null, as the platform's registry keeps them.
std::vector<std::uint8_t> TextToRegistryBytes(UStringView text)
{
    std::vector<std::uint8_t> bytes(2 * text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    return bytes;
}

char16_t RegistryUnitAt(std::span<const std::uint8_t> bytes, std::size_t unit)
{
    return static_cast<char16_t>(bytes[2 * unit] | bytes[2 * unit + 1] << 8);
}

UString RegistryBytesToText(std::span<const std::uint8_t> bytes)
{
    // An odd last byte belongs to no unit and is left out.
    UString text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = RegistryUnitAt(bytes, i);
    while (!text.empty() && text.back() == u'\0')
        text.pop_back();
    return text;
}

bool IsLeadSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsTrailSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Whether the bytes are exactly what a quoted text reads back as: whole units, one
// terminating null and nothing UTF-8 cannot carry. Any other REG_SZ (an odd length, extra
// nulls, a lone surrogate) is written as hex(1): so that its bytes survive the file.
bool IsPlainRegistryText(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return false;
    const std::size_t units = bytes.size() / 2;
    if (RegistryUnitAt(bytes, units - 1) != 0)
        return false;
    if (units >= 2 && RegistryUnitAt(bytes, units - 2) == 0)
        return false;
    for (std::size_t i = 0; i + 1 < units; ++i) {
        const char16_t unit = RegistryUnitAt(bytes, i);
        if (IsLeadSurrogate(unit) && i + 2 < units
            && IsTrailSurrogate(RegistryUnitAt(bytes, i + 1))) {
            ++i;
            continue;
        }
        if (IsLeadSurrogate(unit) || IsTrailSurrogate(unit))
            return false;
    }
    return true;
}

std::vector<std::uint8_t> NumberToRegistryBytes(std::uint64_t value, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

std::uint32_t RegistryBytesToDword(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return value;
}

}  // namespace

namespace {

using TPoolText = std::pmr::u16string;
using TPoolBytes = std::pmr::vector<std::uint8_t>;

}  // namespace

/// One value of a key as the hive keeps it.
struct TRegStoredValue
{
    explicit TRegStoredValue(std::pmr::memory_resource* pool)
        : Name(pool)
        , Data(pool)
        , Comments(pool)
    {}

    TPoolText Name;
    std::uint32_t Type = REG_NONE;
    TPoolBytes Data;
    /// The comment lines that stand before the value in the file, each with its "\n".
    std::pmr::string Comments;
    /// The value's line as the file holds it (in the hive's copy of the file), written again
    /// as long as the value stays unchanged, so a save never rewrites what it did not touch;
    /// empty once changed.
    std::string_view Line;
};

/// The keys and values of one root. Keys form a tree: each key finds its sub-keys, and each
/// its values, through maps on the upper-cased name, made once when the name is added. Every
/// walk is a loop, so no depth of keys can exhaust the stack.
class TRegHive
{
public:
    /// Looks names up by a view of their upper-cased text, without making a key first.
    struct TNameHash
    {
        using is_transparent = void;
        std::size_t operator()(UStringView name) const { return std::hash<UStringView>{}(name); }
    };

    struct TKey;

    /// The lines of a key in the file after one of its key lines, not read yet: [Begin, End)
    /// of the hive's text, and the key of the key line that follows, which receives the
    /// comments that stand before it.
    struct TBlock
    {
        std::size_t Begin;
        std::size_t End;
        TKey* Next;
    };

    struct TKey
    {
        explicit TKey(std::pmr::memory_resource* pool)
            : Name(pool)
            , SubKeys(pool)
            , Unread(pool)
            , Values(pool)
            , ValueIndex(pool)
            , LeadingComments(pool)
            , TrailingComments(pool)
        {}

        /// The spelling met first; empty for the root.
        TPoolText Name;
        /// Owned by the hive, which frees them. Listings and the file sort them by name.
        std::pmr::unordered_map<TPoolText, TKey*, TNameHash, std::equal_to<>> SubKeys;
        /// Read at the first use of the key's values (Values), in file order.
        std::pmr::vector<TBlock> Unread;
        /// In the order they were added: listings and the file keep it.
        std::pmr::list<TRegStoredValue> Values;
        std::pmr::unordered_map<TPoolText,
                                std::pmr::list<TRegStoredValue>::iterator,
                                TNameHash,
                                std::equal_to<>>
            ValueIndex;
        /// Comment lines that stand before the key's line, and after its last value.
        std::pmr::string LeadingComments;
        std::pmr::string TrailingComments;
    };

    /// Why a file is refused: the line and what is wrong with it.
    struct TRefusal
    {
        std::size_t Line = 0;
        UString Reason;
    };

    TRegHive();
    TRegHive(const TRegHive&) = delete;
    TRegHive& operator=(const TRegHive&) = delete;

    /// The key of a normalised path; null when missing.
    TKey* Find(UStringView path);
    /// The key of a normalised path, made with its missing parents.
    TKey& Provide(UStringView path);
    /// Removes the key of a normalised path with all keys below it; never the root.
    void Erase(UStringView path);

    /// The values of the key, read from the file at the first call.
    const std::pmr::list<TRegStoredValue>& Values(TKey& key);
    TRegStoredValue* FindValue(TKey& key, UStringView name);
    /// Replaces the type and bytes of a value of that name, or adds it at the end.
    void SetValue(TKey& key, const TRegValue& value);
    bool DeleteValue(TKey& key, UStringView name);

    /// Takes a file's content. Only the key lines are read now, and each key's values at
    /// their first use, so opening a large file for one key costs little more than finding
    /// its lines. Nothing when the file is within the limits; otherwise why it is refused,
    /// and the hive is then to be thrown away.
    std::optional<TRefusal> Load(std::unique_ptr<TMemoryStream> file);
    /// The file's UTF-8 bytes.
    std::string Serialize();

private:
    UStringView Match(UStringView name);
    TKey& ProvideSubKey(TKey& key, UStringView name);
    TRegStoredValue& ProvideValue(TKey& key, UStringView name, bool& added);
    /// Reads the lines of a block: the values and comments of key, or, without a key, the
    /// lines before the first key line.
    void ReadBlock(TKey* key, const TBlock& block);
    void ReadAll();

    // A file is read into a hive at every open, and a hive holds a few small blocks per key
    // and value: they all come from one pool, freed at once with the hive. The keys below
    // the root are never destroyed one by one (their destructors would only give memory back
    // to the pool), so no walk over them is needed and none can exhaust the stack. Declared
    // first, so it goes last.
    std::pmr::monotonic_buffer_resource FPool;
    std::unique_ptr<TMemoryStream> FFile;
    /// A UTF-16 file as UTF-8, the encoding it is written in.
    std::string FUtf8;
    /// The lines of the file.
    std::string_view FText;
    TKey FRoot;
    /// Comment lines after the file's first line, before any key.
    std::pmr::string FHeadComments;
    /// The upper-cased name of the last look-up.
    UString FMatch;
};

TRegHive::TRegHive()
    : FRoot(&FPool)
    , FHeadComments(&FPool)
{}

UStringView TRegHive::Match(UStringView name)
{
    FMatch.assign(name);
    UpperCaseInPlace(FMatch);
    return FMatch;
}

TRegHive::TKey* TRegHive::Find(UStringView path)
{
    TKey* key = &FRoot;
    std::size_t start = 0;
    while (key && start < path.size()) {
        const std::size_t end = std::min(path.find(RegistryPathSeparator, start), path.size());
        const auto found = key->SubKeys.find(Match(path.substr(start, end - start)));
        key = found == key->SubKeys.end() ? nullptr : found->second;
        start = end + 1;
    }
    return key;
}

TRegHive::TKey& TRegHive::ProvideSubKey(TKey& key, UStringView name)
{
    const UStringView match = Match(name);
    if (const auto found = key.SubKeys.find(match); found != key.SubKeys.end())
        return *found->second;
    TKey* subKey = std::pmr::polymorphic_allocator<>(&FPool).new_object<TKey>(&FPool);
    subKey->Name.assign(name);
    key.SubKeys.emplace(TPoolText(match, &FPool), subKey);
    return *subKey;
}

TRegHive::TKey& TRegHive::Provide(UStringView path)
{
    TKey* key = &FRoot;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t end = std::min(path.find(RegistryPathSeparator, start), path.size());
        key = &ProvideSubKey(*key, path.substr(start, end - start));
        start = end + 1;
    }
    return *key;
}

void TRegHive::Erase(UStringView path)
{
    const std::size_t slash = path.rfind(RegistryPathSeparator);
    const UStringView parentPath =
        slash == UStringView::npos ? UStringView() : path.substr(0, slash);
    const UStringView name = slash == UStringView::npos ? path : path.substr(slash + 1);
    TKey* parent = path.empty() ? nullptr : Find(parentPath);
    if (!parent)
        return;
    const auto found = parent->SubKeys.find(Match(name));
    if (found == parent->SubKeys.end())
        return;
    // The branch stays in the pool until the hive goes, so blocks still to be read may hand
    // their last comments to its keys: they go with the branch.
    parent->SubKeys.erase(found);
}

const std::pmr::list<TRegStoredValue>& TRegHive::Values(TKey& key)
{
    if (!key.Unread.empty()) {
        const std::pmr::vector<TBlock> blocks = std::move(key.Unread);
        key.Unread.clear();
        for (const TBlock& block : blocks)
            ReadBlock(&key, block);
    }
    return key.Values;
}

void TRegHive::ReadAll()
{
    std::vector<TKey*> pending{&FRoot};
    while (!pending.empty()) {
        TKey* key = pending.back();
        pending.pop_back();
        Values(*key);
        for (const auto& [match, subKey] : key->SubKeys)
            pending.push_back(subKey);
    }
}

TRegStoredValue* TRegHive::FindValue(TKey& key, UStringView name)
{
    Values(key);
    const auto found = key.ValueIndex.find(Match(name));
    return found == key.ValueIndex.end() ? nullptr : &*found->second;
}

TRegStoredValue& TRegHive::ProvideValue(TKey& key, UStringView name, bool& added)
{
    Values(key);
    const UStringView match = Match(name);
    if (const auto found = key.ValueIndex.find(match); found != key.ValueIndex.end()) {
        added = false;
        return *found->second;
    }
    added = true;
    const auto value = key.Values.emplace(key.Values.end(), &FPool);
    value->Name.assign(name);
    key.ValueIndex.emplace(TPoolText(match, &FPool), value);
    return *value;
}

void TRegHive::SetValue(TKey& key, const TRegValue& value)
{
    bool added = false;
    TRegStoredValue& stored = ProvideValue(key, value.Name, added);
    stored.Type = value.Type;
    stored.Data.assign(value.Data.begin(), value.Data.end());
    stored.Line = {};
}

bool TRegHive::DeleteValue(TKey& key, UStringView name)
{
    Values(key);
    const auto found = key.ValueIndex.find(Match(name));
    if (found == key.ValueIndex.end())
        return false;
    key.Values.erase(found->second);
    key.ValueIndex.erase(found);
    return true;
}

namespace {

template <class TText>
UString QuotedRegistryText(const TText& text)
{
    UString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const char16_t c : text) {
        switch (c) {
        case u'\\':
            out += u"\\\\";
            break;
        case u'"':
            out += u"\\\"";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\r':
            out += u"\\r";
            break;
        default:
            out += c;
        }
    }
    out += u'"';
    return out;
}

// Reads a quoted text from position pos (at the opening quote) into text; pos ends after the
// closing quote. False for an unterminated text.
bool ReadQuotedRegistryText(UStringView line, std::size_t& pos, UString& text)
{
    text.clear();
    if (pos >= line.size() || line[pos] != u'"')
        return false;
    for (++pos; pos < line.size(); ++pos) {
        const char16_t c = line[pos];
        if (c == u'"') {
            ++pos;
            return true;
        }
        if (c != u'\\' || pos + 1 >= line.size()) {
            text += c;
            continue;
        }
        const char16_t escaped = line[++pos];
        text += escaped == u'n' ? u'\n' : escaped == u'r' ? u'\r' : escaped;
    }
    return false;
}

bool ParseRegistryHexBytes(UStringView text, TPoolBytes& bytes)
{
    bytes.reserve(text.size() / 3 + 1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == u',' || text[pos] == u' '))
            ++pos;
        if (pos >= text.size())
            break;
        if (pos + 1 >= text.size())
            return false;
        const std::optional<std::uint32_t> high = HexDigitValue(text[pos]);
        const std::optional<std::uint32_t> low = HexDigitValue(text[pos + 1]);
        if (!high || !low)
            return false;
        bytes.push_back(static_cast<std::uint8_t>(*high << 4 | *low));
        pos += 2;
    }
    return true;
}

std::optional<std::uint32_t> ParseRegistryHexNumber(UStringView text)
{
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char16_t c : text) {
        const std::optional<std::uint32_t> digit = HexDigitValue(c);
        if (!digit)
            return std::nullopt;
        value = value << 4 | *digit;
    }
    return value;
}

// The value after "=": "text", dword:<8 hex>, hex:<bytes> or hex(<type>):<bytes>; text is
// room for a quoted text.
bool ParseRegistryData(UStringView data, std::uint32_t& type, TPoolBytes& bytes, UString& text)
{
    if (data.starts_with(u'"')) {
        std::size_t pos = 0;
        if (!ReadQuotedRegistryText(data, pos, text) || pos != data.size())
            return false;
        type = REG_SZ;
        bytes.resize(2 * text.size() + 2);
        for (std::size_t i = 0; i < text.size(); ++i) {
            bytes[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
        }
        return true;
    }
    if (data.starts_with(u"dword:")) {
        const std::optional<std::uint32_t> number = ParseRegistryHexNumber(data.substr(6));
        if (!number)
            return false;
        type = REG_DWORD;
        for (std::size_t i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(*number >> (8 * i)));
        return true;
    }
    std::size_t bytesStart = 0;
    if (data.starts_with(u"hex:")) {
        type = REG_BINARY;
        bytesStart = 4;
    } else if (data.starts_with(u"hex(")) {
        const std::size_t close = data.find(u"):");
        if (close == UStringView::npos)
            return false;
        const std::optional<std::uint32_t> number =
            ParseRegistryHexNumber(data.substr(4, close - 4));
        if (!number)
            return false;
        type = *number;
        bytesStart = close + 2;
    } else {
        return false;
    }
    return ParseRegistryHexBytes(data.substr(bytesStart), bytes);
}

constexpr char HexDigits[] = "0123456789abcdef";

void AppendHexByte(std::string& out, std::uint8_t byte)
{
    out += HexDigits[byte >> 4];
    out += HexDigits[byte & 0x0F];
}

void AppendRegistryData(std::string& out, std::uint32_t type, std::span<const std::uint8_t> data)
{
    if (type == REG_SZ && IsPlainRegistryText(data)) {
        out += UStringToUtf8(QuotedRegistryText(RegistryBytesToText(data)));
        return;
    }
    if (type == REG_DWORD && data.size() == 4) {
        out += "dword:";
        for (std::size_t i = 4; i-- > 0;)
            AppendHexByte(out, data[i]);
        return;
    }
    out += type == REG_BINARY ? std::string("hex:") : UStringToUtf8(Format(u"hex(%x):", type));
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendHexByte(out, data[i]);
    }
}

// The value's line, with its line break.
void AppendRegistryValueLine(std::string& out,
                             UStringView name,
                             std::uint32_t type,
                             std::span<const std::uint8_t> data)
{
    if (name.empty())
        out += '@';
    else
        out += UStringToUtf8(QuotedRegistryText(name));
    out += '=';
    AppendRegistryData(out, type, data);
    out += '\n';
}

std::size_t RegistryValueLineBytes(const TRegValue& value)
{
    std::string line;
    AppendRegistryValueLine(line, value.Name, value.Type, value.Data);
    return line.size() - 1;
}

std::size_t RegistryKeyLineBytes(UStringView path)
{
    return UStringToUtf8(path).size() + 2;
}

// The first byte of a line that is no blank or control character; 0 for a blank line.
std::uint8_t FirstRegistryLineByte(std::string_view line)
{
    const auto found = std::find_if(line.begin(), line.end(),
                                    [](char c) { return static_cast<std::uint8_t>(c) > 0x20; });
    return found == line.end() ? 0 : static_cast<std::uint8_t>(*found);
}

std::uint8_t LastRegistryLineByte(std::string_view line)
{
    const auto found = std::find_if(line.rbegin(), line.rend(),
                                    [](char c) { return static_cast<std::uint8_t>(c) > 0x20; });
    return found == line.rend() ? 0 : static_cast<std::uint8_t>(*found);
}

std::span<const std::uint8_t> RegistryLineSpan(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The steps of a key's part of the file, in the order of the upper-cased full paths that the
// file has always used. That order is not a plain walk of the tree: "A0" sorts between "A"
// and "A\B", since "0" comes before "\". So each sub-key gives two steps, its own lines
// (ordered by its name) and the lines of the keys below it (ordered by its name and "\").
struct TSerializeStep
{
    UStringView Match;
    const TRegHive::TKey* Key;
    bool Below;
};

bool SerializeStepBefore(const TSerializeStep& a, const TSerializeStep& b)
{
    const std::size_t common = std::min(a.Match.size(), b.Match.size());
    if (const int order = a.Match.substr(0, common).compare(b.Match.substr(0, common)); order != 0)
        return order < 0;
    // The unit after the common part; the separator for the keys below, nothing at the end.
    const auto next = [common](const TSerializeStep& step) -> int {
        if (step.Match.size() > common)
            return step.Match[common];
        return step.Below ? RegistryPathSeparator : -1;
    };
    return next(a) < next(b);
}

std::vector<TSerializeStep> SerializeSteps(const TRegHive::TKey& key)
{
    std::vector<TSerializeStep> steps;
    steps.reserve(2 * key.SubKeys.size());
    for (const auto& [match, subKey] : key.SubKeys) {
        steps.push_back({match, subKey, false});
        if (!subKey->SubKeys.empty())
            steps.push_back({match, subKey, true});
    }
    std::sort(steps.begin(), steps.end(), SerializeStepBefore);
    return steps;
}

void AppendRegistryKey(std::string& out, const TRegHive::TKey& key, const std::string& path)
{
    out += '\n';
    out += key.LeadingComments;
    out += '[';
    out += path;
    out += "]\n";
    for (const TRegStoredValue& value : key.Values) {
        out += value.Comments;
        if (value.Line.empty()) {
            AppendRegistryValueLine(out, value.Name, value.Type, value.Data);
            continue;
        }
        out += value.Line;
        out += '\n';
    }
    out += key.TrailingComments;
}

}  // namespace

std::optional<TRegHive::TRefusal> TRegHive::Load(std::unique_ptr<TMemoryStream> file)
{
    FFile = std::move(file);
    const std::optional<std::span<const std::uint8_t>> lines = IniLineBytes(FFile->Bytes());
    if (lines) {
        FText = {reinterpret_cast<const char*>(lines->data()), lines->size()};
    } else {
        FUtf8 = UStringToUtf8(DecodeIniBytes(FFile->Bytes()));
        FText = FUtf8;
    }
    const std::span<const std::uint8_t> bytes = RegistryLineSpan(FText);
    // The lines before the first key line, then a block for each key line.
    TBlock head{0, 0, nullptr};
    TBlock* block = &head;
    UString text;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = FindIniLineEnd(bytes, pos);
        const std::size_t next = NextIniLineStart(bytes, end);
        ++lineNumber;
        if (end - pos > RegistryMaxLineBytes)
            return TRefusal{lineNumber, Format(RegistryLineTooLongText, RegistryMaxLineBytes)};
        const std::string_view line = FText.substr(pos, end - pos);
        if (FirstRegistryLineByte(line) != '[' || LastRegistryLineByte(line) != ']') {
            block->End = next;
            pos = next;
            continue;
        }
        DecodeIniLine(RegistryLineSpan(line), text);
        const UStringView trimmed = TrimIniView(text);
        const UString path = NormalizeRegistryPath(trimmed.substr(1, trimmed.size() - 2));
        if (RegistryPathDepth(path) > RegistryMaxKeyDepth)
            return TRefusal{lineNumber, Format(RegistryKeyTooDeepText, RegistryMaxKeyDepth)};
        TKey& key = Provide(path);
        block->Next = &key;
        key.Unread.push_back({next, next, nullptr});
        block = &key.Unread.back();
        pos = next;
    }
    ReadBlock(nullptr, head);
    return std::nullopt;
}

void TRegHive::ReadBlock(TKey* key, const TBlock& block)
{
    // Comment lines wait for the line they belong to: those before a blank line to what came
    // before, those after it to what comes next.
    std::string before;
    std::string after;
    bool blankSeen = false;
    UString text;
    UString name;
    UString quoted;
    const std::span<const std::uint8_t> bytes = RegistryLineSpan(FText);
    std::size_t pos = block.Begin;
    while (pos < block.End) {
        const std::size_t end = FindIniLineEnd(bytes, pos);
        const std::string_view line = FText.substr(pos, end - pos);
        const bool firstLine = pos == 0;
        pos = NextIniLineStart(bytes, end);
        const std::uint8_t first = FirstRegistryLineByte(line);
        if (first == 0) {
            blankSeen = true;
            continue;
        }
        if (first == RegistryCommentStart) {
            if (firstLine) {
                DecodeIniLine(RegistryLineSpan(line), text);
                if (TrimIniView(text) == RegistryFileHeader)
                    continue;
            }
            std::string& pending = blankSeen ? after : before;
            pending += line;
            pending += '\n';
            continue;
        }
        DecodeIniLine(RegistryLineSpan(line), text);
        const UStringView trimmed = TrimIniView(text);
        // A value line: "name" or @, "=", then the data. A line that cannot be read is passed
        // over: the rest of the file stays usable.
        if (!key)
            continue;
        std::size_t at = 0;
        if (trimmed.front() == u'@') {
            name.clear();
            at = 1;
        } else if (!ReadQuotedRegistryText(trimmed, at, name)) {
            continue;
        }
        if (at >= trimmed.size() || trimmed[at] != u'=')
            continue;
        std::uint32_t type = REG_NONE;
        TPoolBytes data(&FPool);
        if (!ParseRegistryData(trimmed.substr(at + 1), type, data, quoted))
            continue;
        bool added = false;
        TRegStoredValue& value = ProvideValue(*key, name, added);
        value.Type = type;
        value.Data = std::move(data);
        // A name met again keeps its first spelling and place and takes the last data; no
        // single line of the file says that.
        value.Line = added ? line : std::string_view();
        value.Comments += before;
        value.Comments += after;
        before.clear();
        after.clear();
        blankSeen = false;
    }
    std::pmr::string& rest = key ? key->TrailingComments : FHeadComments;
    rest += before;
    std::pmr::string* next = block.Next ? &block.Next->LeadingComments : &rest;
    *next += after;
}

std::string TRegHive::Serialize()
{
    ReadAll();
    std::string out = UStringToUtf8(RegistryFileHeader);
    out += '\n';
    out += FHeadComments;
    const bool rootHasLines =
        !FRoot.Values.empty() || !FRoot.LeadingComments.empty() || !FRoot.TrailingComments.empty();
    if (rootHasLines)
        AppendRegistryKey(out, FRoot, std::string());
    struct TFrame
    {
        std::vector<TSerializeStep> Steps;
        std::size_t Next = 0;
        std::size_t PathSize = 0;
    };
    // The full path of the key whose sub-keys the top frame walks, in UTF-8.
    std::string path;
    std::vector<TFrame> frames;
    frames.push_back({SerializeSteps(FRoot), 0, 0});
    while (!frames.empty()) {
        TFrame& top = frames.back();
        if (top.Next == top.Steps.size()) {
            frames.pop_back();
            if (!frames.empty())
                path.resize(frames.back().PathSize);
            continue;
        }
        const TSerializeStep step = top.Steps[top.Next++];
        std::string subPath = path;
        if (!subPath.empty())
            subPath += '\\';
        subPath += UStringToUtf8(step.Key->Name);
        if (!step.Below) {
            AppendRegistryKey(out, *step.Key, subPath);
            continue;
        }
        path = std::move(subPath);
        frames.push_back({SerializeSteps(*step.Key), 0, path.size()});
    }
    return out;
}

struct TRegistry::TChange
{
    enum class TKind
    {
        CreateKey,
        SetValue,
        DeleteValue,
        DeleteKey,
    };
    TKind Kind;
    UString Path;
    TRegValue Value;

    void ApplyTo(TRegHive& hive) const
    {
        switch (Kind) {
        case TKind::CreateKey:
            hive.Provide(Path);
            return;
        case TKind::SetValue:
            hive.SetValue(hive.Provide(Path), Value);
            return;
        case TKind::DeleteValue:
            if (TRegHive::TKey* key = hive.Find(Path))
                hive.DeleteValue(*key, Value.Name);
            return;
        case TKind::DeleteKey:
            hive.Erase(Path);
            return;
        }
    }
};

namespace {

std::string RegistryRootFile(HKEY root)
{
    switch (root) {
    case HKEY_LOCAL_MACHINE:
        return "HKLM.reg";
    case HKEY_CLASSES_ROOT:
        return "HKCR.reg";
    default:
        return "HKCU.reg";
    }
}

// Creates the folder and its parents; the program's own folders are private to the user.
bool MakeRegistryFolder(const std::string& folder)
{
    std::string path;
    std::size_t start = 0;
    while (start < folder.size()) {
        std::size_t end = folder.find('/', start + 1);
        if (end == std::string::npos)
            end = folder.size();
        path = folder.substr(0, end);
        start = end;
        if (path.empty() || path == "/")
            continue;
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info
    {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The exclusive lock on "registry.lock" for one read-change-replace; -1 when the folder
// cannot take it.
int LockRegistryFolder(bool wait)
{
    const std::string folder = UStringToUtf8(RegistryFolder());
    if (!MakeRegistryFolder(folder))
        return -1;
    const std::string name = folder + RegistryLockName;
    const int handle = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0)
        return -1;
    if (!wait)
        return handle;
    // Another process may hold the lock for ever (hung, or stopped in a debugger): the wait is
    // bounded, and the caller reports the changes as not saved.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(RegistryLockWaitMs.load());
    while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR)
            || std::chrono::steady_clock::now() >= deadline) {
            ::close(handle);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return handle;
}

// A file beyond the limits of the format. It is refused whole: a part of it would be a
// guess, and saving that part would lose the rest for good.
class ERegistryFileRefused : public EStreamError
{
public:
    ERegistryFileRefused(UString message, std::string identity)
        : EStreamError(std::move(message))
        , FIdentity(std::move(identity))
    {}

    /// The refusal and the state of the file it concerns.
    const std::string& Identity() const { return FIdentity; }

private:
    std::string FIdentity;
};

// Throws EStreamError when the file exists but cannot be read, and ERegistryFileRefused when
// it is beyond the limits: nothing may be written over what could not be read.
void ReadRegistryFile(HKEY root, TRegHive& hive)
{
    const UString fileName = RegistryFileName(root);
    struct stat info
    {};
    if (::stat(UStringToUtf8(fileName).c_str(), &info) != 0 && errno == ENOENT)
        return;
    auto stream = std::make_unique<TMemoryStream>();
    stream->LoadFromFile(fileName);
    const std::optional<TRegHive::TRefusal> refusal = hive.Load(std::move(stream));
    if (!refusal)
        return;
    UString message = Format(RegistryFileRefusedText, fileName, refusal->Line, refusal->Reason);
    std::string identity = UStringToUtf8(message) + '|' + std::to_string(info.st_size) + '|'
                           + std::to_string(info.st_mtim.tv_sec) + '.'
                           + std::to_string(info.st_mtim.tv_nsec);
    throw ERegistryFileRefused(std::move(message), std::move(identity));
}

// Every open reads the file again, so a refused file would be reported at each one; it is
// reported once for as long as it stays as it is.
void ReportRegistryFileRefused(const ERegistryFileRefused& refusal)
{
    static std::mutex lock;
    static std::set<std::string> reported;
    const std::lock_guard guard(lock);
    if (reported.insert(refusal.Identity()).second)
        OutputDebugString(refusal.Message());
}

// A key the file could keep: a key line ends at a line break, and a key beyond the limits
// would make the next read refuse the whole file.
bool IsStorableRegistryKey(UStringView path)
{
    return path.find_first_of(u"\r\n") == UStringView::npos
           && RegistryPathDepth(path) <= RegistryMaxKeyDepth
           && RegistryKeyLineBytes(path) <= RegistryMaxLineBytes;
}

bool RegistryFileHolds(const UString& fileName, const std::string& bytes)
{
    std::ifstream in(UStringToUtf8(fileName), std::ios::binary);
    if (!in)
        return false;
    const std::string current((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    return current == bytes;
}

}  // namespace

void SetRegistryLockWait(std::uint32_t milliseconds)
{
    RegistryLockWaitMs.store(milliseconds);
}

UString RegistryFolder()
{
    if (std::optional<UString> folder = GetEnvironmentVariable(u"QXM_REGISTRY_DIR");
        folder && !folder->empty()) {
        if (!folder->ends_with(u'/'))
            *folder += u'/';
        return *folder;
    }
    return ConfigDir() + u"registry/";
}

UString RegistryFileName(HKEY root)
{
    return RegistryFolder() + Utf8ToUString(RegistryRootFile(root));
}

TRegistry::TRegistry(REGSAM access)
    : FAccess(access)
{}

TRegistry::~TRegistry()
{
    CloseKey();
}

void TRegistry::SetRootKey(HKEY root)
{
    CloseKey();
    FRootKey = root;
}

TRegHive& TRegistry::Hive()
{
    if (!FHive) {
        FHive = std::make_unique<TRegHive>();
        FHiveRefused = false;
        try {
            ReadRegistryFile(FRootKey, *FHive);
        } catch (const ERegistryFileRefused& refusal) {
            // The root goes on with its defaults, and takes no changes that would replace
            // the file.
            FHive = std::make_unique<TRegHive>();
            FHiveRefused = true;
            ReportRegistryFileRefused(refusal);
        } catch (const Exception& error) {
            OutputDebugString(error.Message());
        }
    }
    return *FHive;
}

UString TRegistry::FullPath(UStringView key) const
{
    if (key.starts_with(u'\\') || !FHasKey)
        return NormalizeRegistryPath(key);
    return NormalizeRegistryPath(FCurrentPath + u'\\' + UString(key));
}

bool TRegistry::Open(UStringView key, bool canCreate, REGSAM access)
{
    const bool writing = (access & WriteAccessBits) != 0;
    if (writing && FRootKey == HKEY_LOCAL_MACHINE) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const UString path = FullPath(key);
    // Each open reads the file as it is now, unless changes wait to be saved: their writer
    // must see them, and the save reads the file again anyway.
    if (FChanges.empty())
        FHive.reset();
    const bool exists = Hive().Find(path) != nullptr;
    if (!exists && !(canCreate && writing)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    if (!exists && FHiveRefused) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // A key with a line break would not read back, and the values after it would land in the
    // key before it.
    if (!exists && !IsStorableRegistryKey(path)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Without changes to save, the hive just read serves the new key as well.
    if (FChanges.empty())
        LeaveKey();
    else
        CloseKey();
    if (!exists) {
        TChange change{TChange::TKind::CreateKey, path, {}};
        change.ApplyTo(Hive());
        FChanges.push_back(std::move(change));
    }
    FCurrentPath = path;
    FKeyAccess = access;
    FHasKey = true;
    return true;
}

bool TRegistry::OpenKey(UStringView key, bool canCreate)
{
    return Open(key, canCreate, FAccess);
}

bool TRegistry::OpenKeyReadOnly(UStringView key)
{
    return Open(key, false, KEY_READ);
}

void TRegistry::LeaveKey()
{
    FHasKey = false;
    FCurrentPath.clear();
    FKeyAccess = 0;
}

void TRegistry::CloseKey()
{
    LeaveKey();
    if (FChanges.empty()) {
        FHive.reset();
        return;
    }
    std::vector<TChange> changes = std::move(FChanges);
    FChanges.clear();
    FHive.reset();
    const int lock = LockRegistryFolder(true);
    if (lock < 0) {
        OutputDebugString(u"Registry changes lost: no lock in " + RegistryFolder());
        return;
    }
    try {
        TRegHive hive;
        ReadRegistryFile(FRootKey, hive);
        for (const TChange& change : changes)
            change.ApplyTo(hive);
        const std::string bytes = hive.Serialize();
        const UString fileName = RegistryFileName(FRootKey);
        if (!RegistryFileHolds(fileName, bytes))
            WriteFileAtomic(fileName, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size()));
    } catch (const Exception& error) {
        OutputDebugString(u"Registry changes lost: " + error.Message());
    }
    ::close(lock);
}

bool TRegistry::KeyExists(UStringView key)
{
    return Hive().Find(FullPath(key)) != nullptr;
}

const TRegStoredValue* TRegistry::FindValue(UStringView name)
{
    TRegHive& hive = Hive();
    TRegHive::TKey* key = hive.Find(FHasKey ? FCurrentPath : UString());
    return key ? hive.FindValue(*key, name) : nullptr;
}

bool TRegistry::ValueExists(UStringView name)
{
    return FindValue(name) != nullptr;
}

std::uint32_t TRegistry::GetValueType(UStringView name)
{
    const TRegStoredValue* value = FindValue(name);
    return value ? value->Type : REG_NONE;
}

TRegDataType TRegistry::GetDataType(UStringView name)
{
    switch (GetValueType(name)) {
    case REG_SZ:
        return TRegDataType::rdString;
    case REG_EXPAND_SZ:
        return TRegDataType::rdExpandString;
    case REG_DWORD:
        return TRegDataType::rdInteger;
    case REG_BINARY:
        return TRegDataType::rdBinary;
    default:
        return TRegDataType::rdUnknown;
    }
}

int TRegistry::GetDataSize(UStringView name)
{
    const TRegStoredValue* value = FindValue(name);
    return value ? static_cast<int>(value->Data.size()) : -1;
}

void TRegistry::GetValueNames(std::vector<UString>& names)
{
    names.clear();
    TRegHive& hive = Hive();
    if (TRegHive::TKey* key = hive.Find(FHasKey ? FCurrentPath : UString())) {
        const std::pmr::list<TRegStoredValue>& values = hive.Values(*key);
        names.reserve(values.size());
        for (const TRegStoredValue& value : values)
            names.emplace_back(value.Name);
    }
}

void TRegistry::GetKeyNames(std::vector<UString>& names)
{
    names.clear();
    const TRegHive::TKey* key = Hive().Find(FHasKey ? FCurrentPath : UString());
    if (!key)
        return;
    std::vector<std::pair<UStringView, UStringView>> sorted;
    sorted.reserve(key->SubKeys.size());
    for (const auto& [match, subKey] : key->SubKeys)
        sorted.emplace_back(match, subKey->Name);
    std::sort(sorted.begin(), sorted.end());
    names.reserve(sorted.size());
    for (const auto& [match, name] : sorted)
        names.emplace_back(name);
}

bool TRegistry::HasSubKeys()
{
    const TRegHive::TKey* key = Hive().Find(FHasKey ? FCurrentPath : UString());
    return key && !key->SubKeys.empty();
}

UString TRegistry::ReadString(UStringView name)
{
    const TRegStoredValue* value = FindValue(name);
    if (!value)
        return UString();
    if (value->Type != REG_SZ && value->Type != REG_EXPAND_SZ)
        throw ERegistryException(Format(u"Invalid data type for '%s'", name));
    return RegistryBytesToText(value->Data);
}

std::int32_t TRegistry::ReadInteger(UStringView name)
{
    const TRegStoredValue* value = FindValue(name);
    if (!value || value->Type != REG_DWORD)
        throw ERegistryException(Format(u"Invalid data type for '%s'", name));
    if (value->Data.size() != 4)
        throw ERegistryException(Format(u"Invalid data size for '%s': %u bytes, a dword has 4",
                                        name, value->Data.size()));
    return static_cast<std::int32_t>(RegistryBytesToDword(value->Data));
}

int TRegistry::ReadBinaryData(UStringView name, std::span<std::uint8_t> buffer)
{
    const TRegStoredValue* value = FindValue(name);
    if (!value || value->Data.size() > buffer.size())
        throw ERegistryException(Format(u"Failed to get data for '%s'", name));
    std::copy(value->Data.begin(), value->Data.end(), buffer.begin());
    return static_cast<int>(value->Data.size());
}

bool TRegistry::CanWrite() const
{
    if (!FHasKey || (FKeyAccess & KEY_SET_VALUE) == 0 || FRootKey == HKEY_LOCAL_MACHINE
        || FHiveRefused)
        return false;
    // Changes are saved when the key closes, where a failure can no longer reach the
    // caller: refuse them now when the folder cannot take the lock that saving needs.
    const int lock = LockRegistryFolder(false);
    if (lock < 0)
        return false;
    ::close(lock);
    return true;
}

void TRegistry::RequireWritable(UStringView name) const
{
    if (!CanWrite())
        throw ERegistryException(Format(u"Failed to set data for '%s'", name));
}

void TRegistry::SetValue(UStringView name, std::uint32_t type, std::vector<std::uint8_t> data)
{
    RequireWritable(name);
    TChange change{TChange::TKind::SetValue, FCurrentPath, {UString(name), type, std::move(data)}};
    // A longer line would make the next read refuse the whole file.
    if (RegistryValueLineBytes(change.Value) > RegistryMaxLineBytes)
        throw ERegistryException(Format(RegistryValueTooLongText, name, RegistryMaxLineBytes));
    change.ApplyTo(Hive());
    FChanges.push_back(std::move(change));
}

void TRegistry::WriteString(UStringView name, UStringView value)
{
    SetValue(name, REG_SZ, TextToRegistryBytes(value));
}

void TRegistry::WriteExpandString(UStringView name, UStringView value)
{
    SetValue(name, REG_EXPAND_SZ, TextToRegistryBytes(value));
}

void TRegistry::WriteInteger(UStringView name, std::int32_t value)
{
    SetValue(name, REG_DWORD, NumberToRegistryBytes(static_cast<std::uint32_t>(value), 4));
}

void TRegistry::WriteBinaryData(UStringView name, std::span<const std::uint8_t> data)
{
    SetValue(name, REG_BINARY, std::vector<std::uint8_t>(data.begin(), data.end()));
}

bool TRegistry::DeleteValue(UStringView name)
{
    if (!CanWrite() || !FindValue(name))
        return false;
    TChange change{TChange::TKind::DeleteValue, FCurrentPath, {UString(name), REG_NONE, {}}};
    change.ApplyTo(Hive());
    FChanges.push_back(std::move(change));
    return true;
}

bool TRegistry::DeleteKey(UStringView key)
{
    const UString path = FullPath(key);
    if (FRootKey == HKEY_LOCAL_MACHINE || path.empty() || !Hive().Find(path))
        return false;
    if (((FHasKey ? FKeyAccess : FAccess) & WriteAccessBits) == 0)
        return false;
    TChange change{TChange::TKind::DeleteKey, path, {}};
    change.ApplyTo(Hive());
    FChanges.push_back(std::move(change));
    return true;
}

void WarnUnreadableRegistryValue(const TRegistry& registry, const ERegistryException& error)
{
    OutputDebugString(Format(RegistryValueNotUsedText, error.Message(), registry.CurrentPath(),
                             RegistryFileName(registry.RootKey())));
}

}  // namespace Platform
