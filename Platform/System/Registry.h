#pragma once

#include <Platform/Base/Exception.h>
#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Platform {

/// A root of the settings tree. Each root is one file in the registry folder.
using HKEY = std::uint32_t;

constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

/// Access rights of an open; only the write bits change what the emulation allows.
using REGSAM = std::uint32_t;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

/// Stored value types, by their standard numbers.
constexpr std::uint32_t REG_NONE = 0;
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_EXPAND_SZ = 2;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;
constexpr std::uint32_t REG_MULTI_SZ = 7;
constexpr std::uint32_t REG_QWORD = 11;

/// The value kinds a TRegistry reads; REG_MULTI_SZ, REG_QWORD and the rest are rdUnknown.
enum class TRegDataType
{
    rdUnknown,
    rdString,
    rdExpandString,
    rdInteger,
    rdBinary,
};

/// Raised when a value is missing or of another kind than asked for, or cannot be written.
class ERegistryException : public Exception
{
public:
    using Exception::Exception;
};

/// One value as the registry keeps it: its stored type and its bytes (texts as UTF-16LE with
/// a terminating null, numbers little-endian).
struct TRegValue
{
    UString Name;
    std::uint32_t Type = REG_NONE;
    std::vector<std::uint8_t> Data;
};

/// The keys and values of one root, as read from its file, and one value as it keeps it.
class TRegHive;
struct TRegStoredValue;

/// Limits of a registry file. A file beyond them is refused whole (see TRegistry), and no
/// key or value that would pass them is written.
constexpr std::size_t RegistryMaxKeyDepth = 512;
constexpr std::size_t RegistryMaxLineBytes = 1024 * 1024;

/// Access to the settings tree, kept in text files: one UTF-8 file per root ("HKCU.reg",
/// "HKLM.reg", "HKCR.reg") in $QXM_REGISTRY_DIR, else ConfigDir() + "registry/". The file
/// starts with "; qxm registry 1"; each key is a "[path]" line followed by its values:
/// "Name"="text", "Name"=dword:0000002a, and hex(b): (QWORD), hex(2): (EXPAND_SZ), hex(7):
/// (MULTI_SZ) or hex: (BINARY) with comma-separated bytes; "@" names the default value.
///
/// - Key and value names ignore case; listings keep the spelling met first, values in the
///   order they were added, sub-keys by name.
/// - A file without a BOM is read line by line as UTF-8 where the line is valid UTF-8, else
///   as code page 1252; it is written as UTF-8. Comment lines (";") and every value keep their
///   bytes through a save, a REG_SZ that a quoted text cannot carry exactly as hex(1):.
/// - A file with a key deeper than RegistryMaxKeyDepth or a line longer than
///   RegistryMaxLineBytes is refused: one line on the debugger output names the file and the
///   line, the root reads as empty and takes no changes, and the file is left as it is.
/// - Paths are relative to the current key unless they begin with "\".
/// - Changes are kept until the key is closed (CloseKey, another open, destruction): then,
///   under a lock on "registry.lock", the file is read again, the changes are applied in
///   order and the file is replaced atomically, so two writers never lose each other's work.
/// - HKEY_LOCAL_MACHINE is read-only through this class: an open with write access fails
///   (ERROR_ACCESS_DENIED) whatever the file permissions say; tests seed its file.
class TRegistry
{
public:
    explicit TRegistry(REGSAM access = KEY_ALL_ACCESS);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return FRootKey; }
    /// Closes the current key and changes the root.
    void SetRootKey(HKEY root);
    REGSAM Access() const { return FAccess; }
    void SetAccess(REGSAM access) { FAccess = access; }

    /// Opens the key with the current access, creating it and its parents when canCreate.
    /// False, with the key unchanged, when it is missing and not created, when the access
    /// asks for writing where writing is refused, or when a key to be created has a line
    /// break in its name or is beyond the limits of the file (ERROR_INVALID_PARAMETER: the
    /// file could not keep it), or when the root's file is refused (ERROR_ACCESS_DENIED).
    bool OpenKey(UStringView key, bool canCreate);
    /// Opens an existing key for reading only.
    bool OpenKeyReadOnly(UStringView key);
    /// Saves the changes and leaves the key. A save that fails is reported to the debugger
    /// output: the changes are lost, the file stays as it was.
    void CloseKey();
    bool HasCurrentKey() const { return FHasKey; }
    /// The open key's path without leading "\"; empty for the root itself.
    const UString& CurrentPath() const { return FCurrentPath; }

    bool KeyExists(UStringView key);
    bool ValueExists(UStringView name);
    /// rdUnknown also for a missing value.
    TRegDataType GetDataType(UStringView name);
    /// The stored type number; REG_NONE for a missing value.
    std::uint32_t GetValueType(UStringView name);
    /// Size of the stored bytes; -1 for a missing value.
    int GetDataSize(UStringView name);
    void GetValueNames(std::vector<UString>& names);
    void GetKeyNames(std::vector<UString>& names);
    bool HasSubKeys();

    /// REG_SZ or REG_EXPAND_SZ as stored; the empty text for a missing value.
    UString ReadString(UStringView name);
    /// REG_DWORD; throws ERegistryException for a missing value, another type or a size other
    /// than 4 bytes.
    std::int32_t ReadInteger(UStringView name);
    bool ReadBool(UStringView name) { return ReadInteger(name) != 0; }
    /// Copies the stored bytes of any type into buffer and answers their number; throws
    /// ERegistryException when the value is missing or longer than the buffer.
    int ReadBinaryData(UStringView name, std::span<std::uint8_t> buffer);

    /// The writers throw ERegistryException without a key open for writing, when the
    /// registry folder cannot take changes (no lock file can be made there) or the root's
    /// file is refused, and for a value whose line would pass RegistryMaxLineBytes.
    void WriteString(UStringView name, UStringView value);
    void WriteExpandString(UStringView name, UStringView value);
    void WriteInteger(UStringView name, std::int32_t value);
    void WriteBool(UStringView name, bool value) { WriteInteger(name, value ? 1 : 0); }
    void WriteBinaryData(UStringView name, std::span<const std::uint8_t> data);
    bool DeleteValue(UStringView name);
    /// Deletes the key with all its sub-keys.
    bool DeleteKey(UStringView key);

private:
    struct TChange;
    bool Open(UStringView key, bool canCreate, REGSAM access);
    /// Forgets the open key; its changes stay to be saved.
    void LeaveKey();
    UString FullPath(UStringView key) const;
    bool CanWrite() const;
    void RequireWritable(UStringView name) const;
    void SetValue(UStringView name, std::uint32_t type, std::vector<std::uint8_t> data);
    TRegHive& Hive();
    const TRegStoredValue* FindValue(UStringView name);

    HKEY FRootKey = HKEY_CURRENT_USER;
    REGSAM FAccess;
    REGSAM FKeyAccess = 0;
    bool FHasKey = false;
    bool FHiveRefused = false;
    UString FCurrentPath;
    std::unique_ptr<TRegHive> FHive;
    std::vector<TChange> FChanges;
};

/// Reports on the debugger output, in one line, that a value of the open key was passed over
/// because it could not be read as asked (error says why).
void WarnUnreadableRegistryValue(const TRegistry& registry, const ERegistryException& error);

/// The registry folder with trailing "/": $QXM_REGISTRY_DIR, else ConfigDir() + "registry/".
UString RegistryFolder();
/// The file that holds a root: "HKCU.reg", "HKLM.reg" or "HKCR.reg" in the registry folder.
UString RegistryFileName(HKEY root);
/// Test hook: how long a save waits for the folder's lock held by another process before
/// its changes are reported as not saved (5000 ms by default).
void SetRegistryLockWait(std::uint32_t milliseconds);

}  // namespace Platform
