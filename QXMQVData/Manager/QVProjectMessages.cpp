/*
 * Holds the message texts of the project-data layer in one constant table and gives the layer a
 * single call to show one of them. Each row joins an id from the header to a UTF-16 text, and the
 * texts use printf-style placeholders whose order and types callers have to match. The table does
 * no work itself; ShowProjectMessage hands an id to the shared formatter once that is ready. The
 * own header must come first in effect: a namespace-level const array has internal linkage unless
 * an earlier extern declaration, here the header's, makes it visible to other units.
 */
#include "QVProjectMessages.h"

#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Messages/MessageTable.h>

#include <atomic>

namespace Qvd_ns {

// The texts are shown to users and matched by support staff as they stand, misspellings
// included.
const Qxminfo_ns::TQXMMessageEntry QVProjectMessages[73] = {
    {QV_MSG_TEXT, u"%s"},
    {QV_MSG_FILE_OLDER_VERSION,
     u"This file was saved by an OLDER version of the QXM Quorvel.\n\nIf you save the file, it "
     u"will be converted to the new file format."},
    {QV_MSG_FILE_NEWER_VERSION,
     u"This file was saved by a NEWER version of the QXM Quorvel.\n\nThis Quorvel version doesn't "
     u"support all the items which may be \ncontained in the file.\nIf you save the file, it will "
     u"be converted to the old format, and \nyou will LOSE any unsupported items in the file."},
    {QV_MSG_FILE_NEWER_DATA_SPEC,
     u"The selected project file is based on data spec. %s while this application uses only the "
     u"older spec. %s.\nThe file will be read but not all functions may be supported."},
    {QV_MSG_SOFTWARE_TOO_OLD, u"This software is too old to be used with this file.\nAt least "
                              u"version %s is needed to open this file."},
    {QV_MSG_FILE_FORMAT_TOO_OLD,
     u"The file format is too old to be used with this software.\n Possible solutions: \n- use "
     u"software version %s to edit this file. \n- contact QXM support to get a newer version of "
     u"Quorvel and learn how to convert the file to the new file format."},
    {QV_MSG_DATA_FORMAT_ERROR, u"Error in data format.\nPlease contact QXM support.\n\nError: %s"},
    {QV_MSG_BACKUP_RENAME_FAILED, u"Errors ocurred during rename of project file backups. \nPlease "
                                  u"check the project file directory."},
    {QV_MSG_WRITE_FAILED, u"Couldn't write file."},
    {QV_MSG_QDP_READ_FAILED,
     u"An error ocured while reading from Quorvel 4 QDP file. Importing the data failed!"},
    {QV_MSG_WRONG_FILE_TYPE, u"The selected file has the wrong type."},
    {QV_MSG_DEVICE_TYPES_DIFFER, u"Device types are different.\n\nStandard and router device "
                                 u"configurations\nare not interchangeable."},
    {QV_MSG_QUESTION_TEXT, u"%s"},
    {QV_MSG_IMPORT_CONFLICTS, u"Some conflicts occured during import. \nThe imported data for the "
                              u"conflicting items was discarded. \nYou should carefully check all "
                              u"ocurrences of the following items in the imported object. \n\n"},
    {QV_MSG_WARNING_TEXT, u"%s"},
    {QV_MSG_QDP_EXPORT_FAILED,
     u"Quorvel 5 file saved, \nbut couldn't export data to linked Quorvel 4 QDP file.\n\nThe "
     u"quorvel 4 file may not represent the newest project state now.\n\nCheck that the quorvel 4 "
     u"file is not write protected and you have sufficient access rights."},
    {QV_MSG_QDP_CHANGED,
     u"The linked Quorvel 4 QDP file has changed.\nReimport Quorvel 4 project data?"},
    {QV_MSG_TFT_VIEW_LIMIT, u"TFT Views could not be imported because number of views would exceed "
                            u"limit of %d (Master+Fader Views)!"},
    {QV_MSG_REMOVE_DATA_SET, u"Do you want to remove the selected data set from the database?"},
    {QV_MSG_HWINFO_UPDATE_AVAILABLE, u"An updated hardware information file is available for this "
                                     u"project.\n\nDo you want to apply the file to this project?"},
    {QV_MSG_HWINFO_UPDATED, u"Hardware description info was successfully updated"},
    {QV_MSG_HWINFO_NOT_CHANGED, u"HWInfo Dataset was not changed for unknown reason.\n\nThe "
                                u"project file was not touched. You may continue with you work."},
    {QV_MSG_HWDB_NOT_AVAILABLE,
     u"This project requires a hardware database which is not available to this quorvel version!\n "
     u"Please use a newer Quorvel version!\n\nThe project file may not be successfully read!"},
    {QV_MSG_CORE_MAX_8_FADERS, u"The currently selected core type supports maximum 8 faders.\nDo "
                               u"you want to change the core type to K7-2471?"},
    {QV_MSG_NO_SPLIT_4_FADERS,
     u"No Splitting for 4 Faders possible.\nUnsplit before changing Fader number?"},
    {QV_MSG_IMPORT_HWDB_FROM_XML,
     u"Do you want to import Hardware Database from XML-sources as new active!"},
    {QV_MSG_HWDB_IMPORT_FAILED,
     u"Failed to import Hardware Database from \"%s\"!\nError message/s:\n%s"},
    {QV_MSG_FADER_MODULES_INCOMPATIBLE,
     u"The current number of fader modules is not compatible to the changed GM Core "
     u"type.\n\nPlease decrease the number of faders!"},
    {QV_MSG_MULTI_IO_UNITS_INCOMPATIBLE, u"The current number of Multi-IO units are not compatible "
                                         u"to GM-Core unit.\nPlease decrement Multi-IO numbers!"},
    {QV_MSG_MULTI_IO_BOXES_INCOMPATIBLE,
     u"The current number of GM-Multi-IO boxes are not compatible to GM-Core.\nRemove last Multi "
     u"I/O Box to increase the fader count?"},
    {QV_MSG_REMOVE_CLEANFEED_BUS, u"Do you want to remove the related cleanfeed bus?"},
    {QV_MSG_WIZARD_MODE_INCOMPATIBLE,
     u"The wizard mode of current device is not compatible to the loaded device!\n"},
    {QV_MSG_STEREO_TO_MONO, u"You are trying to connect a stereo to a mono channel. \nTo continue, "
                            u"the destination has to be changed to stereo."},
    {QV_MSG_MONO_TO_STEREO, u"You are trying to connect a mono to a stereo channel. \nTo continue, "
                            u"the destination has to be changed to stereo."},
    {QV_MSG_MADI_64_TO_56,
     u"You are trying to connect a 64 channel MADI port with a 56 channel MADI port. \nTo "
     u"continue, the destination has to be changed to 64 channels."},
    {QV_MSG_MADI_56_TO_64,
     u"You are trying to connect a 56 channel MADI port with a 64 channel MADI port. \nTo "
     u"continue, the destination has to be changed to 56 channels."},
    {QV_MSG_OPERATION_DONE, u"Operation done OK."},
    {QV_MSG_NO_LOGIC_ADDRESSES,
     u"This object cannot be inserted. There are no more logic addresses available."},
    {QV_MSG_BUTTON_LOGICS_CHANGE,
     u"Warning!\n\nThe Logic addresses of Buttons in this view will change in most "
     u"cases.\n\n.Logics inside this project will be updated automatically,\n\n but external "
     u"systems (like playout) may stop working and have to updated to the new logic adresses!"},
    {QV_MSG_TFT_VIEWS_NO_CONTINUOUS_LOGICS,
     u"The TFT Views could not be imported.\n\nThere are not enough continous logic addresses "
     u"left.\n\nSolution: Reduce the number of max. buttons per view before exporting all views "
     u"into a file."},
    {QV_MSG_CLEANFEED_BUS_MAXIMUM, u"Maximum of Clean Feed Buses count reached."},
    {QV_MSG_BUS_MAXIMUM, u"The maximum number of buses has already been reached."},
    {QV_MSG_DSP_FOR_CLEANFEEDS,
     u"There is not enough DSP capacity left to add %d more cleanfeeds."},
    {QV_MSG_DSP_FOR_BUSES, u"There is not enough DSP capacity left to add %d more buses."},
    {QV_MSG_LOGICS_FOR_INSERT, u"There are not enough logic addresses left to insert %d %s."},
    {QV_MSG_WIZARD_FILE_CONTINUE,
     u"This project was created with PVConfig or ZJConfig.\nIf you save the file with the Quorvel "
     u"now, you will not be able to edit this file with PVConfig or ZJConfig anymore.\n\nDo you "
     u"want to continue?"},
    {QV_MSG_WIZARD_FILE_TYPE_CHANGE,
     u"[QXM Internal Message - there is another official variant! Disable QXMMode for "
     u"testing.]\n\nThis project was created with a wizard. Do you want to change the file "
     u"type?\n\nYES: New file is QP8, unusable for wizards\nNO: keep current file type with "
     u"editings causing risk of defective wizard"},
    {QV_MSG_TALKBACK_MEMBERS_REDUCED,
     u"If you continue, the number of Talkback Members \nwill be reduced to %d. \n\nAll further "
     u"Talkback Members will be deleted."},
    {QV_MSG_LOAD_CORRECTIONS,
     u"Quorvel corrected some configuration issues during the file load process.\n\nSome of them "
     u"may need your attention. See the message log below for more details"},
    {QV_MSG_HWDB_VERSION_MISMATCH,
     u"DEBUG: Projects contained HWDB version(%08x) does not match the used "
     u"version(%08x)!\n\nShould i use the current selected HWDB (Ver%08x) to read the file?"},
    {QV_MSG_UNOFFICIAL_HWDB,
     u"Attention: Project is linked to inofficial HWDB!\n\n- Do not provide this file to "
     u"customers. \n- Close Quorvel before editing official projects!"},
    {QV_MSG_UNOFFICIAL_HWDB_RESTRICTED,
     u"You received a project file which contains an inofficial data base.\nIn order to protect "
     u"other project files from beeing modified with such a data base, Quorvel is set to a "
     u"restricted mode now.\nYou need to restart Quorvel for editing other projects "
     u"again.\n\nPlease contact QXM Support to correct the current project.\n\n"},
    {QV_MSG_IMPORT_TOO_MANY_VIEWS, u"Cannot import. The selected file provides too many views."},
    {QV_MSG_IMPORT_TOO_MANY_COLORS,
     u"Cannot import. The selected file provides too many userdefined colors."},
    {QV_MSG_IMPORT_TOO_MANY_PICTURES,
     u"Cannot import. The selected file provides too many picture resources."},
    {QV_MSG_IMPORT_TOO_MUCH_PICTURE_DATA, u"Cannot import. The selected file contains too much "
                                          u"picture data. This would exceed configuration limit."},
    {QV_MSG_IMPORT_TOO_MANY_BUTTONS,
     u"Cannot import. The selected file contains too many button elements."},
    {QV_MSG_IMPORT_TOO_MANY_ENCODERS,
     u"Cannot import. The selected file contains too many encoder/potentiometer elements."},
    {QV_MSG_IMPORT_TOO_MANY_PALETTES,
     u"Cannot import. The selected file contains too many color palettes."},
    {QV_MSG_PV_FADER_MODULES_CORE,
     u"The new number of PV-Fadermodules are not compatible to the current GM-Core unit.\nChange "
     u"GMCore to the compatible GM-Core: K7-2471 ?\n\nHint:\nYou could keept this core but use a "
     u"PC TFT View to reach the required Fadernumber.\nMove your first MultiIO module to freed TFT "
     u"port."},
    {QV_MSG_APC_PORTS_USED, u"All APC ports are already used. The selected number of K7/PV fader "
                            u"modules can not be connected.\nRemove one I/O Box or use K7-3306 PC "
                            u"TFT View Software instead of a hardware TFT."},
    {QV_MSG_IO_MODULE_DELETE, u"IO-module will be deleted from %s!\nDo you want to continue?"},
    {QV_MSG_IO_MODULE_MOVE, u"Do you want to auto move IO-module from %s to %s?"},
    {QV_MSG_BACKUP_NOT_CREATED,
     u"The backup file could not be created.\n\nPlease save the file using a different "
     u"name.\n\nFile to save:%s\nBackup file name: %s"},
    {QV_MSG_RECOVERY_FILE_NEWER,
     u"Quorvel has found a recovery file for the project which is newer then the project file you "
     u"want to open.\n\nSelected Project: %s\n\tLast saved at %s with Quorvel Version "
     u"%d.%d.%d\n\nRecovery file: %s\n\tLast saved at %s with Quorvel Version %d.%d.%d\n\nDo you "
     u"want to open the recovery file instead?\n\n"},
    {QV_MSG_STREAM_LABEL_CHANGE,
     u"Changing this label will change the announcement of the related AES67 stream. Existing "
     u"subscriptions of that stream will break. Audio of that stream will be interrupted.\n\nDo "
     u"you want to change the label?"},
    {QV_MSG_LABEL_USED, u"This label is already used. Choose another unique label."},
    {QV_MSG_LABEL_IN_USE, u"This label is already used. Choose another unique label."},
    {QV_MSG_DEVICE_NAME_STREAMS,
     u"Changing this label will change the announcement of provided AES67 streams. Existing "
     u"subscriptions will break and audio of that streams will be interrupted.\n\nDo you really "
     u"want to change the device name?"},
    {QV_MSG_UNIT_NAME_STREAMS,
     u"Changing this label will change the announcement of provided AES67 streams. Existing "
     u"subscriptions will break and audio of that streams will be interrupted.\n\nDo you really "
     u"want to change the unit name?"},
    {QV_MSG_PROJECTID_STREAMS,
     u"This project provides AES67 streams. Changing the ProjectID will change the announcement of "
     u"that streams. Existing subscriptions will break and audio of that streams will be "
     u"interrupted.\n\nDo you really want to change the ProjectID?"},
    {QV_MSG_NO_POT_ADDRESSES, u"This object cannot be inserted. There are no more "
                              u"potentiometer/encoder addresses available."},
    {QV_MSG_POTS_FOR_INSERT,
     u"There are not enough poteniometer/encoder addresses left to insert %d %s."},
};

// Passes the id and the button letters on unchanged, so neither is checked here against the table.
// No parameter carries values for placeholders: QV_MSG_LABEL_USED is a complete sentence and fits
// this call, while QV_MSG_DSP_FOR_BUSES contains a %d for which nothing can be supplied here. A
// caller that asks a question, for example with "YN", must also be ready for 0, which means that
// nobody was asked, and should choose its behaviour for that case on purpose.
std::int32_t ShowProjectMessage(std::uint32_t id, std::u16string_view letters)
{
    // The flag is tested before the formatter pointer is touched, since the pointer is
    // dereferenced below without a null test of its own. The acquire load keeps the later read of
    // the pointer from moving ahead of the flag; paired with a release store by the thread that
    // sets the flag, it also makes everything written before that store visible here. A relaxed
    // load would give neither guarantee.
    if (!Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        return 0;
    // The formatter's result is returned as it comes, so the meaning of a non-zero answer is set
    // by ShowMessageByID and not by this layer.
    return Qxminfo_ns::InfoFormatter->ShowMessageByID(id, letters);
}

}  // namespace Qvd_ns
