#include "PropertyManager.h"

#include "PropertyManagerGuard.h"

#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/MProperty.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>

namespace Bo_ns {

using namespace Platform;
using Qxmutil_ns::TBAutoLock;
using namespace PropertyManagerDetail;

namespace {

bool ByPosition(const IQXMProperty* a, const IQXMProperty* b)
{
    return a->GetIndex() < b->GetIndex();
}

void EraseOne(std::vector<IQXMProperty*>& properties, const IQXMProperty* property)
{
    const auto found = std::find(properties.begin(), properties.end(), property);
    if (found != properties.end())
        properties.erase(found);
}

}  // namespace

TQXMPropertyManager::TQXMPropertyManager(IBlockObject* parent)
{
    FLock.JoinPrivateBuild();
    // An object under construction may already cast to the manager being built (what a cast
    // sees of it differs between compilers); a manager that were its own parent would search
    // itself without end.
    for (IBlockObject* current = parent; current; current = current->GetParent()) {
        TQXMPropertyManager* manager = CachedCast<TQXMPropertyManager>(current);
        if (manager && manager != this) {
            FParent = manager;
            break;
        }
    }
}

TQXMPropertyManager::~TQXMPropertyManager()
{
    FOrder = TPropertyIOOrder();
    TPropertyLists properties;
    properties.swap(FProperties);
    FListedNames.clear();
    FNames.clear();
    for (IQXMProperty* property : properties) {
        if (property->GetManager() == this)
            delete property;
    }
    FGroups.clear();
    FFixedGroupListed = false;
}

TQXMPropertyManager* TQXMPropertyManager::FindParentManager(IBlockObject* object)
{
    for (IBlockObject* current = object; current; current = current->GetParent()) {
        if (auto* manager = CachedCast<TQXMPropertyManager>(current))
            return manager;
    }
    return nullptr;
}

void TQXMPropertyManager::AddPropertyObject(IQXMProperty* property)
{
    const auto lock = Guard(FLock);
    MakeFields();
    if (!property)
        return;
    // Listed twice, a property would be deleted at its first removal and still be listed.
    // A description's name is upper-cased already.
    if (FIndexed) {
        const auto named = FNames.find(property->GetInfo().GetName());
        if (named != FNames.end()
            && std::find(named->second.begin(), named->second.end(), property)
                   != named->second.end())
            return;
    } else if (std::find(FProperties.begin(), FProperties.end(), property) != FProperties.end()) {
        return;
    }
    ListNew(property);
}

void TQXMPropertyManager::ListNew(IQXMProperty* property)
{
    if (!FIndexed) {
        List(property);
        return;
    }
    // A failed growth leaves neither the index nor the list naming the property.
    const UString& name = property->GetInfo().GetName();
    try {
        FNames[name].push_back(property);
        List(property);
    } catch (...) {
        const auto named = FNames.find(name);
        if (named != FNames.end()) {
            EraseOne(named->second, property);
            if (named->second.empty())
                FNames.erase(named);
        }
        throw;
    }
}

void TQXMPropertyManager::List(IQXMProperty* property)
{
    // The names stay beside the list even when growing either fails.
    if (!FIndexed)
        FListedNames.push_back(property->GetInfo().GetName());
    try {
        FProperties.push_back(property);
    } catch (...) {
        if (!FIndexed)
            FListedNames.pop_back();
        throw;
    }
    if (!FIndexed && FProperties.size() > UnindexedCount)
        BuildNameIndex();
    FHash = 0;
    if (FOrder.Group == property->GetGroup()) {
        FOrder.Properties.push_back(property);
        if (FOrder.Properties.size() > 1 && property->GetIndex() != 0xFFFF)
            SortOrder();
    }
}

void TQXMPropertyManager::RemovePropertyObject(IQXMProperty* property)
{
    const auto lock = Guard(FLock);
    MakeFields();
    (void)Unlist(property);
}

bool TQXMPropertyManager::Unlist(IQXMProperty* property)
{
    const auto listed = std::find(FProperties.begin(), FProperties.end(), property);
    if (listed == FProperties.end())
        return false;
    const auto position = static_cast<std::size_t>(listed - FProperties.begin());
    if (!FIndexed)
        FListedNames.erase(FListedNames.begin() + static_cast<std::ptrdiff_t>(position));
    FProperties.erase(listed);
    // The waiting fields keep their place among the others.
    if (position < FFields.At)
        --FFields.At;
    FHash = 0;
    const auto named = FNames.find(property->GetInfo().GetName());
    if (named != FNames.end()) {
        EraseOne(named->second, property);
        if (named->second.empty())
            FNames.erase(named);
    }
    if (FOrder.Group == property->GetGroup())
        EraseOne(FOrder.Properties, property);
    return true;
}

void TQXMPropertyManager::RefreshValues()
{
    const auto lock = Guard(FLock);
    for (std::size_t i = 0; i < FProperties.size(); ++i)
        FProperties[i]->Refresh();
}

void TQXMPropertyManager::UpgradeValues(const IDataUpgradeInfo& info)
{
    // Without the lock: a converter may rework values through other objects' managers.
    MakeFields();
    for (std::size_t i = 0; i < FProperties.size(); ++i)
        FProperties[i]->UpgradeValue(info);
}

IQXMProperty* TQXMPropertyManager::FindProperty(UStringView name, bool searchParents)
{
    const auto lock = Guard(FLock);
    MakeFields();
    IQXMProperty* found = nullptr;
    const std::size_t dot = name.find(u'.');
    if (dot != UStringView::npos) {
        TQXMPropertyData value;
        if (GetPropertyValue(name.substr(0, dot), value)) {
            if (auto* manager = dynamic_cast<IQXMPropertyManager*>(value.AsObject()))
                found = manager->FindProperty(name.substr(dot + 1), searchParents);
        }
    } else {
        found = FindOwnProperty(name);
    }
    if (!found && searchParents && FParent)
        found = FParent->FindProperty(name, true);
    return found;
}

bool TQXMPropertyManager::HasProperty(UStringView name, bool searchParents)
{
    const auto lock = Guard(FLock);
    if (!FFields.Shapes.empty() && !IsDotted(name)) {
        const TOwnName own = FindOwnName(name);
        if (own.Property || own.Field >= 0)
            return true;
        return searchParents && FParent && FParent->FindProperty(name, true);
    }
    return FindProperty(name, searchParents) != nullptr;
}

UString TQXMPropertyManager::GetPropertyText(UStringView name,
                                             const TQXMPropertyData* value,
                                             UStringView defaultText)
{
    const auto lock = Guard(FLock);
    UString text;
    // A field's text is its property object's; a listed property's needs no fields made.
    IQXMProperty* property = nullptr;
    const bool waiting = !FFields.Shapes.empty() && !IsDotted(name);
    const TOwnName own = waiting ? FindOwnName(name) : TOwnName{};
    if (own.Field >= 0 && FFields.Storages[own.Field].Kind == tskValueText && !value) {
        const auto field = static_cast<std::size_t>(own.Field);
        if (TQXMMProperty::FieldText(FFields.Shapes[field], FFields.Storages[field],
                                     CachedCast<IQXMClass>(static_cast<IQXMPropertyManager*>(this)),
                                     text))
            return text;
        return UString(defaultText);
    }
    if (waiting && own.Field < 0) {
        property = own.Property;
        if (!property && FParent)
            property = FParent->FindProperty(name, true);
    } else {
        property = FindProperty(name, true);
    }
    if (property && property->GetValueText(text, value))
        return text;
    return UString(defaultText);
}

bool TQXMPropertyManager::GetPropertyValue(UStringView name, TQXMPropertyData& value)
{
    const auto lock = Guard(FLock);
    IQXMProperty* property = nullptr;
    if (!FFields.Shapes.empty() && !IsDotted(name)) {
        const TOwnName own = FindOwnName(name);
        const auto field = static_cast<std::size_t>(own.Field);
        if (own.Field >= 0
            && TQXMMProperty::ReadField(FFields.Shapes[field], FFields.Storages[field], value))
            return true;
        // A text's property hands out its own string value: the properties are made.
        property = own.Field >= 0 ? FindProperty(name, true) : own.Property;
        if (!property && own.Field < 0 && FParent)
            property = FParent->FindProperty(name, true);
    } else {
        property = FindProperty(name, true);
    }
    if (!property)
        return false;
    (void)property->GetValue(value);
    return true;
}

template <typename TWrite>
std::int32_t TQXMPropertyManager::WriteNamed(TWrite&& write)
{
    BeginNamedWrite();
    std::int32_t result = prNoSuchProperty;
    try {
        result = write();
    } catch (...) {
        EndNamedWrite();
        throw;
    }
    EndNamedWrite();
    return result;
}

std::int32_t TQXMPropertyManager::SetPropertyValue(UStringView name, const TQXMPropertyData& value)
{
    const auto lock = Guard(FLock);
    return WriteNamed([&] {
        if (const auto written = WriteWithFields(name, value, true))
            return *written;
        IQXMProperty* property = FindProperty(name, true);
        return property ? property->SetValue(value) : prNoSuchProperty;
    });
}

std::int32_t TQXMPropertyManager::SetTypedValue(UStringView name, const TQXMPropertyData& value)
{
    return WriteNamed([&] {
        if (const auto written = WriteWithFields(name, value, false))
            return *written;
        IQXMProperty* property = FindProperty(name, false);
        return property ? property->SetValue(value) : prNoSuchProperty;
    });
}

std::int32_t TQXMPropertyManager::SetPropValue(UStringView name, unsigned char value)
{
    return SetTypedValue(name, TQXMPropertyData(value));
}

std::int32_t TQXMPropertyManager::SetPropValue(UStringView name, char value)
{
    return SetTypedValue(name, TQXMPropertyData(value));
}

std::int32_t TQXMPropertyManager::SetPropValue(UStringView name, unsigned short value)
{
    return SetTypedValue(name, TQXMPropertyData(value));
}

std::int32_t TQXMPropertyManager::SetPropValue(UStringView name, short value)
{
    return SetTypedValue(name, TQXMPropertyData(value));
}

std::int32_t TQXMPropertyManager::SetPropValue(UStringView name, unsigned int value)
{
    return SetTypedValue(name, TQXMPropertyData(value));
}

std::int32_t TQXMPropertyManager::SetPropValue(UStringView name, int value)
{
    return SetTypedValue(name, TQXMPropertyData(value));
}

std::int32_t TQXMPropertyManager::SetPropValue(UStringView name, bool value)
{
    return SetTypedValue(name, TQXMPropertyData(value));
}

std::int32_t TQXMPropertyManager::SetPropValue(UStringView name, const UString& value)
{
    return SetTypedValue(name, TQXMPropertyData(value));
}

std::int32_t TQXMPropertyManager::SetPropValue(UStringView name, const char16_t* value)
{
    return SetTypedValue(name, TQXMPropertyData(value ? value : u""));
}

std::int32_t TQXMPropertyManager::SetPropValue(UStringView name, IQXMClass* value)
{
    return SetTypedValue(name, TQXMPropertyData(value));
}

std::int32_t TQXMPropertyManager::SetPropValue(UStringView name, double value)
{
    return SetTypedValue(name, TQXMPropertyData(value));
}

std::int32_t TQXMPropertyManager::AssignValues(IQXMPropertyManager* other)
{
    MakeFields();
    const auto lock = Guard(FLock);
    for (std::size_t i = 0; i < FProperties.size(); ++i) {
        const UString name = FProperties[i]->GetInfo().GetName();
        TQXMPropertyData value(0);
        if (other)
            (void)other->GetPropertyValue(name, value);
        (void)SetPropertyValue(name, value);
    }
    return static_cast<std::int32_t>(FProperties.size());
}

bool TQXMPropertyManager::AssignListedValues(IQXMPropertyManager* other, const TObjectsList& names)
{
    const auto lock = Guard(FLock);
    if (!other)
        return names.Empty();
    for (const TListObject& element : names) {
        TQXMPropertyData value;
        if (!other->GetPropertyValue(element.GetCaption(), value))
            return false;
        if (SetPropertyValue(element.GetCaption(), value) == prNoSuchProperty)
            return false;
    }
    return true;
}

UString TQXMPropertyManager::DumpText()
{
    MakeFields();
    const auto lock = Guard(FLock);
    UString text;
    for (std::size_t i = 0; i < FProperties.size(); ++i) {
        const TQXMPropertyInfoTypesEx& info = FProperties[i]->GetInfo();
        const VARTYPE type = info.GetType() ? info.GetType()->GetTypeCode() : VT_EMPTY;
        text += Format(u"%s %s = %s\n;", VarTypeName(type), info.GetName(),
                       GetPropertyText(info.GetName(), nullptr, u""));
    }
    return text;
}

UString TQXMPropertyManager::GetValuesText()
{
    MakeFields();
    // A value that references a manager shows that manager's values: a reference back to one
    // being shown already would never end, so that one shows nothing.
    thread_local std::vector<const TQXMPropertyManager*> shown;
    if (std::find(shown.begin(), shown.end(), this) != shown.end())
        return {};
    shown.push_back(this);
    struct TShown
    {
        ~TShown() { shown.pop_back(); }
    } leave;
    UString text;
    for (std::size_t i = 0; i < FProperties.size(); ++i) {
        UString value;
        (void)FProperties[i]->GetValueText(value, nullptr);
        text += Format(u"%s(%s)", FProperties[i]->GetInfo().GetName(), value);
    }
    return text;
}

UString TQXMPropertyManager::GetQualifiedName(IQXMPropertyManager* manager, UStringView name)
{
    if (auto* object = dynamic_cast<IBlockObject*>(manager))
        return Format(u"%s::%s", object->GetClassName(), name);
    return UString(name);
}

void TQXMPropertyManager::GetPropertyNames(UString& names)
{
    MakeFields();
    const auto lock = Guard(FLock);
    for (const IQXMProperty* property : FProperties) {
        if (!names.empty())
            names += u", ";
        names += property->GetInfo().GetName();
    }
}

std::uint32_t TQXMPropertyManager::ComputeHash(std::uint32_t flags)
{
    UString text;
    for (std::size_t i = 0; i < FProperties.size(); ++i)
        text += Format(u"_%X", FProperties[i]->GetHash(flags));
    FHash = Crc32Cp1252(text);
    return FHash;
}

std::int32_t TQXMPropertyManager::SetGroupIndex(UStringView groupName, std::uint16_t index)
{
    if (groupName.empty())
        return -1;
    if (groupName == FixedGroupView) {
        FFixedGroupListed = true;
        FFixedGroupIndex = index;
        return index;
    }
    // Every fixed property sets its group again: a known group costs no copy of its name.
    if (const auto found = FGroups.find(groupName); found != FGroups.end())
        found->second = index;
    else
        FGroups.emplace(UString(groupName), index);
    return index;
}

std::int32_t TQXMPropertyManager::GetGroupIndex(UStringView groupName)
{
    if (groupName.empty())
        return -1;
    if (groupName == FixedGroupView)
        return FFixedGroupListed ? FFixedGroupIndex : -1;
    const auto found = FGroups.find(groupName);
    return found == FGroups.end() ? -1 : found->second;
}

std::int32_t TQXMPropertyManager::GroupIndexForAdding(UStringView groupName)
{
    // The classes pass the constant itself: its address says it without comparing the text.
    const bool fixed =
        (groupName.data() == FixedGroupName && groupName.size() == FixedGroupView.size())
        || groupName == FixedGroupView;
    if (!fixed)
        return GetGroupIndex(groupName);
    FFixedGroupListed = true;
    FFixedGroupIndex = FixedGroupIndex;
    return FixedGroupIndex;
}

bool TQXMPropertyManager::AddPropertyToGroup(std::uint16_t group, IQXMProperty* property)
{
    MakeFields();
    FHash = 0;
    if (!property)
        return true;
    property->SetGroup(group);
    AddPropertyObject(property);
    return true;
}

IQXMProperty*
TQXMPropertyManager::CreateProperty(TQXMPropertyInfoTypesEx& info, std::uint16_t group, bool reuse)
{
    MakeFields();
    // The search goes through FindProperty: a class may answer a name its own way.
    if (reuse) {
        if (IQXMProperty* found = FindProperty(info.GetName(), false))
            return found->GetInfo() == info ? found : nullptr;
    }
    auto property = std::make_unique<TQXMMProperty>(this, info);
    // As AddPropertyToGroup, without looking for a property that was only just made.
    const auto lock = Guard(FLock);
    FHash = 0;
    property->SetGroup(group);
    ListNew(property.get());
    return property.release();
}

IQXMProperty* TQXMPropertyManager::AddProperty(TQXMPropertyInfoTypesEx& info, UStringView groupName)
{
    const std::int32_t group = GroupIndexForAdding(groupName);
    if (group < 0)
        return nullptr;
    return CreateProperty(info, static_cast<std::uint16_t>(group), true);
}

void TQXMPropertyManager::AddProperties(TQXMPropertyInfoTypesEx* table,
                                        std::int32_t count,
                                        UStringView groupName)
{
    MakeFields();
    const std::int32_t group = GroupIndexForAdding(groupName);
    if (group < 0 || !table || count <= 0)
        return;
    FProperties.reserve(FProperties.size() + static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        if (IQXMProperty* property =
                CreateProperty(table[i], static_cast<std::uint16_t>(group), true))
            property->SetIndex(static_cast<std::uint16_t>(i));
    }
}

bool TQXMPropertyManager::RemoveProperty(IQXMProperty* property)
{
    MakeFields();
    {
        const auto lock = Guard(FLock);
        if (!property || !Unlist(property))
            return false;
    }
    if (property->GetManager() == this)
        delete property;
    return true;
}

bool TQXMPropertyManager::RemovePropertyByName(UStringView name)
{
    IQXMProperty* property = FindProperty(name, false);
    return property ? RemoveProperty(property) : false;
}

void TQXMPropertyManager::RebuildOrder(std::uint16_t group)
{
    FOrder.Group = group;
    FOrder.Properties.clear();
    for (IQXMProperty* property : FProperties) {
        if (property->GetGroup() == group)
            FOrder.Properties.push_back(property);
    }
    SortOrder();
}

void TQXMPropertyManager::SortOrder()
{
    // Positions count unsigned, so a property without one (0xFFFF) comes last.
    if (FOrder.Properties.size() > 1)
        std::stable_sort(FOrder.Properties.begin(), FOrder.Properties.end(), &ByPosition);
}

IQXMProperty* TQXMPropertyManager::GetPropertyAt(std::int32_t position, UStringView groupName)
{
    const std::int32_t group = GetGroupIndex(groupName);
    if (group < 0)
        return nullptr;
    return GetPropertyAt(position, static_cast<std::uint16_t>(group));
}

void TQXMPropertyManager::PropertyIndexChanged(IQXMProperty* property)
{
    if (property && FOrder.Group == property->GetGroup() && property->GetIndex() != 0xFFFF)
        SortOrder();
}

std::int32_t TQXMPropertyManager::CountProperties(UStringView groupName)
{
    MakeFields();
    if (groupName.empty())
        return static_cast<std::int32_t>(FProperties.size());
    const std::int32_t group = GetGroupIndex(groupName);
    if (group < 0)
        return 0;
    return static_cast<std::int32_t>(
        std::count_if(FProperties.begin(), FProperties.end(),
                      [group](const IQXMProperty* p) { return p->GetGroup() == group; }));
}

std::int32_t TQXMPropertyManager::CountProperties(std::uint16_t group)
{
    MakeFields();
    if (group == 0)
        return static_cast<std::int32_t>(FProperties.size());
    // Callers take this count as the last position of the group.
    const auto count =
        std::count_if(FProperties.begin(), FProperties.end(),
                      [group](const IQXMProperty* p) { return p->GetGroup() == group; });
    return static_cast<std::int32_t>(count) - 1;
}

void TQXMPropertyManager::ListGroupProperties(TObjectsList& list, UStringView groupName)
{
    MakeFields();
    const std::int32_t group = GetGroupIndex(groupName);
    if (group < 0)
        return;
    for (IQXMProperty* property : FProperties) {
        if (property->GetGroup() == group)
            list.Add(TListObject(property, static_cast<std::int32_t>(property->GetTag()),
                                 property->GetInfo().GetName(), property->GetIndex()));
    }
}

void TQXMPropertyManager::RemoveGroupProperties(UStringView groupName)
{
    MakeFields();
    const std::int32_t group = GetGroupIndex(groupName);
    if (group < 0)
        return;
    std::vector<IQXMProperty*> members;
    for (IQXMProperty* property : FProperties) {
        if (property->GetGroup() == group)
            members.push_back(property);
    }
    for (IQXMProperty* property : members)
        (void)RemoveProperty(property);
}

bool TQXMPropertyManager::DeleteGroup(UStringView groupName)
{
    MakeFields();
    if (GetGroupIndex(groupName) < 0)
        return false;
    RemoveGroupProperties(groupName);
    // Removing the properties leaves the groups as they are.
    if (groupName == FixedGroupView)
        FFixedGroupListed = false;
    else
        FGroups.erase(FGroups.find(groupName));
    return true;
}

void TQXMPropertyManager::ListProperties(TObjectsList& list, bool recurse, UStringView prefix)
{
    std::vector<const IQXMPropertyManager*> path;
    ListPropertiesOnPath(list, recurse, prefix, path);
}

void TQXMPropertyManager::ListPropertiesOnPath(TObjectsList& list,
                                               bool recurse,
                                               UStringView prefix,
                                               std::vector<const IQXMPropertyManager*>& path)
{
    MakeFields();
    const auto lock = Guard(FLock);
    if (prefix.empty())
        list.Clear();
    path.push_back(this);
    for (std::size_t i = 0; i < FProperties.size(); ++i) {
        IQXMProperty* property = FProperties[i];
        TQXMPropertyData value;
        (void)property->GetValue(value);
        const UString caption = UString(prefix) + property->GetInfo().GetName();
        list.Add(TListObject(property, property->GetIndex(), caption,
                             static_cast<std::int32_t>(property->GetTag())));
        if (!recurse)
            continue;
        auto* manager = dynamic_cast<IQXMPropertyManager*>(value.AsObject());
        // References that lead back to a manager on the path would never end.
        if (!manager || std::find(path.begin(), path.end(), manager) != path.end())
            continue;
        const UString subPrefix = caption + u".";
        if (auto* own = dynamic_cast<TQXMPropertyManager*>(manager))
            own->ListPropertiesOnPath(list, true, subPrefix, path);
        else
            manager->ListProperties(list, true, subPrefix);
    }
    path.pop_back();
}

void TQXMPropertyManager::ListPropertiesInListOrder(std::vector<IQXMProperty*>& properties,
                                                    TFieldRun& fields)
{
    const auto lock = Guard(FLock);
    fields = FFields;
    properties.clear();
    properties.reserve(FProperties.size());
    // The fields sort as properties of their index (the first field's stands for the run)
    // without tag, each where it was added: after the properties that sort before such a one
    // and those of the same place listed before the fields.
    const std::uint16_t fieldIndex = FFields.FirstIndex;
    fields.At = 0;
    for (std::size_t i = 0; i < FProperties.size(); ++i) {
        IQXMProperty* property = FProperties[i];
        TQXMPropertyData value;
        (void)property->GetValue(value);
        properties.push_back(property);
        const std::uint16_t index = property->GetIndex();
        if (index < fieldIndex
            || (index == fieldIndex && property->GetTag() == 0 && i < FFields.At))
            ++fields.At;
    }
    // The listing's id and data words are the index and the tag, which its sort compares as
    // the unsigned numbers they are.
    const auto before = [](const IQXMProperty* a, const IQXMProperty* b) {
        if (a->GetIndex() != b->GetIndex())
            return a->GetIndex() < b->GetIndex();
        return a->GetTag() < b->GetTag();
    };
    if (!std::is_sorted(properties.begin(), properties.end(), before))
        std::stable_sort(properties.begin(), properties.end(), before);
}

IQXMProperty*
MovePropertyToManager(TQXMPropertyManager* target, IQXMProperty* property, UStringView groupName)
{
    if (!target || !property)
        return property;
    std::uint16_t group = property->GetGroup();
    if (auto* current = dynamic_cast<TQXMPropertyManager*>(property->GetManager())) {
        group = static_cast<std::uint16_t>(current->GetGroupIndex(groupName));
        const auto lock = Guard(current->FLock);
        (void)current->Unlist(property);
    }
    target->AddPropertyToGroup(group, property);
    (void)property->SetManager(target);
    return property;
}

}  // namespace Bo_ns
