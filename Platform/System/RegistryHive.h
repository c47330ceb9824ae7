#pragma once

// The registry stand-in's hive: the keys and values of one root as its file holds them, with
// the file's own lines kept for what a save does not change. Used by TRegistry only.

#include <Platform/Io/PageArena.h>
#include <Platform/System/Registry.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform {

class TMemoryStream;

using TPoolText = std::pmr::u16string;
using TPoolBytes = std::pmr::vector<std::uint8_t>;

/// Paths are kept without leading or trailing "\" and without empty parts, so that
/// "Software\\QXM\" and "Software\QXM" name one key.
UString NormalizeRegistryPath(UStringView path);
std::size_t RegistryPathDepth(UStringView path);
std::vector<std::uint8_t> TextToRegistryBytes(UStringView text);
UString RegistryBytesToText(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> NumberToRegistryBytes(std::uint64_t value, std::size_t size);
std::uint32_t RegistryBytesToDword(std::span<const std::uint8_t> bytes);
std::size_t RegistryValueLineBytes(const TRegValue& value);
std::size_t RegistryKeyLineBytes(UStringView path);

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
    /// The same bytes given to write piece by piece, in order, each of a key's lines or more,
    /// so that a large hive is saved without a copy of its whole file.
    void Serialize(const std::function<void(std::string_view)>& write);
    /// The bytes of the file the hive was loaded from; empty when it was loaded from none.
    std::span<const std::uint8_t> FileBytes() const;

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
    // first, so it goes last. Its buffers are page buffers: a large file's then take large
    // pages, not a fresh small page per 4 KiB.
    TPageArena FPool;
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

}  // namespace Platform
