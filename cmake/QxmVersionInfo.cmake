# The version resource of our own executables: the same block layout as the version resources
# of the support files built for the other platform, so one reader serves both. The bytes are
# generated here and land in the ELF section ".qxm_version" of the executable.
#
# qxm_add_version_info(<target> [DESCRIPTION <text>] [VERSION <a.b.c.d>])
# Without VERSION the project's version is written.

# Little-endian 16-bit value as two C byte literals.
function(_qxm_vi_word out value)
    math(EXPR low "${value} & 255" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR high "(${value} >> 8) & 255" OUTPUT_FORMAT HEXADECIMAL)
    set(${out} "${low},${high}," PARENT_SCOPE)
endfunction()

function(_qxm_vi_dword out value)
    math(EXPR low "${value} & 65535")
    math(EXPR high "(${value} >> 16) & 65535")
    _qxm_vi_word(a ${low})
    _qxm_vi_word(b ${high})
    set(${out} "${a}${b}" PARENT_SCOPE)
endfunction()

# Zero-terminated UTF-16LE of an ASCII text; <out>_LEN gets its size in bytes.
function(_qxm_vi_text out text)
    string(HEX "${text}" hex)
    string(REGEX REPLACE "(..)" "0x\\1,0x00," bytes "${hex}")
    string(LENGTH "${text}" length)
    math(EXPR size "(${length} + 1) * 2")
    set(${out} "${bytes}0x00,0x00," PARENT_SCOPE)
    set(${out}_LEN ${size} PARENT_SCOPE)
endfunction()

function(_qxm_vi_padding out size)
    math(EXPR count "(4 - ${size} % 4) % 4")
    set(bytes "")
    if(count GREATER 0)
        foreach(i RANGE 1 ${count})
            string(APPEND bytes "0x00,")
        endforeach()
    endif()
    set(${out} "${bytes}" PARENT_SCOPE)
    set(${out}_LEN ${count} PARENT_SCOPE)
endfunction()

# One block: header, key, value, children (each child already padded to four bytes).
# <out> gets the bytes padded to four, <out>_LEN the block's own length.
function(_qxm_vi_block out key type value_field value value_len children children_len)
    _qxm_vi_text(keybytes "${key}")
    math(EXPR head "6 + ${keybytes_LEN}")
    _qxm_vi_padding(pad1 ${head})
    math(EXPR length "${head} + ${pad1_LEN} + ${value_len}")
    set(body "${keybytes}${pad1}${value}")
    if(children_len GREATER 0)
        _qxm_vi_padding(pad2 ${length})
        math(EXPR length "${length} + ${pad2_LEN} + ${children_len}")
        string(APPEND body "${pad2}${children}")
    endif()
    _qxm_vi_word(w1 ${length})
    _qxm_vi_word(w2 ${value_field})
    _qxm_vi_word(w3 ${type})
    _qxm_vi_padding(tail ${length})
    math(EXPR padded "${length} + ${tail_LEN}")
    set(${out} "${w1}${w2}${w3}${body}${tail}" PARENT_SCOPE)
    set(${out}_LEN ${length} PARENT_SCOPE)
    set(${out}_PADDED ${padded} PARENT_SCOPE)
endfunction()

function(qxm_add_version_info target)
    cmake_parse_arguments(ARG "" "DESCRIPTION;VERSION" "" ${ARGN})
    if(NOT ARG_DESCRIPTION)
        set(ARG_DESCRIPTION "${target}")
    endif()
    set(major ${PROJECT_VERSION_MAJOR})
    set(minor ${PROJECT_VERSION_MINOR})
    set(patch ${PROJECT_VERSION_PATCH})
    set(release ${PROJECT_VERSION_TWEAK})
    if(ARG_VERSION)
        if(NOT ARG_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
            message(FATAL_ERROR "qxm_add_version_info: VERSION wants four numbers (${ARG_VERSION})")
        endif()
        set(major ${CMAKE_MATCH_1})
        set(minor ${CMAKE_MATCH_2})
        set(patch ${CMAKE_MATCH_3})
        set(release ${CMAKE_MATCH_4})
    endif()
    foreach(part major minor patch release)
        if("${${part}}" STREQUAL "")
            set(${part} 0)
        endif()
    endforeach()
    set(version "${major}.${minor}.${patch}.${release}")

    # Fixed file information: signature, structure version, file and product version, flags
    # mask, flags, operating system (VOS__WINDOWS32), type (VFT_APP), subtype, date.
    set(fixed "")
    math(EXPR ms "(${major} << 16) | ${minor}")
    math(EXPR ls "(${patch} << 16) | ${release}")
    foreach(word 0xFEEF04BD 0x00010000 ${ms} ${ls} ${ms} ${ls} 0x3F 0 0x4 0x1 0 0 0)
        _qxm_vi_dword(bytes ${word})
        string(APPEND fixed "${bytes}")
    endforeach()

    set(strings "")
    set(strings_len 0)
    foreach(pair
            "CompanyName=QXM"
            "FileDescription=${ARG_DESCRIPTION}"
            "FileVersion=${version}"
            "InternalName=${target}"
            "OriginalFilename=${target}"
            "ProductName=Quorvel"
            "ProductVersion=${version}")
        string(FIND "${pair}" "=" at)
        string(SUBSTRING "${pair}" 0 ${at} key)
        math(EXPR from "${at} + 1")
        string(SUBSTRING "${pair}" ${from} -1 value)
        _qxm_vi_text(valuebytes "${value}")
        math(EXPR units "${valuebytes_LEN} / 2")
        _qxm_vi_block(entry "${key}" 1 ${units} "${valuebytes}" ${valuebytes_LEN} "" 0)
        string(APPEND strings "${entry}")
        math(EXPR strings_len "${strings_len} + ${entry_PADDED}")
    endforeach()
    # English (United States), Unicode code page 1200.
    _qxm_vi_block(table "040904b0" 1 0 "" 0 "${strings}" ${strings_len})
    _qxm_vi_block(sfi "StringFileInfo" 1 0 "" 0 "${table}" ${table_PADDED})
    _qxm_vi_dword(translation 0x04B00409)
    _qxm_vi_block(var "Translation" 0 4 "${translation}" 4 "" 0)
    _qxm_vi_block(vfi "VarFileInfo" 1 0 "" 0 "${var}" ${var_PADDED})
    math(EXPR children_len "${sfi_PADDED} + ${vfi_PADDED}")
    _qxm_vi_block(root "VS_VERSION_INFO" 0 52 "${fixed}" 52 "${sfi}${vfi}" ${children_len})

    # Sixteen bytes a line keep the generated file readable.
    string(REPLACE "," ";" bytes "${root}")
    set(root "")
    set(column 0)
    foreach(byte IN LISTS bytes)
        if(byte STREQUAL "")
            continue()
        endif()
        if(column EQUAL 16)
            string(APPEND root "\n    ")
            set(column 0)
        endif()
        string(APPEND root "${byte},")
        math(EXPR column "${column} + 1")
    endforeach()
    set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_VersionInfo.cpp")
    file(CONFIGURE OUTPUT "${file}" CONTENT
"// Generated by qxm_add_version_info for ${target} ${version}.
#include <cstdint>

[[gnu::section(\".qxm_version\"), gnu::used, gnu::retain]] alignas(4) const std::uint8_t
    QxmVersionResource[] = {
    ${root}};
")
    target_sources(${target} PRIVATE "${file}")
endfunction()
