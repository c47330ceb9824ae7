# One GoogleTest executable per library. CTest runs each executable as a few shard processes
# instead of one process per test: a process start (with the sanitizers, a slow one) costs
# more than most tests, and the test main gives every test its own folder anyway.

find_package(GTest REQUIRED)

set(QXM_TEST_SHARDS 4 CACHE STRING "Processes each test executable is split into under CTest")

# The sanitizer stage runs only the tests labelled core, so it builds only the programs they
# start: the target qxm_core_tests depends on every program handed to this function.
function(qxm_core_test_programs)
    set_property(GLOBAL APPEND PROPERTY QXM_CORE_TEST_PROGRAMS ${ARGN})
endfunction()

# qxm_add_test_executable(<name> LABEL <label> [GUI] [SHARDS <n>] LIBS <libs...> SOURCES <files...>)
# With GUI the program gets the GUI test main (a QApplication, offscreen) instead of the core
# one, and the Qt compile settings. SHARDS splits a program whose tests take far longer than
# the others' into more processes, so on many cores it no longer ends its stage alone.
function(qxm_add_test_executable name)
    cmake_parse_arguments(ARG "GUI" "LABEL;SHARDS" "LIBS;SOURCES" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL core)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} qxm_testing GTest::gtest GTest::gmock)
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE qxm_testing_qt qxm_testing_qt_main)
        qxm_qt_target_defaults(${name})
    else()
        target_link_libraries(${name} PRIVATE qxm_testing_main)
        qxm_target_defaults(${name})
    endif()
    # The test files go into unity batches as the libraries' sources do: most of a test
    # file's build is the test framework's code, which a batch then compiles once. GCC takes
    # each file merged into a batch for a header, so a fixture in a file's anonymous
    # namespace would be reported as a type of internal linkage used outside its file.
    if(QXM_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
    qxm_add_version_info(${name})
    if(ARG_LABEL STREQUAL "core")
        qxm_core_test_programs(${name})
    endif()
    set(shards ${QXM_TEST_SHARDS})
    if(ARG_SHARDS)
        set(shards ${ARG_SHARDS})
    endif()
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
        set(test "${name}/${shard}")
        add_test(NAME ${test} COMMAND ${name})
        # Brief output keeps a failing shard's log to its failures and the summary.
        set_tests_properties(${test} PROPERTIES
            LABELS ${ARG_LABEL}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard};GTEST_BRIEF=1")
    endforeach()
endfunction()
