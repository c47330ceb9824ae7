#include "XMLGUIControlDef.h"

#include <HWDB/XMLParser/Classes/XMLGUIFrameDef.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

Bo_ns::TQXMPropertyInfoTypesEx* ControlProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"Parent", Bo_ns::ttypUInt32()),
        FixedProperty(u"Label", Bo_ns::ttypString127()),
        FixedProperty(u"Control", Bo_ns::ttypString127()),
        FixedProperty(u"Property", Bo_ns::ttypString127()),
        FixedProperty(u"EDHash", Bo_ns::ttypUInt32()),
        FixedProperty(u"Visible", Bo_ns::ttypString32767()),
        FixedProperty(u"Enabled", Bo_ns::ttypString32767()),
        FixedProperty(u"Options", Bo_ns::ttypString32767()),
        FixedProperty(u"Align", Bo_ns::ttypInt8()),
        FixedProperty(u"Margins", Bo_ns::ttypString32767()),
        FixedProperty(u"ChildID", Bo_ns::ttypUInt32()),
        FixedProperty(u"UniqueID", Bo_ns::ttypUInt32()),
    };
    return table;
}

}  // namespace

TXMLGUIControlDef::TXMLGUIControlDef(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    AddProperties(ControlProperties(), 12, FixedGroupName);
}

TXMLGUIControlDef::~TXMLGUIControlDef() = default;

void TXMLGUIControlDef::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

TXMLGUIFrameDef* TXMLGUIControlDef::GetFrame() const
{
    return VectorOwner<TXMLGUIFrameDef>();
}

}  // namespace Hwinfo_ns
