#include "SoftPot.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

TSoftPot::TSoftPot(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
{
    SetClassID(&ClassID_TSoftPot, TQXMVarParam());
    const ttyp type(Platform::VT_UI4, 0u, 0u, 0xFFFFFFFFu);
    TQXMPropertyInfoTypesEx info(PotProviderIDName, type, tstorProperty(), taccReadWrite(),
                                 tpresDefault());
    (void)AddProperty(info, FixedGroupName);
}

TSoftPot::~TSoftPot() = default;

std::unique_ptr<IQXMClass> TSoftPot::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TSoftPot>(parent, 0);
}

void TSoftPot::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    (void)filter->DoIOPropertyList(*this);
}

std::uint32_t TSoftPot::GetPotProviderID()
{
    return GetPropValue<std::uint32_t>(PotProviderIDName, false);
}

bool TSoftPot::SetPotProviderID(std::uint32_t value)
{
    return SetPropValue(PotProviderIDName, value) >= prUnchanged;
}

}  // namespace Qvd_ns
