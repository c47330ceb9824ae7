/*
 * Gives the editor's messages their numeric ids and declares the table that maps them to texts,
 * plus the function that registers it. Code that shows a message needs just the id; the text and
 * its placeholders stand in the source file. The ids are neither contiguous nor in strict numeric
 * order, so a new one has to be checked against the whole list, and against the project layer's
 * ids included here, before it is taken.
 */
#pragma once

#include <QXMQVData/Manager/QVProjectMessages.h>

#include <cstdint>

namespace Qxminfo_ns {
// A forward declaration is enough to declare the table; code that reads or indexes its entries
// needs the full type from the formatter's message table header.
struct TQXMMessageEntry;
}  // namespace Qxminfo_ns

namespace Qvlogic_ns {

// The messages of the editor: its main window, frames and tool windows show them by these
// ids. The file-version and device-type entries share the project layer's ids and texts
// (Qvd_ns), so whichever table registers first, the other adds no duplicate.
constexpr std::uint32_t QV5_MSG_CONFIRM_TEXT = 0x60020000;
constexpr std::uint32_t QV5_MSG_INFO_TEXT = 0x8002002A;
// Like its confirm, info and error siblings, the text is a bare %s, so the caller supplies the
// whole wording.
constexpr std::uint32_t QV5_MSG_WARNING_TEXT = 0x2002002B;
constexpr std::uint32_t QV5_MSG_ERROR_TEXT = 0xA0020032;
constexpr std::uint32_t QV5_MSG_SAVE_MODIFIED_PROJECT = 0x60020001;
constexpr std::uint32_t QV5_MSG_FILE_NOT_FOUND = 0xA002000C;
constexpr std::uint32_t QV5_MSG_FILE_READ_ONLY = 0xA0020017;
constexpr std::uint32_t QV5_MSG_SEND_FAILED = 0xA002000E;
constexpr std::uint32_t QV5_MSG_READ_FAILED = 0xA002000F;
constexpr std::uint32_t QV5_MSG_CONNECT_FAILED = 0xA0020010;
constexpr std::uint32_t QV5_MSG_AUTO_SAVE_NEEDS_BACKUP = 0xA0020011;
constexpr std::uint32_t QV5_MSG_PROGRAM_BUS_ASSIGNED = 0xA0020012;
constexpr std::uint32_t QV5_MSG_FADER_CHANNEL_ASSIGNED = 0xA0020013;
constexpr std::uint32_t QV5_MSG_MAX_INPUT_POOLS = 0xA0020014;
constexpr std::uint32_t QV5_MSG_MAX_LOGIC_DELAYS = 0xA0020015;
constexpr std::uint32_t QV5_MSG_MAX_LEVEL_DETECTS = 0xA0020016;
constexpr std::uint32_t QV5_MSG_MAX_LOGIC_FUNCTIONS = 0xA0020018;
// Counts the sources of all logic functions together, unlike the limit above, which is on the
// functions themselves.
constexpr std::uint32_t QV5_MSG_MAX_LOGIC_SOURCES = 0xA0020019;
constexpr std::uint32_t QV5_MSG_MAX_OUTPUT_FUNCTIONS = 0xA002001A;
// Stands by topic, not by number: 0x36 comes between 0x1A and 0x1B.
constexpr std::uint32_t QV5_MSG_MAX_SELECTOR_LOGICS = 0xA0020036;
constexpr std::uint32_t QV5_MSG_NO_PRINTER = 0xA002001B;
constexpr std::uint32_t QV5_MSG_NO_DEVICES_SELECTED = 0xA002001C;
constexpr std::uint32_t QV5_MSG_NO_PRINTOUTS_SELECTED = 0xA002001D;
constexpr std::uint32_t QV5_MSG_MAX_SCRIPTS = 0xA0020022;
constexpr std::uint32_t QV5_MSG_MAX_SCRIPT_COMMANDS = 0xA0020023;
// Takes one %d, unlike the plain limit message above, which takes no argument.
constexpr std::uint32_t QV5_MSG_TOO_MANY_SCRIPT_COMMANDS = 0xA0020024;
constexpr std::uint32_t QV5_MSG_NO_DEVICE_SELECTED = 0xA0020025;
constexpr std::uint32_t QV5_MSG_REMOVE_FROM_PROJECT = 0x60020029;
constexpr std::uint32_t QV5_MSG_INTERNAL_ERROR = 0xA002002C;
// The text warns that going on deletes all super output functions of the device, not just those in
// use.
constexpr std::uint32_t QV5_MSG_SUPER_OUTPUT_FUNCTIONS_IN_USE = 0x6002002D;
constexpr std::uint32_t QV5_MSG_MIXING_FUNCTIONS_IN_USE = 0x6002002E;
constexpr std::uint32_t QV5_MSG_CONFIG_DATA_FAILED = 0xA0020031;
constexpr std::uint32_t QV5_MSG_TALKBACK_FADER_MODULES = 0xA0020034;
constexpr std::uint32_t QV5_MSG_SELECTOR_LOGIC_WITHOUT_SELECTORS = 0xA0020037;
constexpr std::uint32_t QV5_MSG_PRINT_FAILED = 0xA0020038;
constexpr std::uint32_t QV5_MSG_NOT_TFT_CONFIG = 0xA0020039;
constexpr std::uint32_t QV5_MSG_SCRIPT_NOT_VERIFIED = 0xA002003A;
constexpr std::uint32_t QV5_MSG_SCRIPT_WARNINGS = 0x8002003B;
// Takes one %s, the list of cards that would be lost, so the caller has to work it out before the
// slots are reduced.
constexpr std::uint32_t QV5_MSG_CARD_SLOTS_REDUCED = 0x2002003C;
constexpr std::uint32_t QV5_MSG_SAVE_NEW_MESSAGE = 0x6002003D;
// Takes three %s in this order: function, view class, error.
constexpr std::uint32_t QV5_MSG_USER_VIEW_CHANGE_FAILED = 0xA002003E;
// The limit is not fixed in the text but passed as %d.
constexpr std::uint32_t QV5_MSG_MAX_INSERTS_SELECTORS = 0xA002003F;
constexpr std::uint32_t QV5_MSG_FIRST_RUN_CHANGELOG = 0x80020040;
constexpr std::uint32_t QV5_MSG_MAX_CHANNEL_SETUP_TYPES = 0xA0020041;
constexpr std::uint32_t QV5_MSG_LOGIC_CONTROLLER_INVALID = 0xA0020042;
constexpr std::uint32_t QV5_MSG_MAX_CONSOLES = 0xA0020043;
constexpr std::uint32_t QV5_MSG_RESET_OUTPUT_ROUTING = 0x60020045;
constexpr std::uint32_t QV5_MSG_MAX_CLOCK_LOGICS = 0xA002004A;
constexpr std::uint32_t QV5_MSG_MAX_SNAPSHOT_LOGICS = 0xA002004B;
constexpr std::uint32_t QV5_MSG_MAX_ADDITIONAL_MODULES = 0x8002004D;
constexpr std::uint32_t QV5_MSG_OBJECT_GONE = 0x8002004E;
constexpr std::uint32_t QV5_MSG_READ_CONFIG_FROM_DEVICE = 0x2002004F;
constexpr std::uint32_t QV5_MSG_MAX_BUSES = 0xA0020050;
constexpr std::uint32_t QV5_MSG_XML_IMPORT_PROTOCOL = 0x20020053;
constexpr std::uint32_t QV5_MSG_HARDWARE_STRUCTURE_ERROR = 0xA0020054;
constexpr std::uint32_t QV5_MSG_HWINFO_DLL_TOO_OLD = 0xA0020055;
// Takes a %s and then a %d: the present unit as text, the new unit type as a number. Swapped
// arguments would not fit the placeholders.
constexpr std::uint32_t QV5_MSG_REPLACE_UNIT = 0x60020056;
constexpr std::uint32_t QV5_MSG_MAX_SELECTOR_SOURCES = 0xA0020057;
constexpr std::uint32_t QV5_MSG_NO_LOGIC_SOURCE = 0x20020058;
constexpr std::uint32_t QV5_MSG_REDUCE_CHANNEL_ROUTINGS = 0x6002005A;
// Takes the size in bytes as %d; the text also tells the user that nothing was sent to the device.
constexpr std::uint32_t QV5_MSG_CONFIG_TOO_LARGE = 0xA002005B;
constexpr std::uint32_t QV5_MSG_NO_MODULE_CONTROLLER = 0xA002005C;
constexpr std::uint32_t QV5_MSG_MAX_POT_CONTROLS = 0xA002005D;
constexpr std::uint32_t QV5_MSG_NO_POT_CONTROLS = 0x8002005E;
constexpr std::uint32_t QV5_MSG_NO_LOGIC_ADDRESSES = 0xA002005F;
constexpr std::uint32_t QV5_MSG_EXPERIMENTAL_FUNCTION = 0x20020060;
constexpr std::uint32_t QV5_MSG_NO_EXPORT_TYPE = 0xA0020061;
// Two strings joined with nothing between them, so a separator has to be part of one of them. Its
// low 16 bits, 0x002E, equal those of QV5_MSG_MIXING_FUNCTIONS_IN_USE; only the full 32-bit value
// tells the two apart.
constexpr std::uint32_t QV5_MSG_TEXT_PAIR = 0x2102002E;
constexpr std::uint32_t QV5_MSG_CHANGE_TALK_MATRIX = 0x60020062;
constexpr std::uint32_t QV5_MSG_MAX_FADER_CHANNELS = 0xA0020063;
constexpr std::uint32_t QV5_MSG_CONSOLE_ORDER_CHANGE = 0x60020064;
// Takes two %s with a space between them, both after the blank line that follows the reason
// heading.
constexpr std::uint32_t QV5_MSG_OPERATION_FAILED = 0xA0020066;
constexpr std::uint32_t QV5_MSG_DELETE_CONSOLES = 0x60020067;
constexpr std::uint32_t QV5_MSG_FILE_UPDATE_FAILED = 0xA0020065;
constexpr std::uint32_t QV5_MSG_MESSAGE_TO_HISTORY = 0x60020068;
constexpr std::uint32_t QV5_MSG_MAX_CONTROL_LINKS = 0xA0020069;
constexpr std::uint32_t QV5_MSG_MAX_CONTROL_LINK_CONDITIONS = 0xA002006A;

/// The editor's table in registration order; one id stands twice with one text.
extern const Qxminfo_ns::TQXMMessageEntry QVLogicMessages[85];

/// Registers the editor's table with the trace log's formatter, as the program does before
/// any window exists; false when the formatter refuses it.
bool RegisterQVLogicMessages();

}  // namespace Qvlogic_ns
