# Host tests: load the built bundle through JUCE's own VST3 hosting (hosting/), as a DAW would.
file (GLOB velbHostTestSources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/host/*.cpp")
add_executable (VelbHostTests ${velbHostTestSources})
target_link_libraries (VelbHostTests PRIVATE velb_vst3_host GTest::gtest ${CMAKE_DL_LIBS})
velb_strict_warnings (${velbHostTestSources})
velb_discover_tests (VelbHostTests)
