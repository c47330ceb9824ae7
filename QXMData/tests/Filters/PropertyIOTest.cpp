/*
 * Checks how a filter carries an object's described properties to and from a stream. TDescribed
 * builds a property list over its own members or over values the properties hold, and
 * DoIOPropertyList walks that list. For most tests a TTapeFilter stands at the other end: writing
 * records named, typed entries on its tape, and reading consumes entries put there beforehand. A
 * walk shares a set of streamed addresses, which is why properties on one member give one entry.
 * TAddingConverter steers the width and changes numbers by a visible amount, and the last test
 * swaps the tape for real binary filters to check the exact bytes.
 */
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/BlockFilterBase.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using Platform::VARTYPE;

namespace {

using Testing::TapeNumber;
using Testing::TapeReal;
using Testing::TTape;
using Testing::TTapeFilter;

// A converter of a fixed width code that adds to the numbers it converts and remembers who
// asked.
class TAddingConverter final : public IItemIDConverter
{
public:
    TAddingConverter(std::uint8_t mode, std::uint32_t add)
        : FMode(mode)
        , FAdd(add)
    {}

    std::uint8_t GetMode(const TBlockFilter*, const IBlockObject*) const override { return FMode; }
    std::uint32_t GetSize(const TBlockFilter*, const IBlockObject*) const override
    {
        // The size is derived from the same mode that GetMode returns, so the two answers agree
        // for whatever mode a test picks.
        return TItemIDConverter::SizeOfMode(FMode);
    }
    std::uint32_t ConvertID(const TBlockFilter* filter,
                            const IBlockObject* owner,
                            const std::uint32_t* value) const override
    {
        // The interface makes this method const, so the record of the call lives in mutable
        // fields. The counter keeps running over the converter's whole life: a test that writes
        // and then reads with one converter sees 1, then 2.
        ++Conversions;
        LastInput = *value;
        LastFilter = filter;
        LastOwner = owner;
        // The same amount is added in both directions, so a write followed by a read does not
        // cancel out. With FAdd 0 the number passes unchanged and only the width code has an
        // effect.
        return *value + FAdd;
    }
    void ConvertHook(const IDataUpgradeInfo&, IQXMProperty*) const override {}
    Platform::UString GetText(std::int32_t) const override { return {}; }

    mutable int Conversions = 0;
    mutable std::uint32_t LastInput = 0;
    mutable const TBlockFilter* LastFilter = nullptr;
    mutable const IBlockObject* LastOwner = nullptr;

private:
    std::uint8_t FMode;
    std::uint32_t FAdd;
};

// An object that describes its members as properties.
class TDescribed : public TQXMPropertyManager
{
public:
    TDescribed()
        : TQXMPropertyManager(nullptr)
    {}

    // Adds the property in list order.
    IQXMProperty& Add(const char16_t* name, const ttyp& type, const tstor& storage)
    {
        TQXMPropertyInfoTypesEx info(name, type, storage, taccReadWrite(), tpresDefault());
        IQXMProperty* property = AddProperty(info, FixedGroupName);
        // The running count gives each property its place in the list, so the order of the Add
        // calls is the order in which the tests expect entries on the tape.
        property->SetIndex(static_cast<std::uint16_t>(FCount++));
        return *property;
    }
    // A number whose type has the converter, held by the property itself unless told.
    IQXMProperty& AddNumber(const char16_t* name,
                            VARTYPE code,
                            const IItemIDConverter* converter,
                            const tstor& storage = tstor(tskProperty))
    {
        // The property's type gets a raw pointer to this definition, so the object has to keep it
        // alive. Holding it through a unique_ptr means that growth of the vector moves pointers
        // only, and the addresses handed out earlier stay valid.
        FDefinitions.push_back(std::make_unique<TQXMNativeTypeDef>(code, 0, 0xFFFFFFFF, converter));
        return Add(name, ttyp(FDefinitions.back().get(), nullptr, nullptr), storage);
    }

    // Storage for the bit field properties, which are bound to these members by address. They
    // start at zero, so a test can tell which of them a read has touched.
    std::uint8_t Byte = 0;
    std::uint16_t Word = 0;
    std::uint32_t Long = 0;

private:
    int FCount = 0;
    std::vector<std::unique_ptr<TQXMNativeTypeDef>> FDefinitions;
};

// Builds a value from raw payload bits and a type code, without a numeric conversion, so a case
// can state an exact bit pattern. Bits 0x80 under VT_I1, for example, mean -128.
TQXMPropertyData IntegerValue(VARTYPE code, std::uint64_t bits)
{
    TQXMPropertyData value;
    value.SetPayloadBits(bits);
    value.SetVarType(code);
    return value;
}

using PropertyIOTest = Testing::TQXMDataTest;

}  // namespace

// Low covers bits 0 to 3 of the byte and High bits 4 to 7. The entry carries the whole member,
// 0x5A, not the 0xA that belongs to Low, so High adds nothing when its turn comes. Names reach the
// tape in upper case.
TEST_F(PropertyIOTest, BitFieldsSharingAMemberWriteItOnceUnderTheFirstName)
{
    TDescribed object;
    IQXMProperty& low = object.Add(u"Low", ttyp(Platform::VT_UI1), tstor(&object.Byte, 0, 4));
    object.Add(u"High", ttyp(Platform::VT_UI1), tstor(&object.Byte, 4, 4));
    object.Add(u"Word", ttyp(Platform::VT_UI2), tstor(&object.Word, 0, 16));
    object.Byte = 0x5A;
    object.Word = 0x1234;
    // The byte was assigned directly, past the property, so the cached value of Low is taken from
    // it again. High and Word are not refreshed, and the tape must still show both members in
    // full.
    low.Refresh();

    TTapeFilter writer(ioWrite);
    EXPECT_EQ(writer.DoIOPropertyList(object), frOk);
    EXPECT_EQ(writer.Tape,
              (TTape{TapeNumber(u"LOW", 'C', 0x5A), TapeNumber(u"WORD", 'S', 0x1234)}));
}

// The tape has no entry for High, yet its value must follow: 0xA5 read under the name of Low gives
// Low 0x5 and High 0xA. The result is frEndOfBlock because the last value wanted is also the last
// one on the tape.
TEST_F(PropertyIOTest, ReadingAMemberSetsEveryBitFieldOnIt)
{
    TDescribed object;
    IQXMProperty& low = object.Add(u"Low", ttyp(Platform::VT_UI1), tstor(&object.Byte, 0, 4));
    IQXMProperty& high = object.Add(u"High", ttyp(Platform::VT_UI1), tstor(&object.Byte, 4, 4));
    IQXMProperty& word = object.Add(u"Word", ttyp(Platform::VT_UI2), tstor(&object.Word, 0, 16));

    TTapeFilter reader(ioRead);
    reader.Tape = {TapeNumber(u"LOW", 'C', 0xA5), TapeNumber(u"WORD", 'S', 0xBEEF)};
    EXPECT_EQ(reader.DoIOPropertyList(object), frEndOfBlock);
    EXPECT_EQ(object.Byte, 0xA5);
    EXPECT_EQ(object.Word, 0xBEEF);
    EXPECT_EQ(low.GetCachedValue().AsUChar(), 0x5);
    EXPECT_EQ(high.GetCachedValue().AsUChar(), 0xA);
    EXPECT_EQ(word.GetCachedValue().AsUShort(), 0xBEEF);
}

// The converter's mode picks the overload that writes the number, while the property's type
// decides its sign. A narrower width cuts the value, so 0x1FF in one byte comes back as 0xFF. A
// wider one extends it, so VT_I2 bits 0xFFFF are written as the int -1 and return as 0xFFFF. With
// icmUInt the type's own width is used.
TEST_F(PropertyIOTest, EachWidthCodeOnANumber)
{
    using namespace Platform;
    struct TCase
    {
        const char* Name;
        VARTYPE Code;
        std::uint8_t Mode;
        std::uint64_t Bits;  // the value written
        char Kind;           // the overload that writes it; 0 for none
        std::int64_t Written;
        std::uint64_t ReadBack;  // the value after reading what was written
    };
    // The payload is 64 bits wide but a VT_I4 fills only the lower 32, so -2 is stated without
    // upper bits. Reading it back from one or two bytes must restore the sign within those 32 bits
    // and leave the rest clear.
    const std::uint64_t minusTwo = 0xFFFFFFFE;
    const TCase cases[] = {
        {"VT_I4 1 byte", VT_I4, icmByte, minusTwo, 'c', -2, minusTwo},
        {"VT_I4 2 bytes", VT_I4, icmWord, minusTwo, 's', -2, minusTwo},
        {"VT_I4 4 bytes", VT_I4, icmUInt32, 0x12345678, 'i', 0x12345678, 0x12345678},
        {"VT_I4 not stored", VT_I4, icmNotStored, 7, 0, 0, 7},
        {"VT_I4 own width", VT_I4, icmUInt, 0x12345678, 'i', 0x12345678, 0x12345678},
        {"VT_UI4 1 byte cuts", VT_UI4, icmByte, 0x1FF, 'C', 0xFF, 0xFF},
        {"VT_UI4 own width", VT_UI4, icmUInt, 0xFFFFFFFF, 'I', 0xFFFFFFFF, 0xFFFFFFFF},
        {"VT_I2 4 bytes", VT_I2, icmUInt32, 0xFFFF, 'i', -1, 0xFFFF},
        {"VT_I2 own width", VT_I2, icmUInt, 0x8000, 's', -0x8000, 0x8000},
        {"VT_UI2 1 byte", VT_UI2, icmByte, 0x42, 'C', 0x42, 0x42},
        {"VT_UI2 own width", VT_UI2, icmUInt, 0xFFFF, 'S', 0xFFFF, 0xFFFF},
        {"VT_I1 4 bytes", VT_I1, icmUInt32, 0x80, 'i', -128, 0x80},
        {"VT_I1 own width", VT_I1, icmUInt, 0x7F, 'c', 0x7F, 0x7F},
        {"VT_UI1 2 bytes", VT_UI1, icmWord, 0xFF, 'S', 0xFF, 0xFF},
        {"VT_UI1 own width", VT_UI1, icmUInt, 0xFF, 'C', 0xFF, 0xFF},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Adding 0 keeps the numbers as they are, so a difference on the tape comes from the width
        // code alone.
        const TAddingConverter converter(c.Mode, 0);
        TDescribed source;
        IQXMProperty& written = source.AddNumber(u"N", c.Code, &converter);
        written.GetCachedValue() = IntegerValue(c.Code, c.Bits);
        TTapeFilter writer(ioWrite);
        EXPECT_EQ(writer.DoIOPropertyList(source), frOk);
        // A Kind of 0 stands for a number that is not stored, which must leave the tape empty
        // instead of writing a zero.
        EXPECT_EQ(writer.Tape, c.Kind ? TTape{TapeNumber(u"N", c.Kind, c.Written)} : TTape{});

        TDescribed target;
        IQXMProperty& read = target.AddNumber(u"N", c.Code, &converter);
        // The target starts at 0, so the expected bits can only come from the tape. A number that
        // is not stored starts at its own value instead, to show that reading leaves it alone.
        read.GetCachedValue() = IntegerValue(c.Code, c.Mode == icmNotStored ? c.Bits : 0);
        TTapeFilter reader(ioRead);
        reader.Tape = writer.Tape;
        (void)reader.DoIOPropertyList(target);
        EXPECT_EQ(read.GetCachedValue().GetVarType(), c.Code);
        EXPECT_EQ(read.GetCachedValue().GetPayloadBits(), c.ReadBack);
    }
}

// Both widths go through the tape as reals, and the type code of the property restores the width
// on reading. The values for the single, 1.5 and 2.25, are exact in a float, so plain comparison
// works. The 1e300 is beyond a float's range and would be lost if the double were narrowed on the
// way.
TEST_F(PropertyIOTest, FloatsAreDoubles)
{
    TDescribed source;
    source.Add(u"Single", ttyp(Platform::VT_R4), tstor(tskProperty)).GetCachedValue() =
        TQXMPropertyData(1.5f);
    source.Add(u"Double", ttyp(Platform::VT_R8), tstor(tskProperty)).GetCachedValue() =
        TQXMPropertyData(-0.1);
    TTapeFilter writer(ioWrite);
    EXPECT_EQ(writer.DoIOPropertyList(source), frOk);
    EXPECT_EQ(writer.Tape, (TTape{TapeReal(u"SINGLE", 1.5), TapeReal(u"DOUBLE", -0.1)}));

    TDescribed target;
    IQXMProperty& single = target.Add(u"Single", ttyp(Platform::VT_R4), tstor(tskProperty));
    IQXMProperty& real = target.Add(u"Double", ttyp(Platform::VT_R8), tstor(tskProperty));
    TTapeFilter reader(ioRead);
    reader.Tape = {TapeReal(u"SINGLE", 2.25), TapeReal(u"DOUBLE", 1e300)};
    (void)reader.DoIOPropertyList(target);
    EXPECT_EQ(single.GetCachedValue().GetVarType(), Platform::VT_R4);
    // A single keeps its bits in the lower 32 of the payload, so they are cut out and
    // reinterpreted; a numeric conversion of the payload would give a different number.
    EXPECT_EQ(
        std::bit_cast<float>(static_cast<std::uint32_t>(single.GetCachedValue().GetPayloadBits())),
        2.25f);
    EXPECT_EQ(real.GetCachedValue().GetVarType(), Platform::VT_R8);
    EXPECT_EQ(real.GetCachedValue().AsDouble(), 1e300);
}

TEST_F(PropertyIOTest, AListStopsAtTheFirstResultOtherThanZero)
{
    TDescribed object;
    IQXMProperty& first = object.AddNumber(u"A", Platform::VT_UI1, nullptr);
    IQXMProperty& second = object.AddNumber(u"B", Platform::VT_UI1, nullptr);
    IQXMProperty& third = object.AddNumber(u"C", Platform::VT_UI1, nullptr);
    // A value that is not on the tape, so that a third read or a reset of the property would show.
    third.GetCachedValue() = IntegerValue(Platform::VT_UI1, 9);

    TTapeFilter reader(ioRead);
    reader.Tape = {TapeNumber(u"A", 'C', 1), TapeNumber(u"B", 'C', 2)};
    // The second value ends the block: result 2, and the third is not asked for.
    EXPECT_EQ(reader.DoIOPropertyList(object), frEndOfBlock);
    EXPECT_EQ(first.GetCachedValue().AsUChar(), 1);
    EXPECT_EQ(second.GetCachedValue().AsUChar(), 2);
    EXPECT_EQ(third.GetCachedValue().AsUChar(), 9);
    // Only the two properties that were reached are in the set; the third was not marked as
    // streamed.
    EXPECT_EQ(reader.GetStreamedValues().Addresses.Size(), 2u);
    EXPECT_EQ(reader.GetResult(), frEndOfBlock);
}

// The tape is empty from the start, so the very first value is missing. That gives
// frBlockTooShort, unlike a tape that runs out with a value just read, which gives frEndOfBlock.
TEST_F(PropertyIOTest, AMissingValueLeavesThePropertyAsItWas)
{
    TDescribed object;
    IQXMProperty& number = object.AddNumber(u"A", Platform::VT_I4, nullptr);
    number.GetCachedValue() = IntegerValue(Platform::VT_I4, 1234);
    TTapeFilter reader(ioRead);
    EXPECT_EQ(reader.DoIOPropertyList(object), frBlockTooShort);
    EXPECT_EQ(number.GetCachedValue().AsInt(), 1234);
}

// The child is made from the writer and must refer to the very same set, not a copy. The address
// of A is already in it after the first walk, so the child's walk over the same object writes
// nothing to its own tape.
TEST_F(PropertyIOTest, AValueIsStreamedOncePerWalkAndChildFiltersShareTheSet)
{
    TDescribed object;
    object.AddNumber(u"A", Platform::VT_UI2, nullptr).GetCachedValue() =
        IntegerValue(Platform::VT_UI2, 5);
    TTapeFilter writer(ioWrite);
    (void)writer.DoIOPropertyList(object);
    TTapeFilter child(writer);
    EXPECT_EQ(&child.GetStreamedValues(), &writer.GetStreamedValues());
    (void)child.DoIOPropertyList(object);
    EXPECT_EQ(writer.Tape, (TTape{TapeNumber(u"A", 'S', 5)}));
    EXPECT_TRUE(child.Tape.empty());
}

// Writing turns 1 into 0x101 before it reaches the tape, and reading turns the 2 on the tape into
// 0x102 after it arrives. One converter serves both filters, so its count and last filter also
// show that each walk converts once and passes itself.
TEST_F(PropertyIOTest, TheHookConvertsBeforeWritingAndAfterReading)
{
    const TAddingConverter converter(icmUInt32, 0x100);
    TDescribed object;
    IQXMProperty& number = object.AddNumber(u"A", Platform::VT_UI4, &converter);
    number.GetCachedValue() = IntegerValue(Platform::VT_UI4, 1);
    TTapeFilter writer(ioWrite);
    (void)writer.DoIOPropertyList(object);
    EXPECT_EQ(writer.Tape, (TTape{TapeNumber(u"A", 'I', 0x101)}));
    EXPECT_EQ(converter.Conversions, 1);
    EXPECT_EQ(converter.LastFilter, &writer);

    TDescribed target;
    IQXMProperty& read = target.AddNumber(u"A", Platform::VT_UI4, &converter);
    TTapeFilter reader(ioRead);
    reader.Tape = {TapeNumber(u"A", 'I', 2)};
    (void)reader.DoIOPropertyList(target);
    EXPECT_EQ(read.GetCachedValue().AsUInt(), 0x102u);
    EXPECT_EQ(converter.Conversions, 2);
    EXPECT_EQ(converter.LastFilter, &reader);
}

// Whether the hook is called depends on the pair of storage kind and type code, not on the type
// alone: VT_UI1 is converted in 16 bits but not in 8, and VT_I4 in 32 bits but not in 16.
TEST_F(PropertyIOTest, BitFieldsHandTheHookTheTypesTheirStorageNames)
{
    using namespace Platform;
    struct TCase
    {
        const char* Name;
        std::uint8_t Kind;
        VARTYPE Code;
        bool Converted;
    };
    // The hook sees the value the property read from its bits.
    const TCase cases[] = {
        {"8 bits VT_I1", tskBits8, VT_I1, true},        {"8 bits VT_UI2", tskBits8, VT_UI2, true},
        {"8 bits VT_UI1", tskBits8, VT_UI1, false},     {"16 bits VT_I2", tskBits16, VT_I2, true},
        {"16 bits VT_UI1", tskBits16, VT_UI1, true},    {"16 bits VT_I4", tskBits16, VT_I4, false},
        {"32 bits VT_UI4", tskBits32, VT_UI4, true},    {"32 bits VT_I4", tskBits32, VT_I4, true},
        {"32 bits VT_BOOL", tskBits32, VT_BOOL, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TAddingConverter converter(icmUInt, 0x10);
        TDescribed object;
        // Each field takes 7 bits from bit 0. The test number 0x21 fits into them with the top bit
        // of the field clear, so it reads the same under signed and unsigned types.
        const tstor storage = c.Kind == tskBits8    ? tstor(&object.Byte, 0, 7)
                              : c.Kind == tskBits16 ? tstor(&object.Word, 0, 7)
                                                    : tstor(&object.Long, 0, 7);
        IQXMProperty& field = object.AddNumber(u"F", c.Code, &converter, storage);
        TTapeFilter reader(ioRead);
        // The entry's kind follows the width of the member, not the property's type code, since
        // the whole member is what gets read.
        const char kind = c.Kind == tskBits8 ? 'C' : c.Kind == tskBits16 ? 'S' : 'I';
        reader.Tape = {TapeNumber(u"F", kind, 0x21)};
        (void)reader.DoIOPropertyList(object);
        EXPECT_EQ(converter.Conversions, c.Converted ? 1 : 0);
        // The member keeps what was read; the hook changes the property's value only.
        EXPECT_EQ(object.Byte + object.Word + object.Long, 0x21u);
        if (c.Converted) {
            // For 0x21 read from the bits, the property ends at 0x31 while the member stays at
            // 0x21.
            EXPECT_EQ(field.GetCachedValue().GetPayloadBits(),
                      static_cast<std::uint64_t>(converter.LastInput + 0x10));
        }
    }
}

// Two properties name one object, and its address counts as streamed after the first. The size is
// asserted, not just expected, because the lines below index the tape.
TEST_F(PropertyIOTest, AMemberObjectIsStreamedAsAValueOnce)
{
    TDescribed object;
    TBVarString2 member(u"abc", 20, 0);
    object.Add(u"Obj", ttyp(Platform::VT_USERDEFINED), tstor(&member));
    object.Add(u"Same", ttyp(Platform::VT_USERDEFINED), tstor(&member));
    TTapeFilter writer(ioWrite);
    (void)writer.DoIOPropertyList(object);
    ASSERT_EQ(writer.Tape.size(), 1u);
    EXPECT_EQ(writer.Tape[0].Name, u"OBJ");
    EXPECT_EQ(writer.Tape[0].Kind, 'v');
    EXPECT_EQ(writer.Tape[0].Text, u"abc");
}

// The count is of values streamed, not of properties listed: Low and High share a byte and count
// as one, and N is the second.
TEST_F(PropertyIOTest, TheFilterTellsHowManyPropertiesItStreamed)
{
    struct TCase
    {
        const char16_t* Setting;
        std::size_t Lines;
    };
    // The line is only for a log set above level 5.
    for (const TCase& c : {TCase{u"-debug:0x2006", 1}, TCase{u"-debug:0x2005", 0}}) {
        SCOPED_TRACE(c.Lines);
        // Created ahead of the filter and read after the inner block has closed, so it also
        // catches lines that the filter writes while it is destroyed.
        TCapturedFormatter log{c.Setting};
        {
            TDescribed object;
            object.Add(u"Low", ttyp(Platform::VT_UI1), tstor(&object.Byte, 0, 4));
            object.Add(u"High", ttyp(Platform::VT_UI1), tstor(&object.Byte, 4, 4));
            object.AddNumber(u"N", Platform::VT_I4, nullptr);
            TTapeFilter writer(ioWrite);
            (void)writer.DoIOPropertyList(object);
        }
        EXPECT_EQ(log.LinesWith(u"TBlockFilter Streamed 2 Properties").size(), c.Lines);
    }
}

namespace {

// A block object whose values are described properties: bit fields sharing a byte and a word.
class TDescribedNode : public TBlockObject
{
public:
    TDescribedNode()
        : TBlockObject(nullptr, 5, false, 0)
    {
        Low = &Described.Add(u"Low", ttyp(Platform::VT_UI1), tstor(&Described.Byte, 0, 4));
        High = &Described.Add(u"High", ttyp(Platform::VT_UI1), tstor(&Described.Byte, 4, 4));
        Described.Add(u"Word", ttyp(Platform::VT_UI2), tstor(&Described.Word, 0, 16));
    }

    void DoIOObject(TBlockFilter*& filter) override
    {
        // The scope has to stay alive while the list is streamed, because the properties belong
        // inside the block it opens. That block has id 1, and its three bytes of values are what
        // the expected headers count.
        const TBlockIOScope values(*this, filter, GetValuesElemName(), 1, 0);
        (void)filter->DoIOPropertyList(Described);
    }

    // Low and High point at properties of this object, and those in turn are bound to its Byte and
    // Word, so the pointers hold only as long as the node does.
    TDescribed Described;
    IQXMProperty* Low = nullptr;
    IQXMProperty* High = nullptr;
};

}  // namespace

// Writes a node, compares the bytes with an image made by hand, then reads them into a fresh node.
// The values come out as 0x5A once, for both bit fields, and the word 0x1234 as 0x12, 0x34.
TEST_F(PropertyIOTest, DescribedPropertiesRoundTripThroughTheBinaryForms)
{
    struct TCase
    {
        const char* Name;
        std::function<std::unique_ptr<TBlockFilter>(Platform::TStream&)> Make;
        // Each header ends with the size of what follows it, so the outer size includes the inner
        // header. In the 32-bit form that is 12 + 3 = 15, and in the big form, with its 6-byte
        // headers, 6 + 3 = 9. Another property in the node would change both sizes.
        Testing::TBytes Headers;  // the top block's and the "Values" block's
    };
    const TCase cases[] = {
        {"32-bit",
         [](Platform::TStream& stream) {
             return std::make_unique<TBinaryFilter32>(&stream, bffNoHeader, nullptr);
         },
         {0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3}},
        {"big",
         [](Platform::TStream& stream) {
             return std::make_unique<TBigBinaryFilter>(&stream, bffNoHeader, nullptr);
         },
         {0, 5, 0, 0, 0, 9, 0, 1, 0, 0, 0, 3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDescribedNode node;
        node.Described.Byte = 0x5A;
        node.Described.Word = 0x1234;
        // The members were set directly, so Low has to take its cached value from the byte again
        // before the write.
        node.Low->Refresh();
        Testing::TBytes expected = c.Headers;
        expected.insert(expected.end(), {0x5A, 0x12, 0x34});
        const Testing::TBytes bytes = Testing::WriteBytes(node, c.Make);
        EXPECT_EQ(bytes, expected);

        TDescribedNode copy;
        ASSERT_EQ(Testing::ReadBytes(bytes, copy, c.Make), frOk);
        EXPECT_EQ(copy.Described.Byte, 0x5A);
        EXPECT_EQ(copy.Described.Word, 0x1234);
        EXPECT_EQ(copy.Low->GetCachedValue().AsUChar(), 0xA);
        EXPECT_EQ(copy.High->GetCachedValue().AsUChar(), 0x5);
    }
}
