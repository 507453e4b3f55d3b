# libFuzzer targets. They need clang and a build whose every source, JUCE's included, is compiled
# with -fsanitize=fuzzer-no-link so that the fuzzer sees coverage inside the state reader: use the
# "fuzz" preset.
if (NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message (FATAL_ERROR "The fuzz targets need clang: configure with the \"fuzz\" preset")
endif ()

# The state fuzzer, and the tool that writes its seed corpus (fuzz/corpus) from real saved states.
foreach (target VelbStateFuzzer VelbStateSeeds)
    add_executable (${target})
    target_link_libraries (${target} PRIVATE velb_plugin_code)
endforeach ()

target_sources (VelbStateFuzzer PRIVATE fuzz/StateFuzzer.cpp)
target_link_options (VelbStateFuzzer PRIVATE -fsanitize=fuzzer)
target_sources (VelbStateSeeds PRIVATE fuzz/MakeSeedCorpus.cpp)
