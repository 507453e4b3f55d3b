# Warnings are errors in our own sources only; JUCE's module sources keep their own flags.
if (MSVC)
    set (VELB_WARNING_FLAGS /W4 /WX)
else ()
    set (VELB_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)
endif ()

function (velb_strict_warnings)
    set_source_files_properties (${ARGN} DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTIES COMPILE_OPTIONS "${VELB_WARNING_FLAGS}")
endfunction ()

velb_strict_warnings (${VELB_SOURCES})
