# Program resources: files attached to an executable at link time, found at run time by type
# and name (Platform/Resources). Each call writes an assembler file that embeds the file with
# .incbin and enters it in the section "qxm_resources", whose bounds the linker provides, so
# a library can look resources up without linking to the executable that carries them.

enable_language(ASM)

# qxm_add_resources(<target> <type> <name> <file> [<type> <name> <file> ...])
# Type and name are texts of letters, digits and "_"; a relative file is taken from the
# calling folder.
function(qxm_add_resources target)
    get_target_property(kind ${target} TYPE)
    if(NOT kind STREQUAL "EXECUTABLE")
        message(FATAL_ERROR "qxm_add_resources: resources are attached to executables only (${target})")
    endif()
    set(args ${ARGN})
    list(LENGTH args count)
    math(EXPR rest "${count} % 3")
    if(count EQUAL 0 OR NOT rest EQUAL 0)
        message(FATAL_ERROR "qxm_add_resources: expects triples of type, name and file")
    endif()
    get_property(serial TARGET ${target} PROPERTY QXM_RESOURCE_SERIAL)
    if(NOT serial)
        set(serial 0)
    endif()
    math(EXPR last "${count} - 1")
    foreach(index RANGE 0 ${last} 3)
        math(EXPR nameIndex "${index} + 1")
        math(EXPR fileIndex "${index} + 2")
        list(GET args ${index} type)
        list(GET args ${nameIndex} name)
        list(GET args ${fileIndex} file)
        foreach(text IN ITEMS "${type}" "${name}")
            if(NOT text MATCHES "^[A-Za-z0-9_]+$")
                message(FATAL_ERROR "qxm_add_resources: \"${text}\" is no resource type or name")
            endif()
        endforeach()
        get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        set(label "qxm_resource_${serial}")
        set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_resource_${serial}.S")
        # One entry: type, name, first byte, size; the writable section keeps the absolute
        # addresses free of text relocations in position-independent executables.
        file(CONFIGURE OUTPUT "${source}" CONTENT "\
    .section .rodata.${label},\"a\",@progbits
${label}_type:
    .asciz \"${type}\"
${label}_name:
    .asciz \"${name}\"
    .balign 16
${label}_data:
    .incbin \"${file}\"
${label}_end:
    .byte 0
    .section qxm_resources,\"aw\",@progbits
    .balign 8
    .quad ${label}_type
    .quad ${label}_name
    .quad ${label}_data
    .quad ${label}_end - ${label}_data
    .section .note.GNU-stack,\"\",@progbits
")
        set_source_files_properties("${source}" PROPERTIES OBJECT_DEPENDS "${file}")
        target_sources(${target} PRIVATE "${source}")
        math(EXPR serial "${serial} + 1")
    endforeach()
    set_property(TARGET ${target} PROPERTY QXM_RESOURCE_SERIAL ${serial})
endfunction()
