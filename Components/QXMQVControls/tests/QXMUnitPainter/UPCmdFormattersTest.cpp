/*
 * Checks the table of pen and brush colour pairs and how a paint command picks its colours from
 * it. Slots 0 to 4 belong to state flags and start with blended colours, while later slots are
 * handed out by AddFormatter. A command holds its own pair in PColor and BColor, and ChooseColors
 * writes the pair that its type, states and slot index lead to into PenColor and BrushColor.
 */
#include <Components/QXMQVControls/QXMUnitPainter/UPCmdFormatters.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPPaintCmd.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Qvd_ns::TPaintCmd;
using Qvd_ns::TUPCmdFormatters;

// The whole value must match. 0x30000000 joins the flags of slots 3 and 4 and still gives -2, the
// answer for no slot.
TEST(TUPCmdFormattersTest, IndexOfFlagKnowsTheFiveStateBitsOnly)
{
    const struct
    {
        std::uint32_t Flag;
        std::int32_t Index;
    } cases[] = {
        {0x00800000, 0}, {0x01000000, 1},  {0x08000000, 2}, {0x10000000, 3},
        {0x20000000, 4}, {0x30000000, -2}, {0, -2},         {0x00400000, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TUPCmdFormatters::IndexOfFlag(c.Flag), c.Index) << std::hex << c.Flag;
}

TEST(TUPCmdFormattersTest, TheFixedSlotsAreTheBlendsOfTheirColourPairs)
{
    // BlendARGB by hand: bytes 1-3 become a - (a - b) * w / 256 (truncated), byte 0 is b's.
    const struct
    {
        std::int32_t Slot;
        std::uint32_t Pen;
        std::uint32_t Brush;
    } cases[] = {
        {0, 0xff000000, 0xffffffff},
        // Pen: red and green 0 - (0 - 255) * 207 / 256 = 206. Brush: green
        // 128 - (128 - 192) * 127 / 256 = 128 + 31 = 159.
        {1, 0xffceceff, 0xff009fff},
        // Brush: green 128 + 64 * 7 / 256 = 129.
        {2, 0xffceceff, 0xff0081ff},
        // Pen: green 0 + 128 * 207 / 256 = 103. Brush: green 128 * 127 / 256 = 63.
        {3, 0xff0067ff, 0xff003fff},
        // Pen: green 206. Brush: red 255 - 255 * 127 / 256 = 129, green 159.
        {4, 0xffffceff, 0xff819fff},
    };
    const TUPCmdFormatters formatters;
    EXPECT_EQ(formatters.GetCount(), 16u);
    for (const auto& c : cases) {
        EXPECT_EQ(formatters.GetPenColor(c.Slot), c.Pen) << c.Slot;
        EXPECT_EQ(formatters.GetBrushColor(c.Slot), c.Brush) << c.Slot;
        EXPECT_TRUE(formatters.GetInfo(c.Slot).InUse) << c.Slot;
    }
    // The table starts with 16 slots, but just the five state slots are taken; slot 5 is the first
    // free one. An index past the end, such as 99, reads as colour 0 instead of failing.
    EXPECT_FALSE(formatters.GetInfo(5).InUse);
    EXPECT_EQ(formatters.GetPenColor(99), 0u);
}

TEST(TUPCmdFormattersTest, AddFormatterReusesFillsAndGrows)
{
    TUPCmdFormatters formatters;
    EXPECT_EQ(formatters.AddFormatter(0xff112233, 0xff445566), 5);
    // A pair that is already in the table gives back its slot, so adding it twice uses up no
    // second one.
    EXPECT_EQ(formatters.AddFormatter(0xff112233, 0xff445566), 5);
    // Each pen is new, so each call takes the next free slot. After slot 15 the table is full, and
    // the next new pair makes it grow to 17.
    for (std::int32_t slot = 6; slot <= 15; ++slot)
        EXPECT_EQ(formatters.AddFormatter(static_cast<std::uint32_t>(slot), 0xff000000), slot);
    EXPECT_EQ(formatters.AddFormatter(0xff999999, 0xff000000), 16);
    EXPECT_EQ(formatters.GetCount(), 17u);
    EXPECT_EQ(formatters.GetBrushColor(16), 0xff000000u);
    // Growing keeps the older pairs: pen 7 was put into slot 7 by the loop and is found there
    // again.
    EXPECT_EQ(formatters.AddFormatter(7, 0xff000000), 7);

    TUPCmdFormatters copy;
    copy.Assign(formatters);
    EXPECT_EQ(copy.GetCount(), 17u);
    EXPECT_EQ(copy.GetPenColor(16), 0xff999999u);
}

TEST(TUPCmdFormattersTest, FlagColoursChangeTheirStatesSlot)
{
    TUPCmdFormatters formatters;
    formatters.SetFlagPenColor(Qvd_ns::upsSelected, 0xff010203);
    formatters.SetFlagBrushColor(Qvd_ns::upsSelected, 0xff040506);
    // Two flags at once name no slot, so this call must change neither slot 3 nor slot 4.
    formatters.SetFlagPenColor(0x30000000, 0xffffffff);
    EXPECT_EQ(formatters.GetPenColor(3), 0xff010203u);
    EXPECT_EQ(formatters.GetBrushColor(3), 0xff040506u);
    EXPECT_EQ(formatters.GetPenColor(4), TUPCmdFormatters().GetPenColor(4));
}

TEST(TUPCmdFormattersTest, ColourChoiceFollowsTheStateOrder)
{
    TUPCmdFormatters formatters;
    const std::int32_t own = formatters.AddFormatter(0xff0000aa, 0xff0000bb);
    const auto choose = [&formatters](std::uint32_t type, std::uint32_t states,
                                      std::int16_t index = -2) {
        TPaintCmd cmd;
        cmd.SetType(type);
        cmd.PColor = 0xff111111;
        cmd.BColor = 0xff222222;
        if (index != -2)
            cmd.SetFormatterIndex(index);
        // Added with OR, because SetType and SetFormatterIndex may have set flags of their own
        // that ChooseColors needs.
        cmd.StateFlags |= states;
        cmd.ChooseColors(&formatters);
        return std::pair(cmd.PenColor, cmd.BrushColor);
    };
    const auto slot = [&formatters](std::int32_t index) {
        return std::pair(formatters.GetPenColor(index), formatters.GetBrushColor(index));
    };
    const std::pair<std::uint32_t, std::uint32_t> ownColours{0xff111111, 0xff222222};
    EXPECT_EQ(choose(2, 0), ownColours);
    // Highlighting alone does not recolour type 18, and type 22 keeps its own colours even when
    // selected and blinking.
    EXPECT_EQ(choose(18, Qvd_ns::upsHighlighted), ownColours);
    EXPECT_EQ(choose(22, Qvd_ns::upsSelected | Qvd_ns::upsBlinkOn), ownColours);
    // Blinking beats highlighting here, as it beats the drag destination of type 18 below.
    EXPECT_EQ(choose(2, Qvd_ns::upsHighlighted | Qvd_ns::upsBlinkOn), slot(0));
    EXPECT_EQ(choose(2, Qvd_ns::upsHighlighted), slot(2));
    // Compatible comes before selected, and selected in turn before the command's own slot in the
    // next check.
    EXPECT_EQ(choose(2, Qvd_ns::upsCompatible | Qvd_ns::upsSelected), slot(1));
    EXPECT_EQ(choose(2, Qvd_ns::upsSelected, static_cast<std::int16_t>(own)), slot(3));
    EXPECT_EQ(choose(2, 0, static_cast<std::int16_t>(own)), slot(own));
    EXPECT_EQ(choose(18, Qvd_ns::upsDragDestination), slot(4));
    EXPECT_EQ(choose(18, Qvd_ns::upsDragDestination | Qvd_ns::upsBlinkOn), slot(0));
    EXPECT_EQ(choose(18, Qvd_ns::upsBlinkOn), slot(0));
    // An own index that names no slot leaves the command's colours.
    EXPECT_EQ(choose(2, 0, 99), ownColours);

    TPaintCmd cmd;
    cmd.PenColor = 0xff333333;
    // Without a table both calls must leave the colours as they are.
    cmd.UseHighlightFormatter(nullptr);
    cmd.UseOwnFormatter(nullptr);
    EXPECT_EQ(cmd.PenColor, 0xff333333u);
}

}  // namespace
