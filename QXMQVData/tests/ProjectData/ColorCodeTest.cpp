/*
 * Checks colour codes across three palettes: which names and values are fixed, how codes share
 * data, what is stored, how the export hash is formed and how the swatch is drawn. The central
 * rule is that a code in another palette uses the code of the same ID in the default palette as
 * its master. Names, flags and function tags live in the master, while the colour value belongs to
 * each palette. The expected hashes come from a separate calculation in this file, so they do not
 * rest on the code under test.
 */
#include "ColorFixture.h"
#include "XMLText.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace Qvd_ns;
using Testing::NumberOf;
using Testing::TextOf;

// The standard CRC-32, bit by bit, over the UTF-16 units of the text, low byte first.
std::uint32_t IndependentCrc32(const std::u16string& text)
{
    // The register starts with all bits set and is inverted at the end, as the standard demands.
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char16_t unit : text) {
        // Each unit gives two bytes even for plain letters, so "A" feeds 0x41 and then 0x00. A
        // hash over single-byte text would differ.
        for (const std::uint32_t byte : {unit & 0xFFu, (unit >> 8) & 0xFFu}) {
            crc ^= byte;
            // Shifts one bit out to the right and applies the reversed polynomial only when that
            // bit was 1.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320u : 0u);
        }
    }
    return ~crc;
}

class ColorCodeTest : public Testing::ColorFixture
{
protected:
    // Two palettes join the one a new project has, so the tests can use the indexes 0 to 2. The
    // palettes come first and the colours after them, and the loop ends once a colour with the ID
    // 40 has been added.
    ColorCodeTest()
    {
        (void)AddPalette();
        (void)AddPalette();
        // The user colours 32 to 40 in every palette.
        for (IColorCode* added = nullptr; !added || added->AsQVO()->AsBO()->GetID() < 40;)
            added = Palettes().AddColor();
    }
};

TEST_F(ColorCodeTest, FixedNamesAndColoursByIdAndPalette)
{
    struct TCase
    {
        std::uint32_t Palette;
        std::uint32_t ID;
        std::uint32_t FixName;
        std::uint32_t FixColor;
    };
    // Three kinds of colour are covered. Colour 5 is fixed in name and value everywhere, colour 20
    // has a fixed name but a fixed value only in palette 0, and the user colour 40 is free in
    // both.
    const TCase cases[] = {
        {0, 5, 1, 1},  {1, 5, 1, 1},  {2, 5, 1, 1},  {0, 20, 1, 1}, {1, 20, 1, 0},
        {2, 20, 1, 0}, {0, 40, 0, 0}, {1, 40, 0, 0}, {2, 40, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "palette " << c.Palette << " colour " << c.ID);
        TColorCode& code = Code(Palette(c.Palette), c.ID);
        EXPECT_EQ(NumberOf(code, u"IsFixName"), c.FixName);
        EXPECT_EQ(NumberOf(code, u"IsFixColor"), c.FixColor);
    }
}

TEST_F(ColorCodeTest, NamesAndFlagsOfOtherPalettesAreTheMasters)
{
    TColorCode& master = Code(Palette(0), 20);
    TColorCode& other = Code(Palette(1), 20);
    EXPECT_EQ(master.GetMaster(), &master);
    EXPECT_EQ(other.GetMaster(), &master);

    // Written through palette 1, but the text arrives in the code of palette 0.
    EXPECT_EQ(other.SetPropValue(u"Label", Platform::UString(u"Banner text")), 1);
    EXPECT_EQ(master.GetLabel(), u"Banner text");
    EXPECT_EQ(TextOf(other, u"Label"), u"Banner text");
    ASSERT_TRUE(other.SetLabel(u"Overlay"));
    EXPECT_EQ(master.GetLabelValue()->GetText(), u"Overlay");
    // Compares the pointers, not the texts: both codes hand out the same label object, so there is
    // no copy that could fall out of step.
    EXPECT_EQ(other.GetLabelValue(), master.GetLabelValue());

    ASSERT_EQ(NumberOf(master, u"Preferred"), 0u);
    (void)other.SetPropValue(u"Preferred", 1u);
    // The flag is bit 0 of the options word. It is set in the master only, and the other code's
    // own word stays 0 although its property reads 1.
    EXPECT_EQ(master.GetOptionsWord() & 1u, 1u);
    EXPECT_EQ(other.GetOptionsWord() & 1u, 0u);
    EXPECT_EQ(NumberOf(other, u"Preferred"), 1u);

    (void)other.SetPropValue(u"FunctionTag", Platform::UString(u"TAG"));
    // The function tag ends up in the master's ExportID. ExportID itself is not redirected, so the
    // other code still answers with its own empty text.
    EXPECT_EQ(TextOf(master, u"ExportID"), u"TAG");
    EXPECT_EQ(TextOf(other, u"ExportID"), u"");
    EXPECT_EQ(other.GetTypeText(), u"Color");
}

TEST_F(ColorCodeTest, ACodeWhoseIdTheDefaultPaletteLacksHasNoMaster)
{
    // Inserted straight into the colour list of palette 1. AddColor would give every palette a
    // code of this ID, and then there would be a master.
    auto* lonely = dynamic_cast<TColorCode*>(Palette(1).GetColors()->Insert(Bo_ns::END));
    ASSERT_NE(lonely, nullptr);
    ASSERT_TRUE(Palette(0).FindColor(lonely->GetID()) == nullptr)
        << "only palette 1 holds " << lonely->GetID();
    EXPECT_EQ(lonely->GetMaster(), nullptr);
    for (const char16_t* name : {u"Preferred", u"FunctionTag", u"Label"}) {
        Bo_ns::TQXMPropertyData value;
        Bo_ns::IQXMProperty* property = lonely->FindProperty(name, false);
        ASSERT_NE(property, nullptr);
        // The property exists, but reading it fails. A caller can tell this apart from an unknown
        // name, for which no property would be found.
        EXPECT_FALSE(property->GetValue(value)) << testing::PrintToString(name);
    }
    EXPECT_FALSE(lonely->SetLabel(u"Nobody"));
    // Its hash follows its value.
    EXPECT_EQ(lonely->GetExportHash(), IndependentCrc32(u"4278190080"));

    // Outside a palette list a code is its own master.
    TQVObjectVec loose(&ClassID_TColorCode, Project.get(), 3, u"ColorCode", 0);
    // Its parent is a plain list with no palettes around it. Unlike the lonely code above, which
    // sits in a palette list and has no master, this one answers for itself.
    TColorCode alone(&loose);
    EXPECT_EQ(alone.GetMaster(), &alone);
    EXPECT_EQ(NumberOf(alone, u"IsFixName"), 0u);
}

TEST_F(ColorCodeTest, OnlyTheDefaultPaletteStoresNamesFlagsAndExportIDs)
{
    const Platform::UString master = Testing::XMLText(Code(Palette(0), 5), 0);
    const Platform::UString other = Testing::XMLText(Code(Palette(1), 5), 0);
    // The XML filter names properties in capitals.
    for (const char16_t* name : {u"RGBVALUE", u"ObjectLabel", u"Options", u"EXPORTID"})
        EXPECT_NE(master.find(name), Platform::UString::npos) << testing::PrintToString(name);
    // The value must be present for both palettes, since it is the part that each palette keeps
    // for itself.
    EXPECT_NE(other.find(u"RGBVALUE"), Platform::UString::npos);
    for (const char16_t* name : {u"ObjectLabel", u"Options", u"EXPORTID"})
        EXPECT_EQ(other.find(name), Platform::UString::npos) << testing::PrintToString(name);
}

TEST_F(ColorCodeTest, TheExportHashIsTheFunctionTagsElseTheValues)
{
    TColorCode& first = Code(Palette(0), 33);
    TColorCode& second = Code(Palette(0), 34);
    (void)first.SetPropValue(u"RGBValue", 0xFF102030u);
    (void)second.SetPropValue(u"RGBValue", 0xFF405060u);
    // With no tag set, the hash covers the value as decimal text: 0xFF102030 is 4279246896.
    EXPECT_EQ(first.GetExportHash(), IndependentCrc32(u"4279246896"));
    EXPECT_NE(first.GetExportHash(), second.GetExportHash());
    (void)first.SetPropValue(u"FunctionTag", Platform::UString(u"Accent"));
    (void)second.SetPropValue(u"FunctionTag", Platform::UString(u"Accent"));
    EXPECT_EQ(first.GetExportHash(), IndependentCrc32(u"Accent"));
    // The tag replaces the value completely, so two colours with different values but the same tag
    // have equal hashes. Merging on import relies on this to find its partner.
    EXPECT_EQ(second.GetExportHash(), first.GetExportHash());
    // Another palette's code of the id hashes its master's tag.
    EXPECT_EQ(Code(Palette(2), 33).GetExportHash(), first.GetExportHash());
}

TEST_F(ColorCodeTest, TheSwatchFollowsTheValue)
{
    TColorCode& code = Code(Palette(1), 40);
    (void)code.SetPropValue(u"RGBValue", 0xFF6496C8u);  // red 100, green 150, blue 200
    // Kept as a reference, so the checks after the second colour change see a redrawn picture
    // without asking for it again.
    const Platform::Ui::TPixelImage& swatch = code.GetBitmap();
    ASSERT_EQ(swatch.Width(), 16);
    ASSERT_EQ(swatch.Height(), 16);
    constexpr std::uint32_t Clear = 0xFFFF00FF;
    // Each channel is scaled on its own: 100, 150 and 200 become 90, 135 and 180, which are 5A, 87
    // and B4.
    constexpr std::uint32_t Face = 0xFF5A87B4;   // -10 %
    // The channels become 70, 105 and 140.
    constexpr std::uint32_t Dark = 0xFF46698C;   // -30 %
    // The channels become 120, 180 and 240.
    constexpr std::uint32_t Light = 0xFF78B4F0;  // +20 %
    struct TPixel
    {
        int X, Y;
        std::uint32_t Expected;
    };
    // Row 0 and column 0 stay clear, and the square fills 1 to 15. The light edge runs along the
    // top and left and includes the corners at 15,1 and 1,15, so the dark edge starts only at 2.
    // The face covers 2 to 14.
    const TPixel pixels[] = {
        {0, 0, Clear}, {15, 0, Clear}, {0, 15, Clear}, {8, 0, Clear},  {0, 8, Clear},
        {1, 1, Light}, {14, 1, Light}, {15, 1, Light}, {1, 14, Light}, {1, 15, Light},
        {15, 2, Dark}, {15, 14, Dark}, {15, 15, Dark}, {2, 15, Dark},  {14, 15, Dark},
        {2, 2, Face},  {14, 14, Face}, {8, 8, Face},   {14, 2, Face},  {2, 14, Face},
    };
    for (const TPixel& p : pixels)
        EXPECT_EQ(swatch.GetPixel(p.X, p.Y), p.Expected) << p.X << "," << p.Y;
    EXPECT_TRUE(swatch.IsTransparent(0, 0));

    (void)code.SetPropValue(u"RGBValue", 0xFF000000u);
    // The same picture, drawn again: black brightens from 1 at the light edge.
    EXPECT_EQ(swatch.GetPixel(8, 8), 0xFF000000u);
    // Scaling a channel of 0 by any factor would leave it 0. Starting from 1, the 20 percent more
    // still makes 1 as a whole number.
    EXPECT_EQ(swatch.GetPixel(1, 1), 0xFF010101u);
}

TEST_F(ColorCodeTest, QXMModeFollowsTheUserLevel)
{
    TColorCode& code = Code(Palette(0), 1);
    EXPECT_EQ(NumberOf(code, u"QXMMode"), 0u);  // no application
    Qxmutil_ns::TQXMAppBase app;
    for (const std::int32_t level : {0, 1}) {
        SCOPED_TRACE(level);
        // Accepts a refused call if the level is already the wanted one, which can happen for the
        // first level, 0.
        ASSERT_TRUE(app.SetQXMMode(level) || app.GetQXMMode() == level);
        EXPECT_EQ(NumberOf(code, u"QXMMode"), static_cast<std::uint32_t>(level));
        // The same objects answer differently after each change, so neither the colour code nor
        // the palette may keep the level it read before.
        EXPECT_EQ(NumberOf(Palette(1), u"QXMMode"), static_cast<std::uint32_t>(level));
    }
}

}  // namespace
