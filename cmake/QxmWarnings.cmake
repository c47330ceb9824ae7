# Compiler settings shared by every target of the tree.

set(QXM_WARNING_FLAGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Winvalid-pch)
if(QXM_WERROR)
    list(APPEND QXM_WARNING_FLAGS -Werror)
endif()
# GCC 12's optimiser reports out-of-bounds, overlapping or uninitialised uses inside
# libstdc++'s own string, vector and regex code ("text" + string, std::regex) that cannot
# happen; optimised builds (Release, and the sanitizer build at -O1) would otherwise never
# build clean. The unoptimised ci build keeps these warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    if(CMAKE_CXX_FLAGS_DEBUG MATCHES "-O[1-3s]")
        set(optimised 1)
    endif()
    foreach(flag array-bounds stringop-overflow stringop-overread restrict maybe-uninitialized)
        list(APPEND QXM_WARNING_FLAGS $<${optimised}:-Wno-${flag}>)
    endforeach()
endif()

# Applies warnings, the standard-library precompiled header and, for libraries,
# unity batches.
function(qxm_target_defaults target)
    target_compile_options(${target} PRIVATE ${QXM_WARNING_FLAGS})
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/StdPch.h)
    get_target_property(kind ${target} TYPE)
    if(QXM_UNITY AND kind STREQUAL "STATIC_LIBRARY")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()
