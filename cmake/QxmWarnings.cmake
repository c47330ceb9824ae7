# Compiler settings shared by every target of the tree.

set(QXM_WARNING_FLAGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Winvalid-pch)
if(QXM_WERROR)
    list(APPEND QXM_WARNING_FLAGS -Werror)
endif()
# GCC 12's optimiser reports out-of-bounds, overlapping or uninitialised uses inside
# libstdc++'s own string, vector and regex code ("text" + string, std::regex) that cannot
# happen; optimised builds (Release, or a Debug build given -O1 and up) would otherwise never
# build clean. The unoptimised ci and sanitizer builds keep these warnings.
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

# One precompiled standard-library header serves every target that is not a shared or module
# library: a copy per target cost a compile and some 60 MB of disk each, several GB per build
# tree. The macros that targets define on top (test data paths, export macros) appear in none of
# the standard headers, so the compilers accept the shared one; anything that does not match is
# refused by -Winvalid-pch. Shared and module libraries are built -fPIC, which a precompiled
# header must match, and keep their own.
add_library(qxm_std_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchDonor.cpp)
target_compile_options(qxm_std_pch PRIVATE ${QXM_WARNING_FLAGS})
target_precompile_headers(qxm_std_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/StdPch.h)

# Gives a target the donor's precompiled header, or its own if it is a shared or module
# library.
function(qxm_target_pch target header donor)
    get_target_property(kind ${target} TYPE)
    if(kind MATCHES "^(SHARED|MODULE)_LIBRARY$")
        target_precompile_headers(${target} PRIVATE ${header})
    else()
        target_precompile_headers(${target} REUSE_FROM ${donor})
    endif()
endfunction()

# Applies warnings, the standard-library precompiled header and, for libraries,
# unity batches.
function(qxm_target_defaults target)
    target_compile_options(${target} PRIVATE ${QXM_WARNING_FLAGS})
    qxm_target_pch(${target} ${PROJECT_SOURCE_DIR}/cmake/StdPch.h qxm_std_pch)
    get_target_property(kind ${target} TYPE)
    if(QXM_UNITY AND kind STREQUAL "STATIC_LIBRARY")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()
