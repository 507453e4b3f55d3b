# How the tests, the benchmarks and the fuzzer build against the plug-in's shared code target: link
# it, see its include folders and JUCE module settings (JUCE is a private dependency of the target,
# so they do not travel with the link), and compile with our warning flags.
add_library (velb_plugin_code INTERFACE)
target_link_libraries (velb_plugin_code INTERFACE VelbPlugin)
target_include_directories (velb_plugin_code INTERFACE $<TARGET_PROPERTY:VelbPlugin,INCLUDE_DIRECTORIES>)
target_compile_definitions (velb_plugin_code INTERFACE $<TARGET_PROPERTY:VelbPlugin,COMPILE_DEFINITIONS>)
target_compile_options (velb_plugin_code INTERFACE ${VELB_WARNING_FLAGS})
