/*
 * Checks a string value whose maximum length, options and character filter are chosen at run time.
 * A small node holds one such string as its only member, so helpers can write the node, strip the
 * block header and compare the bytes, or build a block by hand and read it. Other tests change the
 * text between writes, catch the log when a text is cut, record the messages sent on a change, and
 * create values through the class broker. Cutting to the maximum changes the stored text, while
 * cutting to what the count can say, and replacing refused characters, changes the image alone.
 */
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using Platform::UString;
using Testing::TBytes;

namespace {

class VarString2Test : public Testing::TQXMDataTest
{};

// A block object with one string value, written and read as its only member.
class TLabelNode : public IQXMClass, public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TLabelNode")

    TLabelNode(std::uint16_t maxLength,
               std::int32_t options,
               const ICharFilter* filter = nullptr,
               std::uint32_t id = 0,
               std::uint8_t blockOptions = 0)
        : IQXMClass(&EmptyClassID)
        , TBlockObject(nullptr, id, false, blockOptions)
        , Label(this, maxLength, u"", options, filter)
    {}

    // One call serves both directions. The cast hands the label over as a plain block value, the
    // way a filter sees it.
    void DoIOObject(TBlockFilter*& filter) override
    {
        (void)filter->DoIO(u"Label", static_cast<IBlockValue&>(Label), nullptr);
    }

    // Gets the node as its owner: change messages carry that owner, and the log names it when a
    // text is written cut.
    TBVarString2 Label;
};

// Leaves out the file header, so the bytes start with the node's block header. The cast is needed
// because combining the flags gives an int.
Testing::TFilterMaker Maker(bool wide)
{
    return Testing::TestFilterMaker(
        static_cast<std::uint16_t>(bffNoHeader | (wide ? bffWideStrings : 0)));
}

// The value's image as the test filter writes it, after the node's 12-byte block header.
TBytes Image(TLabelNode& node, bool wide)
{
    // The node writes its 12-byte header even for an empty label, so skipping 12 bytes stays
    // within the data.
    const TBytes bytes = Testing::WriteBytes(node, Maker(wide));
    return TBytes(bytes.begin() + 12, bytes.end());
}

// Reads an image that no writer has made, so a mistake shared by writing and reading cannot hide.
UString ReadBack(const TBytes& image, std::uint16_t maxLength, std::int32_t options, bool wide)
{
    // The header is eight zero bytes and then the size of the image, high byte first: three bytes
    // give 00 00 00 03.
    TBytes bytes{0, 0, 0, 0, 0, 0, 0, 0};
    const auto size = static_cast<std::uint32_t>(image.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(size >> shift));
    bytes.insert(bytes.end(), image.begin(), image.end());
    TLabelNode node(maxLength, options);
    // A text to be replaced: if the read did nothing, the result would be this word and not the
    // expected text.
    node.Label.SetText(u"before");
    EXPECT_EQ(Testing::ReadBytes(bytes, node, Maker(wide)), frOk);
    return node.Label.GetText();
}

// The units alone, low byte first, with neither count nor padding. This equals a fixed wide field
// that the text fills completely.
TBytes WideUnits(const UString& text)
{
    TBytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

// Answers the attributes of an XML property definition.
class TTestAttributes : public TQXMPropertyManager
{
public:
    TTestAttributes()
        : TQXMPropertyManager(nullptr)
    {}
    // The attributes the definition is said to have; a test fills it before the class function
    // runs.
    std::map<UString, TQXMPropertyData> Values;

    UString GetPropertyText(Platform::UStringView name,
                            const TQXMPropertyData* /*value*/,
                            Platform::UStringView defaultText) override
    {
        // A missing attribute gives the caller's default, so the class function can tell nothing
        // from an empty answer.
        const auto found = Values.find(UString(name));
        return found == Values.end() ? UString(defaultText) : found->second.ToString();
    }
    bool GetPropertyValue(Platform::UStringView name, TQXMPropertyData& value) override
    {
        // On a missing name the result is false and the caller's value is left untouched.
        const auto found = Values.find(UString(name));
        if (found == Values.end())
            return false;
        value = found->second;
        return true;
    }
    bool HasProperty(Platform::UStringView name, bool /*searchParents*/) override
    {
        return Values.count(UString(name)) != 0;
    }
    UString GetValuesText() override { return {}; }
};

// Records the object-changed messages its window receives.
class TRecordingApp : public Qxmutil_ns::TQXMAppBase
{
public:
    bool DoHandleMsg(Platform::TMessage& message) override
    {
        // Other messages are reported as not handled and are not recorded, so they cannot disturb
        // the counts.
        if (message.Msg != Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED)
            return false;
        Changes.push_back({message.WParam, message.LParam});
        return true;
    }

    // In order of arrival; the second part of each pair is the owner's address.
    std::vector<std::pair<Platform::WPARAM, Platform::LPARAM>> Changes;
};

}  // namespace

TEST_F(VarString2Test, ImagesInTheirThreeForms)
{
    struct TCase
    {
        const char* Name;
        std::uint16_t MaxLength;
        std::int32_t Options;
        bool Wide;
        UString Text;
        TBytes Image;
    };
    // A fixed field has no count and is filled with zeros; the other forms start with one or two
    // count bytes, the high one first. The count is in bytes, not characters: U+00C4 is one
    // character but counts 2 in UTF-8, and Ab counts 4 when wide. A wide fixed field of 3 takes 6
    // bytes.
    const TCase cases[] = {
        {"fixed", 8, vsoFixedSize, false, u"XYZ", {0x58, 0x59, 0x5A, 0, 0, 0, 0, 0}},
        {"one-byte count", 255, 0, false, u"XYZ", {3, 0x58, 0x59, 0x5A}},
        {"two-byte count", 255, vsoBigSize, false, u"XYZ", {0, 3, 0x58, 0x59, 0x5A}},
        {"utf-8", 255, vsoUTF8, false, u"\u00C4", {2, 0xC3, 0x84}},
        {"code page 1252", 255, 0, false, u"\u00C4\u20AC", {2, 0xC4, 0x80}},
        {"wide", 255, 0, true, u"Ab", {4, 'A', 0, 'b', 0}},
        {"wide two-byte", 255, vsoBigSize, true, u"Ab", {0, 4, 'A', 0, 'b', 0}},
        {"wide fixed", 3, vsoFixedSize, true, u"A", {'A', 0, 0, 0, 0, 0}},
        {"empty", 255, 0, false, u"", {0}},
        {"empty fixed", 2, vsoFixedSize, false, u"", {0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLabelNode node(c.MaxLength, c.Options);
        node.Label.SetText(c.Text);
        EXPECT_EQ(Image(node, c.Wide), c.Image);
        EXPECT_EQ(node.Label.GetText(), c.Text);  // writing leaves the text alone
        // Reads the table's bytes, not the ones just written, so each direction is checked on its
        // own.
        EXPECT_EQ(ReadBack(c.Image, c.MaxLength, c.Options, c.Wide), c.Text);
    }
}

// Texts of plain ASCII are written a byte per unit without the general encoding; every
// length around the four units taken at a time, with one other unit at each place, gives
// the image the encoding gives.
TEST_F(VarString2Test, PlainAndOtherUnitsAtEveryPlaceGiveTheEncodedImage)
{
    struct TOther
    {
        char16_t Unit;
        std::uint8_t Byte;
    };
    // The ends of plain ASCII, the start of Latin-1, the euro sign, and a unit whose low
    // byte is a letter.
    const TOther others[] = {
        {u'\x01', 0x01}, {u'\x7F', 0x7F}, {u'\xA0', 0xA0}, {u'\u20AC', 0x80}, {u'\u0141', '?'}};
    // Up to eleven units: two whole groups of four and each possible remainder from none to three.
    for (std::size_t length = 0; length <= 11; ++length) {
        // The place may equal the length, where no unit is replaced, so each length is also
        // written as wholly plain text.
        for (std::size_t place = 0; place <= length; ++place) {
            for (const TOther& other : others) {
                UString text;
                TBytes expected{static_cast<std::uint8_t>(length)};
                for (std::size_t i = 0; i < length; ++i) {
                    const bool isOther = i == place;
                    text += isOther ? other.Unit : static_cast<char16_t>(u'a' + i);
                    expected.push_back(isOther ? other.Byte : static_cast<std::uint8_t>('a' + i));
                }
                SCOPED_TRACE(testing::Message() << length << " units, other unit "
                                                << static_cast<int>(other.Unit) << " at " << place);
                TLabelNode counted(16, 0);
                counted.Label.SetText(text);
                EXPECT_EQ(Image(counted, false), expected);
                EXPECT_EQ(counted.Label.GetText(), text);
                // One more than the longest text, so at least one zero of padding is present in
                // each case.
                TLabelNode fixed(12, vsoFixedSize);
                fixed.Label.SetText(text);
                // The same bytes without the count, which a fixed field does not have.
                TBytes field(expected.begin() + 1, expected.end());
                field.resize(12, 0);
                EXPECT_EQ(Image(fixed, false), field);
            }
        }
    }
    // Cut to its maximum, a text set through its reference keeps a NUL: the write cuts it
    // there afterwards, and writes the NUL.
    TLabelNode node(5, 0);
    node.Label.GetStringRef() = UString(u"abc\0def", 7);
    EXPECT_EQ(Image(node, false), (TBytes{5, 'a', 'b', 'c', 0, 'd'}));
    EXPECT_EQ(node.Label.GetText(), u"abc");
    // A plain text longer than its maximum is cut before it is written.
    node.Label.GetStringRef() = u"abcdefgh";
    EXPECT_EQ(Image(node, false), (TBytes{5, 'a', 'b', 'c', 'd', 'e'}));
    // A cut to the value's own maximum stays in the text. A cut forced by the count byte, as
    // tested further below, does not.
    EXPECT_EQ(node.Label.GetText(), u"abcde");
}

// What a write found about a text is kept for the next write only while the text stays as it
// is: each way of changing a text written as plain ASCII is seen by the next write.
TEST_F(VarString2Test, AWrittenTextThatChangesIsWrittenAsItIsNow)
{
    struct TCase
    {
        const char* Name;
        // A plain function pointer suffices, as the lambdas in the table capture nothing.
        void (*Change)(TLabelNode& node);
        TBytes Image;
        UString Text;
    };
    // The filter refuses the backtick and the euro sign, so the image has an underscore where the
    // text keeps its character. The last row ends a read without an image, which must leave the
    // text as it was and still writable.
    const TCase cases[] = {
        {"set to Latin-1",
         [](TLabelNode& n) { n.Label.SetText(u"a\u00C4"); },
         {2, 'a', 0xC4},
         u"a\u00C4"},
        {"set to a refused unit",
         [](TLabelNode& n) { n.Label.SetText(u"a`"); },
         {2, 'a', '_'},
         u"a`"},
        {"formatted",
         [](TLabelNode& n) { n.Label.Format(u"%s\u20AC", u"x"); },
         {2, 'x', '_'},
         u"x\u20AC"},
        {"cleared", [](TLabelNode& n) { n.Label.Clear(); }, {0}, u""},
        {"assigned",
         [](TLabelNode& n) { n.Label = TBVarString2(u"\u00E9t\u00E9", 16, 0); },
         {3, 0xE9, 't', 0xE9},
         u"\u00E9t\u00E9"},
        {"changed through its reference",
         [](TLabelNode& n) { n.Label.GetStringRef() += u"\u00FC"; },
         {5, 'p', 'l', 'a', 'i', 0xFC},
         u"plai\u00FC"},
        {"read again",
         [](TLabelNode& n) { n.Label.SetBinary(nullptr, false, 0, true, nullptr); },
         {4, 'p', 'l', 'a', 'i'},
         u"plai"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLabelNode node(16, 0, &CharFilterFWCompliant());
        node.Label.SetText(u"plai");
        EXPECT_EQ(Image(node, false), (TBytes{4, 'p', 'l', 'a', 'i'}));
        // Written a second time without a change, so that whatever the first write kept is in use
        // before the text changes.
        EXPECT_EQ(Image(node, false), (TBytes{4, 'p', 'l', 'a', 'i'}));
        c.Change(node);
        EXPECT_EQ(Image(node, false), c.Image);
        EXPECT_EQ(node.Label.GetText(), c.Text);
    }
    // A reference kept past a write may change the text at any later time.
    TLabelNode node(16, 0);
    // Taken once and used across several writes. The value is not told of these assignments, so
    // each write must look at the text anew.
    UString& text = node.Label.GetStringRef();
    text = u"ab";
    EXPECT_EQ(Image(node, false), (TBytes{2, 'a', 'b'}));
    text = u"a\u00C4";
    EXPECT_EQ(Image(node, false), (TBytes{2, 'a', 0xC4}));
    text += UString(20, u'z');
    // The text has 2 + 20 = 22 units. One count byte and the 16 units that are left make 17 bytes.
    EXPECT_EQ(Image(node, false).size(), 17u);  // cut to its maximum of 16
    EXPECT_EQ(node.Label.GetText(), u"a\u00C4" + UString(14, u'z'));
}

// A plain text at the edge of its count is written whole; one unit more is cut and logged.
TEST_F(VarString2Test, PlainTextsAtTheEdgeOfTheirCount)
{
    // Must exist before the writes whose log lines it is to catch.
    TCapturedFormatter log{u"-debug:0x2004"};
    struct TCase
    {
        const char* Name;
        std::uint16_t MaxLength;
        std::int32_t Options;
        std::size_t Length;
        TBytes Count;
        std::size_t Written;
    };
    // The maximum of 300 is above what one count byte can say, so there the count sets the limit:
    // 256 units are written as 255. With two bytes, 300 is 1 and 44, as 256 + 44 = 300.
    const TCase cases[] = {
        {"one-byte count full", 300, 0, 255, {255}, 255},
        {"one-byte count over", 300, 0, 256, {255}, 255},
        {"two-byte count", 300, vsoBigSize, 256, {1, 0}, 256},
        {"two-byte count at the maximum", 300, vsoBigSize, 300, {1, 44}, 300},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts each case with an empty log, so the number of lines below belongs to this case
        // alone.
        log.Clear();
        TLabelNode node(c.MaxLength, c.Options);
        node.Label.SetText(UString(c.Length, u'q'));
        // The second pass must give the same bytes and log the cut again, hence two lines for a
        // text that is cut.
        for (int pass = 0; pass < 2; ++pass) {
            TBytes expected = c.Count;
            expected.resize(c.Count.size() + c.Written, 'q');
            EXPECT_EQ(Image(node, false), expected);
        }
        EXPECT_EQ(log.TailsFrom("String value of").size(), c.Written < c.Length ? 2u : 0u);
        // The count limits the image; the stored text keeps its length even when cut in the image.
        EXPECT_EQ(node.Label.GetLength(), static_cast<std::int32_t>(c.Length));
    }
    // Longer plain texts, each unit in its place.
    for (std::size_t length = 12; length <= 40; ++length) {
        SCOPED_TRACE(length);
        UString text;
        TBytes expected{static_cast<std::uint8_t>(length)};
        for (std::size_t i = 0; i < length; ++i) {
            // Runs through printable ASCII in steps of three: i = 31 gives 33 + 93 = 126, and i =
            // 32 wraps to 33 + 2 = 35. No unit occurs twice within 40, so a misplaced one would
            // show.
            text += static_cast<char16_t>(u'!' + i * 3 % 94);
            expected.push_back(static_cast<std::uint8_t>('!' + i * 3 % 94));
        }
        TLabelNode node(64, 0);
        node.Label.SetText(text);
        EXPECT_EQ(Image(node, false), expected);
    }
}

TEST_F(VarString2Test, TextsTheirFormCannotHoldAreCutAndLogged)
{
    TCapturedFormatter log{u"-debug:0x2004"};
    // The one-byte wide form holds 127 units, with count byte 254.
    TLabelNode wide(255, 0);
    wide.Label.SetText(UString(200, u'w'));
    const TBytes image = Image(wide, true);
    // Ends the test on a wrong size, before the first byte is looked at.
    ASSERT_EQ(image.size(), 1u + 254u);
    EXPECT_EQ(image[0], 254);
    EXPECT_EQ(wide.Label.GetLength(), 200);  // the stored text stays whole
    ASSERT_EQ(log.TailsFrom("String value of").size(), 1u);
    EXPECT_EQ(log.TailsFrom("String value of").front(),
              "String value of TLabelNode written cut: 127 of 200 characters");
    log.Clear();
    // With a unique name the log shows the element name in capitals followed by the id, here 4, in
    // place of the class name.
    TLabelNode named(255, 0, nullptr, 4, booUniqueName);
    named.SetElemName(u"Label");
    named.Label.SetText(UString(200, u'w'));
    (void)Image(named, true);
    EXPECT_EQ(
        log.TailsFrom("String value of"),
        std::vector<std::string>{"String value of LABEL4 written cut: 127 of 200 characters"});

    // A 255-byte UTF-8 form ends at a character's start: 127 two-byte characters.
    TLabelNode utf8(255, vsoUTF8);
    // These 130 characters need 260 bytes. At 255 the cut would split the 128th character, so it
    // falls after 127, at 254 bytes.
    utf8.Label.SetText(UString(130, u'\u00E9'));
    const TBytes utf8Image = Image(utf8, false);
    EXPECT_EQ(utf8Image[0], 254);
    EXPECT_EQ(ReadBack(utf8Image, 255, vsoUTF8, false), UString(127, u'\u00E9'));

    // The fixed wide form holds the whole text, beyond 128 units.
    TLabelNode fixed(300, vsoFixedSize);
    const UString text(300, u'f');
    fixed.Label.SetText(text);
    EXPECT_EQ(Image(fixed, true), WideUnits(text));
    EXPECT_EQ(ReadBack(WideUnits(text), 300, vsoFixedSize, true), text);

    // A field larger than the filter's buffer gets a block of its own.
    TLabelNode large(40000, vsoFixedSize);
    // As a wide field this takes 80000 bytes.
    const UString long40000(40000, u'L');
    large.Label.SetText(long40000);
    const TBytes largeImage = Image(large, true);
    EXPECT_EQ(largeImage.size(), 80000u);
    EXPECT_EQ(ReadBack(largeImage, 40000, vsoFixedSize, true), long40000);
}

TEST_F(VarString2Test, ADamagedCountReadsNothingBeyondTheBuffer)
{
    TBVarString2 value(u"", 255, vsoBigSize);
    std::vector<std::uint8_t> buffer(65535);
    // Stays 0 while the image lies in the caller's buffer, and goes back to SetBinary with the
    // image.
    std::uint8_t allocated = 0;
    // SetBinary is given no size, so the value must remember the one passed here. It is the bound
    // that holds when the count in the image is too large.
    std::uint8_t* image = value.GetBinary(nullptr, false, allocated, buffer.data(), buffer.size());
    ASSERT_EQ(image, buffer.data());
    EXPECT_EQ(allocated, 0);
    // Filled after GetBinary, as a filter does when it reads: whatever GetBinary put there is
    // overwritten.
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{'d'});
    buffer[0] = 0xFF;
    buffer[1] = 0xFF;  // 65535 bytes said, 65533 there
    value.SetBinary(nullptr, false, allocated, true, image);
    // Two limits apply in turn: first the bytes present in the buffer, then the value's maximum of
    // 255.
    EXPECT_EQ(value.GetText(), UString(255, u'd'));

    TBVarString2 wide(u"", 255, 0);
    std::vector<std::uint8_t> small(8);
    // The value is told of eight bytes, while the count byte set below claims 254.
    image = wide.GetBinary(nullptr, true, allocated, small.data(), small.size());
    std::fill(small.begin(), small.end(), std::uint8_t{'x'});
    small[0] = 254;
    wide.SetBinary(nullptr, true, allocated, true, image);
    EXPECT_EQ(wide.GetLength(), 3);  // the 7 bytes after the count hold 3 units
}

TEST_F(VarString2Test, FiltersReplaceInTheImageOnly)
{
    TCapturedFormatter log{u"-debug:0x2004"};
    TLabelNode node(255, 0, &CharFilterFWCompliant());
    node.Label.SetText(u"a`b");
    // The backtick is written as an underscore, yet the count stays 3, as one character replaces
    // one.
    EXPECT_EQ(Image(node, false), (TBytes{3, 'a', '_', 'b'}));
    EXPECT_EQ(node.Label.GetText(), u"a`b");
    ASSERT_EQ(log.TailsFrom("Character Filter").size(), 1u);
    EXPECT_EQ(log.TailsFrom("Character Filter").front(),
              "Character Filter 'CharsFWCompliant' applied to String(a_b), Original(a`b)");

    const ICharFilter& compliant = CharFilterFWCompliant();
    // A filter distinguishes entry from output: the backtick may be typed, but is replaced when
    // written as 8-bit text.
    EXPECT_TRUE(compliant.IsCharAllowed(u'`', cfkEntry));
    EXPECT_FALSE(compliant.IsCharAllowed(u'`', cfkOutput));
    EXPECT_TRUE(compliant.IsCharAllowed(u'\0', cfkOutput));
    int allowed = 0;
    // The counter is wider than a character, as a char16_t would wrap from 0xFFFF to 0 and the
    // loop would not end. Starting at 1 leaves the zero character, allowed above, out of the sum.
    for (char32_t c = 1; c < 0x10000; ++c)
        allowed += compliant.IsCharAllowed(static_cast<char16_t>(c), cfkOutput) ? 1 : 0;
    EXPECT_EQ(allowed, 120);
    EXPECT_TRUE(compliant.IsTextAllowed(u"Studio \u00C4", cfkOutput));
    EXPECT_FALSE(compliant.IsTextAllowed(u"a\u20ACb", cfkOutput));

    UString text = u"any \u20AC`";
    // The result tells whether something was replaced. This filter replaces nothing and leaves the
    // text as it is.
    EXPECT_FALSE(CharFilterAllValid().ReplaceInvalid(text, u'_'));
    EXPECT_EQ(text, u"any \u20AC`");

    UString host = u"Desk-1 A";
    // The blank is replaced and the hyphen stays, as host names may contain it.
    EXPECT_TRUE(CharFilterHostName().ReplaceInvalid(host, u'_'));
    EXPECT_EQ(host, u"Desk-1_A");
    EXPECT_FALSE(CharFilterHostName().IsCharAllowed(u' ', cfkEntry));
    EXPECT_EQ(UString(CharFilterHexDigits().GetName()), u"CharsHostName");
    EXPECT_FALSE(CharFilterHexDigits().IsCharAllowed(u'g', cfkEntry));
    EXPECT_TRUE(CharFilterHexDigits().IsCharAllowed(u'F', cfkEntry));

    // The wide form carries every character.
    EXPECT_EQ(Image(node, true), (TBytes{6, 'a', 0, '`', 0, 'b', 0}));
}

TEST_F(VarString2Test, Setters)
{
    TBVarString2 value(u"", 16, 0);
    // The twenty characters are cut to the maximum of 16 given above.
    EXPECT_TRUE(value.SetText(u"01234567890123456789"));
    EXPECT_EQ(value.GetText(), u"0123456789012345");
    EXPECT_TRUE(value.SetText(u"AB"));
    // Setting the text already stored is no change.
    EXPECT_FALSE(value.SetText(u"AB"));
    // The count 3 keeps the zero inside the source; the setter then ends the text in front of it.
    EXPECT_TRUE(value.SetText(UString(u"C\0D", 3)));
    EXPECT_EQ(value.GetText(), u"C");
    EXPECT_EQ(value.SetTextValue(u"xyz"), u"xyz");

    EXPECT_EQ(TBVarString2(u"", 30, 0).GetTypeName(), u"TBVarString2[30]");
    EXPECT_EQ(TBVarString2(u"12", 255, 0).AsInteger(), 12);
    EXPECT_EQ(TBVarString2(u"abc", 255, 0).AsInteger(), static_cast<std::int32_t>(0x80000000u));
    std::int32_t number = 7;
    TBVarString2 notNumber(u"abc", 255, 0);
    // On failure the caller's number stays as it was, here 7. AsInteger instead returns the
    // smallest integer, and AsNumber returns 0.
    EXPECT_FALSE(notNumber.TryGetInt(number));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(notNumber.AsNumber(), 0);
    // A leading dollar sign marks a hexadecimal number: 1F is 31.
    TBVarString2 hex(u"$1F", 255, 0);
    EXPECT_TRUE(hex.TryGetInt(number));
    EXPECT_EQ(number, 0x1F);

    TBVarString2 other(u"other", 255, 0);
    EXPECT_TRUE(value.AssignText(&other));
    // A null source is refused and the text stays.
    EXPECT_FALSE(value.AssignText(nullptr));
    EXPECT_EQ(value.GetText(), u"other");
    // Equality looks at the text: the maximum lengths differ, 16 against 255.
    EXPECT_TRUE(value.IsEqual(other));
    EXPECT_TRUE(value == other);
    // Takes the first four units, not the whole source.
    value.SetFromWide(u"wide text", 4);
    EXPECT_EQ(value.GetText(), u"wide");
    // The length is in bytes; 0xFC is the code page 1252 form of U+00FC.
    value.SetFromAnsi("M\xFCller", 6);
    EXPECT_EQ(value.GetText(), u"M\u00FCller");
    EXPECT_EQ(value.GetAnsiText(), "M\xFCller");
    value.Format(u"%d-%s", 5, u"x");
    EXPECT_EQ(value.GetText(), u"5-x");
    EXPECT_EQ(value.GetKind(), 0);
    EXPECT_EQ(value.GetCount(), -1);
}

TEST_F(VarString2Test, ChangesAreToldThroughTheApplication)
{
    TLabelNode node(255, vsoNotifyOnChange);
    TLabelNode quiet(255, 0);
    // Without an application object nothing is sent, and nothing fails.
    EXPECT_TRUE(node.Label.SetText(u"no app"));

    TRecordingApp app;
    // The application has to be started before it can receive messages, so nothing below makes
    // sense if this fails.
    ASSERT_TRUE(app.Startup());
    node.Label.Clear();
    node.Label.Clear();  // empty already: told again
    // The cast to IQXMClass comes first because the node has two bases, and the address in the
    // message is that of this one.
    const auto owner = reinterpret_cast<Platform::LPARAM>(static_cast<IQXMClass*>(&node));
    EXPECT_EQ(app.Changes,
              (std::vector<std::pair<Platform::WPARAM, Platform::LPARAM>>{{0, owner}, {0, owner}}));
    // Unlike Clear, SetText tells of real changes alone: the first call adds the third message,
    // the second adds none.
    EXPECT_TRUE(node.Label.SetText(u"A"));
    EXPECT_FALSE(node.Label.SetText(u"A"));
    EXPECT_EQ(app.Changes.size(), 3u);
    // Without vsoNotifyOnChange neither way of changing the text sends a message.
    quiet.Label.Clear();
    EXPECT_TRUE(quiet.Label.SetText(u"B"));
    EXPECT_EQ(app.Changes.size(), 3u);

    // Reading assigns without telling.
    const TBytes bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 'R'};
    // The block's size of 2 covers the count byte 1 and the letter R.
    EXPECT_EQ(Testing::ReadBytes(bytes, node, Maker(false)), frOk);
    EXPECT_EQ(node.Label.GetText(), u"R");
    EXPECT_EQ(app.Changes.size(), 3u);
}

TEST_F(VarString2Test, TheClassFunctionAndTheBroker)
{
    // Supplies the defaults; the attributes below may replace the length and add options.
    const TQXMVarStringDef definition(64, vsoNotifyOnChange | vsoIsObjectLabel,
                                      &CharFilterHostName());
    TTestAttributes attributes;
    attributes.Values[u"FixedSize"] = TQXMPropertyData(true);
    attributes.Values[u"NotifyOnChange"] = TQXMPropertyData(false);  // cannot remove it
    attributes.Values[u"MaxLength"] = TQXMPropertyData(12);
    attributes.Values[u"Value"] = TQXMPropertyData(u"Default");
    TQXMClassInfo info(&ClassID_TBVarString2, TQXMVarParam(TQXMPropertyData(u"ignored")), 0);
    EXPECT_TRUE(
        TQXMClassBroker::GetInstance().CallClassFunction(definition, nullptr, &attributes, &info));
    // Ends the test unless all four parameters exist: text, maximum length, options and filter, in
    // this order. The constructor's single parameter has been replaced by the Value attribute.
    ASSERT_EQ(info.GetParamCount(), 4);
    EXPECT_EQ(info.GetParams()[0].ToString(), u"Default");
    EXPECT_EQ(info.GetParams()[1].AsUInt(), 12u);
    // The definition's two options make 0x24, as the case without attributes shows, and the
    // FixedSize attribute adds 0x08. A false NotifyOnChange takes nothing away.
    EXPECT_EQ(info.GetParams()[2].AsUInt(), 0x2Cu);
    EXPECT_EQ(info.GetParams()[3].AsPointer(), &CharFilterHostName());

    // Without attributes the definition decides and parameter 0 stays the text.
    TQXMClassInfo plain(&ClassID_TBVarString2, TQXMVarParam(TQXMPropertyData(u"kept")), 0);
    EXPECT_TRUE(TBVarString2::ApplyClassFunction(&definition, nullptr, nullptr, &plain));
    EXPECT_EQ(plain.GetParams()[0].ToString(), u"kept");
    EXPECT_EQ(plain.GetParams()[1].AsUInt(), 64u);
    EXPECT_EQ(plain.GetParams()[2].AsUInt(), 0x24u);

    // CreateObject takes the address of a pointer. The four parameters filled in above are what
    // the new value is built from, so info must stay unchanged until then.
    TQXMClassInfo* handed = &info;
    const std::unique_ptr<IQXMClass> object =
        TQXMClassBroker::GetInstance().CreateObject(&ClassID_TBVarString2, nullptr, &handed, true);
    const auto* value = dynamic_cast<const TBVarString2*>(object.get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetText(), u"Default");
    EXPECT_EQ(value->GetMaxLength(), 12);
    EXPECT_EQ(value->GetOptions(), 0x2C);
    // Filters are compared by address, as the value refers to the shared filter object and holds
    // no copy.
    EXPECT_EQ(&value->GetCharFilter(), &CharFilterHostName());

    // Without parameters: empty, 255, no options, the default filter.
    const auto bare =
        TQXMClassBroker::GetInstance().CreateObject(&ClassID_TBVarString2, nullptr, nullptr);
    const auto* empty = dynamic_cast<const TBVarString2*>(bare.get());
    // Guards the uses of the pointer below: a failed cast gives null.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetMaxLength(), 255);
    EXPECT_EQ(empty->GetOptions(), 0);
    EXPECT_EQ(&empty->GetCharFilter(), &CharFilterAllValid());
    EXPECT_EQ(TBVarString2::GetEmpty().GetText(), u"");
}

TEST_F(VarString2Test, AClonedValueDropsNotificationLabelAndOwner)
{
    TLabelNode node(40, vsoNotifyOnChange | vsoIsObjectLabel | vsoFixedSize | vsoUTF8,
                    &CharFilterFWCompliant());
    node.Label.SetText(u"Studio");
    EXPECT_TRUE(node.Label.CanClone());
    const std::unique_ptr<IQXMClass> clone = node.Label.Clone();
    const auto* copy = dynamic_cast<const TBVarString2*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText(), u"Studio");
    EXPECT_EQ(copy->GetMaxLength(), 40);
    // The options that shape the image are kept. Those that concern the owner, notification and
    // label, are dropped together with the owner.
    EXPECT_EQ(copy->GetOptions(), vsoFixedSize | vsoUTF8);
    EXPECT_EQ(&copy->GetCharFilter(), &CharFilterFWCompliant());
    EXPECT_EQ(copy->GetOwner(), nullptr);
    EXPECT_FALSE(copy->IsObjectLabel());

    TBVarString2 target(u"", 255, 0);
    // Assign accepts the clone through its base class and takes over the text.
    EXPECT_TRUE(target.Assign(*clone));
    EXPECT_EQ(target.GetText(), u"Studio");
    EXPECT_FALSE(target.Assign(node));  // a block object is no string value
}

TEST_F(VarString2Test, AsNumberEvaluatesTheTextWithoutContextObject)
{
    struct TCase
    {
        const char16_t* Text;
        std::int32_t Expected;
    };
    // The whole text is evaluated as an expression, so blanks around it do no harm: 0x10 + 1 is 16
    // + 1 = 17. Most failures give 0, but an undefined name gives 0x7FFFFFFA, which a caller must
    // not take for a result.
    const TCase cases[] = {
        {u"2*3", 6},
        {u"  0x10 + 1  ", 17},
        {u"(1", 0},  // a parse error, then a string that gives nothing
        {u"$OBJECTEXISTS", 0},
        {u"$Gain:5", 0},  // no object to set anything on
        {u"$Gain", 0},
        {u"$UNDEFINED", 0x7FFFFFFA},
        {u"$IDTOSTR(x)", 0},  // a text is no number
        {u"", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        // Has no owner, so expressions that refer to an object find none.
        TBVarString2 value(c.Text, 255, 0);
        EXPECT_EQ(value.AsNumber(), c.Expected);
    }
}
