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

# One precompiled Qt header for the Qt targets, as for the standard one (QxmWarnings.cmake): Qt
# makes every target that uses it -fPIC, and the module macros (QT_WIDGETS_LIB, the test
# library's) appear in none of the headers it holds.
add_library(qxm_qt_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchDonor.cpp)
target_link_libraries(qxm_qt_pch PRIVATE Qt6::Widgets)
target_compile_options(qxm_qt_pch PRIVATE ${QXM_WARNING_FLAGS})
target_precompile_headers(qxm_qt_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/QtPch.h)

# Warnings, moc for this target only, the Qt precompiled header and, for libraries, unity
# batches.
function(qxm_qt_target_defaults target)
    target_compile_options(${target} PRIVATE ${QXM_WARNING_FLAGS})
    qxm_target_pch(${target} ${PROJECT_SOURCE_DIR}/cmake/QtPch.h qxm_qt_pch)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    get_target_property(kind ${target} TYPE)
    if(QXM_UNITY AND kind STREQUAL "STATIC_LIBRARY")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()
