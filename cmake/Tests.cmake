# Unit and GUI tests link the plug-in's shared code target; the host tests load the built bundle
# through JUCE's own VST3 hosting, as a DAW would.
find_package (GTest REQUIRED)

add_library (velb_test_main STATIC tests/TestMain.cpp)
target_link_libraries (velb_test_main PUBLIC VelbPlugin GTest::gtest GTest::gmock)
target_include_directories (velb_test_main PUBLIC
    "${PROJECT_SOURCE_DIR}/tests"
    $<TARGET_PROPERTY:VelbPlugin,INCLUDE_DIRECTORIES>)
target_compile_definitions (velb_test_main PUBLIC
    $<TARGET_PROPERTY:VelbPlugin,COMPILE_DEFINITIONS>
    VELB_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
target_compile_options (velb_test_main PUBLIC ${VELB_WARNING_FLAGS})

# One executable and one CTest entry per source folder of tests.
function (velb_add_test_suite name folder)
    file (GLOB_RECURSE suiteSources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
    add_executable (${name} ${suiteSources})
    target_link_libraries (${name} PRIVATE velb_test_main)
    add_test (NAME ${name} COMMAND ${name} --gtest_color=no)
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
