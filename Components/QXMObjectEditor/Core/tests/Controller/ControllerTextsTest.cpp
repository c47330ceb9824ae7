/*
 * Checks the two lookups that turn a raw update reason or controller mode into its text, including
 * the fallback text each gives for a number outside its table. Results are compared as whole
 * strings. The last test pins the numbers behind some of the modes and the size of the enum, so
 * renumbering one of those fails here even when its name stays the same.
 */
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Platform/Text/UString.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace Qxm_ctrls;

namespace {

TEST(UpdateReasonText, NamesEachReasonAndNothingElse)
{
    struct TCase
    {
        std::uint32_t Reason;
        const char16_t* Text;
    };
    const TCase cases[] = {
        {0, u"surComplete"},
        {0x1, u"surContext"},
        {0x2, u"surSelection"},
        {0x4, u"surGUIUpdate"},
        {0x8, u"surContextFMS"},
        {0x10, u"surExecActions"},
        {0x20, u"surModeChangeFMM"},
        {0x40, u"surBeginAction"},
        {0x80, u"surStopedAction"},
        {0x100, u"surDoneAction"},
        {0x200, u"surDoDragOver"},
        {0x400, u"surGUIUpdateBE"},
        // Combined bits and unknown bits are no reason of the table.
        {0x3, u"<UNKNOWN UpdtReason>"},
        {surContext | surGUIUpdateBE, u"<UNKNOWN UpdtReason>"},
        {0x800, u"<UNKNOWN UpdtReason>"},
        {0xFFFFFFFF, u"<UNKNOWN UpdtReason>"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Platform::UString(GetUpdateReasonText(c.Reason)), c.Text) << c.Reason;
}

TEST(ControllerModeText, NamesTheModesAndInvalidBeyond)
{
    const char16_t* const names[] = {u"cmEdit",      u"cmOff",   u"cmRestore",
                                     u"cmHibernate", u"cmSleep", u"cmWakeUp"};
    for (std::int32_t mode = 0; mode < 6; ++mode)
        EXPECT_EQ(Platform::UString(GetControllerModeText(mode)), names[mode]);
    // 6 is the first number past the names. The negative values matter because the mode is signed:
    // a bare "mode < 6" test would let -1 through.
    for (const std::int32_t mode : {6, 7, 8, 9, -1, std::numeric_limits<std::int32_t>::max(),
                                    std::numeric_limits<std::int32_t>::min()})
        EXPECT_EQ(Platform::UString(GetControllerModeText(mode)), u"INVALID") << mode;
}

TEST(ControllerModeText, ModeValuesAreTheStoredOnes)
{
    EXPECT_EQ(static_cast<std::int32_t>(TQXMControllerMode::cmEdit), 0);
    EXPECT_EQ(static_cast<std::int32_t>(TQXMControllerMode::cmOff), 1);
    EXPECT_EQ(static_cast<std::int32_t>(TQXMControllerMode::cmWakeUp), 5);
    EXPECT_EQ(sizeof(TQXMControllerMode), 4u);
}

}  // namespace
