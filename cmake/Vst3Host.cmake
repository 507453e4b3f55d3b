# The VST3 hosting library (hosting/) that the host tests and the hosted benchmarks share: JUCE's
# modules compiled with VST3 hosting on, which the plug-in itself must not have, so it cannot share
# the plug-in's code target. It loads the bundle this build produces.
add_library (velb_vst3_host STATIC hosting/PluginHost.cpp)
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
target_include_directories (velb_vst3_host PUBLIC "${PROJECT_SOURCE_DIR}")
# JUCE's and the VST3 SDK's headers are not ours: no warnings from them.
target_include_directories (velb_vst3_host SYSTEM PUBLIC
    $<TARGET_PROPERTY:juce_audio_utils,INTERFACE_INCLUDE_DIRECTORIES>)
# Consumers see JUCE's headers with the same module settings the library was compiled with.
target_compile_definitions (velb_vst3_host PUBLIC
    $<TARGET_PROPERTY:juce_audio_utils,INTERFACE_COMPILE_DEFINITIONS>
    VELB_VST3_BUNDLE="$<GENEX_EVAL:$<TARGET_PROPERTY:VelbPlugin_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
velb_strict_warnings (hosting/PluginHost.cpp)
add_dependencies (velb_vst3_host VelbPlugin_VST3)
