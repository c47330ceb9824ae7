# One GoogleTest executable per library. CTest runs each executable as a few shard processes
# instead of one process per test: a process start (with the sanitizers, a slow one) costs
# more than most tests, and the test main gives every test its own folder anyway.

find_package(GTest REQUIRED)

set(QXM_TEST_SHARDS 4 CACHE STRING "Processes each test executable is split into under CTest")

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
    math(EXPR last "${QXM_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
        set(test "${name}/${shard}")
        add_test(NAME ${test} COMMAND ${name})
        # Brief output keeps a failing shard's log to its failures and the summary.
        set_tests_properties(${test} PROPERTIES
            LABELS ${ARG_LABEL}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${QXM_TEST_SHARDS};GTEST_SHARD_INDEX=${shard};GTEST_BRIEF=1")
    endforeach()
endfunction()
