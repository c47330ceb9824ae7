/*
 * Checks how a panel display gets its mode, width and lines from the hardware definition of its
 * unit, and how these values are stored, read back and pasted. A test adds a display to a unit's
 * vector, where its position picks the definition, then compares its properties as plain numbers.
 * Whether lines are given depends on the unit: its id, its key logic mode and its panel part.
 * Copies go into units without a part, which cannot have supplied the values found there.
 */
#include "PanelFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Keys/Display.h>
#include <QXMQVData/Keys/DisplayLine.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;

using TLineValues = std::vector<std::pair<unsigned int, unsigned int>>;

class DisplayTest : public Testing::PanelFixture
{
protected:
    // Insertion at the end also fixes the id, counted from 0 within the unit, and with it the
    // definition that applies. A test about the first definition needs a unit without displays.
    TDisplay& AddDisplay(Testing::TPanelUnit& unit)
    {
        auto* display = dynamic_cast<TDisplay*>(unit.Displays.Insert(Bo_ns::END));
        EXPECT_NE(display, nullptr);
        return *display;
    }

    static unsigned int Value(TQVObject& object, const char16_t* name)
    {
        return object.GetPropValue<unsigned int>(name, false);
    }

    static TDisplayLine& LineAt(TDisplay& display, std::uint32_t index)
    {
        return *dynamic_cast<TDisplayLine*>(display.Lines().GetByIndex(index));
    }

    /// Mode and parameter of each line in order.
    static TLineValues LinesOf(TDisplay& display)
    {
        TLineValues values;
        for (std::uint32_t index = 0; index < display.Lines().Size(); ++index) {
            TDisplayLine& line = LineAt(display, index);
            // Ids must equal positions here, so this helper suits only lines numbered from 0.
            // Lines renumbered with RecalcIDs(1) have to be read singly with LineAt.
            EXPECT_EQ(line.GetID(), index);
            values.emplace_back(Value(line, u"LineMode"), Value(line, u"LineParm"));
        }
        return values;
    }

    /// A define of the fixture, read through the database.
    unsigned int Define(const char16_t* name) const
    {
        return static_cast<unsigned int>(Database->GetConstByName(name).Value);
    }

    Testing::TPanelUnit Bound{5, FaderBound, PanelPart()};
};

TEST_F(DisplayTest, ANewDisplayTakesTheDefaultsOfItsDefinition)
{
    ASSERT_NE(PanelPart(), nullptr);
    TDisplay& first = AddDisplay(Bound);
    EXPECT_EQ(first.GetID(), 0u);
    EXPECT_EQ(Value(first, u"DisplayMode"), Define(u"PANELDISPLAYMODE.PDMSPLITTED"));
    EXPECT_EQ(Value(first, u"FollowsMenu"), 1u);
    EXPECT_EQ(Value(first, u"DisplayWidth"), 8u);
    // The parameter of the second line survives its mode.
    EXPECT_EQ(LinesOf(first), (TLineValues{{Define(u"DISPLAYLINEMODE.DLMCHNAME1"), 0},
                                           {Define(u"DISPLAYLINEMODE.DLMENCPARM"),
                                            Define(u"DISPLAYENCODERS.DELENCODER3")}}));
    // The height is not the count of lines here: two lines stand in a display of height 3. Without
    // a definition, two lines give a height of 2.
    EXPECT_EQ(first.GetHeight(), 3);

    // Values wider than the properties are cut by their types.
    TDisplay& second = AddDisplay(Bound);
    EXPECT_EQ(second.GetID(), 1u);
    EXPECT_EQ(Value(second, u"DisplayMode"), Define(u"PANELDISPLAYMODE.PDMDEFAULT"));
    EXPECT_EQ(Value(second, u"FollowsMenu"), 0u);
    EXPECT_EQ(Value(second, u"DisplayWidth"), 12u);
    // The mode keeps its low 8 bits and the parameter its low 16: 300 becomes 44 (300 - 256) and
    // 70000 becomes 4464 (70000 - 65536).
    EXPECT_EQ(LinesOf(second), (TLineValues{{300 & 0xFF, 70000 & 0xFFFF}}));

    // Beyond the definitions nothing is applied.
    TDisplay& third = AddDisplay(Bound);
    EXPECT_EQ(third.GetID(), 2u);
    EXPECT_EQ(Value(third, u"DisplayMode"), Define(u"PANELDISPLAYMODE.PDMDEFAULT"));
    EXPECT_EQ(third.Lines().Size(), 0u);
}

TEST_F(DisplayTest, LinesFollowTheFaderBindingOfTheUnit)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t UnitID;
        std::int32_t KeyLogicMode;
        TLineValues Lines;
    };
    // A unit gets lines in two ways: by the fader-bound logic mode, or by an id such as 0xFF10
    // even with mode 0. Id 5 with mode 1 meets neither condition, and 0x10000 lies past the
    // default units. The expected pairs are the modes and parameters of the first definition.
    const TCase cases[] = {
        {"fader-bound", 5, FaderBound, {{1, 0}, {6, 2}}},
        {"key panel", 5, 1, {}},
        {"default unit", 0xFF10, 0, {{1, 0}, {6, 2}}},
        {"beyond the default units", 0x10000, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::TPanelUnit unit(c.UnitID, c.KeyLogicMode, PanelPart());
        TDisplay& display = AddDisplay(unit);
        // Four lines differ from both expected counts, 2 and 0, so the result shows that InitLines
        // rebuilds the lines and does not just keep those from the insertion.
        display.Lines().Resize(4);
        display.InitLines();
        EXPECT_EQ(LinesOf(display), c.Lines);
    }
    // A unit without part gives no lines.
    Testing::TPanelUnit bare(5, FaderBound, nullptr);
    TDisplay& display = AddDisplay(bare);
    display.Lines().Resize(2);
    display.InitLines();
    EXPECT_EQ(display.Lines().Size(), 0u);
}

TEST_F(DisplayTest, TheDefaultModeLeavesWidthAndLines)
{
    TDisplay& display = AddDisplay(Bound);
    (void)display.SetPropValue(u"DisplayMode", static_cast<unsigned char>(0));
    (void)display.SetPropValue(u"FollowsMenu", static_cast<unsigned char>(0));
    (void)display.SetPropValue(u"DisplayWidth", static_cast<unsigned char>(3));
    display.Lines().Resize(1);
    // Mode and menu flag go from 0 to the definition's 2 and 1. The width of 3 and the single line
    // stay, though the definition has a width of 8 and two lines.
    display.ApplyDefaultMode();
    EXPECT_EQ(Value(display, u"DisplayMode"), 2u);
    EXPECT_EQ(Value(display, u"FollowsMenu"), 1u);
    EXPECT_EQ(Value(display, u"DisplayWidth"), 3u);
    EXPECT_EQ(display.Lines().Size(), 1u);
}

TEST_F(DisplayTest, ADisplayWithoutDefinitionKeepsItsValues)
{
    TQVObjectVec alone(&ClassID_TDisplay, nullptr, 9, u"Display", 0);
    auto* display = dynamic_cast<TDisplay*>(alone.Insert(Bo_ns::END));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(Value(*display, u"DisplayMode"), 1u);
    display->Lines().Resize(2);
    EXPECT_EQ(display->GetHeight(), 2);
    (void)display->SetPropValue(u"DisplayMode", static_cast<unsigned char>(0));
    // A display outside any unit finds no definition, and both calls then change nothing. In a
    // unit without a part, by contrast, InitLines removes the lines.
    display->ApplyDefaultMode();
    display->InitLines();
    EXPECT_EQ(Value(*display, u"DisplayMode"), 0u);
    EXPECT_EQ(display->Lines().Size(), 2u);
    EXPECT_EQ(display->GetLocationText(true), u"Display 1");
}

TEST_F(DisplayTest, TextsNameTheDisplayAndItsLines)
{
    TDisplay& display = AddDisplay(Bound);
    EXPECT_EQ(display.GetLocationText(true), u"Panel 7.Display 1");
    EXPECT_EQ(display.GetLocationText(false), u"Display 1");
    EXPECT_EQ(display.GetSummaryText(), u"Display: 0 Lines: 2|L0: 1,0|L1: 6,2");
    ASSERT_NE(LineAt(display, 1).GetDisplay(), nullptr);
    EXPECT_EQ(LineAt(display, 1).GetDisplay()->AsQVO(), &display);
}

TEST_F(DisplayTest, TheModeOfALineClearsItsParameterAndTheLayerKeepsOneBit)
{
    TDisplay& display = AddDisplay(Bound);
    TDisplayLine& line = LineAt(display, 1);
    (void)line.SetPropValue(u"LineParm", static_cast<unsigned short>(5));
    EXPECT_EQ(Value(line, u"LineParm"), 5u);
    (void)line.SetPropValue(u"LineMode", static_cast<unsigned char>(7));
    EXPECT_EQ(Value(line, u"LineMode"), 7u);
    // Setting the mode to 7 has wiped the parameter 5. Code that sets both must set the mode
    // first, or the parameter is lost.
    EXPECT_EQ(Value(line, u"LineParm"), 0u);
    (void)line.SetPropValue(u"LineLayer", 3u);
    EXPECT_EQ(Value(line, u"LineLayer"), 1u);
    TDisplayLine alone(nullptr, 0);
    EXPECT_EQ(alone.GetDisplay(), nullptr);
}

TEST_F(DisplayTest, TheStoredFormHoldsTheLinesUnlessOnlyValuesAreAsked)
{
    TDisplay& display = AddDisplay(Bound);
    (void)LineAt(display, 0).SetPropValue(u"LineLayer", 1u);
    const Testing::TBytes whole = Write(display, 0);
    // The option 0x800 leaves the lines out: the whole form has two inner blocks, values and
    // lines, and this one has the values alone.
    const Testing::TBytes values = Write(display, 0x800);
    std::vector<std::uint32_t> wholeIDs;
    for (const Testing::TInnerBlock& block : Testing::InnerBlocks(whole))
        wholeIDs.push_back(block.ID);
    EXPECT_EQ(wholeIDs, (std::vector<std::uint32_t>{1, TDisplay::LinesID}));
    ASSERT_EQ(Testing::InnerBlocks(values).size(), 1u);
    EXPECT_EQ(Testing::InnerBlocks(values)[0].Content, Testing::InnerBlocks(whole)[0].Content);

    // This unit has no part and another logic mode, so the lines found in the copy can only have
    // come from the bytes.
    Testing::TPanelUnit other(6, 1, nullptr);
    TDisplay& copy = AddDisplay(other);
    ASSERT_EQ(Read(whole, copy), Bo_ns::frOk);
    EXPECT_EQ(Value(copy, u"DisplayMode"), 2u);
    EXPECT_EQ(Value(copy, u"FollowsMenu"), 1u);
    EXPECT_EQ(Value(copy, u"DisplayWidth"), 8u);
    EXPECT_EQ(LinesOf(copy), (TLineValues{{1, 0}, {6, 2}}));
    EXPECT_EQ(Value(LineAt(copy, 0), u"LineLayer"), 1u);
    EXPECT_EQ(Write(copy, 0), whole);
}

TEST_F(DisplayTest, TheValuesAreStoredInTheWidthsOfTheirTypes)
{
    TDisplay& display = AddDisplay(Bound);
    (void)LineAt(display, 1).SetPropValue(u"LineLayer", 1u);
    // "Values" of a line: the mode in one byte, the parameter in two, the layer in four, each
    // big-endian.
    const std::vector<Testing::TInnerBlock> line =
        Testing::InnerBlocks(Write(LineAt(display, 1), 0));
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].ID, 1u);
    // The bytes split into 6, then 0 2 for the parameter, then 0 0 0 1 for the layer. The layer
    // was set to 1 because four zeros would not show the byte order.
    EXPECT_EQ(line[0].Content, (Testing::TBytes{6, 0, 2, 0, 0, 0, 1}));
    // "Values" of a display: mode, the menu bit and width, one byte each.
    const std::vector<Testing::TInnerBlock> values = Testing::InnerBlocks(Write(display, 0x800));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].ID, 1u);
    EXPECT_EQ(values[0].Content, (Testing::TBytes{2, 1, 8}));
}

TEST_F(DisplayTest, AssignPastesTheLinesOfEqualIds)
{
    TDisplay& source = AddDisplay(Bound);
    (void)source.SetPropValue(u"DisplayWidth", static_cast<unsigned char>(20));
    (void)LineAt(source, 1).SetPropValue(u"LineMode", static_cast<unsigned char>(5));
    (void)LineAt(source, 1).SetPropValue(u"LineParm", static_cast<unsigned short>(4));

    Testing::TPanelUnit other(6, 1, nullptr);
    TDisplay& target = AddDisplay(other);
    target.Lines().Resize(2);
    target.Lines().RecalcIDs(1);  // ids 1 and 2: only line 1 has a partner
    (void)LineAt(target, 1).SetPropValue(u"LineMode", static_cast<unsigned char>(3));
    // Lines are matched by id, not by position: the source has ids 0 and 1, the target 1 and 2.
    // The target's first line therefore takes 5 and 4 from the source's second, and its own second
    // line keeps mode 3. No line is added for the source's id 0.
    EXPECT_TRUE(target.Assign(source));
    EXPECT_EQ(Value(target, u"DisplayWidth"), 20u);
    EXPECT_EQ(Value(target, u"DisplayMode"), 2u);
    ASSERT_EQ(target.Lines().Size(), 2u);
    EXPECT_EQ(Value(LineAt(target, 0), u"LineMode"), 5u);
    EXPECT_EQ(Value(LineAt(target, 0), u"LineParm"), 4u);
    EXPECT_EQ(Value(LineAt(target, 1), u"LineMode"), 3u);
    TDisplayLine stranger(nullptr, 0);
    EXPECT_FALSE(target.Assign(stranger));
}

}  // namespace
