/*
 * Turns the text of one registry file into a tree of keys and values and writes that tree back as
 * text. Load cuts the text into blocks, one per key line, and hangs each on its key unparsed;
 * Values parses a key's blocks when its values are first wanted, and Serialize has all of them
 * parsed before writing. Keys, stored data and comments share the hive's pool, while unparsed
 * blocks refer to the loaded text by position, so that text must stay unchanged as long as the
 * hive. Lookups share the one buffer FMatch, which dictates the order of several steps.
 */
#include "RegistryHive.h"

#include <Platform/Base/LastError.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/MemIniFile.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <list>
#include <map>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace Platform {

namespace {

constexpr UStringView RegistryFileHeader = u"; qxm registry 1";

constexpr char16_t RegistryPathSeparator = u'\\';

constexpr char16_t RegistryCommentStart = u';';

constexpr UStringView RegistryKeyTooDeepText = u"a key deeper than %u levels";

constexpr UStringView RegistryLineTooLongText = u"a line longer than %u bytes";

// Bytes a save gathers before it hands them on.
constexpr std::size_t RegistryWriteChunk = 64 * 1024;

// Puts together one little-endian UTF-16 unit, counted in units and not in bytes: the bytes 41 00
// 42 00 give u'B' for unit 1. The caller must make sure that byte 2 * unit + 1 exists.
char16_t RegistryUnitAt(std::span<const std::uint8_t> bytes, std::size_t unit)
{
    return static_cast<char16_t>(bytes[2 * unit] | bytes[2 * unit + 1] << 8);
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
    // A second null at the end would be lost, since RegistryBytesToText strips every trailing null
    // and the quoted form gives back just one.
    if (units >= 2 && RegistryUnitAt(bytes, units - 2) == 0)
        return false;
    for (std::size_t i = 0; i + 1 < units; ++i) {
        const char16_t unit = RegistryUnitAt(bytes, i);
        // The trail unit must come before the terminating null, hence i + 2 < units. A proper pair
        // is skipped as a whole, so that its second half isn't taken for a lone trail surrogate by
        // the check below.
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

// Line breaks are escaped because the file is read line by line: a raw one would cut the value in
// two. The quote and the backslash are escaped so that ReadQuotedRegistryText finds the right
// closing quote; the text a\b"c becomes "a\\b\"c". The reserved size is exact when nothing needs
// escaping.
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
    // The result is cleared before the line is read, so text must not be the storage that line
    // views.
    text.clear();
    if (pos >= line.size() || line[pos] != u'"')
        return false;
    for (++pos; pos < line.size(); ++pos) {
        const char16_t c = line[pos];
        if (c == u'"') {
            ++pos;
            return true;
        }
        // A backslash as the very last unit has nothing to escape; it is taken as it is, and the
        // text then ends unterminated.
        if (c != u'\\' || pos + 1 >= line.size()) {
            text += c;
            continue;
        }
        const char16_t escaped = line[++pos];
        // Apart from n and r, an escaped unit stands for itself. That covers the backslash and the
        // quote, and it also reads an unknown escape such as \x as a plain x.
        text += escaped == u'n' ? u'\n' : escaped == u'r' ? u'\r' : escaped;
    }
    return false;
}

// Appends the bytes of a comma-separated list, so the caller passes an empty vector. Commas and
// blanks are skipped in any number, which makes an empty list valid: "hex:" alone is a value of
// zero bytes. On false, bytes may already hold the part read before the bad digit and must be
// discarded.
bool ParseRegistryHexBytes(UStringView text, TPoolBytes& bytes)
{
    // Two digits and a comma per byte: "0a,0b,0c" has 8 units, and 8 / 3 + 1 = 3 bytes.
    bytes.reserve(text.size() / 3 + 1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == u',' || text[pos] == u' '))
            ++pos;
        if (pos >= text.size())
            break;
        // A single digit left at the end, as in "0a,1", is half a byte and makes the whole list
        // unreadable.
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

// Reads 1 to 8 hex digits, four bits each, so the result can't overflow 32 bits: "2a" gives 2 << 4
// | 10 = 42. It serves both dword: data and the type number in hex(...), where an empty text, as
// in "hex():", is refused.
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
        // Anything after the closing quote makes the line unreadable, so "a"b isn't taken for "a".
        if (!ReadQuotedRegistryText(data, pos, text) || pos != data.size())
            return false;
        type = REG_SZ;
        // One unit more than the text: the two bytes that the loop doesn't fill stay zero and are
        // the terminating null.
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
        // Lowest byte first, as the registry stores numbers: dword:0000002a becomes 2a 00 00 00.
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
        // The type is whatever number stands between the brackets, known or not, so types without
        // a text form of their own also come back with their number. For "hex(b):01", close is 5,
        // the number is b = 11 and the bytes start at 7.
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

// Chooses a form that ParseRegistryData reads back to the same type and bytes. The readable forms
// are used where they lose nothing; a REG_SZ that isn't plain goes out as hex(1): and a REG_DWORD
// that isn't 4 bytes long as hex(4):.
void AppendRegistryData(std::string& out, std::uint32_t type, std::span<const std::uint8_t> data)
{
    if (type == REG_SZ && IsPlainRegistryText(data)) {
        out += UStringToUtf8(QuotedRegistryText(RegistryBytesToText(data)));
        return;
    }
    if (type == REG_DWORD && data.size() == 4) {
        out += "dword:";
        // Stored numbers begin with the lowest byte but are written with the highest first, so the
        // bytes are taken from the end: 2a 00 00 00 gives 0000002a.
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

// The first byte of a line that is no blank or control character; 0 for a blank line.
std::uint8_t FirstRegistryLineByte(std::string_view line)
{
    // The cast matters where char is signed: bytes from 0x80 up, which make up non-ASCII UTF-8
    // characters, would otherwise be negative and pass for blanks.
    const auto found = std::find_if(line.begin(), line.end(),
                                    [](char c) { return static_cast<std::uint8_t>(c) > 0x20; });
    return found == line.end() ? 0 : static_cast<std::uint8_t>(*found);
}

// The counterpart of FirstRegistryLineByte from the other end. With both, Load recognises a key
// line despite blanks around it, without decoding the line.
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

// Compares two steps as if the full paths were written out, without building them. With the
// sub-keys "A" and "A0", the common part is "A"; then come -1 for A's own lines, "0" (0x30) for A0
// and "\" (0x5C) for the keys below A, which gives A, A0, A\B.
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

// Gives the sorted steps for one level of the tree. Match views the names held by the key's
// SubKeys, so the tree must not change while the steps are in use.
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
    // The blank line is more than layout: ReadBlock gives comments after a blank line to the next
    // key and those before it to the previous one. Without it, the leading comments would move to
    // the key above on the next load.
    out += '\n';
    out += key.LeadingComments;
    out += '[';
    out += path;
    out += "]\n";
    for (const TRegStoredValue& value : key.Values) {
        out += value.Comments;
        // An empty Line marks a value that was set in memory or met more than once in the file; it
        // is written from its data. Any other value goes out as the line it was read from, with
        // its own spacing and notation.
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

// Drops empty parts, so leading, trailing and doubled separators vanish: "\A\\B\" becomes "A\B".
// Find, Provide, Erase and RegistryPathDepth count on this form, as they would take an empty part
// for a key name or an extra level.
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

// Strips every trailing null, not just one, while nulls inside the text stay. Empty input gives
// the empty text.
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

// Gives the lowest size bytes of value, lowest first: 42 with size 4 becomes 2a 00 00 00. The size
// must not exceed 8, since a shift by 64 bits or more is undefined.
std::vector<std::uint8_t> NumberToRegistryBytes(std::uint64_t value, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

// Bytes missing from the four count as zero and bytes after them are ignored, so a caller that
// cares about the size must check it first.
std::uint32_t RegistryBytesToDword(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return value;
}

// Builds the real line, because escapes, hex digits and UTF-8 make its length hard to foretell.
// The line break is taken off again since Load measures lines without it against
// RegistryMaxLineBytes.
std::size_t RegistryValueLineBytes(const TRegValue& value)
{
    std::string line;
    AppendRegistryValueLine(line, value.Name, value.Type, value.Data);
    return line.size() - 1;
}

// The two extra bytes are the brackets around the path.
std::size_t RegistryKeyLineBytes(UStringView path)
{
    return UStringToUtf8(path).size() + 2;
}

TRegHive::TRegHive()
    : FRoot(&FPool)
    , FHeadComments(&FPool)
{}

// Gives the upper-cased form under which keys and values are found whatever their case. The result
// views FMatch and holds until the next call of Match, so nothing that may call Match can come
// between getting it and using it.
UStringView TRegHive::Match(UStringView name)
{
    FMatch.assign(name);
    UpperCaseInPlace(FMatch);
    return FMatch;
}

// Walks down from the root one name at a time and gives null as soon as a name is missing. The
// empty path gives the root. Nothing is created and no block is parsed.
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
    // The key lives in the pool, so its address stays the same as the tree grows; the blocks' Next
    // pointers and Load depend on that. The map gets a text of its own because match views FMatch,
    // which the next lookup overwrites.
    TKey* subKey = std::pmr::polymorphic_allocator<>(&FPool).new_object<TKey>(&FPool);
    subKey->Name.assign(name);
    key.SubKeys.emplace(TPoolText(match, &FPool), subKey);
    return *subKey;
}

// Like Find, but creates each missing key on the way. A file with just "[A\B]" thus also gets a
// key A, which is written with its own "[A]" line on a save.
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
    // The root itself can't be erased: an empty path ends here without effect, as does a path
    // whose parent is missing.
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
        // The blocks are taken off the key before they are parsed, because ReadBlock stores
        // through ProvideValue, which calls Values again. Finding Unread empty, that inner call
        // returns at once instead of parsing the same blocks without end.
        const std::pmr::vector<TBlock> blocks = std::move(key.Unread);
        key.Unread.clear();
        for (const TBlock& block : blocks)
            ReadBlock(&key, block);
    }
    return key.Values;
}

void TRegHive::ReadAll()
{
    // Uses its own stack instead of recursion, so a deep tree costs no call depth. The order
    // doesn't matter to the caller, as nothing is written until all keys are parsed.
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
    // Must come before Match: parsing the blocks looks up names of its own and would overwrite
    // FMatch under the view taken below.
    Values(key);
    const UStringView match = Match(name);
    if (const auto found = key.ValueIndex.find(match); found != key.ValueIndex.end()) {
        added = false;
        return *found->second;
    }
    added = true;
    // The values sit in a list so that the iterators kept in ValueIndex stay valid when other
    // values are added or removed. The list keeps the order of adding, the index makes the lookup.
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
    // The line from the file no longer matches the data; clearing it makes AppendRegistryKey write
    // a new one. The name keeps its first spelling, and the comments above the value stay.
    stored.Line = {};
}

bool TRegHive::DeleteValue(TKey& key, UStringView name)
{
    Values(key);
    const auto found = key.ValueIndex.find(Match(name));
    if (found == key.ValueIndex.end())
        return false;
    // The list entry goes first, since its iterator is held by the index entry that is erased
    // next.
    key.Values.erase(found->second);
    key.ValueIndex.erase(found);
    return true;
}

// Finds the key lines and notes where each one's values lie, without parsing them. Gives nothing
// on success, else the number of the offending line, counted from 1, and the reason. Every line is
// measured, comments included, so a file beyond the limits is refused here and not later when a
// key is read.
std::optional<TRegHive::TRefusal> TRegHive::Load(std::unique_ptr<TMemoryStream> file)
{
    FFile = std::move(file);
    // A hive takes about as many bytes as its file.
    FPool.Expect(FFile->Bytes().size());
    const std::optional<std::span<const std::uint8_t>> lines = IniLineBytes(FFile->Bytes());
    if (lines) {
        FText = {reinterpret_cast<const char*>(lines->data()), lines->size()};
    } else {
        // Without lines that can be used in place, the whole file is decoded and converted once.
        // FUtf8 then owns the text that FText views.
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
            // Any line but a key line extends the current block, to the start of the line after
            // it. The key line itself belongs to no block.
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
        // This must be done before the push_back below: when the same key comes twice in a row,
        // block points into that very vector, which may move its elements as it grows.
        block->Next = &key;
        // A path that comes up again adds a further block to the same key. Values parses them in
        // file order, so the later data wins.
        key.Unread.push_back({next, next, nullptr});
        block = &key.Unread.back();
        pos = next;
    }
    // The head block has no key that could hold it for later, so it is read at once. Its comments
    // go to FHeadComments, or after a blank line to the first key.
    ReadBlock(nullptr, head);
    return std::nullopt;
}

// Parses the lines of one block into key; with a null key, as for the head, just the comments are
// kept. Comments join the next value that can be read; those left at the end of the block are
// split at the first blank line between this key and block.Next.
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
            // The header is recognised on the very first line of the file and dropped, because
            // Serialize writes its own; kept as a comment, it would be doubled by each save.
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
    // With no key line after this block, the comments behind the blank line stay with this key
    // too.
    std::pmr::string* next = block.Next ? &block.Next->LeadingComments : &rest;
    *next += after;
}

std::string TRegHive::Serialize()
{
    std::string file;
    Serialize([&file](std::string_view piece) { file += piece; });
    return file;
}

std::span<const std::uint8_t> TRegHive::FileBytes() const
{
    return FFile ? FFile->Bytes() : std::span<const std::uint8_t>();
}

void TRegHive::Serialize(const std::function<void(std::string_view)>& write)
{
    // All blocks must be parsed before the first byte is written: a block may still add leading
    // comments to the next key in the file, which the order of writing can put earlier.
    ReadAll();
    std::string out = UStringToUtf8(RegistryFileHeader);
    out += '\n';
    out += FHeadComments;
    // The root gets a "[]" line just when it has values or comments; NormalizeRegistryPath reads
    // that back as the empty path, the root.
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
            // Back in the parent's frame, the path is cut to the length it had there: from "A\B"
            // to "A" when the keys below B are done.
            if (!frames.empty())
                path.resize(frames.back().PathSize);
            continue;
        }
        // Taken by value and counted on before anything else: the push_back below may move the
        // frames and leave top dangling.
        const TSerializeStep step = top.Steps[top.Next++];
        std::string subPath = path;
        if (!subPath.empty())
            subPath += '\\';
        // The path shows the names in the spelling kept by the keys, while the order came from the
        // upper-cased ones.
        subPath += UStringToUtf8(step.Key->Name);
        if (!step.Below) {
            AppendRegistryKey(out, *step.Key, subPath);
            if (out.size() >= RegistryWriteChunk) {
                // The piece views out and holds just for the duration of the call. Pieces end
                // between keys, so one may be larger than RegistryWriteChunk; the last, after the
                // loop, may be empty.
                write(out);
                out.clear();
            }
            continue;
        }
        path = std::move(subPath);
        frames.push_back({SerializeSteps(*step.Key), 0, path.size()});
    }
    write(out);
}

}  // namespace Platform
