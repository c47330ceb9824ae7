/*
 * Checks strings of fixed size and strings that carry a numeric id, both as text and as bytes. Two
 * helpers play the part of a binary filter: GetBinary says where the image lies, GetSize how long
 * it is, and SetBinary ends the move, in this order and with the same width flag. Expected images
 * start with the id, high byte first, followed by the text filled with zeros to its maximum
 * length. Wide units have their low byte first.
 */
#include <QXMData/Values/BString.h>
#include <QXMData/Values/HexNum.h>
#include <QXMData/Values/IBString.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Bo_ns;
using Platform::UString;

namespace {

using TBytes = std::vector<std::uint8_t>;

// The image a binary filter writes: GetBinary, GetSize bytes of it, SetBinary.
template <class TValue>
TBytes ImageOf(TValue& value, bool wide)
{
    // GetBinary receives this byte by reference, and SetBinary gets it back, so it belongs to one
    // pair of calls and must not be shared between values.
    std::uint8_t byte = 0;
    std::uint8_t buffer[65535] = {};
    const std::uint8_t* image = value.GetBinary(nullptr, wide, byte, buffer, sizeof(buffer));
    const auto size = static_cast<std::size_t>(value.GetSize(nullptr, wide));
    // Copied before SetBinary, which takes the padding off the value again; the image need not
    // last beyond that call.
    TBytes bytes(image, image + size);
    // Needed after writing too: without it the value could keep the zeros that fill its image.
    value.SetBinary(nullptr, wide, byte, false, image);
    return bytes;
}

// What a binary filter does when it reads: the bytes go where GetBinary pointed.
template <class TValue>
void ReadImage(TValue& value, bool wide, const TBytes& bytes)
{
    // As in ImageOf, the byte links GetBinary with the SetBinary that ends the read.
    std::uint8_t byte = 0;
    std::uint8_t buffer[65535] = {};
    std::uint8_t* image = value.GetBinary(nullptr, wide, byte, buffer, sizeof(buffer));
    // A mismatch leaves the function here, before memcpy could write beyond the image. ASSERT_EQ
    // needs a function that returns nothing, hence void. The caller goes on after a failure.
    ASSERT_EQ(static_cast<std::size_t>(value.GetSize(nullptr, wide)), bytes.size());
    std::memcpy(image, bytes.data(), bytes.size());
    value.SetBinary(nullptr, wide, byte, true, image);
}

// Works on its own copy of the bytes. A size below the present one would cut them, so callers pass
// the full length of the field.
TBytes Padded(TBytes bytes, std::size_t size)
{
    bytes.resize(size, 0);
    return bytes;
}

// Gives two bytes for each unit, low byte first, and then zeros up to the whole field: U+00E9
// becomes E9 00.
TBytes WideText(std::u16string_view text, std::size_t units)
{
    TBytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return Padded(bytes, 2 * units);
}

}  // namespace

TEST(IBStringTest, TextFormsBothWays)
{
    struct TCase
    {
        const char16_t* Source;
        std::uint32_t Id;
        const char16_t* Text;
        const char16_t* Form16;
    };
    // The first blank separates id and text. Studio has none, so all of it is read as the id; its
    // last letter is no hexadecimal digit, the scan stops at once, and the id is 0. In 0x12345 the
    // last four digits fill the 16-bit id, giving 0x2345.
    const TCase cases[] = {
        {u"0x002B Studio", 0x2B, u"Studio", u"0x002B Studio"},
        // Later blanks belong to the text.
        {u"0x002B Studio A", 0x2B, u"Studio A", u"0x002B Studio A"},
        // Without a blank the whole source is the id.
        {u"Cafe", 0xCAFE, u"", u"0xCAFE "},
        {u"Studio", 0, u"", u"0x0000 "},
        {u"0x0005 ", 5, u"", u"0x0005 "},
        // The id is read from its end up to the first character that is no digit.
        {u"12G3 x", 3, u"x", u"0x0003 x"},
        {u"", 0, u"", u"0x0000 "},
        // Digits beyond the id's width are dropped, as in THexNum.
        {u"0x12345 Hall", 0x2345, u"Hall", u"0x2345 Hall"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Source));
        TInterfaceName name;
        name.SetID(0x77);
        EXPECT_TRUE(name.SetFromText(c.Source));  // id 0x77 was none of these
        EXPECT_EQ(name.GetID(), c.Id);
        EXPECT_EQ(name.GetText(), c.Text);
        EXPECT_EQ(name.GetAsText(false), c.Form16);
        EXPECT_FALSE(name.SetFromText(c.Source));  // the same again changes nothing
    }

    // With a 32-bit id the text form shows eight digits. SetText splits its source into id and
    // text, whereas the constructor takes the whole source as text and leaves the id 0.
    TIBString<unsigned int, 32> location;
    EXPECT_TRUE(location.SetText(u"0x2B Studio"));
    EXPECT_EQ(location.GetAsText(), u"0x0000002B Studio");
    EXPECT_TRUE(location.SetText(u"0x10 Foyer"));
    EXPECT_EQ(location.GetAsText(), u"0x00000010 Foyer");
    EXPECT_TRUE(location.SetText(u"0x10 Hall"));  // the text alone changed
    EXPECT_TRUE(location.SetText(u"0x11 Hall"));  // the id alone changed
    EXPECT_EQ((TIBString<unsigned int, 16>(u"x").GetAsText()), u"0x00000000 x");

    // THexNum reads with the same scan, after its two skipped characters.
    THexUint number;
    EXPECT_TRUE(number.SetFromText(u"0x12G4"));
    EXPECT_EQ(number.GetValue(), 4u);
    // The two skipped characters are C and a, which leaves fe. An id string skips nothing and
    // reads 0xCAFE from the same source.
    EXPECT_TRUE(number.SetFromText(u"Cafe"));
    EXPECT_EQ(number.GetValue(), 0xFEu);
}

TEST(IBStringTest, ImagesAsTheFilterMovesThem)
{
    TBString<16> line(u"Line");
    // Four letters and twelve zeros: the field has its full size whatever the text.
    EXPECT_EQ(ImageOf(line, false), Padded({'L', 'i', 'n', 'e'}, 16));
    EXPECT_EQ(ImageOf(line, true), WideText(u"Line", 16));
    EXPECT_EQ(line.GetText(), u"Line");  // the padding went again

    TInterfaceName name(u"Line");
    name.SetID(0x1234);
    EXPECT_EQ(ImageOf(name, false), Padded({0x12, 0x34, 'L', 'i', 'n', 'e'}, 18));
    // The width flag changes the text alone. The id stays two bytes, high byte first, in front of
    // 32 bytes of text.
    TBytes wide{0x12, 0x34};
    const TBytes wideText = WideText(u"Line", 16);
    wide.insert(wide.end(), wideText.begin(), wideText.end());
    EXPECT_EQ(ImageOf(name, true), wide);
    EXPECT_EQ(name.GetText(), u"Line");
    EXPECT_EQ(name.GetID(), 0x1234u);

    TIBString<unsigned int, 16> bus(u"Bus");
    // Four different bytes, so that a wrong byte order would show.
    bus.SetID(0x01020304);
    EXPECT_EQ(ImageOf(bus, false), Padded({1, 2, 3, 4, 'B', 'u', 's'}, 20));

    TIBString<unsigned int, 32> location(u"Foyer \u00e9");
    location.SetID(3);
    TBytes locationWide{0, 0, 0, 3};
    const TBytes locationText = WideText(u"Foyer \u00e9", 32);
    locationWide.insert(locationWide.end(), locationText.begin(), locationText.end());
    EXPECT_EQ(ImageOf(location, true), locationWide);
    // Four bytes of id and 32 units of two bytes. The 8-bit form below has 4 + 32 = 36.
    ASSERT_EQ(locationWide.size(), 68u);
    EXPECT_EQ(ImageOf(location, false),
              Padded({0, 0, 0, 3, 'F', 'o', 'y', 'e', 'r', ' ', 0xE9}, 36));
}

TEST(IBStringTest, ReadingImagesBack)
{
    TInterfaceName name;
    ReadImage(name, false, Padded({0x12, 0x34, 'L', 'i', 'n', 'e'}, 18));
    EXPECT_EQ(name.GetID(), 0x1234u);
    EXPECT_EQ(name.GetText(), u"Line");

    TIBString<unsigned int, 32> location;
    TBytes image{0, 0, 0, 3};
    const TBytes text = WideText(u"Caf\u00e9", 32);
    image.insert(image.end(), text.begin(), text.end());
    ReadImage(location, true, image);
    EXPECT_EQ(location.GetID(), 3u);
    EXPECT_EQ(location.GetText(), u"Caf\u00e9");

    // 8-bit images are code page 1252.
    TBString<16> plain;
    ReadImage(plain, false, Padded({'M', 0xFC, 'l', 'l', 'e', 'r'}, 16));
    EXPECT_EQ(plain.GetText(), u"M\u00fcller");
    // Read into the same value: the new text is shorter than the one before, so a remainder of
    // that would show.
    ReadImage(plain, true, WideText(u"Wide", 16));
    EXPECT_EQ(plain.GetText(), u"Wide");

    // A read that delivers no new bytes leaves the value as it was.
    TInterfaceName kept(u"Kept");
    kept.SetID(9);
    std::uint8_t byte = 0;
    std::uint8_t buffer[65535] = {};
    // GetBinary has already laid the present id and text into the image. With no bytes moved in
    // between, SetBinary takes the same values back.
    const std::uint8_t* staged = kept.GetBinary(nullptr, false, byte, buffer, sizeof(buffer));
    kept.SetBinary(nullptr, false, byte, true, staged);
    EXPECT_EQ(kept.GetText(), u"Kept");
    EXPECT_EQ(kept.GetID(), 9u);
}

TEST(IBStringTest, CuttingTypeNamesKindsAndEquality)
{
    TBString<32> long32(u"0123456789012345678901234567890123456789");
    EXPECT_EQ(long32.GetText(), u"01234567890123456789012345678901");

    TBString<16> withNul;
    // Assigning through the reference passes by the setter, so the zero stays until ApplyMaxLength
    // is called. The count 5 keeps the characters after the zero in the string.
    withNul.GetStringRef() = UString(u"ab\0cd", 5);
    EXPECT_TRUE(withNul.ApplyMaxLength());
    EXPECT_EQ(withNul.GetText(), u"ab");

    TInterfaceName longName(u"0123456789abcdefXYZ");
    // The maximum holds for the text after the blank, not for the whole source: its 19 characters
    // become 16.
    EXPECT_TRUE(longName.SetText(u"0x0001 0123456789abcdefXYZ"));
    EXPECT_EQ(longName.GetText(), u"0123456789abcdef");

    // The bare base has no image; its type name is what a derived value without one shows.
    struct TBare : TBBaseString<32, 0>
    {
        std::uint8_t*
        GetBinary(TBlockFilter*, bool, std::uint8_t&, std::uint8_t*, std::size_t) override
        {
            return nullptr;
        }
        void SetBinary(TBlockFilter*, bool, std::uint8_t, bool, const std::uint8_t*) override {}
        std::int32_t GetSize(TBlockFilter*, bool) const override { return 0; }
    };
    const TBare base;
    const TBString<16> fixed;
    const TIBString<unsigned short, 16> word;
    const TIBString<unsigned int, 16> uint16;
    const TIBString<unsigned int, 32> uint32;
    EXPECT_EQ(base.GetTypeName(), u"TBBaseString<32>");
    EXPECT_EQ(fixed.GetTypeName(), u"TBString<16>");
    // The shown name differs from the C++ name: it says TIBFixString and calls the id's type word
    // or uint.
    EXPECT_EQ(word.GetTypeName(), u"TIBFixString<word, 16>");
    EXPECT_EQ(uint16.GetTypeName(), u"TIBFixString<uint, 16>");
    EXPECT_EQ(uint32.GetTypeName(), u"TIBFixString<uint, 32>");
    EXPECT_EQ(base.GetKind(), 2);
    EXPECT_EQ(fixed.GetKind(), 3);
    EXPECT_EQ(word.GetKind(), 4);
    // Sizes follow from the type, not from the text: 16 characters take 16 or 32 bytes, a two-byte
    // id makes 18, and a four-byte id with 32 wide units makes 68.
    EXPECT_EQ(fixed.GetSize(nullptr, false), 16);
    EXPECT_EQ(fixed.GetSize(nullptr, true), 32);
    EXPECT_EQ(word.GetSize(nullptr, false), 18);
    EXPECT_EQ(uint32.GetSize(nullptr, true), 68);

    TInterfaceName a(u"Same");
    a.SetID(1);
    TInterfaceName b(u"Same");
    b.SetID(2);
    EXPECT_TRUE(a.IsEqual(b));  // ids are not compared
    // The cast selects the base whose address GetString returns, as a pointer to the whole object
    // may differ from it.
    EXPECT_EQ(a.GetString(), static_cast<TBBaseStringIntf*>(&a));

    EXPECT_TRUE(a.Reset());
    EXPECT_EQ(a.GetID(), 1u);  // Reset keeps the id
    // Gives the value a new id and text, so that Clear has both to remove.
    a.SetText(u"0x0004 x");
    static_cast<IBlockValue&>(a).Clear();
    EXPECT_EQ(a.GetID(), 0u);  // Clear does not
    EXPECT_EQ(a.GetText(), u"");

    // A copy has text and id; assignment the same.
    TInterfaceName source(u"Src");
    source.SetID(5);
    const TInterfaceName copy(source);
    EXPECT_EQ(copy.GetText(), u"Src");
    EXPECT_EQ(copy.GetID(), 5u);
    TInterfaceName assigned;
    // Assigned to an existing object, which takes another path than the copy constructor above.
    assigned = source;
    EXPECT_EQ(assigned.GetAsText(), u"0x0005 Src");

    // A null pointer is accepted and gives an empty text.
    EXPECT_EQ(TBString<16>(nullptr).GetText(), u"");
    // Reads the text as a decimal number; the id, still 0, plays no part.
    EXPECT_EQ(TInterfaceName(u"17").AsInteger(), 17);
}
