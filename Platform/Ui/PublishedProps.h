#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Platform::Ui {

/// The kinds of published property that can be read and set by name.
enum class TPropKind : std::uint8_t
{
    Missing,
    Integer,
    Enumeration
};

/// The published properties of a visual component, found by name (letter case ignored).
/// Booleans are enumerations with the value names "False" and "True".
class IPublishedProps
{
public:
    virtual ~IPublishedProps() = default;

    virtual TPropKind Find(UStringView name) const = 0;
    /// The ordinal value of an integer or enumeration property; 0 for a missing one.
    virtual std::int64_t GetOrd(UStringView name) const = 0;
    /// The name of an enumeration property's value; empty for other kinds.
    virtual UString GetEnumName(UStringView name) const = 0;
    /// False, nothing changed, for a missing property.
    virtual bool SetOrd(UStringView name, std::int64_t value) = 0;
    /// Selects the value whose name matches (letter case ignored); false, nothing changed,
    /// when the property is no enumeration or has no such value.
    virtual bool SetEnumName(UStringView name, UStringView value) = 0;
};

/// Published properties kept in a table: the headless stand-in for a component.
class TPublishedPropsTable : public IPublishedProps
{
public:
    void AddInteger(UStringView name, std::int64_t value);
    void AddEnumeration(UStringView name, std::vector<UString> valueNames, std::int64_t value);
    void AddBoolean(UStringView name, bool value);

    TPropKind Find(UStringView name) const override;
    std::int64_t GetOrd(UStringView name) const override;
    UString GetEnumName(UStringView name) const override;
    bool SetOrd(UStringView name, std::int64_t value) override;
    bool SetEnumName(UStringView name, UStringView value) override;

private:
    struct TEntry
    {
        UString Name;
        TPropKind Kind = TPropKind::Missing;
        std::int64_t Ord = 0;
        std::vector<UString> ValueNames;
    };
    const TEntry* Lookup(UStringView name) const;
    TEntry* Lookup(UStringView name);

    std::vector<TEntry> FEntries;
};

}  // namespace Platform::Ui
