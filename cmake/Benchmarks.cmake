# Google Benchmark targets: built with everything else, run on request (see benchmarks/README.md),
# never by CTest.
find_package (benchmark REQUIRED)

# In-process benchmarks link the plug-in's shared code target, as the unit tests do.
add_executable (VelbBenchmarks
    benchmarks/BenchmarkMain.cpp
    benchmarks/ProcessorBenchmarks.cpp
    benchmarks/FloorBenchmarks.cpp)
target_link_libraries (VelbBenchmarks PRIVATE velb_plugin_code benchmark::benchmark)

# The peer: JUCE's own example instrument (eight sine voices), built as a VST3 only to be measured
# beside ours. It is never copied, installed or shipped.
juce_add_plugin (VelbPeerSynth
    PRODUCT_NAME "VELB Benchmark Peer"
    COMPANY_NAME "QEL Audio"
    BUNDLE_ID com.qelaudio.velbbenchmarkpeer
    VERSION 1.0.0
    PLUGIN_MANUFACTURER_CODE Qbnc
    PLUGIN_CODE Peer
    FORMATS VST3
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE)
juce_generate_juce_header (VelbPeerSynth)
target_sources (VelbPeerSynth PRIVATE benchmarks/peer/PeerSynth.cpp)
target_include_directories (VelbPeerSynth PRIVATE "${VELB_JUCE_DIR}/examples/Plugins")
target_compile_definitions (VelbPeerSynth PUBLIC
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    ${VELB_JUCE_FEATURES}
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0)
target_link_libraries (VelbPeerSynth
    PRIVATE
        juce::juce_audio_utils
    PUBLIC
        juce::juce_recommended_config_flags)

# Both bundles measured through JUCE's own VST3 hosting (hosting/), as a DAW would run them.
set (velbHostedBenchmarkSources benchmarks/BenchmarkMain.cpp benchmarks/HostedBenchmarks.cpp)
add_executable (VelbHostedBenchmarks ${velbHostedBenchmarkSources})
target_link_libraries (VelbHostedBenchmarks PRIVATE velb_vst3_host benchmark::benchmark)
target_compile_definitions (VelbHostedBenchmarks PRIVATE
    VELB_PEER_VST3_BUNDLE="$<GENEX_EVAL:$<TARGET_PROPERTY:VelbPeerSynth_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
velb_strict_warnings (${velbHostedBenchmarkSources})
add_dependencies (VelbHostedBenchmarks VelbPlugin_VST3 VelbPeerSynth_VST3)

# Runs both executables one after the other, so the figures come from one sitting on one machine.
add_custom_target (velb_run_benchmarks
    COMMAND VelbBenchmarks
    COMMAND VelbHostedBenchmarks
    DEPENDS VelbBenchmarks VelbHostedBenchmarks
    USES_TERMINAL
    VERBATIM)
