#pragma once

#include <cstdint>

namespace Qxm_ctrls {

/// The bits of the 32-bit word in which a master tells its slaves what changed. A word may
/// combine bits, so the enumeration stays unscoped and converts to the word.
enum TQXMECUpdateReason : std::uint32_t
{
    surComplete = 0,
    surContext = 0x1,
    surSelection = 0x2,
    surGUIUpdate = 0x4,
    surContextFMS = 0x8,
    surExecActions = 0x10,
    surModeChangeFMM = 0x20,
    surBeginAction = 0x40,
    surStopedAction = 0x80,
    surDoneAction = 0x100,
    surDoDragOver = 0x200,
    surGUIUpdateBE = 0x400,
};

/// The name of one reason; "<UNKNOWN UpdtReason>" for any other word, combined bits too.
const char16_t* GetUpdateReasonText(std::uint32_t reason);

}  // namespace Qxm_ctrls
