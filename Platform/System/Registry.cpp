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

bool IsTrimmedRegistryUnit(char16_t unit)
{
    return unit <= 0x20;
}

UStringView TrimRegistryLine(UStringView text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmedRegistryUnit(text[first]))
        ++first;
    while (last > first && IsTrimmedRegistryUnit(text[last - 1]))
        --last;
    return text.substr(first, last - first);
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

/// The keys and values of one root. Keys form a tree: each key finds its sub-keys, and each
/// its values, through maps on the upper-cased name, made once when the name is added. Every
/// walk is a loop, so no depth of keys can exhaust the stack.
class TRegHive
{
public:
    struct TEntry
    {
        TRegValue Value;
        /// The comment lines that stand before the value in the file, each with its "\n".
        std::string Comments;
        /// The value's line as the file holds it, written again as long as the value stays
        /// unchanged, so a save never rewrites what it did not touch; empty once changed.
        std::string Line;
    };

    struct TKey
    {
        /// The spelling met first; empty for the root.
        UString Name;
        std::map<UString, std::unique_ptr<TKey>> SubKeys;
        /// In the order they were added: listings and the file keep it.
        std::list<TEntry> Values;
        std::unordered_map<UString, std::list<TEntry>::iterator> ValueIndex;
        /// Comment lines that stand before the key's line, and after its last value.
        std::string LeadingComments;
        std::string TrailingComments;
    };

    /// Why a file is refused: the line and what is wrong with it.
    struct TRefusal
    {
        std::size_t Line = 0;
        UString Reason;
    };

    TRegHive() = default;
    ~TRegHive() { FreeSubKeys(FRoot); }
    TRegHive(const TRegHive&) = delete;
    TRegHive& operator=(const TRegHive&) = delete;

    /// The key of a normalised path; null when missing.
    TKey* Find(UStringView path);
    /// The key of a normalised path, made with its missing parents.
    TKey& Provide(UStringView path);
    /// Removes the key of a normalised path with all keys below it; never the root.
    void Erase(UStringView path);

    static TRegValue* FindValue(TKey& key, UStringView name);
    /// Replaces the type and bytes of a value of that name, or adds it at the end.
    static TEntry& SetValue(TKey& key, TRegValue value);
    /// SetValue for a line of the file: a value met for the first time keeps its line.
    static TEntry& SetValueFromLine(TKey& key, TRegValue value, std::string line);
    static bool DeleteValue(TKey& key, UStringView name);

    /// Reads a file's bytes into the hive. Nothing when the file is within the limits;
    /// otherwise why it is refused, and the hive is then to be thrown away.
    std::optional<TRefusal> Parse(std::span<const std::uint8_t> bytes);
    /// The file's UTF-8 bytes.
    std::string Serialize() const;

private:
    static void FreeSubKeys(TKey& key);

    TKey FRoot;
    /// Comment lines after the file's first line, before any key.
    std::string FHeadComments;
};

void TRegHive::FreeSubKeys(TKey& key)
{
    // Freed one by one from a list of pending keys, since a destructor chain as deep as the
    // keys could exhaust the stack.
    std::vector<std::unique_ptr<TKey>> pending;
    for (auto& [match, subKey] : key.SubKeys)
        pending.push_back(std::move(subKey));
    key.SubKeys.clear();
    while (!pending.empty()) {
        const std::unique_ptr<TKey> next = std::move(pending.back());
        pending.pop_back();
        for (auto& [match, subKey] : next->SubKeys)
            pending.push_back(std::move(subKey));
    }
}

TRegHive::TKey* TRegHive::Find(UStringView path)
{
    TKey* key = &FRoot;
    std::size_t start = 0;
    while (key && start < path.size()) {
        const std::size_t end = std::min(path.find(RegistryPathSeparator, start), path.size());
        const auto found = key->SubKeys.find(UpperCase(path.substr(start, end - start)));
        key = found == key->SubKeys.end() ? nullptr : found->second.get();
        start = end + 1;
    }
    return key;
}

TRegHive::TKey& TRegHive::Provide(UStringView path)
{
    TKey* key = &FRoot;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t end = std::min(path.find(RegistryPathSeparator, start), path.size());
        const UStringView name = path.substr(start, end - start);
        std::unique_ptr<TKey>& subKey = key->SubKeys[UpperCase(name)];
        if (!subKey) {
            subKey = std::make_unique<TKey>();
            subKey->Name = UString(name);
        }
        key = subKey.get();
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
    const auto found = parent->SubKeys.find(UpperCase(name));
    if (found == parent->SubKeys.end())
        return;
    const std::unique_ptr<TKey> erased = std::move(found->second);
    parent->SubKeys.erase(found);
    FreeSubKeys(*erased);
}

TRegValue* TRegHive::FindValue(TKey& key, UStringView name)
{
    const auto found = key.ValueIndex.find(UpperCase(name));
    return found == key.ValueIndex.end() ? nullptr : &found->second->Value;
}

TRegHive::TEntry& TRegHive::SetValue(TKey& key, TRegValue value)
{
    const auto [at, added] = key.ValueIndex.try_emplace(UpperCase(value.Name));
    if (!added) {
        TEntry& entry = *at->second;
        entry.Value.Type = value.Type;
        entry.Value.Data = std::move(value.Data);
        entry.Line.clear();
        return entry;
    }
    at->second = key.Values.insert(key.Values.end(), TEntry{std::move(value), {}, {}});
    return *at->second;
}

TRegHive::TEntry& TRegHive::SetValueFromLine(TKey& key, TRegValue value, std::string line)
{
    const auto [at, added] = key.ValueIndex.try_emplace(UpperCase(value.Name));
    if (!added) {
        // A name met again keeps its first spelling and place and takes the last data; no
        // single line of the file says that.
        TEntry& entry = *at->second;
        entry.Value.Type = value.Type;
        entry.Value.Data = std::move(value.Data);
        entry.Line.clear();
        return entry;
    }
    at->second = key.Values.insert(key.Values.end(), TEntry{std::move(value), {}, std::move(line)});
    return *at->second;
}

bool TRegHive::DeleteValue(TKey& key, UStringView name)
{
    const auto found = key.ValueIndex.find(UpperCase(name));
    if (found == key.ValueIndex.end())
        return false;
    key.Values.erase(found->second);
    key.ValueIndex.erase(found);
    return true;
}

namespace {

UString QuotedRegistryText(UStringView text)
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

// Reads a quoted text from position pos (at the opening quote); pos ends after the closing
// quote. Nothing for an unterminated text.
std::optional<UString> ReadQuotedRegistryText(UStringView line, std::size_t& pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    UString text;
    for (++pos; pos < line.size(); ++pos) {
        const char16_t c = line[pos];
        if (c == u'"') {
            ++pos;
            return text;
        }
        if (c != u'\\' || pos + 1 >= line.size()) {
            text += c;
            continue;
        }
        const char16_t escaped = line[++pos];
        text += escaped == u'n' ? u'\n' : escaped == u'r' ? u'\r' : escaped;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ParseRegistryHexBytes(UStringView text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 3 + 1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == u',' || text[pos] == u' '))
            ++pos;
        if (pos >= text.size())
            break;
        if (pos + 1 >= text.size())
            return std::nullopt;
        const std::optional<std::uint32_t> high = HexDigitValue(text[pos]);
        const std::optional<std::uint32_t> low = HexDigitValue(text[pos + 1]);
        if (!high || !low)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*high << 4 | *low));
        pos += 2;
    }
    return bytes;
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

// The value after "=": "text", dword:<8 hex>, hex:<bytes> or hex(<type>):<bytes>.
std::optional<TRegValue> ParseRegistryData(UStringView data)
{
    TRegValue value;
    if (data.starts_with(u'"')) {
        std::size_t pos = 0;
        const std::optional<UString> text = ReadQuotedRegistryText(data, pos);
        if (!text || pos != data.size())
            return std::nullopt;
        value.Type = REG_SZ;
        value.Data = TextToRegistryBytes(*text);
        return value;
    }
    if (data.starts_with(u"dword:")) {
        const std::optional<std::uint32_t> number = ParseRegistryHexNumber(data.substr(6));
        if (!number)
            return std::nullopt;
        value.Type = REG_DWORD;
        value.Data = NumberToRegistryBytes(*number, 4);
        return value;
    }
    std::size_t bytesStart = 0;
    if (data.starts_with(u"hex:")) {
        value.Type = REG_BINARY;
        bytesStart = 4;
    } else if (data.starts_with(u"hex(")) {
        const std::size_t close = data.find(u"):");
        if (close == UStringView::npos)
            return std::nullopt;
        const std::optional<std::uint32_t> type = ParseRegistryHexNumber(data.substr(4, close - 4));
        if (!type)
            return std::nullopt;
        value.Type = *type;
        bytesStart = close + 2;
    } else {
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = ParseRegistryHexBytes(data.substr(bytesStart));
    if (!bytes)
        return std::nullopt;
    value.Data = std::move(*bytes);
    return value;
}

// A value line: "name" or @, "=", then the data.
std::optional<TRegValue> ParseRegistryValueLine(UStringView line)
{
    UString name;
    std::size_t pos = 0;
    if (line.starts_with(u'@')) {
        pos = 1;
    } else {
        std::optional<UString> quoted = ReadQuotedRegistryText(line, pos);
        if (!quoted)
            return std::nullopt;
        name = std::move(*quoted);
    }
    if (pos >= line.size() || line[pos] != u'=')
        return std::nullopt;
    std::optional<TRegValue> value = ParseRegistryData(line.substr(pos + 1));
    if (value)
        value->Name = std::move(name);
    return value;
}

constexpr char HexDigits[] = "0123456789abcdef";

void AppendHexByte(std::string& out, std::uint8_t byte)
{
    out += HexDigits[byte >> 4];
    out += HexDigits[byte & 0x0F];
}

void AppendRegistryData(std::string& out, const TRegValue& value)
{
    if (value.Type == REG_SZ && IsPlainRegistryText(value.Data)) {
        out += UStringToUtf8(QuotedRegistryText(RegistryBytesToText(value.Data)));
        return;
    }
    if (value.Type == REG_DWORD && value.Data.size() == 4) {
        out += "dword:";
        for (std::size_t i = 4; i-- > 0;)
            AppendHexByte(out, value.Data[i]);
        return;
    }
    out += value.Type == REG_BINARY ? std::string("hex:")
                                    : UStringToUtf8(Format(u"hex(%x):", value.Type));
    for (std::size_t i = 0; i < value.Data.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendHexByte(out, value.Data[i]);
    }
}

// The value's line, with its line break.
void AppendRegistryValueLine(std::string& out, const TRegValue& value)
{
    if (value.Name.empty())
        out += '@';
    else
        out += UStringToUtf8(QuotedRegistryText(value.Name));
    out += '=';
    AppendRegistryData(out, value);
    out += '\n';
}

std::size_t RegistryValueLineBytes(const TRegValue& value)
{
    std::string line;
    AppendRegistryValueLine(line, value);
    return line.size() - 1;
}

std::size_t RegistryKeyLineBytes(UStringView path)
{
    return UStringToUtf8(path).size() + 2;
}

// The line's own bytes, so a line in another encoding stays as it was; a UTF-16 file is
// written as UTF-8 all the same.
std::string RegistryLineBytes(const TIniLineReader& reader)
{
    if (reader.IsUtf16())
        return UStringToUtf8(reader.Text());
    return {reader.Bytes().begin(), reader.Bytes().end()};
}

// The steps of a key's part of the file, in the order of the upper-cased full paths that the
// file has always used. That order is not a plain walk of the tree: "A0" sorts between "A"
// and "A\B", since "0" comes before "\". So each sub-key gives two steps, its own lines
// (ordered by its name) and the lines of the keys below it (ordered by its name and "\").
struct TSerializeStep
{
    const UString* Match;
    const TRegHive::TKey* Key;
    bool Below;
};

bool SerializeStepBefore(const TSerializeStep& a, const TSerializeStep& b)
{
    const std::size_t common = std::min(a.Match->size(), b.Match->size());
    if (const int order = UStringView(*a.Match).substr(0, common).compare(
            UStringView(*b.Match).substr(0, common));
        order != 0)
        return order < 0;
    // The unit after the common part; the separator for the keys below, nothing at the end.
    const auto next = [common](const TSerializeStep& step) -> int {
        if (step.Match->size() > common)
            return (*step.Match)[common];
        return step.Below ? RegistryPathSeparator : -1;
    };
    return next(a) < next(b);
}

std::vector<TSerializeStep> SerializeSteps(const TRegHive::TKey& key)
{
    std::vector<TSerializeStep> steps;
    steps.reserve(2 * key.SubKeys.size());
    for (const auto& [match, subKey] : key.SubKeys) {
        steps.push_back({&match, subKey.get(), false});
        if (!subKey->SubKeys.empty())
            steps.push_back({&match, subKey.get(), true});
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
    for (const TRegHive::TEntry& entry : key.Values) {
        out += entry.Comments;
        if (entry.Line.empty()) {
            AppendRegistryValueLine(out, entry.Value);
            continue;
        }
        out += entry.Line;
        out += '\n';
    }
    out += key.TrailingComments;
}

}  // namespace

std::optional<TRegHive::TRefusal> TRegHive::Parse(std::span<const std::uint8_t> bytes)
{
    TIniLineReader reader(bytes);
    TKey* key = nullptr;
    // Comment lines wait for the line they belong to: those before a blank line to what came
    // before, those after it to what comes next.
    std::string before;
    std::string after;
    bool blankSeen = false;
    while (reader.Next()) {
        if (reader.Bytes().size() > RegistryMaxLineBytes)
            return TRefusal{reader.LineNumber(),
                            Format(RegistryLineTooLongText, RegistryMaxLineBytes)};
        const UStringView line = TrimRegistryLine(reader.Text());
        if (line.empty()) {
            blankSeen = true;
            continue;
        }
        if (line.front() == RegistryCommentStart) {
            if (reader.LineNumber() > 1 || line != RegistryFileHeader) {
                std::string& pending = blankSeen ? after : before;
                pending += RegistryLineBytes(reader);
                pending += '\n';
            }
            continue;
        }
        if (line.starts_with(u'[') && line.ends_with(u']')) {
            const UString path = NormalizeRegistryPath(line.substr(1, line.size() - 2));
            if (RegistryPathDepth(path) > RegistryMaxKeyDepth)
                return TRefusal{reader.LineNumber(),
                                Format(RegistryKeyTooDeepText, RegistryMaxKeyDepth)};
            (key ? key->TrailingComments : FHeadComments) += before;
            key = &Provide(path);
            key->LeadingComments += after;
            before.clear();
            after.clear();
            blankSeen = false;
            continue;
        }
        // A line that cannot be read is passed over: the rest of the file stays usable.
        std::optional<TRegValue> value = key ? ParseRegistryValueLine(line) : std::nullopt;
        if (!value)
            continue;
        TEntry& entry = SetValueFromLine(*key, std::move(*value), RegistryLineBytes(reader));
        entry.Comments += before;
        entry.Comments += after;
        before.clear();
        after.clear();
        blankSeen = false;
    }
    std::string& rest = key ? key->TrailingComments : FHeadComments;
    rest += before;
    rest += after;
    return std::nullopt;
}

std::string TRegHive::Serialize() const
{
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
            TRegHive::SetValue(hive.Provide(Path), Value);
            return;
        case TKind::DeleteValue:
            if (TRegHive::TKey* key = hive.Find(Path))
                TRegHive::DeleteValue(*key, Value.Name);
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
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    const std::optional<TRegHive::TRefusal> refusal = hive.Parse(stream.Bytes());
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

void TRegistry::CloseKey()
{
    FHasKey = false;
    FCurrentPath.clear();
    FKeyAccess = 0;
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

const TRegValue* TRegistry::FindValue(UStringView name)
{
    TRegHive::TKey* key = Hive().Find(FHasKey ? FCurrentPath : UString());
    return key ? TRegHive::FindValue(*key, name) : nullptr;
}

bool TRegistry::ValueExists(UStringView name)
{
    return FindValue(name) != nullptr;
}

std::uint32_t TRegistry::GetValueType(UStringView name)
{
    const TRegValue* value = FindValue(name);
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
    const TRegValue* value = FindValue(name);
    return value ? static_cast<int>(value->Data.size()) : -1;
}

void TRegistry::GetValueNames(std::vector<UString>& names)
{
    names.clear();
    if (const TRegHive::TKey* key = Hive().Find(FHasKey ? FCurrentPath : UString())) {
        names.reserve(key->Values.size());
        for (const TRegHive::TEntry& entry : key->Values)
            names.push_back(entry.Value.Name);
    }
}

void TRegistry::GetKeyNames(std::vector<UString>& names)
{
    names.clear();
    if (const TRegHive::TKey* key = Hive().Find(FHasKey ? FCurrentPath : UString())) {
        names.reserve(key->SubKeys.size());
        for (const auto& [match, subKey] : key->SubKeys)
            names.push_back(subKey->Name);
    }
}

bool TRegistry::HasSubKeys()
{
    const TRegHive::TKey* key = Hive().Find(FHasKey ? FCurrentPath : UString());
    return key && !key->SubKeys.empty();
}

UString TRegistry::ReadString(UStringView name)
{
    const TRegValue* value = FindValue(name);
    if (!value)
        return UString();
    if (value->Type != REG_SZ && value->Type != REG_EXPAND_SZ)
        throw ERegistryException(Format(u"Invalid data type for '%s'", name));
    return RegistryBytesToText(value->Data);
}

std::int32_t TRegistry::ReadInteger(UStringView name)
{
    const TRegValue* value = FindValue(name);
    if (!value || value->Type != REG_DWORD)
        throw ERegistryException(Format(u"Invalid data type for '%s'", name));
    if (value->Data.size() != 4)
        throw ERegistryException(Format(u"Invalid data size for '%s': %u bytes, a dword has 4",
                                        name, value->Data.size()));
    return static_cast<std::int32_t>(RegistryBytesToDword(value->Data));
}

int TRegistry::ReadBinaryData(UStringView name, std::span<std::uint8_t> buffer)
{
    const TRegValue* value = FindValue(name);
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
