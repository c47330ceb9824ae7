#include "Registry.h"

#include <Platform/Base/LastError.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/MemIniFile.h>
#include <Platform/System/Environment.h>
#include <Platform/System/Folders.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Encoding.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr UStringView RegistryFileHeader = u"; qxm registry 1";
constexpr char RegistryLockName[] = "registry.lock";
constexpr REGSAM WriteAccessBits = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

UString RegistryMatchName(UStringView name)
{
    return UpperCase(name);
}

// Paths are kept without leading or trailing "\" and without empty parts, so that
// "Software\\QXM\" and "Software\QXM" name one key.
UString NormalizeRegistryPath(UStringView path)
{
    UString result;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == UStringView::npos)
            end = path.size();
        if (end > start) {
            if (!result.empty())
                result += u'\\';
            result += path.substr(start, end - start);
        }
        start = end + 1;
    }
    return result;
}

UString ParentRegistryPath(UStringView path)
{
    const std::size_t slash = path.rfind(u'\\');
    return slash == UStringView::npos ? UString() : UString(path.substr(0, slash));
}

// Texts are stored as UTF-16LE with a terminating null, as the platform's registry keeps them.
std::vector<std::uint8_t> TextToRegistryBytes(UStringView text)
{
    const std::string units = TEncoding::Unicode().GetBytes(text);
    std::vector<std::uint8_t> bytes(units.begin(), units.end());
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

UString RegistryBytesToText(std::span<const std::uint8_t> bytes)
{
    // An odd last byte belongs to no unit and is left out.
    UString text = TEncoding::Unicode().GetString(std::string_view(
        reinterpret_cast<const char*>(bytes.data()), bytes.size() & ~std::size_t{1}));
    while (!text.empty() && text.back() == u'\0')
        text.pop_back();
    return text;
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

class TRegHive
{
public:
    struct TKey
    {
        UString Path;
        std::vector<TRegValue> Values;
    };

    TRegHive() { FKeys.emplace(UString(), TKey{}); }

    TKey* Find(UStringView path)
    {
        const auto found = FKeys.find(RegistryMatchName(path));
        return found == FKeys.end() ? nullptr : &found->second;
    }

    TKey& Provide(const UString& path)
    {
        if (TKey* key = Find(path))
            return *key;
        if (!path.empty())
            Provide(ParentRegistryPath(path));
        return FKeys.emplace(RegistryMatchName(path), TKey{path, {}}).first->second;
    }

    void Erase(UStringView path)
    {
        if (path.empty())
            return;
        const UString match = RegistryMatchName(path);
        const UString below = match + u'\\';
        for (auto it = FKeys.begin(); it != FKeys.end();) {
            if (it->first == match || it->first.starts_with(below))
                it = FKeys.erase(it);
            else
                ++it;
        }
    }

    std::vector<UString> SubKeyNames(UStringView path) const
    {
        const UString below = path.empty() ? UString() : RegistryMatchName(path) + u'\\';
        std::vector<UString> names;
        for (const auto& [match, key] : FKeys) {
            if (match.empty() || !match.starts_with(below))
                continue;
            if (match.find(u'\\', below.size()) == UString::npos)
                names.push_back(key.Path.substr(below.size()));
        }
        return names;
    }

    static TRegValue* FindValue(TKey& key, UStringView name)
    {
        const UString match = RegistryMatchName(name);
        for (TRegValue& value : key.Values) {
            if (RegistryMatchName(value.Name) == match)
                return &value;
        }
        return nullptr;
    }

    static void SetValue(TKey& key, TRegValue value)
    {
        if (TRegValue* existing = FindValue(key, value.Name)) {
            existing->Type = value.Type;
            existing->Data = std::move(value.Data);
            return;
        }
        key.Values.push_back(std::move(value));
    }

    static bool DeleteValue(TKey& key, UStringView name)
    {
        const UString match = RegistryMatchName(name);
        for (auto it = key.Values.begin(); it != key.Values.end(); ++it) {
            if (RegistryMatchName(it->Name) == match) {
                key.Values.erase(it);
                return true;
            }
        }
        return false;
    }

    void Parse(const std::vector<UString>& lines);
    UString Serialize() const;

private:
    // Keyed by the upper-cased path: parents sort before their children.
    std::map<UString, TKey> FKeys;
};

namespace {

void AppendQuotedRegistryText(UString& out, UStringView text)
{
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

void AppendRegistryData(UString& out, const TRegValue& value)
{
    if (value.Type == REG_SZ) {
        AppendQuotedRegistryText(out, RegistryBytesToText(value.Data));
        return;
    }
    if (value.Type == REG_DWORD && value.Data.size() == 4) {
        out += Format(u"dword:%08x", RegistryBytesToDword(value.Data));
        return;
    }
    out += value.Type == REG_BINARY ? UString(u"hex:") : Format(u"hex(%x):", value.Type);
    for (std::size_t i = 0; i < value.Data.size(); ++i) {
        if (i > 0)
            out += u',';
        out += Format(u"%02x", static_cast<unsigned>(value.Data[i]));
    }
}

}  // namespace

void TRegHive::Parse(const std::vector<UString>& lines)
{
    TKey* key = nullptr;
    for (const UString& raw : lines) {
        const UString line = Trim(raw);
        if (line.empty() || line.starts_with(u';'))
            continue;
        if (line.starts_with(u'[') && line.ends_with(u']')) {
            key = &Provide(NormalizeRegistryPath(UStringView(line).substr(1, line.size() - 2)));
            continue;
        }
        if (!key)
            continue;
        // A line that cannot be read is passed over: the rest of the file stays usable.
        UString name;
        std::size_t pos = 0;
        if (line.starts_with(u'@')) {
            pos = 1;
        } else {
            std::optional<UString> quoted = ReadQuotedRegistryText(line, pos);
            if (!quoted)
                continue;
            name = std::move(*quoted);
        }
        if (pos >= line.size() || line[pos] != u'=')
            continue;
        std::optional<TRegValue> value = ParseRegistryData(UStringView(line).substr(pos + 1));
        if (!value)
            continue;
        value->Name = std::move(name);
        SetValue(*key, std::move(*value));
    }
}

UString TRegHive::Serialize() const
{
    UString out(RegistryFileHeader);
    out += u'\n';
    for (const auto& [match, key] : FKeys) {
        if (match.empty() && key.Values.empty())
            continue;
        out += u"\n[";
        out += key.Path;
        out += u"]\n";
        for (const TRegValue& value : key.Values) {
            if (value.Name.empty())
                out += u'@';
            else
                AppendQuotedRegistryText(out, value.Name);
            out += u'=';
            AppendRegistryData(out, value);
            out += u'\n';
        }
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
    while (::flock(handle, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(handle);
            return -1;
        }
    }
    return handle;
}

// Throws EStreamError when the file exists but cannot be read: nothing may be written over
// what could not be read.
void ReadRegistryFile(HKEY root, TRegHive& hive)
{
    const UString fileName = RegistryFileName(root);
    struct stat info
    {};
    if (::stat(UStringToUtf8(fileName).c_str(), &info) != 0 && errno == ENOENT)
        return;
    hive.Parse(ReadIniFileLines(fileName));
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
        try {
            ReadRegistryFile(FRootKey, *FHive);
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
    // A key line of the file ends at a line break: such a key would not read back, and the
    // values after it would land in the key before it.
    if (!exists && path.find_first_of(u"\r\n") != UString::npos) {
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
        const std::string bytes = UStringToUtf8(hive.Serialize());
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
    if (TRegHive::TKey* key = Hive().Find(FHasKey ? FCurrentPath : UString())) {
        for (const TRegValue& value : key->Values)
            names.push_back(value.Name);
    }
}

void TRegistry::GetKeyNames(std::vector<UString>& names)
{
    names = Hive().SubKeyNames(FHasKey ? FCurrentPath : UString());
}

bool TRegistry::HasSubKeys()
{
    return !Hive().SubKeyNames(FHasKey ? FCurrentPath : UString()).empty();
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
    if (!value || value->Type != REG_DWORD || value->Data.size() != 4)
        throw ERegistryException(Format(u"Invalid data type for '%s'", name));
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
    if (!FHasKey || (FKeyAccess & KEY_SET_VALUE) == 0 || FRootKey == HKEY_LOCAL_MACHINE)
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

}  // namespace Platform
