/*
 * Turns an update reason into its name by searching a constant table for an exact match: 0x4 gives
 * surGUIUpdate, while 0x5 matches no entry.
 */
#include "UpdateReason.h"

#include <array>

namespace Qxm_ctrls {

namespace {

struct TReasonText
{
    std::uint32_t Reason;
    const char16_t* Text;
};

// The size is fixed by hand and has to grow with each new reason, as surplus entries do not
// compile.
constexpr std::array<TReasonText, 12> ReasonTexts = {{
    {surComplete, u"surComplete"},
    {surContext, u"surContext"},
    {surSelection, u"surSelection"},
    {surGUIUpdate, u"surGUIUpdate"},
    {surContextFMS, u"surContextFMS"},
    {surExecActions, u"surExecActions"},
    {surModeChangeFMM, u"surModeChangeFMM"},
    {surBeginAction, u"surBeginAction"},
    {surStopedAction, u"surStopedAction"},
    {surDoneAction, u"surDoneAction"},
    {surDoDragOver, u"surDoDragOver"},
    {surGUIUpdateBE, u"surGUIUpdateBE"},
}};

}  // namespace

const char16_t* GetUpdateReasonText(std::uint32_t reason)
{
    for (const TReasonText& entry : ReasonTexts) {
        if (entry.Reason == reason)
            return entry.Text;
    }
    return u"<UNKNOWN UpdtReason>";
}

}  // namespace Qxm_ctrls
