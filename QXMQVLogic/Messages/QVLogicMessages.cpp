/*
 * Holds the table that ties the editor's message ids to their texts and hands it to the global
 * formatter in one call. The array lives for the whole program, and since the header declares it
 * extern, the const table is visible to other files too. Seven entries use ids of Qvd_ns, the
 * remaining ones use ids declared in the header. Placeholders such as %s and %d stand in the texts
 * and are not filled here, so a caller's arguments have to fit the text of the id it names.
 * Registration has to run before a message can be looked up through the formatter.
 */
#include "QVLogicMessages.h"

#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Messages/MessageTable.h>

#include <iterator>

namespace Qvlogic_ns {

// The texts are shown to users and matched by support staff as they stand, misspellings and
// the German notices included. The console-order question stands twice; its second entry
// carries the same text, which the table accepts without a report.
const Qxminfo_ns::TQXMMessageEntry QVLogicMessages[85] = {
    {QV5_MSG_CONFIRM_TEXT, u"%s"},
    {QV5_MSG_INFO_TEXT, u"%s"},
    {QV5_MSG_WARNING_TEXT, u"%s"},
    {QV5_MSG_ERROR_TEXT, u"%s"},
    {QV5_MSG_SAVE_MODIFIED_PROJECT, u"Project was modified.\n\nSave changes to disk?"},
    {Qvd_ns::QV_MSG_SOFTWARE_TOO_OLD, u"This software is too old to be used with this file.\nAt "
                                      u"least version %s is needed to open this file."},
    {Qvd_ns::QV_MSG_FILE_FORMAT_TOO_OLD,
     u"The file format is too old to be used with this software.\n Possible solutions: \n- use "
     u"software version %s to edit this file. \n- contact QXM support to get a newer version of "
     u"Quorvel and learn how to convert the file to the new file format."},
    {Qvd_ns::QV_MSG_DATA_FORMAT_ERROR,
     u"Error in data format.\nPlease contact QXM support.\n\nError: %s"},
    {Qvd_ns::QV_MSG_WRITE_FAILED, u"Couldn't write file."},
    {Qvd_ns::QV_MSG_FILE_OLDER_VERSION,
     u"This file was saved by an OLDER version of the QXM Quorvel.\n\nIf you save the file, it "
     u"will be converted to the new file format."},
    {Qvd_ns::QV_MSG_FILE_NEWER_VERSION,
     u"This file was saved by a NEWER version of the QXM Quorvel.\n\nThis Quorvel version doesn't "
     u"support all the items which may be \ncontained in the file.\nIf you save the file, it will "
     u"be converted to the old format, and \nyou will LOSE any unsupported items in the file."},
    {QV5_MSG_FILE_NOT_FOUND, u"File \"%s\" does not exist."},
    {QV5_MSG_FILE_READ_ONLY, u"File \"%s\" is read only."},
    {QV5_MSG_SEND_FAILED, u"Sending data to device failed."},
    {QV5_MSG_READ_FAILED, u"Reading data from device failed."},
    {QV5_MSG_CONNECT_FAILED, u"Couldn't connect to device."},
    {QV5_MSG_AUTO_SAVE_NEEDS_BACKUP, u"Enabled Auto Save requires a Backup Level of at least 1."},
    {QV5_MSG_PROGRAM_BUS_ASSIGNED, u"This Program Bus is already assigned to another Group Logic."},
    {QV5_MSG_FADER_CHANNEL_ASSIGNED,
     u"This Fader Channel is already assigned to another Group Logic."},
    {QV5_MSG_MAX_INPUT_POOLS, u"Maximum of Input Pool count reached."},
    {QV5_MSG_MAX_LOGIC_DELAYS, u"Maximum of Logic Delays count reached."},
    {QV5_MSG_MAX_LEVEL_DETECTS, u"Maximum of Level Detects count reached."},
    {QV5_MSG_MAX_LOGIC_FUNCTIONS, u"Maximum of Logic Functions count reached."},
    {QV5_MSG_MAX_LOGIC_SOURCES, u"Maximum of Logic Sources for all Logic Functions reached."},
    {QV5_MSG_MAX_OUTPUT_FUNCTIONS, u"Maximum of Output Functions count reached."},
    {QV5_MSG_MAX_SELECTOR_LOGICS, u"Maximum of Selector Logics count reached."},
    {QV5_MSG_NO_PRINTER, u"No printer installed in Windows."},
    {QV5_MSG_NO_DEVICES_SELECTED, u"No devices selected."},
    {QV5_MSG_NO_PRINTOUTS_SELECTED, u"No printouts selected."},
    {QV5_MSG_MAX_SCRIPTS, u"Maximum of Script count reached."},
    {QV5_MSG_MAX_SCRIPT_COMMANDS, u"Maximum of command count of this script reached!"},
    {QV5_MSG_TOO_MANY_SCRIPT_COMMANDS, u"Too many script commands! Please remove some (%d)"},
    {QV5_MSG_NO_DEVICE_SELECTED, u"No device selected!"},
    {QV5_MSG_REMOVE_FROM_PROJECT,
     u"Do you really want to remove \"%s\" from project configuration?"},
    {QV5_MSG_INTERNAL_ERROR,
     u"The application detected an internal error. \nIt is recommended that you save the data "
     u"under a new filename and restart the application."},
    {QV5_MSG_SUPER_OUTPUT_FUNCTIONS_IN_USE,
     u"Some of the Super Output Functions in the selected device are in use.\nIf you cotinue, all "
     u"Super Output Functions in the device will be deleted."},
    {QV5_MSG_MIXING_FUNCTIONS_IN_USE,
     u"Some of the Mixing Functions in the selected device are in use.\nIf you continue, all "
     u"Mixing Functions in the device will be deleted."},
    {QV5_MSG_CONFIG_DATA_FAILED, u"Couldn't generate configuration data."},
    {QV5_MSG_TALKBACK_FADER_MODULES,
     u"To use Mixing Functions for Talkback, \nfirst remove all Fader Modules in Console."},
    {Qvd_ns::QV_MSG_DEVICE_TYPES_DIFFER, u"Device types are different.\n\nStandard and router "
                                         u"device configurations\nare not interchangeable."},
    {QV5_MSG_SELECTOR_LOGIC_WITHOUT_SELECTORS, u"Can not define Selector Logic without Selectors!"},
    {QV5_MSG_PRINT_FAILED,
     u"An error occured while trying to print:\n\n%s\n\n The print job has been aborted."},
    {QV5_MSG_NOT_TFT_CONFIG, u"This is not a TFT config file."},
    {QV5_MSG_SCRIPT_NOT_VERIFIED, u"Could not verify the script.\n\nReason: %s\n\nThe script will "
                                  u"not run until it has been verified."},
    {QV5_MSG_SCRIPT_WARNINGS, u"The script has no fatal errors but there are "
                              u"warnings:\n\n%s\n\nThe script is although verified."},
    {QV5_MSG_CARD_SLOTS_REDUCED, u"By reducing the number of card slots you will implicit remove "
                                 u"the following cards:\n%s\n\nContinue?"},
    {QV5_MSG_SAVE_NEW_MESSAGE, u"Do you want to save the new message now?"},
    {QV5_MSG_USER_VIEW_CHANGE_FAILED, u"An error occured while the changing the user "
                                      u"view.\n\nFunction: %s\nViewClass:%s\n\nError:%s"},
    {QV5_MSG_MAX_INSERTS_SELECTORS,
     u"There are max. %d Inserts and Selectors allowed to be assigned here"},
    {QV5_MSG_FIRST_RUN_CHANGELOG,
     u"Diese Meldung erscheint nicht in finalen Versionen.\n\nDiese Quorvelversion wird auf diesem "
     u"Rechner erstmalig benutzt.\nMöchten Sie das Changelog jetzt lesen? (Empfohlen)"},
    {QV5_MSG_MAX_CHANNEL_SETUP_TYPES, u"Maximum of Channel Setups Types count reached."},
    {QV5_MSG_LOGIC_CONTROLLER_INVALID,
     u"The selected Logic Controller is not valid for your device configuration.\n\nReason: "
     u"%s\n\nPlease refer to the Quorvel manual which limits are given."},
    {QV5_MSG_MAX_CONSOLES,
     u"The maximum number of consoles in this device has already been reached."},
    {QV5_MSG_RESET_OUTPUT_ROUTING,
     u"Do you really want to reset the output routing for the selected ports?"},
    {QV5_MSG_MAX_CLOCK_LOGICS, u"Maximum of Clock logics count reached."},
    {QV5_MSG_MAX_SNAPSHOT_LOGICS, u"Maximum of Snapshot logics count reached for this mixer."},
    {QV5_MSG_MAX_ADDITIONAL_MODULES, u"The max. number of addtional modules has been reached."},
    {QV5_MSG_OBJECT_GONE, u"The object\"%s\" does not longer exist."},
    {QV5_MSG_READ_CONFIG_FROM_DEVICE,
     u"Attention!\n\n Reading the config out of a device is not recommended.\nYou should not use "
     u"this function until you have been advised by QXM support to do so.\nIf you proceed some "
     u"configuration data may get lost!\n\nBasically, you should work with your last saved project "
     u"file.\n\nDo you want to continue?"},
    {QV5_MSG_MAX_BUSES, u"The maximum number of buses of this type has already been reached."},
    {QV5_MSG_XML_IMPORT_PROTOCOL, u"Some errors or warnings occured while importing informations "
                                  u"from XML. Show protocol file now?"},
    {QV5_MSG_HARDWARE_STRUCTURE_ERROR,
     u"At least one error occured while gathering the hardware structure of the device.\nPlease go "
     u"to the hardware definition page and correct theese error(s)."},
    {QV5_MSG_HWINFO_DLL_TOO_OLD,
     u"The HWInfo.DLL is too old. Quorvel will not be able to work properly and will quit now."},
    {QV5_MSG_REPLACE_UNIT, u"Do want to replace unit %s by unit with type %d?"},
    {QV5_MSG_MAX_SELECTOR_SOURCES,
     u"The maximum number of selector sources has already been reached. Source was not added."},
    {QV5_MSG_NO_LOGIC_SOURCE,
     u"No logic source found. Please select a source for the condition first!"},
    {QV5_MSG_REDUCE_CHANNEL_ROUTINGS,
     u"There are output routings for the discarded channels!\nDo you want to reduce channels and "
     u"remove the related output routings?"},
    {QV5_MSG_CONFIG_TOO_LARGE, u"The configuration exceeds the possible size for %d bytes. Try to "
                               u"remove unsed objects and/or shorten strings to solve this "
                               u"problem.\n\n The configuration is not sent to the device."},
    {QV5_MSG_NO_MODULE_CONTROLLER,
     u"The assignment operation can not start.\n\nNo controller was found for the selected "
     u"module.\nThis may caused by incomplete hardware definition.\nPlease fix and try again."},
    {QV5_MSG_MAX_POT_CONTROLS, u"Maximum of Potentiometer Controls reached"},
    {QV5_MSG_NO_POT_CONTROLS, u"Controller Type does not support Potentiometer Controls"},
    {QV5_MSG_NO_LOGIC_ADDRESSES,
     u"There are not enough logic addreses left to add hardware modules!"},
    {QV5_MSG_EXPERIMENTAL_FUNCTION,
     u"Warnung!\n\nMit benutzen dieser Funktion können Drittabieter-Produkte die über "
     u"Logikfunktionen abgebunden sind ausser Betrieb gesetzt werden!\n\nDiese Funktion ist "
     u"experimental. Fortsetzen?"},
    {QV5_MSG_NO_EXPORT_TYPE, u"No Export type selected. Operation aborted."},
    {QV5_MSG_TEXT_PAIR, u"%s%s"},
    {QV5_MSG_CHANGE_TALK_MATRIX, u"Do you really want to change the talk matrix "
                                 u"device?\n\nTalkback sources must be assigned again."},
    {QV5_MSG_MAX_FADER_CHANNELS, u"Maximum number of Fader channels reached."},
    {QV5_MSG_CONSOLE_ORDER_CHANGE, u"Changing the console order effects PFader relations of "
                                   u"modules and keys!\n\nDo you want to continue?"},
    {QV5_MSG_CONSOLE_ORDER_CHANGE, u"Changing the console order effects PFader relations of "
                                   u"modules and keys!\n\nDo you want to continue?"},
    {QV5_MSG_OPERATION_FAILED, u"Operation failed for the following reason:\n\n%s %s"},
    {QV5_MSG_DELETE_CONSOLES, u"Deleting consoles effects PFader relations of modules and "
                              u"keys!\n\nDo you want to continue?"},
    {QV5_MSG_FILE_UPDATE_FAILED,
     u"The file content could not be updated for the folling reason:\n\n%s"},
    {QV5_MSG_MESSAGE_TO_HISTORY,
     u"Do you want to save the current message into the history and start a new message?"},
    {QV5_MSG_MAX_CONTROL_LINKS, u"Maximum of Control Link definitions reached."},
    {QV5_MSG_MAX_CONTROL_LINK_CONDITIONS, u"Maximum of Control Link Conditions reached."},
};

// Passes the formatter's own answer on unchanged, so a caller can stop on false. The count comes
// from the declared array bound, 85, and not from the number of rows written. A new row therefore
// needs the bound raised here and in the header: with 86 rows and a bound of 85 the file does not
// compile, while a bound of 86 with 85 rows compiles and registers a blank last entry.
bool RegisterQVLogicMessages()
{
    // InfoFormatter is used without a test, so it has to be set up before this call. The size is
    // cast because std::size yields an unsigned std::size_t, while the count is passed as an int;
    // 85 fits easily.
    return Qxminfo_ns::InfoFormatter->RegisterMessages(
        QVLogicMessages, static_cast<int>(std::size(QVLogicMessages)));
}

}  // namespace Qvlogic_ns
