#include "XMLGUIControlDef.h"

#include <HWDB/XMLParser/Classes/XMLGUIFrameDef.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

const TFixedPropertyShapes& ControlShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        made.Indexed()
            .Value(u"Parent", Bo_ns::ttypUInt32())
            .Text(u"Label", Bo_ns::ttypString127())
            .Text(u"Control", Bo_ns::ttypString127())
            .Text(u"Property", Bo_ns::ttypString127())
            .Value(u"EDHash", Bo_ns::ttypUInt32())
            .Text(u"Visible", Bo_ns::ttypString32767())
            .Text(u"Enabled", Bo_ns::ttypString32767())
            .Text(u"Options", Bo_ns::ttypString32767())
            .Value(u"Align", Bo_ns::ttypInt8())
            .Text(u"Margins", Bo_ns::ttypString32767())
            .Value(u"ChildID", Bo_ns::ttypUInt32())
            .Value(u"UniqueID", Bo_ns::ttypUInt32());
        return made;
    }();
    return shapes;
}

}  // namespace

TXMLGUIControlDef::TXMLGUIControlDef(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    ControlShapes().AddTo(*this, FStorages, FWords, FTexts);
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
