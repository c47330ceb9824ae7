/*
 * Gives the project-data layer its message ids, the table that pairs them with texts and the
 * function that shows one. The constants stand in the same sequence as the table rows, which makes
 * the two lists easy to compare when a message is added. That sequence is not numeric, so code
 * must not assume sorted ids. The low 16 bits differ for every id and run from 0x0001 to 0x004C,
 * with 0x001F, 0x002E and 0x0042 unused. A new message needs a constant here, a row in the table
 * and a higher array bound in both the declaration and the definition.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Qxminfo_ns {
// The forward declaration is enough to declare the array below, but not to index it or take its
// size; code that does so must include the full definition of the entry type.
struct TQXMMessageEntry;
}  // namespace Qxminfo_ns

namespace Qvd_ns {

/// Shows the message of the id with the buttons of the letters ("O", "YN", ...); the answer,
/// 0 while the program shows no messages.
std::int32_t ShowProjectMessage(std::uint32_t id, std::u16string_view letters);

// The messages of the project-data layer. The project manager registers them when it is made;
// every class of the layer shows them by these ids.
constexpr std::uint32_t QV_MSG_TEXT = 0xA1020001;
constexpr std::uint32_t QV_MSG_FILE_OLDER_VERSION = 0xA1020002;
constexpr std::uint32_t QV_MSG_FILE_NEWER_VERSION = 0xA1020003;
// Two %s: first the data spec of the file, then the older one this application uses. Swapped
// arguments would still format, but would tell the user the opposite.
constexpr std::uint32_t QV_MSG_FILE_NEWER_DATA_SPEC = 0x21020004;
constexpr std::uint32_t QV_MSG_SOFTWARE_TOO_OLD = 0xA1020007;
constexpr std::uint32_t QV_MSG_FILE_FORMAT_TOO_OLD = 0xA1020005;
constexpr std::uint32_t QV_MSG_DATA_FORMAT_ERROR = 0xA1020006;
constexpr std::uint32_t QV_MSG_BACKUP_RENAME_FAILED = 0xA1020008;
constexpr std::uint32_t QV_MSG_WRITE_FAILED = 0xA1020009;
constexpr std::uint32_t QV_MSG_QDP_READ_FAILED = 0xA102000A;
constexpr std::uint32_t QV_MSG_WRONG_FILE_TYPE = 0xA102000B;
constexpr std::uint32_t QV_MSG_DEVICE_TYPES_DIFFER = 0xA102000C;
// The text is a bare %s, as it is for QV_MSG_TEXT and QV_MSG_WARNING_TEXT. The three rows differ
// only in their ids, so the caller supplies the whole wording and picks the id to suit it.
constexpr std::uint32_t QV_MSG_QUESTION_TEXT = 0x6102000D;
constexpr std::uint32_t QV_MSG_IMPORT_CONFLICTS = 0x2102000E;
constexpr std::uint32_t QV_MSG_WARNING_TEXT = 0x2102000F;
constexpr std::uint32_t QV_MSG_QDP_EXPORT_FAILED = 0xA1020010;
constexpr std::uint32_t QV_MSG_QDP_CHANGED = 0xA1020011;
// Takes the limit as one %d; by its text the limit counts master and fader views together.
constexpr std::uint32_t QV_MSG_TFT_VIEW_LIMIT = 0xA1020012;
constexpr std::uint32_t QV_MSG_REMOVE_DATA_SET = 0x61020013;
constexpr std::uint32_t QV_MSG_HWINFO_UPDATE_AVAILABLE = 0x61020014;
constexpr std::uint32_t QV_MSG_HWINFO_UPDATED = 0x81020015;
constexpr std::uint32_t QV_MSG_HWINFO_NOT_CHANGED = 0xA1020016;
constexpr std::uint32_t QV_MSG_HWDB_NOT_AVAILABLE = 0xA1020017;
constexpr std::uint32_t QV_MSG_CORE_MAX_8_FADERS = 0x61020018;
constexpr std::uint32_t QV_MSG_NO_SPLIT_4_FADERS = 0x61020019;
// This id and the next stand between 0x19 and 0x20 by number, as their rows do in the table; the
// place in the list follows the table, not the value.
constexpr std::uint32_t QV_MSG_IMPORT_HWDB_FROM_XML = 0x61020030;
// Two %s: the source of the import, which the text puts in quotes, then the error messages, which
// start on their own line.
constexpr std::uint32_t QV_MSG_HWDB_IMPORT_FAILED = 0xA1020031;
constexpr std::uint32_t QV_MSG_FADER_MODULES_INCOMPATIBLE = 0x21020020;
constexpr std::uint32_t QV_MSG_MULTI_IO_UNITS_INCOMPATIBLE = 0x21020021;
constexpr std::uint32_t QV_MSG_MULTI_IO_BOXES_INCOMPATIBLE = 0x21020022;
constexpr std::uint32_t QV_MSG_REMOVE_CLEANFEED_BUS = 0x61020023;
constexpr std::uint32_t QV_MSG_WIZARD_MODE_INCOMPATIBLE = 0x21020024;
constexpr std::uint32_t QV_MSG_STEREO_TO_MONO = 0x6102001A;
constexpr std::uint32_t QV_MSG_MONO_TO_STEREO = 0x6102001B;
constexpr std::uint32_t QV_MSG_MADI_64_TO_56 = 0x6102001C;
constexpr std::uint32_t QV_MSG_MADI_56_TO_64 = 0x6102001D;
constexpr std::uint32_t QV_MSG_OPERATION_DONE = 0x8102001E;
constexpr std::uint32_t QV_MSG_NO_LOGIC_ADDRESSES = 0x21020025;
constexpr std::uint32_t QV_MSG_BUTTON_LOGICS_CHANGE = 0x2102002B;
constexpr std::uint32_t QV_MSG_TFT_VIEWS_NO_CONTINUOUS_LOGICS = 0xA102002C;
constexpr std::uint32_t QV_MSG_CLEANFEED_BUS_MAXIMUM = 0x21020026;
constexpr std::uint32_t QV_MSG_BUS_MAXIMUM = 0x21020027;
constexpr std::uint32_t QV_MSG_DSP_FOR_CLEANFEEDS = 0x21020028;
constexpr std::uint32_t QV_MSG_DSP_FOR_BUSES = 0x21020029;
// The %d for the count comes before the %s for the kind of object; QV_MSG_POTS_FOR_INSERT expects
// the same order.
constexpr std::uint32_t QV_MSG_LOGICS_FOR_INSERT = 0x2102002A;
constexpr std::uint32_t QV_MSG_WIZARD_FILE_CONTINUE = 0xA102002D;
constexpr std::uint32_t QV_MSG_WIZARD_FILE_TYPE_CHANGE = 0x61020041;
constexpr std::uint32_t QV_MSG_TALKBACK_MEMBERS_REDUCED = 0x6102002F;
constexpr std::uint32_t QV_MSG_LOAD_CORRECTIONS = 0x21020032;
// Three %08x, each an unsigned 32-bit version printed as eight hex digits: the one contained in
// the project, the one in use, and the selected one that the question offers for reading the file.
// A version of 0x1A2B appears as 00001a2b.
constexpr std::uint32_t QV_MSG_HWDB_VERSION_MISMATCH = 0x21020033;
constexpr std::uint32_t QV_MSG_UNOFFICIAL_HWDB = 0x21020034;
constexpr std::uint32_t QV_MSG_UNOFFICIAL_HWDB_RESTRICTED = 0x21020035;
constexpr std::uint32_t QV_MSG_IMPORT_TOO_MANY_VIEWS = 0xA1020036;
constexpr std::uint32_t QV_MSG_IMPORT_TOO_MANY_COLORS = 0xA1020037;
constexpr std::uint32_t QV_MSG_IMPORT_TOO_MANY_PICTURES = 0xA1020038;
constexpr std::uint32_t QV_MSG_IMPORT_TOO_MUCH_PICTURE_DATA = 0xA1020039;
constexpr std::uint32_t QV_MSG_IMPORT_TOO_MANY_BUTTONS = 0xA102003A;
constexpr std::uint32_t QV_MSG_IMPORT_TOO_MANY_ENCODERS = 0xA102003B;
constexpr std::uint32_t QV_MSG_IMPORT_TOO_MANY_PALETTES = 0xA1020049;
constexpr std::uint32_t QV_MSG_PV_FADER_MODULES_CORE = 0x6102003C;
constexpr std::uint32_t QV_MSG_APC_PORTS_USED = 0x6102003D;
constexpr std::uint32_t QV_MSG_IO_MODULE_DELETE = 0x6102003E;
// Two %s, the place the module leaves and then the place it goes to.
constexpr std::uint32_t QV_MSG_IO_MODULE_MOVE = 0x6102003F;
// Two %s, the file to save and then the name of the backup file.
constexpr std::uint32_t QV_MSG_BACKUP_NOT_CREATED = 0xA1020040;
// Needs ten arguments, in two groups of five: path, time of saving and three integers for the
// version, first for the selected project and then for the recovery file. A missing or shifted
// argument puts a number where a string is expected.
constexpr std::uint32_t QV_MSG_RECOVERY_FILE_NEWER = 0x61020043;
constexpr std::uint32_t QV_MSG_STREAM_LABEL_CHANGE = 0x61020044;
constexpr std::uint32_t QV_MSG_LABEL_USED = 0xA1020045;
// Has the same text as QV_MSG_LABEL_USED under a different id, so a change of wording has to be
// made in both rows.
constexpr std::uint32_t QV_MSG_LABEL_IN_USE = 0xA1020046;
constexpr std::uint32_t QV_MSG_DEVICE_NAME_STREAMS = 0x61020047;
constexpr std::uint32_t QV_MSG_UNIT_NAME_STREAMS = 0x61020048;
constexpr std::uint32_t QV_MSG_PROJECTID_STREAMS = 0x6102004A;
constexpr std::uint32_t QV_MSG_NO_POT_ADDRESSES = 0x6102004B;
constexpr std::uint32_t QV_MSG_POTS_FOR_INSERT = 0x6102004C;

/// The table in registration order.
extern const Qxminfo_ns::TQXMMessageEntry QVProjectMessages[73];

}  // namespace Qvd_ns
