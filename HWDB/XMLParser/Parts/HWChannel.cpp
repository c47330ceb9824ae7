/*
 * Lets a channel's packed words be read and written as named properties. One static table gives
 * each field's name, type, word, shift and width; the shapes shared by the class and the storages
 * of each object are both built from it. The two walk the table in the same order, because a shape
 * and its storage are matched by position.
 */
#include "HWChannel.h"

#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <cstdint>

namespace Hwinfo_ns {

namespace {

constexpr unsigned int ChannelLabelLength = 255;

Bo_ns::ttyp& ChannelLabelType()
{
    static Bo_ns::ttyp_u type(&Bo_ns::ClassID_TBVarString2,
                              Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(u"IOChannel"),
                                                  Bo_ns::TQXMPropertyData(ChannelLabelLength)));
    return type;
}

// The range is symmetric, so -128 is left out although the 8-bit type could hold it.
Bo_ns::ttyp ChannelLevel(char defaultValue)
{
    return Bo_ns::ttyp(Platform::VT_I1, defaultValue, static_cast<char>(-127),
                       static_cast<char>(127));
}

/// One bit field of the three words.
struct TChannelField
{
    const char16_t* Name;
    Bo_ns::ttyp Type;
    std::size_t Word;
    std::int16_t Shift;
    std::uint16_t Width;
};

// The types are shared by every channel's properties; they are never changed after this.
constexpr std::size_t ChannelFieldCount = 14;

std::array<TChannelField, ChannelFieldCount>& ChannelFields()
{
    // A new channel shows the packing in word 2: "Headroom" -9 is 0xF7 in bits 0-7 and "MaxLevel"
    // 18 is 0x12 in bits 8-15, so the word is 0x12F7. Bits 17-23 of that word belong to no field.
    static std::array<TChannelField, ChannelFieldCount> fields{{
        {u"Offset", UnsignedFieldType16(0x7FFF), 0, 0, 15},
        {u"IOFlag", UnsignedFieldType8(1), 0, 15, 1},
        // "Format" and "Dither" admit 0 to 7, but their fields keep two bits.
        {u"Format", UnsignedFieldType8(7), 0, 16, 2},
        {u"IOType", UnsignedFieldType8(63), 0, 18, 6},
        {u"Dither", UnsignedFieldType8(7), 0, 24, 2},
        {u"AES", UnsignedFieldType8(1), 0, 26, 1},
        {u"OutputMode", UnsignedFieldType8(1), 0, 28, 1},
        {u"SRC", UnsignedFieldType8(1), 0, 29, 1},
        {u"Assoc", UnsignedFieldType16(0xFFFF), 1, 0, 16},
        {u"Range", UnsignedFieldType16(0xFFFF), 1, 16, 16},
        {u"Headroom", ChannelLevel(-9), 2, 0, 8},
        {u"MaxLevel", ChannelLevel(18), 2, 8, 8},
        {u"Audiogroup", UnsignedFieldType8(1), 2, 16, 1},
        {u"ChGroup", UnsignedFieldType8(255), 2, 24, 8},
    }};
    return fields;
}

const TFixedPropertyShapes& ChannelShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        // The label must be declared first, since the constructor leaves storage 0 to it.
        made.Text(u"Label", ChannelLabelType());
        for (TChannelField& field : ChannelFields())
            made.Field(field.Name, field.Type);
        return made;
    }();
    return shapes;
}

}  // namespace

THWChannel::THWChannel(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    // The label's storage comes first, the fields' after it.
    static_assert(std::tuple_size_v<decltype(FStorages)> == ChannelFieldCount + 1);
    const auto& fields = ChannelFields();
    for (std::size_t i = 0; i < ChannelFieldCount; ++i) {
        const TChannelField& field = fields[i];
        // Each storage gets the address of a word in this very object. "Offset", field 0, uses
        // storage 1, and "ChGroup", field 13, uses storage 14.
        FStorages[i + 1] = Bo_ns::tstor(&FWords[field.Word], field.Shift, field.Width);
    }
    // Runs after the loop because it is handed the filled storages. The value list is empty, as
    // the numbers live in FWords.
    ChannelShapes().AddTo(*this, FStorages, {}, FTexts);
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
