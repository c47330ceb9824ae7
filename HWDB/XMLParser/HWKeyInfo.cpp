/*
 * Builds a key record whose data live entirely in fixed properties, so that the constructor's
 * registrations, the display name and the stream I/O all work on one property set.
 */
#include "HWKeyInfo.h"

#include "HWFixedProperty.h"

#include <Platform/Text/Format.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

THWKeyInfo::THWKeyInfo(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    const Bo_ns::tstor& held = Bo_ns::tstorProperty();
    AddFixedProperty(*this, u"Type", Bo_ns::ttypUInt32(), held);
    AddFixedProperty(*this, u"X", Bo_ns::ttypInt32(), held);
    AddFixedProperty(*this, u"Y", Bo_ns::ttypInt32(), held);
    AddFixedProperty(*this, u"DefaultText", Bo_ns::ttypString127(), held);
    AddFixedProperty(*this, u"KeyFctListLink", Bo_ns::ttypString127(), held);
    AddFixedProperty(*this, u"Name", Bo_ns::ttypString127(), held);
}

THWKeyInfo::~THWKeyInfo() = default;

Platform::UString THWKeyInfo::GetName() const
{
    // A key with id 7, Type 2 and DefaultText Go reads as "Key 7 Type=2, Text=Go"; the casts match
    // the signed %d.
    return Platform::Format(u"Key %d Type=%d, Text=%s", static_cast<std::int32_t>(GetID()),
                            static_cast<std::int32_t>(FixedUInt(*this, u"Type")),
                            FixedText(*this, u"DefaultText"));
}

void THWKeyInfo::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

}  // namespace Hwinfo_ns
