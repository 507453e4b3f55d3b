# JUCE's modules compiled with VST3 hosting on, which the plug-in itself must not have, so this
# cannot share the plug-in's code target. The host tests and the hosted benchmarks both use it.
add_library (velb_vst3_host STATIC tests/host/support/PluginHost.cpp)
target_compile_definitions (velb_vst3_host PUBLIC
    JUCE_PLUGINHOST_VST3=1
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    ${VELB_JUCE_FEATURES}
    JUCE_MODAL_LOOPS_PERMITTED=1)
target_link_libraries (velb_vst3_host
    PRIVATE juce::juce_audio_utils
    PUBLIC juce::juce_recommended_config_flags)
if (TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries (velb_vst3_host PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif ()
target_include_directories (velb_vst3_host PUBLIC "${PROJECT_SOURCE_DIR}/tests/host/support" "${PROJECT_SOURCE_DIR}/tests")
# JUCE's and the VST3 SDK's headers are not ours: no warnings from them.
target_include_directories (velb_vst3_host SYSTEM PUBLIC
    $<TARGET_PROPERTY:juce_audio_utils,INTERFACE_INCLUDE_DIRECTORIES>)
# Consumers see JUCE's headers with the same module settings the library was compiled with.
target_compile_definitions (velb_vst3_host PUBLIC
    $<TARGET_PROPERTY:juce_audio_utils,INTERFACE_COMPILE_DEFINITIONS>
    VELB_VST3_BUNDLE="$<GENEX_EVAL:$<TARGET_PROPERTY:VelbPlugin_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
set_source_files_properties (tests/host/support/PluginHost.cpp PROPERTIES COMPILE_OPTIONS "${VELB_WARNING_FLAGS}")
add_dependencies (velb_vst3_host VelbPlugin_VST3)

file (GLOB velbHostTestSources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/host/*.cpp")
add_executable (VelbHostTests ${velbHostTestSources})
target_link_libraries (VelbHostTests PRIVATE velb_vst3_host GTest::gtest ${CMAKE_DL_LIBS})
set_source_files_properties (${velbHostTestSources} PROPERTIES COMPILE_OPTIONS "${VELB_WARNING_FLAGS}")
add_test (NAME VelbHostTests COMMAND VelbHostTests --gtest_color=no)
