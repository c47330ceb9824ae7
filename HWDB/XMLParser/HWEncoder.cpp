/*
 * Describes an encoder by fixed properties that share one storage descriptor instead of being
 * packed into bit words as the channel's are. The display name is made from the id and the "Type"
 * property.
 */
#include "HWEncoder.h"

#include "HWFixedProperty.h"

#include <Platform/Text/Format.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

THWEncoder::THWEncoder(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    const Bo_ns::tstor& held = Bo_ns::tstorProperty();
    AddFixedProperty(*this, u"Type", Bo_ns::ttypUInt32(), held);
    AddFixedProperty(*this, u"Style", Bo_ns::ttypUInt32(), held);
    AddFixedProperty(*this, u"X", Bo_ns::ttypInt32(), held);
    AddFixedProperty(*this, u"Y", Bo_ns::ttypInt32(), held);
    AddFixedProperty(*this, u"IDOfType", Bo_ns::ttypUInt32(), held);
    AddFixedProperty(*this, u"Label", Bo_ns::ttypString127(), held);
    AddFixedProperty(*this, u"FixLabel", Bo_ns::ttypString127(), held);
    AddFixedProperty(*this, u"Assoc", Bo_ns::ttypUInt32(), held);
}

THWEncoder::~THWEncoder() = default;

Platform::UString THWEncoder::GetName() const
{
    // The casts match the %d fields; an encoder with id 3 and type 7 is named "Encoder 3
    // (Type=7)".
    return Platform::Format(u"Encoder %d (Type=%d)", static_cast<std::int32_t>(GetID()),
                            static_cast<std::int32_t>(FixedUInt(*this, u"Type")));
}

void THWEncoder::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

}  // namespace Hwinfo_ns
