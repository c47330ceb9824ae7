// How the manager finds a name among its own properties and fields: listed properties by a walk
// of their names or an index, fields by a walk of the run's descriptions, which a thread
// remembers per name text.

#include "PropertyManager.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/FibonacciSlot.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace Bo_ns {

using namespace Platform;

IQXMProperty* TQXMPropertyManager::FindOwnProperty(UStringView name) const
{
    return FindOwnName(name).Property;
}

namespace {

// Callers name the fields of a class by the same texts again and again, nearly always
// literals: a thread remembers which field of a run each text named, and the field's own name
// confirms it before it is taken.
struct TRememberedField
{
    const TQXMPropertyInfoTypesEx* Run = nullptr;
    const char16_t* Text = nullptr;
    std::size_t Size = 0;
    std::int32_t Field = -1;
};

constexpr std::size_t RememberedSlots = 256;

TRememberedField& RememberedSlot(const TQXMPropertyInfoTypesEx* run, UStringView name)
{
    thread_local TRememberedField slots[RememberedSlots];
    const auto key = reinterpret_cast<std::uintptr_t>(run)
                     ^ reinterpret_cast<std::uintptr_t>(name.data()) ^ name.size();
    return slots[FibonacciSlot(key, FibonacciShift(RememberedSlots))];
}

// Whether the name upper-cased is the field's name, for ASCII names: a field's name is kept
// upper-cased.
bool NamesField(UStringView name, const UString& field)
{
    if (name.size() != field.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        if (unit >= 0x80)
            return false;
        const char16_t upper =
            unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 0x20) : unit;
        if (upper != field[i])
            return false;
    }
    return true;
}

// Whether no field before this one bears its name: a walk finds the first of a name, which a
// field remembered for another run at the same place need not be.
bool IsFirstOfItsName(std::span<const TQXMPropertyInfoTypesEx> run, std::size_t field)
{
    const UString& name = run[field].GetName();
    for (std::size_t i = 0; i < field; ++i) {
        if (run[i].GetName() == name)
            return false;
    }
    return true;
}

}  // namespace

TQXMPropertyManager::TOwnName TQXMPropertyManager::FindOwnName(UStringView name) const
{
    if (FProperties.empty() && FFields.Shapes.empty())
        return {};
    // Only without listed properties, which a name finds before the fields.
    const bool remembers = FProperties.empty();
    if (remembers) {
        const TRememberedField& slot = RememberedSlot(FFields.Shapes.data(), name);
        if (slot.Run == FFields.Shapes.data() && slot.Text == name.data()
            && slot.Size == name.size()
            && static_cast<std::size_t>(slot.Field) < FFields.Shapes.size()
            && NamesField(name, FFields.Shapes[static_cast<std::size_t>(slot.Field)].GetName())
            && (FFields.UniqueNames
                || IsFirstOfItsName(FFields.Shapes, static_cast<std::size_t>(slot.Field))))
            return {nullptr, slot.Field};
    }
    // Names are short: upper-cased on the stack, a look-up allocates nothing.
    std::array<char16_t, 64> buffer;
    UString longName;
    UStringView key = name;
    if (name.size() <= buffer.size()) {
        // ASCII letters map to ASCII letters: the case mapping's tables are not needed. One
        // pass upper-cases them and finds whether any other character is there.
        char16_t above = 0;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char16_t unit = name[i];
            above |= unit & 0xFF80;
            buffer[i] = unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 0x20) : unit;
        }
        if (above != 0) {
            std::copy(name.begin(), name.end(), buffer.begin());
            UpperCaseInPlace(std::span<char16_t>(buffer.data(), name.size()));
        }
        key = UStringView(buffer.data(), name.size());
    } else if (std::any_of(name.begin(), name.end(), [](char16_t unit) {
                   return (unit >= u'a' && unit <= u'z') || unit >= 0x80;
               })) {
        longName = UpperCase(name);
        key = longName;
    }
    if (IQXMProperty* listed = FindListed(key))
        return {listed, -1};
    // Names of one length are many among a class's fields: the first letter tells most apart
    // before the whole names are compared.
    for (std::size_t i = 0; i < FFields.Shapes.size(); ++i) {
        const UString& field = FFields.Shapes[i].GetName();
        if (field.size() == key.size() && (key.empty() || field[0] == key[0]) && field == key) {
            if (remembers)
                RememberedSlot(FFields.Shapes.data(), name) = {
                    FFields.Shapes.data(), name.data(), name.size(), static_cast<std::int32_t>(i)};
            return {nullptr, static_cast<std::int32_t>(i)};
        }
    }
    return {};
}

IQXMProperty* TQXMPropertyManager::FindListed(UStringView upperCasedName) const
{
    if (FProperties.empty())
        return nullptr;
    if (FIndexed) {
        const auto named = FNames.find(upperCasedName);
        return named == FNames.end() ? nullptr : named->second.front();
    }
    // The names lie beside the list: a search touches the class's shared names, not every
    // property object.
    const auto found = std::find(FListedNames.begin(), FListedNames.end(), upperCasedName);
    return found == FListedNames.end()
               ? nullptr
               : FProperties[static_cast<std::size_t>(found - FListedNames.begin())];
}

void TQXMPropertyManager::BuildNameIndex()
{
    FIndexed = true;
    std::vector<UStringView>().swap(FListedNames);
    for (IQXMProperty* property : FProperties)
        FNames[property->GetInfo().GetName()].push_back(property);
}

bool NamesDiffer(std::span<const TQXMPropertyInfoTypesEx> shapes)
{
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!IsFirstOfItsName(shapes, i))
            return false;
    }
    return true;
}

}  // namespace Bo_ns
