# Compiler settings shared by every target of the tree.

set(QXM_WARNING_FLAGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Winvalid-pch)
if(QXM_WERROR)
    list(APPEND QXM_WARNING_FLAGS -Werror)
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
