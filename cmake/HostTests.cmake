# A small VST3 host built on JUCE's own hosting code. It compiles JUCE's modules with VST3 hosting
# enabled, which the plug-in itself must not have, so it cannot share the plug-in's code target.
file (GLOB_RECURSE velbHostTestSources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/host/*.cpp")

juce_add_console_app (VelbHostTests PRODUCT_NAME "VelbHostTests")
target_sources (VelbHostTests PRIVATE ${velbHostTestSources})
target_compile_definitions (VelbHostTests PRIVATE
    JUCE_PLUGINHOST_VST3=1
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    VELB_VST3_BUNDLE="$<TARGET_PROPERTY:VelbPlugin_VST3,JUCE_PLUGIN_ARTEFACT_FILE>")
target_include_directories (VelbHostTests PRIVATE "${PROJECT_SOURCE_DIR}/tests/host")
target_link_libraries (VelbHostTests PRIVATE
    juce::juce_audio_utils
    juce::juce_recommended_config_flags
    GTest::gtest)
set_source_files_properties (${velbHostTestSources} PROPERTIES COMPILE_OPTIONS "${VELB_WARNING_FLAGS}")
add_dependencies (VelbHostTests VelbPlugin_VST3)
add_test (NAME VelbHostTests COMMAND VelbHostTests --gtest_color=no)
