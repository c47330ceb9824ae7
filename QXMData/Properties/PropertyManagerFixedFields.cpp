// The packed bit fields of a manager: kept as plain members until a property object is asked
// for, then made in the place the fields hold in the list.

#include "PropertyManager.h"
#include "PropertyManagerGuard.h"

#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/MProperty.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StorageDescriptor.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace Bo_ns {

using namespace Platform;
using namespace PropertyManagerDetail;

std::optional<std::int32_t> TQXMPropertyManager::WriteWithFields(UStringView name,
                                                                 const TQXMPropertyData& value,
                                                                 bool searchParents)
{
    if (FFields.Shapes.empty() || IsDotted(name))
        return std::nullopt;
    const auto lock = Guard(FLock);
    const TOwnName own = FindOwnName(name);
    if (own.Property)
        return own.Property->SetValue(value);
    if (own.Field >= 0) {
        // An undo step records the property.
        if (GetUndoManager())
            return std::nullopt;
        const auto field = static_cast<std::size_t>(own.Field);
        return TQXMMProperty::WriteField(*this, FFields.Shapes[field], FFields.Storages[field],
                                         value);
    }
    IQXMProperty* inherited =
        searchParents && FParent ? FParent->FindProperty(name, true) : nullptr;
    return inherited ? inherited->SetValue(value) : prNoSuchProperty;
}

void TQXMPropertyManager::AddFixedFields(std::span<const TQXMPropertyInfoTypesEx> shapes,
                                         tstor* storages,
                                         std::uint16_t firstIndex,
                                         bool knownPlain,
                                         bool uniqueNames)
{
    const auto lock = Guard(FLock);
    MakeFields();
    bool plain = !shapes.empty();
    for (std::size_t i = 0; i < shapes.size() && plain && !knownPlain; ++i)
        plain = TQXMMProperty::IsPlainField(shapes[i], storages[i]);
    if (!plain) {
        ReserveProperties(FProperties.size() + shapes.size());
        // Made at once, a property starts from its default.
        for (std::size_t i = 0; i < shapes.size(); ++i)
            (void)AddFieldProperty(shapes[i], storages[i], TFieldRun::IndexOf(firstIndex, i),
                                   false);
        return;
    }
    (void)GroupIndexForAdding(FixedGroupView);
    // A text's string value belongs to the object, as a made property's would.
    IBlockObject* owner = CachedCast<IBlockObject>(static_cast<IQXMPropertyManager*>(this));
    for (std::size_t i = 0; i < shapes.size(); ++i)
        TQXMMProperty::InitField(shapes[i], storages[i], owner);
    FFields = {shapes, storages, FProperties.size(), firstIndex, uniqueNames};
    FHash = 0;
    // As after each default a new property writes into a member.
    RefreshValues();
}

void TQXMPropertyManager::MakeFieldProperties()
{
    const auto lock = Guard(FLock);
    const TFieldRun fields = FFields;
    FFields = {};
    // A new property on a member writes its default into it: the values the members hold
    // stay. Value words and texts pass to their properties.
    const auto onMember = [&](std::size_t i) {
        const std::uint8_t kind = fields.Storages[i].Kind;
        return kind != tskValueWord && kind != tskValueText;
    };
    std::vector<std::uint32_t> held(fields.Shapes.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (onMember(i))
            held[i] = fields.Storages[i].LoadMember();
    }
    const auto restore = [&] {
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (onMember(i))
                fields.Storages[i].StoreMember(held[i]);
        }
    };
    const std::size_t before = FProperties.size();
    std::size_t made = 0;
    // Made at the end of the list, the properties move to where the fields sat.
    const auto place = [&] {
        const auto moved = static_cast<std::ptrdiff_t>(before);
        const auto at = static_cast<std::ptrdiff_t>(fields.At);
        std::rotate(FProperties.begin() + at, FProperties.begin() + moved, FProperties.end());
        if (!FIndexed)
            std::rotate(FListedNames.begin() + at, FListedNames.begin() + moved,
                        FListedNames.end());
        FOrder = TPropertyIOOrder();
    };
    try {
        ReserveProperties(FProperties.size() + fields.Shapes.size());
        for (; made < fields.Shapes.size(); ++made)
            (void)AddFieldProperty(fields.Shapes[made], fields.Storages[made],
                                   TFieldRun::IndexOf(fields.FirstIndex, made), true);
    } catch (...) {
        restore();
        made = FProperties.size() - before;
        place();
        FFields = {fields.Shapes.subspan(made), fields.Storages + made, fields.At + made,
                   TFieldRun::IndexOf(fields.FirstIndex, made), fields.UniqueNames};
        RefreshValues();
        throw;
    }
    place();
    restore();
    RefreshValues();
}

IQXMProperty* TQXMPropertyManager::AddFieldProperty(const TQXMPropertyInfoTypesEx& shape,
                                                    tstor& storage,
                                                    std::uint16_t index,
                                                    bool waited)
{
    IQXMProperty* property = nullptr;
    if (storage.Kind != tskValueWord && storage.Kind != tskValueText) {
        TQXMPropertyInfoTypesEx info(shape, &storage);
        property = AddProperty(info, FixedGroupName);
    } else {
        // The property holds its number or text itself, starting from the one the field held.
        TQXMPropertyInfoTypesEx info(shape);
        property = AddProperty(info, FixedGroupName);
        if (property && waited) {
            // A text that cannot be copied leaves no property behind: its field keeps it.
            try {
                TQXMMProperty::TakeFieldValue(*property, storage);
            } catch (...) {
                (void)RemoveProperty(property);
                throw;
            }
        }
    }
    if (property && index != 0xFFFF)
        property->SetIndex(index);
    return property;
}

TQXMPropertyManager::TWaitingField TQXMPropertyManager::FindWaitingField(UStringView name) const
{
    if (FFields.Shapes.empty() || IsDotted(name))
        return {};
    const auto lock = Guard(FLock);
    const TOwnName own = FindOwnName(name);
    if (own.Property || own.Field < 0)
        return {};
    const auto field = static_cast<std::size_t>(own.Field);
    return {&FFields.Shapes[field], &FFields.Storages[field]};
}

IQXMProperty* TQXMPropertyManager::AddBehindFixedFields(TQXMPropertyInfoTypesEx& info)
{
    if (FFields.Shapes.empty())
        return AddProperty(info, FixedGroupName);
    const auto lock = Guard(FLock);
    const TOwnName own = FindOwnName(info.GetName());
    if (own.Property || own.Field >= 0)
        return AddProperty(info, FixedGroupName);
    auto property = std::make_unique<TQXMMProperty>(this, info);
    FHash = 0;
    property->SetGroup(static_cast<std::uint16_t>(GroupIndexForAdding(FixedGroupView)));
    ListNew(property.get());
    return property.release();
}

}  // namespace Bo_ns
