# Runs one end-to-end scenario of qxmcli in a fresh folder, as a user would from a shell:
#   cmake -DQXMCLI=<qxmcli> -DMAKE_PROJECT=<qxmcli-test-project> -DFOLDER=<folder>
#         -DSCENARIO=<name> -P RunScenario.cmake
# Each step runs the executable with its words and checks the exit code, standard output and
# standard error; the scenario stops at the first step that does not match.

cmake_minimum_required(VERSION 3.25)

foreach(variable QXMCLI MAKE_PROJECT FOLDER SCENARIO)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "RunScenario.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/home)
# Settings, logs and temporary files of the run stay in its folder.
foreach(variable HOME XDG_CONFIG_HOME XDG_STATE_HOME XDG_RUNTIME_DIR TMPDIR QXM_PROGRAM_DIR)
    set(ENV{${variable}} ${FOLDER}/home)
endforeach()
set(ENV{QXM_REGISTRY_DIR} ${FOLDER}/home/registry)
set(ENV{QXM_DEBUG_OUTPUT} 0)

# run(<exit code> WORDS <word...> [OUT <regex>] [ERR <regex>] [NOT_ERR <regex>] [NO_OUT]
#     [NO_ERR])
function(run expected)
    cmake_parse_arguments(ARG "NO_OUT;NO_ERR" "OUT;ERR;NOT_ERR" "WORDS" ${ARGN})
    execute_process(COMMAND ${QXMCLI} ${ARG_WORDS}
        WORKING_DIRECTORY ${FOLDER}
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(JOIN " " shown ${ARG_WORDS})
    set(report "qxmcli ${shown}\n--- exit code ${code}\n--- standard output\n${out}--- standard error\n${err}")
    if(NOT code STREQUAL expected)
        message(FATAL_ERROR "exit code ${code}, expected ${expected}\n${report}")
    endif()
    if(DEFINED ARG_OUT AND NOT out MATCHES "${ARG_OUT}")
        message(FATAL_ERROR "standard output does not match \"${ARG_OUT}\"\n${report}")
    endif()
    if(DEFINED ARG_ERR AND NOT err MATCHES "${ARG_ERR}")
        message(FATAL_ERROR "standard error does not match \"${ARG_ERR}\"\n${report}")
    endif()
    if(DEFINED ARG_NOT_ERR AND err MATCHES "${ARG_NOT_ERR}")
        message(FATAL_ERROR "standard error matches \"${ARG_NOT_ERR}\"\n${report}")
    endif()
    if(ARG_NO_OUT AND NOT out STREQUAL "")
        message(FATAL_ERROR "standard output is not empty\n${report}")
    endif()
    if(ARG_NO_ERR AND NOT err STREQUAL "")
        message(FATAL_ERROR "standard error is not empty\n${report}")
    endif()
    message(STATUS "${shown}: ok")
endfunction()

# "QX6" begins the device block of a configuration stream; its id (2 bytes, 20 bytes on) is
# the device number, and the block holds the device name (both as hexadecimal text).
function(expect_device_block path number name)
    file(READ ${FOLDER}/${path} bytes HEX)
    string(FIND "${bytes}" "515836" device)
    if(device LESS 6)
        message(FATAL_ERROR "${path} does not hold QG6 then QX6")
    endif()
    math(EXPR at "${device} + 40")
    string(SUBSTRING "${bytes}" ${at} 4 id)
    string(SUBSTRING "${bytes}" ${device} -1 block)
    if(NOT id STREQUAL number OR NOT block MATCHES "${name}")
        message(FATAL_ERROR "the device block of ${path} is not device ${number}: ${id}")
    endif()
endfunction()

# Writes a project of the kind with the test generator into the file of the folder.
function(make_project kind file)
    execute_process(COMMAND ${MAKE_PROJECT} ${kind} ${file} WORKING_DIRECTORY ${FOLDER}
        RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "qxmcli-test-project ${kind} failed: ${made}")
    endif()
endfunction()

function(expect_file name)
    if(NOT EXISTS ${FOLDER}/${name})
        file(GLOB_RECURSE present RELATIVE ${FOLDER} ${FOLDER}/*)
        message(FATAL_ERROR "${name} was not written; the folder holds: ${present}")
    endif()
endfunction()

# A project the tool wrote itself, opened again.
set(global_children "  TAdministration 10 UID_2_2_10 [^\n]*\n  [^\n]*/DeviceLink 7 UID_2_2_7 [^\n]*\n  TTalkbackSystem 3 UID_2_2_3 [^\n]*\n")
set(tree_lines "^TGeneralData 0 UID_2_0 [^\n]*\nTGlobalData 2 UID_2_2 [^\n]*\n${global_children}")
set(info_lines "^File: [^\n]*/a\\.qp8\nKind: 30 QP8A\nVersion: 8\\.2\\.0\\.0\nModified: no\nTitle: Studio\nProjectID: [A-Z]+\n$")

if(SCENARIO STREQUAL "open_tree_info")
    run(0 WORDS new set . Title Studio save a.qp8 NO_OUT NO_ERR)
    run(0 WORDS open a.qp8 tree info OUT "${tree_lines}File: " NO_ERR)
    run(0 WORDS open a.qp8 info OUT "${info_lines}" NO_ERR)
    # The check a new user runs from the README.
    run(0 WORDS open a.qp8 tree validate OUT "${tree_lines}valid\n$" NO_ERR)
elseif(SCENARIO STREQUAL "new_set_info")
    run(0 WORDS new set . Title Studio info
        OUT "^File: [^\n]*\nKind: 30 QP8A\nVersion: 8\\.2\\.0\\.0\nModified: yes\nTitle: Studio\nProjectID: [A-Z]+\n$"
        NO_ERR)
    run(1 WORDS new set . Nothing x info ERR "^set: \\. has no property Nothing\n$" NO_OUT)
    run(1 WORDS new set UID_7_7 Title x ERR "^set: no object UID_7_7\n$" NO_OUT)
    run(1 WORDS info ERR "^info: no project is open\n$" NO_OUT)
elseif(SCENARIO STREQUAL "logic")
    run(0 WORDS new logic-ranges . OUT "^0x0001 \\+200 GlobalLogic TGlobalData\n$" NO_ERR)
    run(0 WORDS new add-device 7 save a.qp8 OUT "^added 7 64 Device_1\n$" NO_ERR)
    run(0 WORDS open a.qp8 compress-logic UID_2_13_64 OUT "^No Data was changed\\.\n$" NO_ERR)
    run(0 WORDS open a.qp8 dedup-logic UID_2_13_64 NO_OUT NO_ERR)
    run(1 WORDS open a.qp8 compress-logic . ERR "^compress-logic: \\. is no device\n$" NO_OUT)
elseif(SCENARIO STREQUAL "validate_fix")
    execute_process(COMMAND ${MAKE_PROJECT} invalid invalid.qp8 WORKING_DIRECTORY ${FOLDER}
                    RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "the invalid project was not written (${code})")
    endif()
    expect_file(invalid.qp8)
    # The open validates and repairs, and says so; validate then lists the repair it
    # recorded and finds the data valid, and fix finds nothing more to do.
    set(repair "LogicID [^\n]*\\(05000012\\) refers to an unknown device with ID 5 \\(Cleared\\)")
    run(0 WORDS open invalid.qp8 validate fix
        OUT "^[^\n]*${repair}\nvalid\nnothing to fix\n$"
        ERR "0x21020032: ")
    # Saved after the repair, it opens without repairing again; its results keep the repair.
    run(0 WORDS open invalid.qp8 save fixed.qp8)
    run(0 WORDS open fixed.qp8 fix validate OUT "^nothing to fix\n[^\n]*${repair}\nvalid\n$" NO_ERR)
elseif(SCENARIO STREQUAL "data_set")
    execute_process(COMMAND ${MAKE_PROJECT} older-data-set older.qp8 WORKING_DIRECTORY ${FOLDER}
                    RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "the project of the older data set was not written (${code})")
    endif()
    # Level 0: the newer data set is taken without a question, and the project has changed.
    run(0 WORDS open older.qp8 info OUT "\nModified: yes\n" NO_ERR)
    # Level 1 asks; the scripted No declines the newer data set, which is a change too.
    run(0 WORDS --level 1 --answer 0x61020014=N open older.qp8 info
        OUT "\nModified: yes\n" ERR "^Confirmation \\(3\\) 0x61020014: " NOT_ERR "0x81020015")
    # Level 2 and Yes: the outcome is shown as well.
    run(0 WORDS --level 2 --answer 0x61020014=Y open older.qp8
        NO_OUT ERR "^Confirmation \\(3\\) 0x61020014: .*\n[^\n]* 0x81020015: ")
elseif(SCENARIO STREQUAL "damaged")
    run(0 WORDS new save a.qp8 NO_OUT NO_ERR)
    # A file with a project's magic and text in place of its header.
    file(WRITE ${FOLDER}/magic.qp8 "QP8A damaged")
    # The failure names the message the open showed and the filter's result.
    run(1 WORDS open magic.qp8 info tree
        ERR "0xA1020006: [^\n]*\n.*Could not open project because of CRC error!\nopen: could not open magic\\.qp8: 0xA1020006 Error in data format\\. [^\n]* Error: Could not open project because of CRC error! \\(filter result 1007\\)\n$"
        NO_OUT)
    run(1 WORDS open missing.qp8 info ERR "^open: could not open missing\\.qp8\n$" NO_OUT)
    # The magic alone: the header is cut short.
    file(WRITE ${FOLDER}/short.qp8 "QP8A")
    run(1 WORDS open short.qp8 info
        ERR "0xA1020006: .*open: could not open short\\.qp8: 0xA1020006 .*\\(filter result 1007\\)\n$" NO_OUT)
    # Documents that are no XML project: a web page and an element without the header.
    file(WRITE ${FOLDER}/page.qp8 "<!DOCTYPE html>\n<html><head><title>Studio</title></head><body><p>Not a project</p></body></html>\n")
    run(1 WORDS open page.qp8 info
        ERR "open: could not open page\\.qp8: 0xA1020006 [^\n]*XML parse error[^\n]*\\(filter result 999\\)\n$" NO_OUT)
    file(WRITE ${FOLDER}/element.qp8 "<a/>")
    run(1 WORDS open element.qp8 info
        ERR "open: could not open element\\.qp8: 0xA1020006 [^\n]*Could not open project because of CRC error! \\(filter result 1007\\)\n$" NO_OUT)
    # A folder in the file's place is refused like a missing file.
    file(MAKE_DIRECTORY ${FOLDER}/folder.qp8)
    run(1 WORDS open folder.qp8 info ERR "^open: could not open folder\\.qp8\n$" NO_OUT)
    run(1 WORDS open a.qp8 open magic.qp8 info
        ERR "open: could not open magic\\.qp8: 0xA1020006 [^\n]*\n$" NO_OUT)
elseif(SCENARIO STREQUAL "road")
    run(0 WORDS new set . Title Studio save a.qp8 NO_OUT NO_ERR)
    expect_file(a.qp8)
    run(0 WORDS --backups 3 open a.qp8 tree set . UserNote x validate save
        OUT "${tree_lines}valid\n$" NO_ERR)
    run(0 WORDS open a.qp8 info OUT "\nTitle: Studio\n" NO_ERR)
    expect_file(Backup/a.qp8.1)
    run(0 WORDS open a.qp8 save-xml b.xp5 NO_OUT NO_ERR)
    expect_file(b.xp5)
    run(0 WORDS open b.xp5 info tree OUT "^File: [^\n]*/b\\.xp5\nKind: 7 XP5\n.*\nTitle: Studio\n.*TGeneralData " NO_ERR)
elseif(SCENARIO STREQUAL "saves")
    run(0 WORDS new set . Title Studio save a.qp8 NO_OUT NO_ERR)
    # A project of a kind that names no wizard is a project file.
    run(0 WORDS new 5 save w5.qp8 NO_OUT NO_ERR)
    expect_file(w5.qp8)
    run(0 WORDS --backup-dir backups --backups 2 open a.qp8 set . UserNote y save save NO_ERR)
    file(GLOB kept RELATIVE ${FOLDER}/backups ${FOLDER}/backups/*/a.qp8.*)
    list(LENGTH kept count)
    if(NOT count EQUAL 2)
        message(FATAL_ERROR "two numbered backups expected in the backup folder, found: ${kept}")
    endif()
    # The recovery file lives until the program ends normally: it opens within the run.
    run(0 WORDS open a.qp8 set . UserNote z autosave 2 info
                open Backup/Recover_QV8Version_8-2-0_a.qp8 info
        OUT "\nModified: yes\n.*File: [^\n]*/Backup/Recover_QV8Version_8-2-0_a\\.qp8\n" NO_ERR)
    run(0 WORDS open a.qp8 autosave 1 OUT "^autosave: nothing pending\n$" NO_ERR)
    run(0 WORDS open a.qp8 archive c.qp8 NO_OUT NO_ERR)
    expect_file(c.qp8)
    # A folder where the file should go: the save fails, and the later commands do not run.
    file(MAKE_DIRECTORY ${FOLDER}/taken.qp8)
    run(1 WORDS open a.qp8 save taken.qp8 info ERR "save: could not save [^\n]*taken\\.qp8\n$" NO_OUT)
    run(1 WORDS open a.qp8 save-xml taken.qp8 info ERR "save-xml: could not save [^\n]*taken\\.qp8\n$" NO_OUT)
    run(1 WORDS open a.qp8 archive taken.qp8 info ERR "archive: could not save [^\n]*taken\\.qp8\n$" NO_OUT)
elseif(SCENARIO STREQUAL "id_exports")
    run(0 WORDS new add-device 7 export-ids a.qpx export-id-lists b.ini OUT "^added 7 64 Device_1\n$" NO_ERR)
    expect_file(a.qpx)
    expect_file(b.ini)
    # Read as hex: a text read would drop the CR of each line end.
    file(READ ${FOLDER}/a.qpx plain HEX)
    file(READ ${FOLDER}/b.ini extended HEX)
    # Each entry ends with CR LF, and a section after the first starts with a bare LF:
    # "[Logic." ... "]" CR LF, the device's system functions from "0x40000001=Pulse 1" on, LF
    # "[Audio." ... "]" CR LF, then the audio system's signals and the sections after it, each
    # entry ending with CR LF.
    if(NOT plain MATCHES "^5b4c6f6769632e(..)*5d0d0a307834303030303030313d50756c736520310d0a(..)*0d0a0a5b417564696f2e(..)*5d0d0a(..)*0d0a$")
        message(FATAL_ERROR "a.qpx is not the plain id list: ${plain}")
    endif()
    # "[Project]" CR LF "ID=" first, then CR LF LF LF "[Logic." of the device.
    if(NOT extended MATCHES "^5b50726f6a6563745d0d0a49443d(..)*0d0a0a0a5b4c6f6769632e")
        message(FATAL_ERROR "b.ini is not the extended id list: ${extended}")
    endif()
    run(1 WORDS export-ids a.qpx ERR "^export-ids: no project is open\n$" NO_OUT)
    file(MAKE_DIRECTORY ${FOLDER}/taken.qpx)
    run(1 WORDS new export-ids taken.qpx ERR "^export-ids: could not write [^\n]*taken\\.qpx\n$" NO_OUT)
    run(1 WORDS new export-id-lists taken.qpx ERR "^export-id-lists: could not write [^\n]*taken\\.qpx\n$" NO_OUT)
elseif(SCENARIO STREQUAL "devices")
    # Devices the tool adds, saved, opened, renamed and validated again.
    run(0 WORDS new add-device 7 add-device 12 save a.qp8
        OUT "^added 7 64 Device_1\nadded 12 65 Vedov_2\n$" NO_ERR)
    # A family device shows its lists, mixers, audio system, logic and TFT scheme beneath it.
    set(device_lines "NetDevice 64 UID_2_13_64 Device_1\n(  [^\n]*\n)+CloneDevice 65 UID_2_17_65 Vedov_2\n")
    run(0 WORDS open a.qp8 tree info OUT "${tree_lines}${device_lines}File: " NO_ERR)
    run(0 WORDS open a.qp8 set UID_2_13_64 Name Studio save NO_OUT NO_ERR)
    run(0 WORDS open a.qp8 tree OUT "\nNetDevice 64 UID_2_13_64 Studio\n(  [^\n]*\n)+CloneDevice 65 " NO_ERR)
    # The check a new user runs from the README.
    # The new core unit reports the change message of its part.
    run(0 WORDS new add-device 7 set UID_2_13_64 Name Studio validate save b.qp8
        OUT "^added 7 64 Device_1\n<NO ResultPropName255>: Core added\nvalid\n$" NO_ERR)
    run(0 WORDS open b.qp8 tree OUT "\nNetDevice 64 UID_2_13_64 Studio\n(  [^\n]*\n)+$" NO_ERR)
    # A kind the project does not add is a usage error.
    run(2 WORDS new add-device 99
        ERR "^qxmcli: add-device takes a kind of device that a project adds, not 99\nusage: " NO_OUT)
    # A wizard kind is made from the program's own base configuration of its model.
    run(0 WORDS new add-device 8 OUT "^added 8 64 [^\n]*\n$" NO_ERR)
elseif(SCENARIO STREQUAL "wizard_models")
    # Each wizard kind is made from the program's own base configuration of its model: the
    # unit search finds the model's layout and the configuration validates; the PV device is
    # saved, opened again and leaves wizard mode without its desk.
    set(d UID_2_13_64)
    run(0 WORDS new add-device 9 wizard-init ${d} wizard-validate ${d}
        OUT "^added 9 64 [^\n]*\nwizard mode 6\nfound core 2486\nfound tft 2491\nfound central 5328\nfound fader 2481\nfound fader 2481\nfound power 2496\nfound console 5204\nwizard valid\n$"
        NO_ERR)
    run(0 WORDS new add-device 13 wizard-init ${d} wizard-validate ${d}
        OUT "^added 13 64 Vazeravire\nwizard mode 7\nfound core 2480\nfound fader 2481\nfound fader 2481\nfound power 2496\nfound console 5220\nwizard valid\n$"
        NO_ERR)
    run(0 WORDS new add-device 8 wizard-init ${d} wizard-validate ${d} save a.qp8
        OUT "^added 8 64 [^\n]*\nwizard mode 4\n(found [^\n]*\n)*found desk 2497\nfound console 5208\nwizard valid\n$"
        NO_ERR)
    run(0 WORDS open a.qp8 wizard-init ${d} wizard-validate ${d} wizard-leave ${d} wizard-init ${d}
        OUT "found desk 2497\n(found [^\n]*\n)*wizard valid\nwizard left\nwizard mode 4\n(found (core|tft|central|fader|box|power) [^\n]*\n)*$"
        NO_ERR)
    # Twelve faders split over two consoles: the split mode is read back from the saved
    # layout, and leaving wizard mode takes the split desk away.
    run(0 WORDS new add-device 8 wizard-init ${d} wizard ${d} FaderCount 12
                wizard ${d} FaderFrameSplitMode 2 wizard-validate ${d} save split.qp8
        OUT "\nFaderCount = [^\n]*12\nFaderFrameSplitMode = 2\nwizard valid\n$")
    run(0 WORDS open split.qp8 wizard-init ${d} wizard ${d} FaderFrameSplitMode
                wizard-leave ${d} tree
        OUT "\nfound desk 73086\nfound console [0-9]+\nfound console [0-9]+\nFaderFrameSplitMode = 2\nwizard left\n[^\n]*TGeneralData [^\n]*\n(.*\n)*NetDevice 64 ${d} [^\n]*\n$"
        NO_ERR)
    run(0 WORDS open split.qp8 wizard-init ${d} wizard-validate ${d} wizard-leave ${d}
                wizard-init ${d}
        OUT "\nwizard valid\nwizard left\nwizard mode 5\n(found (core|tft|central|fader|box|power) [^\n]*\n)*$"
        NO_ERR)
elseif(SCENARIO STREQUAL "baseconfig_repeat")
    # The generator writes the same bytes on every run, and those the build attached.
    foreach(model IN LISTS MODELS)
        foreach(made 1 2)
            execute_process(COMMAND ${GENERATOR} ${model} ${FOLDER}/${model}-${made}.qp8
                RESULT_VARIABLE code ERROR_VARIABLE err)
            if(NOT code EQUAL 0)
                message(FATAL_ERROR "qxmcli-baseconfig ${model} failed (${code}): ${err}")
            endif()
        endforeach()
        foreach(other ${FOLDER}/${model}-2.qp8 ${BUILT}/${model}.qp8)
            execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FOLDER}/${model}-1.qp8
                                    ${other}
                RESULT_VARIABLE differ)
            if(NOT differ EQUAL 0)
                message(FATAL_ERROR "${model}: ${other} differs from a new run")
            endif()
        endforeach()
        message(STATUS "${model}: the same bytes")
    endforeach()
elseif(SCENARIO STREQUAL "iounit")
    # A unit added to a family device, labelled, saved and read back by a new run.
    # Unit 2 is the I/O card the device's core unit (1) holds as its sub-unit.
    run(0 WORDS new add-device 7 add-unit UID_2_13_64 11 set UID_2_13_64_23_3 Label Frame
        get UID_2_13_64_23_2 TypeID get UID_2_13_64_23_2 ChildId save a.qp8
        OUT "^added 7 64 Device_1\nunit UID_2_13_64_23_3 [^\n]* ModID 003\nTypeID=11\nChildId=1\n$"
        NO_ERR)
    run(0 WORDS open a.qp8 get UID_2_13_64_23_3 TypeID get UID_2_13_64_23_3 Label
        get UID_2_13_64_23_3 UnitID OUT "^TypeID=11\nLabel=Frame\nUnitID=ModID 003\n$" NO_ERR)
    # A type the database lacks fails, and so does a type that is no number.
    run(1 WORDS new add-device 7 add-unit UID_2_13_64 999 save b.qp8
        ERR "^add-unit: no unit of part type 999 was added\n$" OUT "^added 7 64 Device_1\n$")
    run(1 WORDS new add-device 7 add-unit UID_2_13_64 999x
        ERR "^add-unit: no part type 999x\n$" OUT "^added 7 64 Device_1\n$")
    if(EXISTS ${FOLDER}/b.qp8)
        message(FATAL_ERROR "a failed add-unit went on to save")
    endif()
    # A unit of the channel part, as the test generator writes it: its four input channels
    # (the last a pair) and its two outputs (a pair and a single one), from its part.
    make_project(channels c.qp8)
    # The channel unit follows the core unit and its I/O card.
    # Its inputs are numbered by their audio addresses, which follow those of the device
    # mixer's three buses.
    set(ch UID_2_13_64_23_3_4)
    run(0 WORDS open c.qp8 children ${ch} get ${ch}_25 HWLabel get ${ch}_25 Format
        get ${ch}_28 Format set ${ch}_26 Label Announcer save
        OUT "^Channel 25 ${ch}_25 Mic 1\nChannel 26 ${ch}_26 Mic 2\nChannel 27 ${ch}_27 Stream In\nChannel 28 ${ch}_28 Stream Pair\nChannel 32768 ${ch}_32768 Out 1/2\nChannel 32770 ${ch}_32770 Out 3\nHWLabel=Mic 1\nFormat=MONO\nFormat=STEREO\n$"
        NO_ERR)
    run(0 WORDS open c.qp8 get ${ch}_26 Label OUT "^Label=Announcer\n$" NO_ERR)
    # Two desks (each with the power supply its part relates to it) cabled link to link, the
    # state of the port read back after a save; disconnected, the state is empty again.
    set(u UID_2_13_64_23)
    run(0 WORDS new add-device 7 add-unit UID_2_13_64 24 add-unit UID_2_13_64 24
        get ${u}_4 TypeID connect ${u}_3 1 ${u}_5 1 save d.qp8
        OUT "^added 7 64 Device_1\nunit ${u}_3 [^\n]*\nunit ${u}_5 [^\n]*\nTypeID=25\nconnected\n$"
        NO_ERR)
    run(0 WORDS open d.qp8 get ${u}_3 IF_STATE_1 get ${u}_5 IF_STATE_1 get ${u}_3 IF_STATE_4
        OUT "^IF_STATE_1=Link\nIF_STATE_1=Link\nIF_STATE_4=Supply\n$" NO_ERR)
    run(1 WORDS open d.qp8 connect ${u}_3 1 ${u}_5 2
        ERR "^connect: ${u}_3 1 cannot be connected to ${u}_5 2\n$" NO_OUT)
    run(0 WORDS open d.qp8 disconnect ${u}_3 1 save OUT "^disconnected\n$" NO_ERR)
    run(0 WORDS open d.qp8 get ${u}_3 IF_STATE_1 get ${u}_5 IF_STATE_1
        OUT "^IF_STATE_1=\nIF_STATE_1=\n$" NO_ERR)
    run(1 WORDS open d.qp8 disconnect ${u}_3 1 ERR "^disconnect: ${u}_3 1 is not connected\n$"
        NO_OUT)
    # A deleted unit takes its cables along: the desk keeps only the cable to its power supply.
    run(0 WORDS new add-device 7 add-unit UID_2_13_64 24 add-unit UID_2_13_64 24
        connect ${u}_3 1 ${u}_5 1 delete ${u}_5 children ${u}_3_6
        OUT "^added 7 64 Device_1\nunit ${u}_3 [^\n]*\nunit ${u}_5 [^\n]*\nconnected\nVector 4 ${u}_3_6_4 [^\n]*\n$")
    # The controller desk's built-in sub-unit deleted, a module added takes its id (4) while
    # the desk's list still names it: cabled into the desk's slot the desk rebuilds its
    # sub-unit anew (5), and the module keeps its cable and its own mixer.
    run(0 WORDS new add-device 7 add-unit UID_2_13_64 75 delete ${u}_4 add-unit UID_2_13_64 91
        connect ${u}_3 3 ${u}_4 1 set ${u}_3 MixerID 0 get ${u}_4 TypeID get ${u}_4 MixerID
        get ${u}_5 TypeID get ${u}_3 IF_STATE_3
        OUT "^added 7 64 Device_1\nunit ${u}_3 [^\n]*\nunit ${u}_4 [^\n]* ModID 004\nconnected\nTypeID=91\nMixerID=\\(none\\)\nTypeID=[0-9]+\nIF_STATE_3=[^\n]*\n$")
elseif(SCENARIO STREQUAL "exchange")
    # A unit of the older channel part exchanged for the newer one keeps its channels, and the
    # user is warned of the input the exchange sets up anew; the same channels after a save and
    # an open.
    set(u UID_2_13_64_23_3)
    set(unit "unit ${u} [^\n]* ModID 003\n")
    # The inputs' numbers are their audio addresses, after those of the mixer's buses.
    set(channels "Channel 24 ${u}_4_24 In A\nChannel 25 ${u}_4_25 Mic 2\nChannel 26 ${u}_4_26 Stream In\nChannel 27 ${u}_4_27 Stream Pair\nChannel 32768 ${u}_4_32768 Out A\nChannel 32769 ${u}_4_32769 Out B\nChannel 32770 ${u}_4_32770 Out C\n")
    run(0 WORDS new add-device 7 add-unit UID_2_13_64 26 set-type ${u} 22 children ${u}_4
        save a.qp8
        OUT "^added 7 64 Device_1\n${unit}${unit}${channels}$"
        ERR "^Warning \\(1\\) 0x2102002E: The old inputs become microphones\\.\n- Mic 2\n\n$")
    run(0 WORDS open a.qp8 children ${u}_4 get ${u} TypeID OUT "^${channels}TypeID=22\n$" NO_ERR)
    # The extra mode adds a logic output, and the basic one takes it away again; the mode id
    # of the extra mode sets its bits.
    set(outputs "GPO 32768 ${u}_12_32768 Lamp\nGPO 32769 ${u}_12_32769 Out 2\n")
    run(0 WORDS open a.qp8 set-mode ${u} 3 get ${u} ModeBits children ${u}_12
        set-mode ${u} 0x1 0xFFFFFFFF get ${u} ModeBits children ${u}_12
        set-type ${u} 22 1 get ${u} ModeBits
        OUT "^${unit}ModeBits=3\n${outputs}GPO 32770 ${u}_12_32770 Sign\n${unit}ModeBits=1\n${outputs}${unit}ModeBits=3\n$"
        NO_ERR)
    # Refusals end the run: the bits the unit has, a type the database lacks, no unit, no number.
    run(1 WORDS open a.qp8 set-mode ${u} 1 info
        ERR "^set-mode: ${u} refused the mode bits 1\n$" NO_OUT)
    run(1 WORDS open a.qp8 set-type ${u} 9999 get ${u} TypeID
        ERR "^set-type: ${u} refused the part type 9999\n$" NO_OUT)
    run(0 WORDS open a.qp8 get ${u} TypeID OUT "^TypeID=22\n$" NO_ERR)
    run(1 WORDS open a.qp8 set-type UID_2_13_64 22 ERR "^set-type: UID_2_13_64 is no unit\n$" NO_OUT)
    run(1 WORDS open a.qp8 set-mode ${u} 3 x ERR "^set-mode: no mask x\n$" NO_OUT)
elseif(SCENARIO STREQUAL "dsp_frame")
    # The device's DSP frame (its child 6): a sync option and a sync source of the core
    # unit's option list, saved and read back with the source's caption.
    set(frame UID_2_13_64_6)
    run(0 WORDS new add-device 7 set ${frame} VariSpeed 1 set ${frame} SyncSource1 2 save f.qp8
        OUT "^added 7 64 Device_1\n$" NO_ERR)
    run(0 WORDS open f.qp8 get ${frame} VariSpeed get ${frame} SyncSource1 get ${frame} Sync44kHz
        OUT "^VariSpeed=1\nSyncSource1=Word Clock\nSync44kHz=0\n$" NO_ERR)
elseif(SCENARIO STREQUAL "unit_channels")
    # A unit of the channel part added to a new family device: one channel per hardware
    # channel of its signals (none for the right half of the output pair) and one logic port
    # per logic item, labelled from the part, and the device's four balance pots; after a
    # save and an open the same channels and ports and the four pots (a pot does not store
    # its label yet, so the open names them by their default labels).
    set(u UID_2_13_64_23_3)
    set(pot "Pot [0-9]+ UID_2_13_64_8_7_[0-9]+")
    # The inputs' numbers are their audio addresses, after those of the mixer's buses.
    set(ports "Channel 25 ${u}_4_25 Mic 1\nChannel 26 ${u}_4_26 Mic 2\nChannel 27 ${u}_4_27 Stream In\nChannel 28 ${u}_4_28 Stream Pair\nChannel 32768 ${u}_4_32768 Out 1/2\nChannel 32770 ${u}_4_32770 Out 3\nGPI 0 ${u}_11_0 Talk\nGPI 1 ${u}_11_1 Cough\nGPI 2 ${u}_11_2 On Air\n")
    set(pots "${pot} Balance 1\n${pot} Balance 1\n${pot} Balance 2\n${pot} Balance 2\n")
    run(0 WORDS new add-device 7 add-unit UID_2_13_64 22 children ${u}_4 children ${u}_11
        children UID_2_13_64_8_7 save e.qp8
        OUT "^added 7 64 Device_1\nunit ${u} [^\n]*\n${ports}${pots}$" NO_ERR)
    run(0 WORDS open e.qp8 children ${u}_4 children ${u}_11 children UID_2_13_64_8_7
        OUT "^${ports}${pot} [^\n]+\n${pot} [^\n]+\n${pot} [^\n]+\n${pot} [^\n]+\n$" NO_ERR)
elseif(SCENARIO STREQUAL "script")
    # A device's script with a trigger on its logic function: the triggers read back, the same
    # after a save and an open; a script that never ends fails with the time-out.
    execute_process(COMMAND ${MAKE_PROJECT} logic-function l.qp8 WORKING_DIRECTORY ${FOLDER}
        RESULT_VARIABLE made OUTPUT_VARIABLE logic OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "qxmcli-test-project logic-function failed: ${made}")
    endif()
    file(WRITE ${FOLDER}/trigger.lua
        "function start() end\ntrigger={\n  {id=0x${logic}, func=start, param=2, comment='Tür'},\n}\n")
    set(triggers "^triggers: 1\n${logic} start 2 Tür\n$")
    run(0 WORDS open l.qp8 script UID_2_13_64_7_11 trigger.lua save OUT "${triggers}" NO_ERR)
    run(0 WORDS open l.qp8 get UID_2_13_64_7_11 Script OUT "^Script=function start" NO_ERR)
    run(0 WORDS open l.qp8 script UID_2_13_64_7_11 trigger.lua OUT "${triggers}" NO_ERR)
    file(WRITE ${FOLDER}/endless.lua "while true do end\n")
    run(1 WORDS open l.qp8 script UID_2_13_64_7_11 endless.lua ERR "^script: Script may be stuck in a loop")
    # A run-time error is the script's failure, as is a table beyond the device's bound, also
    # one that holds the same trigger two million times.
    file(WRITE ${FOLDER}/removed.lua "trigger={ {id=1} }\nos.execute('true')\n")
    run(1 WORDS open l.qp8 script UID_2_13_64_7_11 removed.lua
        ERR "^script: [^\n]*:2: attempt to call a nil value \\(field 'execute'\\)\n$" NO_OUT)
    set(bound "^script: The trigger table holds more than 4096 triggers\n$")
    file(WRITE ${FOLDER}/many.lua "trigger={} for i=1,5000 do trigger[i]={id=i} end\n")
    run(1 WORDS open l.qp8 script UID_2_13_64_7_11 many.lua ERR "${bound}" NO_OUT)
    file(WRITE ${FOLDER}/same.lua "trigger={} local t={id=0x40000001,param=2,comment='x'} "
        "for i=1,2000000 do trigger[i]=t end\n")
    run(1 WORDS open l.qp8 script UID_2_13_64_7_11 same.lua ERR "${bound}" NO_OUT)
    # A script longer than the counted form of a text is stored whole; a longer one than the
    # property holds is refused.
    string(REPEAT "a" 39000 pad)
    file(WRITE ${FOLDER}/long.lua "-- ${pad}\nfunction start() end\ntrigger={ {func=start} }\n-- tail\n")
    run(0 WORDS open l.qp8 script UID_2_13_64_7_11 long.lua save long.qp8
        OUT "^triggers: 1\n" NO_ERR)
    run(0 WORDS open long.qp8 get UID_2_13_64_7_11 Script
        OUT "^Script=-- ${pad}\nfunction start\\(\\) end\ntrigger={ {func=start} }\n-- tail\n\n$" NO_ERR)
    string(REPEAT "a" 70000 pad)
    file(WRITE ${FOLDER}/longer.lua "-- ${pad}\n")
    run(1 WORDS open l.qp8 script UID_2_13_64_7_11 longer.lua
        ERR "^script: longer.lua holds 70004 characters; a script holds at most 65534\n$")
    run(1 WORDS open l.qp8 script UID_2_13_64_7_11 missing.lua
        ERR "^script: could not read missing.lua\n$")
    run(1 WORDS open l.qp8 script UID_2_13_64 trigger.lua ERR "^script: UID_2_13_64 is no Lua script\n$")
elseif(SCENARIO STREQUAL "audio")
    # A family device's audio system: its seventeen lists and its signal ranges, by id, the
    # same after a save and an open.
    set(lists "")
    foreach(entry 2:SelList 3:MuteLogic 4:InputPool 7:Pot 8:Fader 9:FaderCh 10:PgmBus
                  12:CleanFeed 13:OF 14:SuperOutputFct 16:SwitchInsert 18:OutputRouting
                  19:FixedProc 21:Selector 22:SoftPot 23:Downmix 24:AES67StreamConfig)
        string(REPLACE ":" ";" pair ${entry})
        list(GET pair 0 id)
        list(GET pair 1 name)
        string(APPEND lists "[^\n]*/${name} ${id} UID_2_13_64_8_${id} ${name}\n")
    endforeach()
    string(APPEND lists "[^\n]*/AudioProviderID 128 UID_2_13_64_8_128 \n")
    run(0 WORDS new add-device 7 children UID_2_13_64 children UID_2_13_64_8 save a.qp8
        OUT "^added 7 64 Device_1\n(.*\n)?TAudio 8 UID_2_13_64_8 [^\n]*\n.*\n${lists}$" NO_ERR)
    run(0 WORDS open a.qp8 children UID_2_13_64_8 OUT "^${lists}$" NO_ERR)
    run(0 WORDS open a.qp8 children UID_2_13_64_8_4 get UID_2_13_64 Name
        OUT "^InputPool 1 UID_2_13_64_8_4_1 Pool 1\nName=Device_1\n$" NO_ERR)
    run(1 WORDS open a.qp8 get UID_2_13_64_8 Nothing info
        ERR "^get: UID_2_13_64_8 has no property Nothing\n$" NO_OUT)
    run(1 WORDS open a.qp8 children UID_2_13_64_9 ERR "^children: no object UID_2_13_64_9\n$" NO_OUT)
    # A fader channel inserted into the device's list, labelled, made stereo and read back.
    run(0 WORDS new add-device 7 add UID_2_13_64_8_9 set UID_2_13_64_8_9_1 Label Mic1
        set UID_2_13_64_8_9_1 Stereo 1 save b.qp8
        OUT "^added 7 64 Device_1\nFaderCh 1 UID_2_13_64_8_9_1 \\(CH 1\\)\n$" NO_ERR)
    run(0 WORDS open b.qp8 get UID_2_13_64_8_9_1 Label get UID_2_13_64_8_9_1 Stereo
        OUT "^Label=Mic1\nStereo=1\n$" NO_ERR)
    run(1 WORDS new add-device 7 add UID_2_13_64 ERR "^add: UID_2_13_64 is no list\n$"
        OUT "^added 7 64 Device_1\n$")
elseif(SCENARIO STREQUAL "device_config")
    # A number that names no device, an object that is no device, and a device that has no
    # configuration to send (another maker's has no DSP fitter) fail and write nothing.
    run(1 WORDS new add-device 7 device-config UID_2_13_65 a.cfg
        OUT "^added 7 64 Device_1\n$" ERR "^device-config: no object UID_2_13_65\n$")
    run(1 WORDS new device-config . a.cfg NO_OUT ERR "^device-config: \\. is no device\n$")
    run(1 WORDS new add-device 6 device-config UID_2_10_64 a.cfg
        OUT "^added 6 64 [^\n]*\n$" ERR "^device-config: Couldn't generate configuration data\\.\n$")
    if(EXISTS ${FOLDER}/a.cfg)
        message(FATAL_ERROR "a.cfg was written by a failed device-config")
    endif()
    run(2 WORDS new device-config UID_2_13_64 ERR "^qxmcli: device-config needs 2 arguments\nusage: " NO_OUT)
    # A new family device is fitted and routed, and its stream holds the project's global data
    # first, then the device.
    run(0 WORDS new add-device 7 device-config UID_2_13_64 a.cfg
        OUT "^added 7 64 Device_1\nconfiguration 64 [0-9]+\n$" NO_ERR)
    # "QG6" and "QX6" as hexadecimal bytes.
    file(READ ${FOLDER}/a.cfg bytes HEX)
    string(FIND "${bytes}" "515836" device)
    if(NOT bytes MATCHES "^514736" OR device LESS 6)
        message(FATAL_ERROR "a.cfg does not hold QG6 then QX6")
    endif()
elseif(SCENARIO STREQUAL "tft")
    # A device's TFT configuration, exported by one project and imported into another.
    run(0 WORDS new add-device 7 tft-export UID_2_13_64 a.qtx OUT "^added 7 64 Device_1\n$" NO_ERR)
    expect_file(a.qtx)
    # The file of kind "QTX": its magic padded with a zero.
    file(READ ${FOLDER}/a.qtx magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "51545800")
        message(FATAL_ERROR "a.qtx does not begin with QTX: ${magic}")
    endif()
    run(0 WORDS new add-device 7 tft-import UID_2_13_64 a.qtx tree
        OUT "^added 7 64 Device_1\nimported\nTGeneralData [^\n]*\nTGlobalData [^\n]*\n${global_children}NetDevice 64 UID_2_13_64 Device_1\n(  [^\n]*\n)*  TTFTScheme 15 UID_2_13_64_15 [^\n]*\n$"
        NO_ERR)
    # A file cut short is refused with the read's message, and the commands after it do not run.
    execute_process(COMMAND head -c 100 ${FOLDER}/a.qtx OUTPUT_FILE ${FOLDER}/cut.qtx)
    run(1 WORDS new add-device 7 tft-import UID_2_13_64 cut.qtx tree
        OUT "^added 7 64 Device_1\n$"
        ERR "0xA1020006: [^\n]*\n.*\ntft-import: could not read cut\.qtx: 0xA1020006 [^\n]*CRC[^\n]*\n$")
    run(1 WORDS new add-device 7 tft-import UID_2_13_64 missing.qtx
        OUT "^added 7 64 Device_1\n$" ERR "^tft-import: could not read missing\.qtx\n$")
    run(1 WORDS new tft-export . b.qtx NO_OUT ERR "^tft-export: \\. is in no device\n$")
    # A folder in the file's place: nothing is written, and the export says so.
    file(MAKE_DIRECTORY ${FOLDER}/taken.qtx)
    run(1 WORDS new add-device 7 tft-export UID_2_13_64 taken.qtx
        OUT "^added 7 64 Device_1\n$" ERR "0xA1020009: Couldn't write file\.\ntft-export: Couldn't write file\.\n$")
elseif(SCENARIO STREQUAL "clone_config")
    # A clone of a new family device, its configuration record given the draft by number,
    # sends the draft's configuration under its own number and name.
    run(0 WORDS new add-device 7 add-device 12 set UID_2_17_65_30 Draft 64
                device-config UID_2_17_65 c.cfg device-config UID_2_13_64 d.cfg
        OUT "^added 7 64 Device_1\nadded 12 65 Vedov_2\nconfiguration 65 [0-9]+\nconfiguration 64 [0-9]+\n$"
        NO_ERR)
    expect_device_block(c.cfg 0041 5665646f765f32)
    expect_device_block(d.cfg 0040 4465766963655f31)
    # Without a draft the clone has nothing to send.
    run(1 WORDS new add-device 7 add-device 12 device-config UID_2_17_65 e.cfg
        OUT "^added 7 64 Device_1\nadded 12 65 Vedov_2\n$"
        ERR "^device-config: Couldn't generate configuration data\\.\n$")
elseif(SCENARIO STREQUAL "fixed_proc")
    # A chain function of a family device, named by its DSP function label: the device's DSP
    # kind (the constants' default mask 1) has no function 10 in the built-in table, a
    # "DSPResource.ini" of the working folder gives it one.
    set(chain new add-device 7 add UID_2_13_64_8_19 add UID_2_13_64_8_19_0_2
        set UID_2_13_64_8_19_0_2_0 Type 10 get UID_2_13_64_8_19_0_2_0 Type save a.qp8)
    set(made "^added 7 64 Device_1\nFixedProc 0 UID_2_13_64_8_19_0 \\(FP 1\\)\nFct 0 UID_2_13_64_8_19_0_2_0 \\(DSP Proc 1\\)\n")
    run(0 WORDS ${chain} OUT "${made}Type=\\(unknown\\)\n$" NO_ERR)
    run(0 WORDS open a.qp8 get UID_2_13_64_8_19_0_2_0 Type OUT "^Type=\\(unknown\\)\n$" NO_ERR)
    file(WRITE ${FOLDER}/DSPResource.ini "[StudioEQNet]\r\nLabel= Studio EQ\r\nFunctionID = 10\r\nDSPMask = 0x01\r\n")
    run(0 WORDS ${chain} OUT "${made}Type=Studio EQ\n$" NO_ERR)
    run(0 WORDS open a.qp8 get UID_2_13_64_8_19_0_2_0 Type OUT "^Type=Studio EQ\n$" NO_ERR)
elseif(SCENARIO STREQUAL "dsp_fit")
    # A family device with the DSP card, saved and opened by a new run, then fitted: the hardware
    # fitting holds, and no unit offers the fitting a DSP yet, so nothing needs a place.
    run(0 WORDS new add-device 7 add-unit UID_2_13_64 23 save a.qp8
        OUT "^added 7 64 Device_1\nunit UID_2_13_64_23_3 [^\n]*\n$" NO_ERR)
    run(0 WORDS open a.qp8 dsp-fit UID_2_13_64 OUT "^DSP fitting valid, load 0\\.0 %\n$" NO_ERR)
    run(1 WORDS new dsp-fit . NO_OUT ERR "^dsp-fit: \\. is no device\n$")
    run(1 WORDS new add-device 6 dsp-fit UID_2_10_64
        OUT "^added 6 64 [^\n]*\n$" ERR "^dsp-fit: UID_2_10_64 has no DSP fitting\n$")
elseif(SCENARIO STREQUAL "keys")
    # A function set on a virtual key comes with its default label and stays after a save and
    # an open; an id that names no function is refused and changes nothing.
    execute_process(COMMAND ${MAKE_PROJECT} keys k.qp8 WORKING_DIRECTORY ${FOLDER}
        RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "qxmcli-test-project keys failed: ${made}")
    endif()
    set(key UID_2_13_64_22_1_2_1)
    run(0 WORDS open k.qp8 children UID_2_13_64_22_1_2 OUT "^Key 1 ${key} \\(VK 1\\)\n$")
    run(0 WORDS open k.qp8 set ${key} FunctionID 0x0501 save)
    run(0 WORDS open k.qp8 children UID_2_13_64_22_1_2 get ${key} FunctionStr
        OUT "^Key 1 ${key} Recall\nFunctionStr=RCL\n$")
    run(0 WORDS open k.qp8 children UID_2_13_64_22_2_2 OUT "^Key 1 UID_2_13_64_22_2_2_1 \\(VK 2\\)\n$")
    run(1 WORDS open k.qp8 set ${key} FunctionID 0x7777 ERR "set: FunctionID refused the value 0x7777")
    run(0 WORDS open k.qp8 get ${key} FunctionID OUT "^FunctionID=KEYFCTSALL\\.RECALL\n$")
elseif(SCENARIO STREQUAL "fit")
    # The hardware fitting of the test generator's device: the supply feeds the frame through a
    # redundant pair, the cards in the frame's slots get less power over their bus than they
    # need, and the third card has no slot. One message per unit, the connections' and the
    # scenario's lines counting as one, the most distant units first.
    make_project(fit f.qp8)
    set(d UID_2_13_64)
    set(u ${d}_23)
    set(slot "E000F Connection TestFrame\\.Slot 1 <-> TestCard\\.Bus does not provide enough Power\n")
    set(short "E000C Module TestCard-3 : shortage in Slots \\(1 slots\\)\n")
    set(card "E000C Module TestCard")
    set(slots ": shortage in Slots \\(1 slots\\)\n")
    set(heading "W0001 The redundancy scenario was computed as the following:\n")
    run(0 WORDS open f.qp8 fit ${d} OUT "^(E[^\n]*\n)*${slot}(E[^\n]*\n)*${short}(E[^\n]*\n)*fitting state 3\n$" NO_ERR)
    # Without the cards in the slots no connection falls short: the scenario's heading shows
    # beside the three cards without a slot.
    run(0 WORDS open f.qp8 disconnect ${u}_5 1 disconnect ${u}_6 1 fit ${d}
        OUT "^disconnected\ndisconnected\n${card}-3 ${slots}${card}-2 ${slots}${card} ${slots}${heading}fitting state 3\n$"
        NO_ERR)
    # Saved after a fit, the project opens with its units, is valid and fits the same again.
    run(0 WORDS open f.qp8 fit ${d} save NO_ERR)
    run(0 WORDS open f.qp8 children ${u} validate fit ${d}
        OUT "^IOUnit 1 [^\n]*\nIOUnit 2 [^\n]*\nIOUnit 3 ${u}_3 TestFrame\nIOUnit 4 ${u}_4 TestSupply\nIOUnit 5 ${u}_5 TestCard\nIOUnit 6 ${u}_6 TestCard-2\nIOUnit 7 ${u}_7 TestCard-3\n(.*\n)?valid\n(E[^\n]*\n)*${slot}(E[^\n]*\n)*${short}(E[^\n]*\n)*fitting state 3\n$"
        NO_ERR)
    # A device the project does not have, and an object that is no device, fail.
    run(1 WORDS open f.qp8 fit UID_2_13_65 save ERR "^fit: no object UID_2_13_65\n$" NO_OUT)
    run(1 WORDS open f.qp8 fit ${u}_3 ERR "^fit: ${u}_3 is no device\n$" NO_OUT)
    run(2 WORDS open f.qp8 fit ERR "^qxmcli: fit needs 1 argument\nusage: " NO_OUT)
elseif(SCENARIO STREQUAL "add_delete")
    # Elements added to lists of a device, a mixer and a unit, each with its defaults, read back
    # after a save and an open; deleted, they stay gone. A family device comes with mixer 0.
    set(d UID_2_13_64)
    run(0 WORDS new add-device 7 add-unit ${d} 22 save a.qp8
        OUT "^added 7 64 Device_1\nunit ${d}_23_3 [^\n]*\n$" NO_ERR)
    set(mixers "VMixer 0 ${d}_12_0 [^\n]*\nVMixer 1 ${d}_12_1 [^\n]*\n")
    # A new mixer holds its four combined logics; the added one comes after them.
    set(logic "COMBINEDLOGIC 4 ${d}_12_1_19_4 \\(CL 5\\)\n")
    set(logics "")
    foreach(n 0 1 2 3)
        math(EXPR label "${n} + 1")
        string(APPEND logics "COMBINEDLOGIC ${n} ${d}_12_1_19_${n} Combined Logic ${label}\n")
    endforeach()
    # The channel map numbers its rows from 1.
    set(row "SnapshotChannel 1 ${d}_19_1 \\(MAP CH 1\\)\n")
    set(routing "Routing 0 ${d}_23_3_7_0 [^\n]*\n")
    run(0 WORDS open a.qp8 add ${d}_12 add ${d}_12_1_19 add ${d}_19 add ${d}_23_3_7 save
        OUT "^VMixer 1 ${d}_12_1 [^\n]*\n${logic}${row}${routing}$" NO_ERR)
    run(0 WORDS open a.qp8 children ${d}_12 children ${d}_12_1_19 children ${d}_19
                children ${d}_23_3_7
        OUT "^${mixers}${logics}${logic}${row}${routing}$" NO_ERR)
    # A device holds lists but is none: the add fails, and the save after it does not run.
    run(1 WORDS open a.qp8 add ${d} save ERR "^add: ${d} is no list\n$" NO_OUT)
    run(1 WORDS open a.qp8 add ${d}_99 ERR "^add: no object ${d}_99\n$" NO_OUT)
    run(1 WORDS open a.qp8 delete ${d}_19 ERR "^delete: ${d}_19 is no element of a list\n$"
        NO_OUT)
    run(0 WORDS open a.qp8 delete ${d}_12_1_19_0 delete ${d}_19_1 delete ${d}_23_3_7_0
                delete ${d}_12_1 save NO_OUT NO_ERR)
    run(0 WORDS open a.qp8 children ${d}_12 children ${d}_19 children ${d}_23_3_7 validate
        OUT "^VMixer 0 ${d}_12_0 [^\n]*\n(.*\n)?valid\n$" NO_ERR)
elseif(SCENARIO STREQUAL "other_makers")
    # A device of other makers and a location, made without a GUI: the other maker's device
    # has no children; the device and the location are read back after a save. A family
    # device keeps other makers' units only under its id 218, so device 64 refuses one.
    set(d UID_2_13_64)
    run(0 WORDS new add-device 7 save o.qp8 OUT "^added 7 64 Device_1\n$" NO_ERR)
    set(other "ThirdPartyDev 65 UID_2_10_65 [^\n]*\n")
    set(location "LocationName 1 UID_2_16_1 [^\n]*\n")
    run(0 WORDS open o.qp8 add UID_2_10 add UID_2_16 tree save
        OUT "^${other}${location}.*\n${other}$" NO_ERR)
    run(1 WORDS open o.qp8 add ${d}_31 save
        ERR "^add: ${d}_31: Device_1 \\(id 64\\) cannot store other makers' units: [^\n]*lost at the next save\n$"
        NO_OUT)
    run(0 WORDS open o.qp8 children UID_2_10 children UID_2_16 children ${d}_31 tree validate
        OUT "^${other}${location}.*\n${other}(.*\n)?valid\n$" NO_ERR)
elseif(SCENARIO STREQUAL "mixers")
    # A mixer made without a GUI in a family device of the test generator: added to the
    # device's list 12, shown in the tree under its device with its four children, given a
    # timer and a PGM rule, the rule deleted again; the saved project opens with the same tree
    # and is valid.
    make_project(channels m.qp8)
    set(d UID_2_13_64)
    set(m ${d}_12_1)
    set(views "    TRDConsoleNets 21 ${m}_21 [^\n]*\n    TQVObjRedir 22 ${m}_22 [^\n]*\n    TQVObjRedir 23 ${m}_23 [^\n]*\n")
    set(mixer "  VMixer 1 ${m} Mixer 2\n${views}    TKeyCarrierCollector 0 ${m}_0 [^\n]*\n")
    set(device "\nNetDevice 64 ${d} Device_1\n(  [^\n]*\n)*  VMixer 0 ${d}_12_0 [^\n]*\n(    [^\n]*\n)+${mixer}  TAudio 8 ")
    # The rule list numbers its elements from 1.
    run(0 WORDS open m.qp8 add ${d}_12 tree add ${m}_2 add ${m}_17 delete ${m}_17_1 save
        OUT "^VMixer 1 ${m} Mixer 2\n.*${device}.*\nTimer [0-9]+ ${m}_2_[0-9]+ [^\n]*\nPGMRules 1 ${m}_17_1 [^\n]*\n$"
        NO_ERR)
    run(0 WORDS open m.qp8 tree validate OUT "${device}.*\nvalid\n$" NO_ERR)
    run(0 WORDS open m.qp8 children ${m}_17 NO_OUT NO_ERR)
    # A mixer holds properties and lists but is none: the add fails and nothing is saved.
    run(1 WORDS open m.qp8 add ${m} save ERR "^add: ${m} is no list\n$" NO_OUT)
elseif(SCENARIO STREQUAL "wizard")
    # The wizard data of a family device: made on first use, its properties read and written
    # by name, the device name through it; what it changes on the device is saved.
    execute_process(COMMAND ${MAKE_PROJECT} wizard a.qp8 WORKING_DIRECTORY ${FOLDER}
        RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "qxmcli-test-project wizard failed: ${made}")
    endif()
    run(0 WORDS open a.qp8 wizard UID_2_13_64 PGMMode OUT "^PGMMode = 2\n$" NO_ERR)
    # The on-air element is the first element of the second view.
    set(onair UID_2_13_64_15_2_2_3_1)
    run(0 WORDS open a.qp8 wizard UID_2_13_64 WizMode 4 wizard UID_2_13_64 TX_TFTOnAirText ONAIR
        wizard UID_2_13_64 DeviceName Studio get ${onair} Label tree save
        OUT "^WizMode = 4\nTX_TFTOnAirText = ONAIR\nDeviceName = Studio\nLabel=ONAIR\n.*Studio"
        NO_ERR)
    run(0 WORDS open a.qp8 get ${onair} Label tree OUT "^Label=ONAIR\n.*Studio" NO_ERR)
    run(1 WORDS open a.qp8 wizard UID_2_13_64 NoSuchAnswer
        ERR "^wizard: the wizard data has no property NoSuchAnswer\n$")
    # The fader count follows the units the unit search finds: without a core unit the write
    # is refused, with its reason, before and after the search alike, and nothing is saved.
    set(refused "\nwizard: FaderCount refused the value 4, it stays [^\n]*: no core unit is known")
    run(1 WORDS open a.qp8 wizard UID_2_13_64 FaderCount 4 save b.qp8 ERR "${refused}" NO_OUT)
    run(1 WORDS open a.qp8 wizard-init UID_2_13_64 wizard UID_2_13_64 FaderCount 4
        OUT "^wizard mode 0\n$" ERR "${refused}")
    if(EXISTS ${FOLDER}/b.qp8)
        message(FATAL_ERROR "a refused write saved b.qp8")
    endif()
    run(1 WORDS open a.qp8 wizard . WizMode ERR "^wizard: ")
elseif(SCENARIO STREQUAL "wizard_units")
    # A PV wizard device laid out as the database's wizard defines place its units, built in
    # the run (a new device gives them the ids 3 to 13 that the id defines name): the unit
    # search finds each with its part type and the configuration validates; without its desk
    # it does not.
    set(d UID_2_13_64)
    set(u ${d}_23)
    set(layout new add-device 7)
    foreach(type 2486 2490 5328 2481 2481 2495 2495 2496 5208 2497 5210)
        list(APPEND layout add-unit ${d} ${type})
    endforeach()
    foreach(cable 2:4 3:5 11:6 12:7 21:8 22:9 40:10)
        string(REPLACE ":" ";" ends ${cable})
        list(GET ends 0 port)
        list(GET ends 1 unit)
        list(APPEND layout connect ${u}_3 ${port} ${u}_${unit} 1)
    endforeach()
    # The consoles stand on the desk; the TFT is a unit of kind 2 in master mode.
    list(APPEND layout connect ${u}_11 255 ${u}_12 1 connect ${u}_13 255 ${u}_12 2
                       set ${u}_4 PFader 255)
    set(found "\nwizard mode 4\nfound core 2486\nfound tft 2490\nfound central 5328\n")
    string(APPEND found "found fader 2481\nfound fader 2481\nfound box 2495\nfound box 2495\n")
    string(APPEND found "found power 2496\nfound desk 2497\nfound console 5208\n")
    string(APPEND found "found console 5210\nwizard valid\nFaderCount = [^\n]*8\n$")
    run(0 WORDS ${layout} wizard-init ${d} wizard-validate ${d} wizard ${d} FaderCount
        OUT "${found}")
    run(1 WORDS ${layout} delete ${u}_12 wizard-init ${d} wizard-validate ${d}
        OUT "\nfound power 2496\nwizard not valid\n$")
    # The answers change the device within the run: 12 faders want the other core, which the
    # answer refuses; 4 faders take the second module away after the unsplit; the MADI
    # module comes at its port. The unit search finds what the answers made.
    set(changed "\nFaderCount = [^\n]*8\nFaderCount = [^\n]*4\nUseMADIModule = 1\n")
    string(APPEND changed "wizard mode 4\nfound core 2486\nfound tft 2490\nfound central 5328\n")
    string(APPEND changed "found fader 2481\nfound box 2495\n.*found madi 2500\nwizard valid\n$")
    run(0 WORDS --answer 0x6102003C=N --answer 0x61020019=Y ${layout} wizard-init ${d}
                wizard ${d} FaderCount 12 wizard ${d} FaderCount 4 wizard ${d} UseMADIModule 1
                wizard-init ${d} wizard-validate ${d}
        OUT "${changed}" ERR "0x6102003C")
elseif(SCENARIO STREQUAL "wizard_pv")
    # A saved PV wizard layout opens with every unit it was saved with: the unit search finds
    # them, the configuration validates, also after the unit search's own save and a second
    # open; without its desk it does not.
    execute_process(COMMAND ${MAKE_PROJECT} wizard-pv a.qp8 WORKING_DIRECTORY ${FOLDER}
        RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "qxmcli-test-project wizard-pv failed: ${made}")
    endif()
    set(d UID_2_13_64)
    set(found "^wizard mode 4\nfound core 2486\nfound tft 2490\nfound central 5328\n")
    string(APPEND found "found fader 2481\nfound fader 2481\nfound box 2495\nfound box 2495\n")
    string(APPEND found "found power 2496\nfound desk 2497\nfound console 5208\n")
    string(APPEND found "found console 5210\nwizard valid\nFaderCount = [^\n]*8\n")
    run(0 WORDS open a.qp8 wizard-init ${d} wizard-validate ${d} wizard ${d} FaderCount
        OUT "${found}$")
    run(0 WORDS open a.qp8 wizard-init ${d} save b.qp8 OUT "^wizard mode 4\n")
    run(0 WORDS open b.qp8 wizard-init ${d} wizard-validate ${d} wizard ${d} FaderCount
        OUT "${found}$")
    run(1 WORDS open a.qp8 delete ${d}_23_12 wizard-init ${d} wizard-validate ${d}
        OUT "\nfound power 2496\nwizard not valid\n$")
    # Leaving wizard mode deletes the desk the unit search found: searched again, the device
    # has neither desk nor consoles on it.
    run(0 WORDS open a.qp8 wizard-init ${d} wizard-leave ${d} wizard-init ${d} wizard-leave ${d}
        OUT "\nfound desk 2497\n(found console [^\n]*\n)*wizard left\nwizard mode 4\n(found (core|tft|central|fader|box|power) [^\n]*\n)*wizard left\n$"
        NO_ERR)
    # The answers change the opened layout and the project is saved: 12 faders want the other
    # core, which the answer refuses; 4 faders take the second module away after the unsplit,
    # which leaves one console on the desk;
    # the MADI module comes at its port. Opened again, the unit search finds the changed
    # layout, the answers keep their values and the configuration validates.
    set(changed "^wizard mode 4\n(found [^\n]*\n)+FaderCount = [^\n]*8\n")
    string(APPEND changed "FaderCount = [^\n]*4\nUseMADIModule = 1\nwizard valid\n$")
    run(0 WORDS --answer 0x6102003C=N --answer 0x61020019=Y open a.qp8 wizard-init ${d}
                wizard ${d} FaderCount 12 wizard ${d} FaderCount 4 wizard ${d} UseMADIModule 1
                wizard-validate ${d} save c.qp8
        OUT "${changed}" ERR "0x6102003C.*0x61020019")
    set(reopened "^wizard mode 4\nfound core 2486\nfound tft 2490\nfound central 5328\n")
    # The unsplit desk of 4 faders carries one flat console.
    string(APPEND reopened "found fader 2481\nfound box 2495\nfound box 2495\n")
    string(APPEND reopened "found power 2496\nfound desk 73004\nfound console 5204\n")
    string(APPEND reopened "found madi 2500\nwizard valid\n")
    string(APPEND reopened "FaderCount = [^\n]*4\nUseMADIModule = 1\n$")
    run(0 WORDS open c.qp8 wizard-init ${d} wizard-validate ${d} wizard ${d} FaderCount
                wizard ${d} UseMADIModule
        OUT "${reopened}" NO_ERR)
    # 16 faders are two modules more than mode 4 holds: the answer Yes gives the device the
    # core that serves four modules (mode 5), and two more modules come at its fader ports.
    # With the MADI module the layout is saved, and opened again it is found as it was made.
    set(grown "^wizard mode 4\n(found [^\n]*\n)+FaderCount = [^\n]*16\nUseMADIModule = 1\n")
    string(APPEND grown "wizard valid\n$")
    run(0 WORDS --answer 0x61020018=Y open a.qp8 wizard-init ${d} wizard ${d} FaderCount 16
                wizard ${d} UseMADIModule 1 wizard-validate ${d} save d.qp8
        OUT "${grown}" ERR "0x61020018")
    set(regrown "^wizard mode 5\nfound core 2471\nfound tft 2490\nfound central 5328\n")
    string(APPEND regrown "found fader 2481\nfound fader 2481\nfound fader 2481\n")
    string(APPEND regrown "found fader 2481\nfound box 2495\nfound box 2495\n")
    # The split desk of 16 faders, with the consoles of the flat style's split terms.
    string(APPEND regrown "found power 2496\nfound desk 73810\nfound console 5208\n")
    string(APPEND regrown "found console 5210\nfound madi 2500\nwizard valid\n")
    string(APPEND regrown "FaderCount = [^\n]*16\nUseMADIModule = 1\n$")
    run(0 WORDS open d.qp8 wizard-init ${d} wizard-validate ${d} wizard ${d} FaderCount
                wizard ${d} UseMADIModule
        OUT "${regrown}" NO_ERR)
elseif(SCENARIO STREQUAL "keyfunctions")
    # The fixture's key-function tree for a new project, indented by depth, with the filters
    # of the nodes that carry them and then the load's problems; without a project it fails.
    set(tree "^0 G Panel Keys carriers=1\n  1 F Mute 0x0101 allowed=11,21\n")
    string(APPEND tree "  2 F Solo 0x0102 allowed=11,21\n  3 G Channel denied=21\n")
    string(APPEND tree "    4 F Layer 0x0301\n    5 F Mute 0x0101\n  6 G Loop A\n")
    string(APPEND tree "    7 G Loop B\n      8 G Loop A\n    9 F User Defined 0x0401\n")
    string(APPEND tree "  10 G Nothing Yet\n11 G Screen Keys carriers=2\n")
    string(APPEND tree "  12 F No Function 0x0000\n  13 F Talk 0x0201\n  14 G Channel\n")
    string(APPEND tree "    15 F Layer 0x0301\n    16 F Mute 0x0101\n  17 \\? \\(unresolved\\)\n")
    string(APPEND tree "  18 F Recall 0x0501\n")
    string(APPEND tree "Got EMPTY KeyFunctions-Group\\(KEYFUNCTIONGROUP\\.Empty\\)\n")
    string(APPEND tree "Could not resolve configured KeyFunctionID or GroupID of ")
    string(APPEND tree "name\\(KEYFUNCTION\\.Missing\\), parent\\(KEYFUNCTIONGROUP\\.PANEL\\)\n")
    string(APPEND tree "Got NO IDProvider for KeyFunction or Group name\\(KEYFUNCTION\\.Orphan\\)\n$")
    run(0 WORDS new keyfunctions OUT "${tree}")
    run(1 WORDS keyfunctions ERR "keyfunctions: no project is open")
elseif(SCENARIO STREQUAL "mixer_ops")
    # A new mixer in place of the one the test generator's family device holds: "Mixer 1"
    # with its four children, its three buses and a fader channel it is given; the saved
    # project opens with the same tree and is valid. Deleted, the mixer leaves no bus and no
    # fader channel of its own behind, also in the file saved after.
    make_project(channels p.qp8)
    set(d UID_2_13_64)
    set(m ${d}_12_0)
    set(views "    TRDConsoleNets 21 ${m}_21 [^\n]*\n    TQVObjRedir 22 ${m}_22 [^\n]*\n    TQVObjRedir 23 ${m}_23 [^\n]*\n")
    set(mixer "  VMixer 0 ${m} Mixer 1\n${views}    TKeyCarrierCollector 0 ${m}_0 [^\n]*\n")
    set(device "\nNetDevice 64 ${d} Device_1\n(  [^\n]*\n)*${mixer}  TAudio 8 ")
    set(buses "PgmBus 0 ${d}_8_10_0 \\(PFL 1\\)\nPgmBus 1 ${d}_8_10_1 \\(PGM 2\\)\nPgmBus 2 ${d}_8_10_2 \\(PGM 3\\)\n")
    run(0 WORDS open p.qp8 delete ${m} add ${d}_12 tree add ${d}_8_9 set ${d}_8_9_1 MixerID 0
                get ${d}_8_9_1 MixerID children ${d}_8_10 save a.qp8
        OUT "^VMixer 0 ${m} Mixer 1\n.*${device}.*\nFaderCh 1 ${d}_8_9_1 [^\n]*\nMixerID=Mixer 1\n${buses}$"
        NO_ERR)
    run(0 WORDS open a.qp8 tree validate OUT "${device}.*\nvalid\n$" NO_ERR)
    # Between the device and its audio system no mixer line, nor one of a mixer's children.
    set(no_mixer "\nNetDevice 64 ${d} Device_1\n(  [^ V][^\n]*\n)*  TAudio 8 ")
    run(0 WORDS open a.qp8 delete ${m} tree save b.qp8 OUT "${no_mixer}" NO_ERR)
    run(0 WORDS open b.qp8 tree OUT "${no_mixer}" NO_ERR)
    run(0 WORDS open b.qp8 children ${d}_12 children ${d}_8_10 children ${d}_8_9 NO_OUT NO_ERR)
elseif(SCENARIO STREQUAL "usage")
    run(2 WORDS ERR "^qxmcli: no command given\nusage: qxmcli " NO_OUT)
    run(2 WORDS open ERR "^qxmcli: open needs 1 argument\nusage: " NO_OUT)
    run(2 WORDS new --level ERR "^qxmcli: --level needs a value\nusage: " NO_OUT)
    run(0 WORDS --help OUT "^usage: qxmcli .*  --help " NO_ERR)
    run(0 WORDS open missing.qp8 --help OUT "^usage: qxmcli " NO_ERR)
else()
    message(FATAL_ERROR "unknown scenario ${SCENARIO}")
endif()
