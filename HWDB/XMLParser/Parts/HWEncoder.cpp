/*
 * Gives an encoder its eight fixed properties from one shared table, which the constructor binds
 * to arrays inside the object, so that its display name, its stored form and the import code reach
 * the same values by property name.
 */
#include "HWEncoder.h"

#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/Format.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

const TFixedPropertyShapes& EncoderShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        // Six Value and two Text entries, eight in all, match the sizes of FValues, FTexts and
        // FStorages; a property added here needs its slot there as well.
        TFixedPropertyShapes made;
        made.Indexed()
            .Value(u"Type", Bo_ns::ttypUInt32())
            .Value(u"Style", Bo_ns::ttypUInt32())
            .Value(u"X", Bo_ns::ttypInt32())
            .Value(u"Y", Bo_ns::ttypInt32())
            .Value(u"IDOfType", Bo_ns::ttypUInt32())
            .Text(u"Label", Bo_ns::ttypString127())
            .Text(u"FixLabel", Bo_ns::ttypString127())
            .Value(u"Assoc", Bo_ns::ttypUInt32());
        return made;
    }();
    return shapes;
}

}  // namespace

THWEncoder::THWEncoder(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    EncoderShapes().AddTo(*this, FStorages, FValues, FTexts);
}

THWEncoder::~THWEncoder() = default;

Platform::UString THWEncoder::GetName() const
{
    return Platform::Format(u"Encoder %d (Type=%d)", static_cast<std::int32_t>(GetID()),
                            static_cast<std::int32_t>(FixedUInt(*this, u"Type")));
}

void THWEncoder::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

}  // namespace Hwinfo_ns
