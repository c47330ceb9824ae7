#include "HWLogic.h"

#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>

namespace Hwinfo_ns {

namespace {

constexpr std::uint32_t LogicTypeInput = 0;
constexpr std::uint32_t LogicTypeFixedLabel = 29;

// The logic's derived bits follow its type. The callback runs before the type is written,
// also when the type does not change: a new logic has type 0 and must still become an input.
void LogicTypeChanging(std::uintptr_t userData,
                       Bo_ns::IQXMProperty* /*property*/,
                       const Bo_ns::TQXMPropertyData& /*oldValue*/,
                       const Bo_ns::TQXMPropertyData& newValue,
                       std::int32_t phase)
{
    if (phase != 1)
        return;
    auto* logic = reinterpret_cast<THWLogic*>(userData);
    // The type field keeps eight bits of what is written.
    const std::uint32_t type = newValue.AsUInt() & 0xFF;
    (void)logic->SetPropValue(u"Direction", type == LogicTypeInput ? 1u : 0u);
    (void)logic->SetPropValue(u"FixedLabel", type == LogicTypeFixedLabel ? 1u : 0u);
}

}  // namespace

THWLogic::THWLogic(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    Bo_ns::TQXMPropertyInfoTypesEx label = FixedProperty(u"Label", Bo_ns::ttypString127());
    (void)AddProperty(label, FixedGroupName);
    AddFixedProperty(*this, u"Assoc", Bo_ns::ttypUInt32(), Bo_ns::tstor(&FLogicWord, 0, 16));
    AddFixedProperty(*this, u"FixedLabel", Bo_ns::ttypUInt32(), Bo_ns::tstor(&FLogicWord, 22, 1));
    AddFixedProperty(*this, u"Direction", Bo_ns::ttypUInt32(), Bo_ns::tstor(&FLogicWord, 23, 1));
    const Bo_ns::tacc typeAccess(Bo_ns::takDirect, Bo_ns::takDirect, &LogicTypeChanging,
                                 reinterpret_cast<std::uintptr_t>(this));
    AddFixedProperty(*this, u"Type", Bo_ns::ttypUInt32(), Bo_ns::tstor(&FLogicWord, 24, 8),
                     typeAccess);
}

THWLogic::~THWLogic() = default;

Platform::UString THWLogic::GetName() const
{
    return GetPropertyTextOf(u"Label");
}

void THWLogic::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

}  // namespace Hwinfo_ns
