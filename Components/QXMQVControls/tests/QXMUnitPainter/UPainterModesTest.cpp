/*
 * Checks the functions that turn the painter's mode numbers into text: a name for one edit mode, a
 * comma-separated list for a set of modes, and a name for a move mode. Every test walks a table of
 * numbers with their expected texts and prints the number of a failing row.
 */
#include <Components/QXMQVControls/QXMUnitPainter/UPainterModes.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Copies unit by unit, which keeps the text intact because the expected names are plain ASCII.
std::string Narrow(const Platform::UString& text)
{
    return {text.begin(), text.end()};
}

TEST(UPainterModesTest, EachEditModeHasItsName)
{
    // A name needs zero or exactly one known bit: 0x3 joins two known bits and still comes out as
    // unknown, with its value in eight hex digits.
    const struct
    {
        std::uint32_t Mode;
        const char* Name;
    } cases[] = {
        {0, "Off"},
        {0x1, "MoveCmds"},
        {0x2, "Pan"},
        {0x4, "Zoom"},
        {0x8, "NetConnect"},
        {0x10, "AutoFit"},
        {0x20, "AutoCenter"},
        {0x40, "SetViewPos"},
        {0x80, "MoveCmdsInten"},
        {0x100, "PanOnKey"},
        {0x200, "Mounting"},
        {0x400, "ZoomClipRect"},
        {0x800, "AuthorizedKey"},
        {0x1000, "ShowCmdInfo"},
        {0x2000, "UP_EDITMODE_UNKNOWN(0x00002000)"},
        {0x3, "UP_EDITMODE_UNKNOWN(0x00000003)"},
        {0x80000000, "UP_EDITMODE_UNKNOWN(0x80000000)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(Qvd_ns::UPEditModeName(c.Mode)), c.Name) << std::hex << c.Mode;
}

TEST(UPainterModesTest, AModeSetNamesItsBitsInBitOrder)
{
    // Bits without a name are dropped silently, so 0x10010 yields the text for 0x10 alone and
    // 0x10000 yields an empty text, not upeOff.
    const struct
    {
        std::uint32_t Modes;
        const char* Text;
    } cases[] = {
        {0, "upeOff"},
        {0x30, "upeAutoFit, upeAutoCenter"},
        {0x1, "upeMoveCmds"},
        {0x1401, "upeMoveCmds, upeZoomClipRect, upeShowCmdInfo"},
        {0x10010, "upeAutoFit"},
        {0x10000, ""},
        {0x1FFF, "upeMoveCmds, upePan, upeZoom, upeNetConnect, upeAutoFit, upeAutoCenter, "
                 "upeSetViewPos, upeMoveCmdsInten, upePanOnKey, upeMounting, upeZoomClipRect, "
                 "upeAuthorizedKey, upeShowCmdInfo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(Qvd_ns::UPPainterModesText(c.Modes)), c.Text) << std::hex << c.Modes;
}

TEST(UPainterModesTest, MoveModesOutsideTheTableAreInvalid)
{
    const struct
    {
        std::int32_t Mode;
        const char* Name;
    } cases[] = {
        {0, "Unknown"},         {1, "SingleCmdMove"},  {2, "ViewCmdMove"},
        {3, "ViewEmbdCmdMove"}, {4, "BaseGrpCmdMove"}, {5, "UserGrpCmdMove"},
        {6, "INVALID"},         {7, "INVALID"},        {-1, "INVALID"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(Qvd_ns::UPCmdMoveModeName(c.Mode)), c.Name) << c.Mode;
}

}  // namespace
