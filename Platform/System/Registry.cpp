#include "Registry.h"

#include "RegistryHive.h"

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
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace Platform {

namespace {

constexpr char RegistryLockName[] = "registry.lock";

// How long a save waits for another process's lock on the registry folder.
std::atomic<std::uint32_t> RegistryLockWaitMs{5000};

constexpr REGSAM WriteAccessBits = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

constexpr UStringView RegistryFileRefusedText =
    u"Registry file %s refused at line %u: %s. Its settings are not used and it is not "
    u"written until it is mended";

constexpr UStringView RegistryValueTooLongText =
    u"Failed to set data for '%s': its line would pass the %u bytes a registry file line holds";

constexpr UStringView RegistryValueNotUsedText = u"Registry value not used: %s (key '%s' of %s)";

}  // namespace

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

// Writes a hive's bytes to its file as they are made, unless they are the file's bytes
// already: a save that changes nothing in the file leaves it alone. Until the first byte that
// differs it only compares; then it writes the equal start from the former bytes and goes on
// writing what comes.
class TRegistryFileWriter
{
public:
    TRegistryFileWriter(const UString& fileName, std::span<const std::uint8_t> former)
        : FFileName(fileName)
        , FFormer(former)
    {}

    void Write(std::string_view piece)
    {
        if (!FFile) {
            if (piece.size() <= FFormer.size() - FSame
                && std::memcmp(FFormer.data() + FSame, piece.data(), piece.size()) == 0) {
                FSame += piece.size();
                return;
            }
            StartWriting();
        }
        (void)FFile->Write(piece.data(), static_cast<std::int64_t>(piece.size()));
    }

    /// Replaces the file by the bytes written, when they are not its bytes.
    void Finish()
    {
        if (!FFile) {
            if (FSame == FFormer.size())
                return;
            StartWriting();
        }
        FFile->Commit();
    }

private:
    void StartWriting()
    {
        FFile.emplace(FFileName);
        (void)FFile->Write(FFormer.data(), static_cast<std::int64_t>(FSame));
    }

    const UString& FFileName;
    std::span<const std::uint8_t> FFormer;
    /// The bytes so far, all equal to the start of the former ones.
    std::size_t FSame = 0;
    std::optional<TAtomicFileStream> FFile;
};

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
        // The hive was read from the file under this lock: its bytes are the file's.
        const UString fileName = RegistryFileName(FRootKey);
        TRegistryFileWriter writer(fileName, hive.FileBytes());
        hive.Serialize([&writer](std::string_view piece) { writer.Write(piece); });
        writer.Finish();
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
