# Reuse compiled objects across clean clones: JUCE's modules take minutes to build.
find_program (VELB_CCACHE ccache)

if (VELB_CCACHE)
    set (CMAKE_C_COMPILER_LAUNCHER "${VELB_CCACHE}")
    set (CMAKE_CXX_COMPILER_LAUNCHER "${VELB_CCACHE}")
endif ()
