#include "IOUnitRouting.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <initializer_list>
#include <utility>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

using TRoutingProperty = std::pair<const char16_t*, ttyp>;

// Every value is the property manager's own: the entries have no fields.
void AddRoutingProperties(TQXMPropertyManager& manager,
                          std::initializer_list<TRoutingProperty> properties)
{
    for (const TRoutingProperty& property : properties) {
        TQXMPropertyInfoTypesEx info(property.first, property.second, tstorProperty(),
                                     taccReadWrite(), tpresDefault());
        (void)manager.AddProperty(info, TQXMPropertyManager::FixedGroupName);
    }
}

}  // namespace

TIOUnitRouting::TIOUnitRouting(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TIOUnitRouting, TQXMVarParam());
    AddRoutingProperties(*this, {{u"Count", ttypUInt16()},
                                 {u"AddrIn", ttypUInt16()},
                                 {u"AddrOut", ttypUInt16()},
                                 {u"PortIn", ttypUInt8()},
                                 {u"PortOut", ttypUInt8()}});
}

TIOUnitRouting::~TIOUnitRouting() = default;

std::unique_ptr<IQXMClass> TIOUnitRouting::Create(IBlockObject* parent,
                                                  TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TIOUnitRouting>(parent);
}

void TIOUnitRouting::DoIOObject(TBlockFilter*& filter)
{
    (void)filter->DoIOPropertyList(*this);
}

bool TIOUnitRouting::GetSearchProperties(TObjectsList& /*list*/)
{
    return false;
}

TIOUnitRoutingAddr::TIOUnitRoutingAddr(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TIOUnitRoutingAddr, TQXMVarParam());
    AddRoutingProperties(*this, {{u"Count", ttypUInt16()},
                                 {u"Addr", ttypUInt16()},
                                 {u"AudioID", ttypUInt32()},
                                 {u"Port", ttypUInt8()}});
}

TIOUnitRoutingAddr::~TIOUnitRoutingAddr() = default;

std::unique_ptr<IQXMClass> TIOUnitRoutingAddr::Create(IBlockObject* parent,
                                                      TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TIOUnitRoutingAddr>(parent);
}

void TIOUnitRoutingAddr::DoIOObject(TBlockFilter*& filter)
{
    (void)filter->DoIOPropertyList(*this);
}

bool TIOUnitRoutingAddr::GetSearchProperties(TObjectsList& /*list*/)
{
    return false;
}

}  // namespace Qvd_ns
