#pragma once

#include <cstdint>
#include <optional>

namespace Bo_ns {

class IQXMClass;
class TBVarString2;
class TQXMPropertyData;

/// The slot of a text that waits for its property object (storage kind tskValueText): empty
/// until its field is added, then the string value the property would hold, made from the
/// property's type as the property makes its own.
using TFieldText = std::optional<TBVarString2>;

// Storage kinds.
constexpr std::uint8_t tskNone = 0;         // the property object holds the value
constexpr std::uint8_t tskProperty = 1;     // the same
constexpr std::uint8_t tskBits8 = 2;        // bits of an 8-bit member
constexpr std::uint8_t tskBits16 = 3;       // bits of a 16-bit member
constexpr std::uint8_t tskBits32 = 4;       // bits of a 32-bit member
constexpr std::uint8_t tskObject = 5;       // the location is the value object itself
constexpr std::uint8_t tskChildVector = 6;  // bits of an element of a child vector of numbers
// A number held in a 64-bit word of the object (its payload bits) while its fixed property
// waits for its property object; the property object, once made, holds the value itself.
constexpr std::uint8_t tskValueWord = 7;
// A text held by the object in a slot of its own (TFieldText) while its fixed property waits
// for its property object; the property object, once made, holds a string value of its own
// with the same text.
constexpr std::uint8_t tskValueText = 8;

/// Where a property's value lives in its object. A plain record, copied whole.
struct tstor
{
    /// Kind 0, all zero.
    tstor() = default;
    explicit tstor(std::uint8_t kind);
    tstor(std::uint8_t* member, std::int16_t shift, std::uint16_t width);
    tstor(std::uint16_t* member, std::int16_t shift, std::uint16_t width);
    tstor(std::uint32_t* member, std::int16_t shift, std::uint16_t width);
    explicit tstor(IQXMClass* object);
    /// The word that holds a waiting number (kind 7).
    explicit tstor(std::uint64_t* word);
    /// The slot that holds a waiting text (kind 8).
    static tstor Text(TFieldText* slot);
    /// Bits of element index of the owner's child vector of 32-bit numbers with the child id.
    tstor(std::uint32_t childID,
          std::uint16_t elementIndex,
          std::int16_t shift,
          std::uint16_t width);

    /// The member, the object, or (kind 6) the child id.
    void* GetAddress() const { return reinterpret_cast<void*>(Location); }
    std::uint32_t GetChildID() const { return static_cast<std::uint32_t>(Location); }
    /// The slot of a waiting text (kind 8), else null.
    TFieldText* GetText() const
    {
        return Kind == tskValueText ? reinterpret_cast<TFieldText*>(Location) : nullptr;
    }

    /// Whether a value of this type can be written here: floats only into the property
    /// itself (width 0, or 1 for doubles), integers into bit fields only when the field lies
    /// within the member and has a mask.
    bool AcceptsValue(const TQXMPropertyData& value) const;

    /// The whole member of a bit field (kinds 2 to 4), read and written at its width.
    std::uint32_t LoadMember() const;
    void StoreMember(std::uint32_t value) const;

    /// The mask of a bit field of a member of memberBits bits. A width the member cannot hold
    /// gives all ones shifted; a shift outside 0 to 31 gives no mask, so no integer is taken.
    static std::uint32_t MaskOf(std::uint16_t memberBits, std::int16_t shift, std::uint16_t width);

    /// The number a value word (kind 7) holds: its payload bits under the type code of the
    /// property that would hold it.
    TQXMPropertyData LoadWord(std::uint16_t typeCode) const;
    /// The payload bits of the number back into the value word.
    void StoreWord(const TQXMPropertyData& value) const;

    std::uintptr_t Location = 0;
    std::uint16_t ElementIndex = 0;
    std::uint32_t Mask = 0;
    std::int16_t Shift = 0;
    std::uint16_t Width = 0;
    std::uint8_t Kind = tskNone;
};

}  // namespace Bo_ns
