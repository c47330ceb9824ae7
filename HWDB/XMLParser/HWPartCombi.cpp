/*
 * Describes one use of another part type inside a part: its links, offsets and label are fixed
 * properties, registered by the constructor and streamed together.
 */
#include "HWPartCombi.h"

#include "HWFixedProperty.h"

#include <Platform/Text/Format.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

THWPartCombi::THWPartCombi(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    // THWPartInfo reads TypeID and the port and unit values, and writes the three offsets, by
    // these exact names.
    for (const char16_t* name :
         {u"TypeID", u"PortID", u"Unit2ID", u"Port2ID", u"KeyOffset", u"EncoderOffset",
          u"DisplayOffset", u"ModeID", u"PortIDB", u"Unit2IDB", u"Port2IDB"})
        AddFixedProperty(*this, name, Bo_ns::ttypUInt32(), Bo_ns::tstorProperty());
    AddFixedProperty(*this, u"Label", Bo_ns::ttypString127(), Bo_ns::tstorProperty());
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
