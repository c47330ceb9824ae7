# One GoogleTest executable per library, discovered by CTest before each run.

find_package(GTest REQUIRED)
include(GoogleTest)

# qxm_add_test_executable(<name> LABEL <label> LIBS <libs...> SOURCES <files...>)
function(qxm_add_test_executable name)
    cmake_parse_arguments(ARG "" "LABEL" "LIBS;SOURCES" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL core)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} qxm_testing GTest::gtest GTest::gmock)
    qxm_target_defaults(${name})
    qxm_add_version_info(${name})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS ${ARG_LABEL})
endfunction()
