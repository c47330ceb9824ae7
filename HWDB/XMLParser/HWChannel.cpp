/*
 * Describes an I/O channel as a set of fixed properties, most of them packed into bit fields of
 * three 32-bit words. The constructor ties each property to its word, start bit and width, so the
 * layout is settled there. The name is read back from the "Label" property, and input and output
 * go through the generic property routine.
 */
#include "HWChannel.h"

#include "HWFixedProperty.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>

namespace Hwinfo_ns {

namespace {

constexpr unsigned int ChannelLabelLength = 255;

// Built on the first call and shared by all channels from then on.
Bo_ns::ttyp& ChannelLabelType()
{
    static Bo_ns::ttyp_u type(&Bo_ns::ClassID_TBVarString2,
                              Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(u"IOChannel"),
                                                  Bo_ns::TQXMPropertyData(ChannelLabelLength)));
    return type;
}

// A signed 8-bit level from -127 to 127; the value -128 is outside the range.
Bo_ns::ttyp ChannelLevel(char defaultValue)
{
    return Bo_ns::ttyp(Platform::VT_I1, defaultValue, static_cast<char>(-127),
                       static_cast<char>(127));
}

}  // namespace

THWChannel::THWChannel(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    // The property descriptors keep addresses inside FWords, so the words must stay where they are
    // as long as the properties exist.
    std::uint32_t* word0 = &FWords[0];
    std::uint32_t* word1 = &FWords[1];
    std::uint32_t* word2 = &FWords[2];
    Bo_ns::TQXMPropertyInfoTypesEx label = FixedProperty(u"Label", ChannelLabelType());
    (void)AddProperty(label, FixedGroupName);
    // Start bit and width follow the word: "Offset" takes bits 0 to 14, which hold at most 0x7FFF,
    // and "IOFlag" takes bit 15.
    AddFixedProperty(*this, u"Offset", UnsignedFieldType16(0x7FFF), Bo_ns::tstor(word0, 0, 15));
    AddFixedProperty(*this, u"IOFlag", UnsignedFieldType8(1), Bo_ns::tstor(word0, 15, 1));
    // "Format" and "Dither" admit 0 to 7, but their fields keep two bits.
    AddFixedProperty(*this, u"Format", UnsignedFieldType8(7), Bo_ns::tstor(word0, 16, 2));
    AddFixedProperty(*this, u"IOType", UnsignedFieldType8(63), Bo_ns::tstor(word0, 18, 6));
    AddFixedProperty(*this, u"Dither", UnsignedFieldType8(7), Bo_ns::tstor(word0, 24, 2));
    AddFixedProperty(*this, u"AES", UnsignedFieldType8(1), Bo_ns::tstor(word0, 26, 1));
    // Starts at bit 28; no property here covers bit 27.
    AddFixedProperty(*this, u"OutputMode", UnsignedFieldType8(1), Bo_ns::tstor(word0, 28, 1));
    AddFixedProperty(*this, u"SRC", UnsignedFieldType8(1), Bo_ns::tstor(word0, 29, 1));
    AddFixedProperty(*this, u"Assoc", UnsignedFieldType16(0xFFFF), Bo_ns::tstor(word1, 0, 16));
    AddFixedProperty(*this, u"Range", UnsignedFieldType16(0xFFFF), Bo_ns::tstor(word1, 16, 16));
    AddFixedProperty(*this, u"Headroom", ChannelLevel(-9), Bo_ns::tstor(word2, 0, 8));
    AddFixedProperty(*this, u"MaxLevel", ChannelLevel(18), Bo_ns::tstor(word2, 8, 8));
    AddFixedProperty(*this, u"Audiogroup", UnsignedFieldType8(1), Bo_ns::tstor(word2, 16, 1));
    AddFixedProperty(*this, u"ChGroup", UnsignedFieldType8(255), Bo_ns::tstor(word2, 24, 8));
}

THWChannel::~THWChannel() = default;

Platform::UString THWChannel::GetName() const
{
    return GetPropertyTextOf(u"Label");
}

void THWChannel::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

}  // namespace Hwinfo_ns
