#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Threads/CriticalSection.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Qxminfo_ns {

/// One entry of a message table: the id's top three bits give the dialog kind.
struct TQXMMessageEntry
{
    std::uint32_t Id;
    const char16_t* Text;  // kept, not copied: tables live for the whole run
};

/// The message texts by id that the program's tables register, and their dialogs. Any
/// thread; its lock is a leaf, and no dialog is shown under it.
class TQXMMessageTable
{
public:
    /// An id registered again with another text.
    struct TDuplicate
    {
        std::uint32_t Id;
        Platform::UString OldText;
        Platform::UString NewText;
    };

    /// Adds the entries (a null text counts as empty); an id registered again takes the new
    /// text and is answered among the duplicates.
    std::vector<TDuplicate> Register(const TQXMMessageEntry* table, int count);
    /// The text of an id; null for an unknown one.
    const char16_t* Find(std::uint32_t id) const;
    void Clear();

    void EnableDialogs(bool enable) { FDialogsSuppressed = !enable; }
    bool DialogsEnabled() const { return !FDialogsSuppressed; }
    /// Shows the text with the buttons of the letters through the installed presenter, on
    /// the main thread (the automatic answer when none is installed); the button's result,
    /// or nullopt when the presenter failed.
    static std::optional<std::int32_t>
    Present(std::uint32_t id, Platform::UStringView text, Platform::UStringView letters);

private:
    mutable Platform::TCriticalSection FLock;  // guards FTexts
    std::map<std::uint32_t, const char16_t*> FTexts;
    std::atomic<bool> FDialogsSuppressed{false};
};

}  // namespace Qxminfo_ns
