/*
 * Keeps the state common to property objects and implements the parts that need more than a plain
 * getter or setter. Position changes are passed on to the manager, the hash is built from name,
 * type and value on demand and then cached, and value upgrades are delegated to the type's
 * converter.
 */
#include "PropertyBase.h"

#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMData/Values/Password.h>

#include <utility>

namespace Bo_ns {

TQXMPropertyBase::TQXMPropertyBase(IQXMPropertyManager* manager, TQXMPropertyInfoTypesEx& info)
    : FInfo(std::move(info))
    , FManager(manager)
{}

TQXMPropertyBase::~TQXMPropertyBase()
{
    // Cleared in the body, so an owned object is deleted while the other members of this base
    // still exist.
    FValue.Clear();
}

bool TQXMPropertyBase::SetManager(IQXMPropertyManager* manager)
{
    // Compared before the overwrite; neither the old nor the new manager is told.
    const bool changed = manager != FManager;
    FManager = manager;
    return changed;
}

void TQXMPropertyBase::SetIndex(std::uint16_t index)
{
    if (index == FIndex)
        return;
    // Stored before the call, so a manager that asks for the index gets the new one.
    FIndex = index;
    if (FManager)
        FManager->PropertyIndexChanged(this);
}

std::uint32_t TQXMPropertyBase::GetHash(std::uint32_t flags)
{
    if (FHash != 0)
        return FHash;
    // For a name "Speed", type code 3 and value text "50", flags 3 give "Speed_3_50"; flags 0 give
    // just "Speed".
    Platform::UString text = FInfo.GetName();
    if ((flags & 1) != 0)
        text += Platform::Format(u"_%i", FInfo.GetType() ? FInfo.GetType()->GetTypeCode() : 0);
    if ((flags & 2) != 0) {
        Platform::UString valueText;
        // For anything but an object reference AsObject gives null, so the cast below fails and
        // the normal value text is used.
        TQXMPropertyData value;
        (void)ReadValue(value, false);
        // A password shows as its mask, which would not change with it: its own text (the
        // stored digest) goes into the hash.
        auto* block = dynamic_cast<IBlockValue*>(value.AsObject());
        if (block && block->GetKind() == PasswordValueKind)
            valueText = block->GetAsText(false);
        else
            (void)GetValueText(valueText, &value);
        text += u"_" + valueText;
    }
    FHash = Platform::Crc32Cp1252(text);
    return FHash;
}

void TQXMPropertyBase::UpgradeValue(const IDataUpgradeInfo& info)
{
    // A description without a type, or a type without a converter, leaves the value as it is.
    const ttyp* type = FInfo.GetType();
    if (type && type->GetConverter())
        type->GetConverter()->ConvertHook(info, this);
}

}  // namespace Bo_ns
