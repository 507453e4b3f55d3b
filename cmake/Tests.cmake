# Unit and GUI tests link the plug-in's shared code target; the host tests load the built bundle
# through JUCE's own VST3 hosting, as a DAW would.
find_package (GTest REQUIRED)
include (GoogleTest)

add_library (velb_test_main STATIC tests/TestMain.cpp)
target_link_libraries (velb_test_main PUBLIC velb_plugin_code GTest::gtest GTest::gmock)
target_include_directories (velb_test_main PUBLIC "${PROJECT_SOURCE_DIR}/tests")
target_compile_definitions (velb_test_main PUBLIC VELB_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")

# Every GoogleTest case becomes a CTest test named "<executable>.<suite>.<case>", so ctest and IDE
# test panels list and rerun single cases. The cases are listed when ctest runs, not when the build
# does, and on Linux every run goes through scripts/with-display.sh: the GUI and host suites need an
# X display, a virtual one where there is none.
function (velb_discover_tests target)
    if (CMAKE_SYSTEM_NAME STREQUAL "Linux")
        set_target_properties (${target} PROPERTIES
            CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/with-display.sh")
    endif ()

    gtest_discover_tests (${target}
        EXTRA_ARGS --gtest_color=no
        TEST_PREFIX "${target}."
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120)
endfunction ()

# One executable per source folder of tests.
function (velb_add_test_suite name folder)
    file (GLOB_RECURSE suiteSources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
    add_executable (${name} ${suiteSources})
    target_link_libraries (${name} PRIVATE velb_test_main)
    velb_discover_tests (${name})
endfunction ()

velb_add_test_suite (VelbProcessorTests processor)

file (GLOB velbUiTestSources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/ui/*.cpp")
if (velbUiTestSources)
    velb_add_test_suite (VelbUiTests ui)
endif ()

file (GLOB velbEditorTestSources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/editor/*.cpp")
if (velbEditorTestSources)
    velb_add_test_suite (VelbEditorTests editor)
endif ()

file (GLOB velbHostTestSources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/host/*.cpp")
if (velbHostTestSources)
    include (cmake/HostTests.cmake)
endif ()
