#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyData.h>

#include <type_traits>

namespace Bo_ns {

class IQXMProperty;
class IUndoManager;

/// The property set of a data object, read and written by property name (names ignore case).
class IQXMPropertyManager
{
public:
    virtual ~IQXMPropertyManager() = default;

    /// The undo manager that records changes of the properties; null outside a project.
    virtual IUndoManager* GetUndoManager() = 0;
    /// Reads every property's value again (a write may change properties that share a
    /// member).
    virtual void RefreshValues() = 0;
    /// A property's position in its group changed.
    virtual void PropertyIndexChanged(IQXMProperty* property) = 0;

    /// The presentation text of the named property (of value when given, else of its own),
    /// or defaultText when there is no such property.
    virtual Platform::UString GetPropertyText(Platform::UStringView name,
                                              const TQXMPropertyData* value,
                                              Platform::UStringView defaultText) = 0;
    /// Fills value with the named property's value; false when there is none.
    virtual bool GetPropertyValue(Platform::UStringView name, TQXMPropertyData& value) = 0;
    virtual bool HasProperty(Platform::UStringView name, bool searchParents) = 0;
    /// The values of every property as one text.
    virtual Platform::UString GetValuesText() = 0;

    /// The named property's value as T; without such a property, what VT_I4 0x7FFFFFFF reads
    /// as T (0x7FFFFFFF, 0xFFFF, 0xFF, true). With strict set, a value of another type than
    /// the property's is refused.
    template <class T>
    T GetPropValue(Platform::UStringView name, bool strict);
};

template <class T>
T IQXMPropertyManager::GetPropValue(Platform::UStringView name, bool strict)
{
    TQXMPropertyData value;
    value.SetFlags(pdfStrict, strict);
    if (!GetPropertyValue(name, value))
        value = TQXMPropertyData(0x7FFFFFFF);
    if constexpr (std::is_same_v<T, bool>)
        return value.AsBool();
    else if constexpr (std::is_same_v<T, char>)
        return value.AsChar();
    else if constexpr (std::is_same_v<T, unsigned char>)
        return value.AsUChar();
    else if constexpr (std::is_same_v<T, short>)
        return value.AsShort();
    else if constexpr (std::is_same_v<T, unsigned short>)
        return value.AsUShort();
    else if constexpr (std::is_same_v<T, unsigned int>)
        return value.AsUInt();
    else if constexpr (std::is_same_v<T, double>)
        return value.AsDouble();
    else
        return value.AsInt();
}

}  // namespace Bo_ns
