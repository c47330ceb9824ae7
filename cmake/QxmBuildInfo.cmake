# qxm_add_build_info(<target>): writes BuildInfo.cpp into the target's build folder and adds
# it to the target. It holds plain texts and numbers only: the version word 0xMMmmpprr of
# the project version, the date and time of the configure run (UTC, or SOURCE_DATE_EPOCH),
# the number of commits of the git history (0 without git) and the branch.
function(qxm_add_build_info target)
    set(QXM_CHANGE_COUNT 0)
    set(QXM_SCM_PATH "")
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            RESULT_VARIABLE result OUTPUT_VARIABLE count
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(result EQUAL 0 AND count MATCHES "^[0-9]+$")
            set(QXM_CHANGE_COUNT ${count})
        endif()
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --abbrev-ref HEAD
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            RESULT_VARIABLE result OUTPUT_VARIABLE branch
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(result EQUAL 0 AND branch MATCHES "^[A-Za-z0-9._/-]+$")
            set(QXM_SCM_PATH ${branch})
        endif()
    endif()
    foreach(part MAJOR MINOR PATCH TWEAK)
        if("${PROJECT_VERSION_${part}}" STREQUAL "")
            set(version_${part} 0)
        else()
            set(version_${part} ${PROJECT_VERSION_${part}})
        endif()
    endforeach()
    math(EXPR QXM_VERSION_WORD
        "(${version_MAJOR} << 24) | (${version_MINOR} << 16) | (${version_PATCH} << 8) | ${version_TWEAK}"
        OUTPUT_FORMAT HEXADECIMAL)
    string(TIMESTAMP QXM_BUILD_TIME "%Y-%m-%d %H:%M:%S" UTC)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/BuildInfo.cpp.in
        ${CMAKE_CURRENT_BINARY_DIR}/BuildInfo.cpp @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/BuildInfo.cpp)
endfunction()
