/*
 * Checks the font entries of a project: their defaults, the option bits, assignment and the label.
 * Each test appends its own entries to the project's font vector through Add and reads them back
 * as numbers or texts by property name.
 */
#include "FontFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/ProjectData/Category.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;

class FontInfoTest : public Testing::FontFixture
{
protected:
    // The cast to a reference throws if the vector makes another class, so a test does not go on
    // with a wrong object.
    TFontInfo& Add() { return dynamic_cast<TFontInfo&>(*Fonts().Insert(Bo_ns::END)); }
};

TEST_F(FontInfoTest, ANewEntryIsPlainArialOfTenPoints)
{
    TFontInfo& font = Add();
    // The built-in fonts hold ids 1 to 11.
    EXPECT_EQ(font.GetID(), 12u);
    EXPECT_EQ(font.GetItemIDProvider()->GetIDValue(), 12u);
    EXPECT_EQ(font.GetPropertyText(u"Type", nullptr, u""), u"Arial");
    // The names are asked for in another case than the fixture's table has them, POINTS for
    // example, and are still found.
    EXPECT_EQ(Number(font, u"Points"), 10u);
    EXPECT_EQ(Number(font, u"fontbold"), 0u);
    EXPECT_EQ(Number(font, u"fontitalic"), 0u);
    EXPECT_EQ(Number(font, u"Fixed"), 0u);
    EXPECT_EQ(Number(font, u"Intention"), 1u);
    // Nothing sets Flags itself: Intention's default of 1 starts at bit 1 and gives 2, and Fixed
    // adds 0 at bit 0.
    EXPECT_EQ(Number(font, u"Flags"), 2u);
    EXPECT_EQ(font.GetTypeText(), u"Font Type");
    Bo_ns::TObjectsList search;
    ASSERT_TRUE(font.GetSearchProperties(search));
    EXPECT_EQ(search.GetText(u","), u"2147483642:Label,");
}

TEST_F(FontInfoTest, BoldAndItalicEachOwnOneOptionBit)
{
    struct TCase
    {
        const char16_t* Name;
        std::uint32_t Bit;
    };
    // The start value 0x0101 uses neither of the two bits. Bold makes it 0x8101 and italic 0x4101,
    // and clearing has to bring back 0x0101 with the other bits untouched.
    for (const TCase& c : {TCase{u"fontbold", 0x8000}, TCase{u"fontitalic", 0x4000}}) {
        TFontInfo& font = Add();
        (void)font.SetPropValue(u"__fontoptions", 0x0101u);
        (void)font.SetPropValue(c.Name, 1u);
        EXPECT_EQ(Number(font, u"__fontoptions"), 0x0101u | c.Bit) << c.Bit;
        (void)font.SetPropValue(c.Name, 0u);
        EXPECT_EQ(Number(font, u"__fontoptions"), 0x0101u) << c.Bit;
    }
}

TEST_F(FontInfoTest, OnlyAnotherFontIsAssigned)
{
    TFontInfo& source = Add();
    ASSERT_TRUE(source.SetLabel(u"Big"));
    (void)source.SetPropValue(u"Points", 36u);
    (void)source.SetPropValue(u"Type", Platform::UString(u"Courier"));
    (void)source.SetPropValue(u"fontitalic", 1u);
    (void)source.SetPropValue(u"Intention", 0u);
    TFontInfo& font = Add();
    ASSERT_TRUE(font.Assign(source));
    EXPECT_EQ(font.GetLabel(), u"Big");
    EXPECT_EQ(Number(font, u"Points"), 36u);
    EXPECT_EQ(font.GetPropertyText(u"Type", nullptr, u""), u"Courier");
    EXPECT_EQ(Number(font, u"__fontoptions"), 0x4000u);
    // The source's 0 replaces the default of 1, so a zero is copied like any other value.
    EXPECT_EQ(Number(font, u"Intention"), 0u);
    EXPECT_EQ(font.GetID(), 13u);
    // The source's text objects stay its own.
    ASSERT_TRUE(source.SetLabel(u"Small"));
    EXPECT_EQ(font.GetLabel(), u"Big");

    auto& category = dynamic_cast<TCategory&>(*Global().GetCategories()->Insert(Bo_ns::END));
    ASSERT_TRUE(category.SetLabel(u"Stage"));
    // Assigning an object of another class still answers true but changes nothing: the label stays
    // "Big" and does not become "Stage".
    ASSERT_TRUE(font.Assign(category));
    EXPECT_EQ(font.GetLabel(), u"Big");
    EXPECT_EQ(Number(font, u"Points"), 36u);
}

TEST_F(FontInfoTest, TheLabelIsTheLabelProperty)
{
    TFontInfo& font = Add();
    ASSERT_TRUE(font.SetLabel(u"Meter"));
    EXPECT_EQ(font.GetPropertyText(u"Label", nullptr, u""), u"Meter");
    (void)font.SetPropValue(u"Label", Platform::UString(u"Clock"));
    EXPECT_EQ(font.GetLabel(), u"Clock");
}

}  // namespace
