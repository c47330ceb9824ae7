# Settings of the targets that use Qt. Only included when the GUI is built.

# The Tahoma-metric font of fonts-wine is the font every layout and golden image is made
# with; a machine without it cannot build the GUI.
find_path(QXM_PINNED_FONT_DIR tahoma.ttf
    PATHS /usr/share /usr/local/share
    PATH_SUFFIXES wine/fonts
    NO_DEFAULT_PATH)
if(NOT QXM_PINNED_FONT_DIR OR NOT EXISTS ${QXM_PINNED_FONT_DIR}/tahomabd.ttf)
    message(FATAL_ERROR "tahoma.ttf and tahomabd.ttf not found below /usr/share/wine/fonts: "
                        "install the package fonts-wine")
endif()

# Warnings, moc for this target only, the Qt precompiled header and, for libraries, unity
# batches. Each Qt target builds its own precompiled header: Qt makes libraries -fPIC and
# executables -fPIE, and the module definitions differ from target to target, so a shared one
# would be refused under -Winvalid-pch.
function(qxm_qt_target_defaults target)
    target_compile_options(${target} PRIVATE ${QXM_WARNING_FLAGS})
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/QtPch.h)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    get_target_property(kind ${target} TYPE)
    if(QXM_UNITY AND kind STREQUAL "STATIC_LIBRARY")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()
