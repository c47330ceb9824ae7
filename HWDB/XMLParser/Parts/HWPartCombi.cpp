#include "HWPartCombi.h"

#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/Format.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

const TFixedPropertyShapes& PartCombiShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        made.Indexed()
            .Value(u"TypeID", Bo_ns::ttypUInt32())
            .Value(u"PortID", Bo_ns::ttypUInt32())
            .Value(u"Unit2ID", Bo_ns::ttypUInt32())
            .Value(u"Port2ID", Bo_ns::ttypUInt32())
            .Value(u"KeyOffset", Bo_ns::ttypUInt32())
            .Value(u"EncoderOffset", Bo_ns::ttypUInt32())
            .Value(u"DisplayOffset", Bo_ns::ttypUInt32())
            .Value(u"ModeID", Bo_ns::ttypUInt32())
            .Value(u"PortIDB", Bo_ns::ttypUInt32())
            .Value(u"Unit2IDB", Bo_ns::ttypUInt32())
            .Value(u"Port2IDB", Bo_ns::ttypUInt32())
            .Text(u"Label", Bo_ns::ttypString127());
        return made;
    }();
    return shapes;
}

}  // namespace

THWPartCombi::THWPartCombi(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    PartCombiShapes().AddTo(*this, FStorages, FValues, FTexts);
}

THWPartCombi::~THWPartCombi() = default;

Platform::UString THWPartCombi::GetName() const
{
    return Platform::Format(u"SubPart %d (ID=%d)",
                            static_cast<std::int32_t>(FixedUInt(*this, u"TypeID")),
                            static_cast<std::int32_t>(GetID()));
}

void THWPartCombi::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

}  // namespace Hwinfo_ns
