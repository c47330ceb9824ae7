#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyData.h>

#include <cstdint>
#include <type_traits>

namespace Bo_ns {

class IDataUpgradeInfo;
class IQXMClass;
class IQXMProperty;
class IUndoManager;
class TObjectsList;
class TQXMPropertyInfoTypesEx;

/// The property set of a data object, read and written by property name (names ignore case,
/// group names do not). A group name that is empty is no name: it is stored nowhere, so its
/// index is -1, and the counting forms take it for all properties.
class IQXMPropertyManager
{
public:
    virtual ~IQXMPropertyManager() = default;

    /// Lists the property; it is not deleted by the manager unless it belongs to it.
    virtual void AddPropertyObject(IQXMProperty* property) = 0;
    /// Takes the property out of the list; nothing is deleted.
    virtual void RemovePropertyObject(IQXMProperty* property) = 0;
    /// The manager of the nearest enclosing object that has one, asked for names this one
    /// does not know.
    virtual IQXMPropertyManager* GetParentManager() const = 0;
    /// The undo manager that records changes of the properties; null outside a project.
    virtual IUndoManager* GetUndoManager() = 0;
    /// Reads every property's value again (a write may change properties that share a
    /// member).
    virtual void RefreshValues() = 0;
    /// Hands the upgrade to every property; the converters may write through the manager.
    virtual void UpgradeValues(const IDataUpgradeInfo& info) = 0;

    /// The first listed property of that name; "A.B" is B of the manager that property A
    /// references. Without a match, the parent's answer when searchParents is set.
    virtual IQXMProperty* FindProperty(Platform::UStringView name, bool searchParents) = 0;
    /// The presentation text of the named property (of value when given, else of its own),
    /// or defaultText when there is no such property.
    virtual Platform::UString GetPropertyText(Platform::UStringView name,
                                              const TQXMPropertyData* value,
                                              Platform::UStringView defaultText) = 0;
    /// Fills value with the named property's value; false when there is none.
    virtual bool GetPropertyValue(Platform::UStringView name, TQXMPropertyData& value) = 0;
    /// Every own property takes the other's value of its name (VT_I4 0 where the other has
    /// none); the number of own properties.
    virtual std::int32_t AssignValues(IQXMPropertyManager* other) = 0;
    /// The properties whose names are the list's captions take the other's values; false at
    /// the first name the other lacks or this one cannot set.
    virtual bool AssignListedValues(IQXMPropertyManager* other, const TObjectsList& names) = 0;
    /// One "type name = text" line per property.
    virtual Platform::UString DumpText() = 0;
    /// "Class::name" when the manager is a block object, else the name.
    virtual Platform::UString GetQualifiedName(IQXMPropertyManager* manager,
                                               Platform::UStringView name) = 0;

    /// A property of the description in the group; null for an unknown group or a name
    /// another description holds.
    virtual IQXMProperty* AddProperty(TQXMPropertyInfoTypesEx& info,
                                      Platform::UStringView groupName) = 0;
    /// With reuse, the listed property of the same name and description; else a new one.
    virtual IQXMProperty*
    CreateProperty(TQXMPropertyInfoTypesEx& info, std::uint16_t group, bool reuse) = 0;
    virtual bool AddPropertyToGroup(std::uint16_t group, IQXMProperty* property) = 0;
    /// The table's properties in the group, positioned in table order.
    virtual void AddProperties(TQXMPropertyInfoTypesEx* table,
                               std::int32_t count,
                               Platform::UStringView groupName) = 0;
    /// Unlists the property and deletes it when it belongs here; false when not listed.
    virtual bool RemoveProperty(IQXMProperty* property) = 0;
    virtual bool RemovePropertyByName(Platform::UStringView name) = 0;
    /// The group's property at that position in position order; null beyond the group.
    virtual IQXMProperty* GetPropertyAt(std::int32_t position, Platform::UStringView groupName) = 0;
    virtual IQXMProperty* GetPropertyAt(std::int32_t position, std::uint16_t group) = 0;
    /// All properties without a name, else those of the group.
    virtual std::int32_t CountProperties(Platform::UStringView groupName) = 0;
    /// All properties for 0; for any other group, its count minus 1.
    virtual std::int32_t CountProperties(std::uint16_t group) = 0;
    /// The group's properties: id = tag, caption = name, data word = position.
    virtual void ListGroupProperties(TObjectsList& list, Platform::UStringView groupName) = 0;
    /// A property's position in its group changed.
    virtual void PropertyIndexChanged(IQXMProperty* property) = 0;

    // Typed writes of the named own property (parents are not asked): a write result, -1
    // when there is no such property.
    virtual std::int32_t SetPropValue(Platform::UStringView name, unsigned char value) = 0;
    virtual std::int32_t SetPropValue(Platform::UStringView name, char value) = 0;
    virtual std::int32_t SetPropValue(Platform::UStringView name, unsigned short value) = 0;
    virtual std::int32_t SetPropValue(Platform::UStringView name, short value) = 0;
    virtual std::int32_t SetPropValue(Platform::UStringView name, unsigned int value) = 0;
    virtual std::int32_t SetPropValue(Platform::UStringView name, int value) = 0;
    virtual std::int32_t SetPropValue(Platform::UStringView name, bool value) = 0;
    virtual std::int32_t SetPropValue(Platform::UStringView name,
                                      const Platform::UString& value) = 0;
    virtual std::int32_t SetPropValue(Platform::UStringView name, const char16_t* value) = 0;
    /// The object is referenced, not owned.
    virtual std::int32_t SetPropValue(Platform::UStringView name, IQXMClass* value) = 0;
    virtual std::int32_t SetPropValue(Platform::UStringView name, double value) = 0;

    /// Every property (id = position, caption = prefix + name, data word = tag); with recurse,
    /// followed at once by those of the managers that object values reference, each entered
    /// once on a path. An empty prefix clears the list first.
    virtual void ListProperties(TObjectsList& list, bool recurse, Platform::UStringView prefix) = 0;
    /// Appends the names, separated by ", ".
    virtual void GetPropertyNames(Platform::UString& names) = 0;
    virtual bool HasProperty(Platform::UStringView name, bool searchParents) = 0;
    /// The named property's write result (parents asked too); -1 when there is none.
    virtual std::int32_t SetPropertyValue(Platform::UStringView name,
                                          const TQXMPropertyData& value) = 0;
    /// The values of every property as one text.
    virtual Platform::UString GetValuesText() = 0;
    /// The CRC-32 of the properties' hashes (flags as IQXMProperty::GetHash), kept until a
    /// property is added or removed.
    virtual std::uint32_t GetHash(std::uint32_t flags) = 0;

    /// Stores the group's index; answers it.
    virtual std::int32_t SetGroupIndex(Platform::UStringView groupName, std::uint16_t index) = 0;
    /// -1 for a group not stored.
    virtual std::int32_t GetGroupIndex(Platform::UStringView groupName) = 0;
    virtual void RemoveGroupProperties(Platform::UStringView groupName) = 0;
    /// Removes the group's properties and forgets the group; false when it is not stored.
    virtual bool DeleteGroup(Platform::UStringView groupName) = 0;

    /// Whether a child object whose property changed should tell this manager.
    virtual bool WantsChildPropertyChange(IQXMProperty* property) = 0;
    virtual void ChildPropertyChanged(IQXMProperty* property, std::int32_t phase) = 0;

    /// The named property's value as T; without such a property, what VT_I4 0x7FFFFFFF reads
    /// as T (0x7FFFFFFF, 0xFFFF, 0xFF, true, null for IQXMClass*). With strict set, a value
    /// of another type than the property's is refused.
    template <class T>
    T GetPropValue(Platform::UStringView name, bool strict);
    /// The named property's object as T; null when there is none or it is no T.
    template <class T>
    requires std::is_class_v<T> T* GetPropValue(Platform::UStringView name);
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
    else if constexpr (std::is_same_v<T, IQXMClass*>)
        return value.AsObject();
    else
        return value.AsInt();
}

template <class T>
requires std::is_class_v<T> T* IQXMPropertyManager::GetPropValue(Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<T*>(value.AsObject());
}

}  // namespace Bo_ns
