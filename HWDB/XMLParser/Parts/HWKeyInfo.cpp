#include "HWKeyInfo.h"

#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/Format.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

const TFixedPropertyShapes& KeyShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        made.Indexed()
            .Value(u"Type", Bo_ns::ttypUInt32())
            .Value(u"X", Bo_ns::ttypInt32())
            .Value(u"Y", Bo_ns::ttypInt32())
            .Text(u"DefaultText", Bo_ns::ttypString127())
            .Text(u"KeyFctListLink", Bo_ns::ttypString127())
            .Text(u"Name", Bo_ns::ttypString127());
        return made;
    }();
    return shapes;
}

}  // namespace

THWKeyInfo::THWKeyInfo(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    KeyShapes().AddTo(*this, FStorages, FValues, FTexts);
}

THWKeyInfo::~THWKeyInfo() = default;

Platform::UString THWKeyInfo::GetName() const
{
    return Platform::Format(u"Key %d Type=%d, Text=%s", static_cast<std::int32_t>(GetID()),
                            static_cast<std::int32_t>(FixedUInt(*this, u"Type")),
                            GetPropertyTextOf(u"DefaultText"));
}

void THWKeyInfo::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

}  // namespace Hwinfo_ns
