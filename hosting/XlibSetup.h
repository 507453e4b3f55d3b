#pragma once

#include <juce_core/juce_core.h>

#if JUCE_LINUX
#include <dlfcn.h>
#endif

namespace velbhost
{
/** A console program (a test or benchmark) does not set Xlib up the way a JUCE application does,
    and a bare Xvfb has no window manager: putting a window on the desktop would abort on Xlib's
    default handler for the harmless errors Xvfb reports. Call before anything touches X. */
inline void prepareXlibForDesktopWindows()
{
#if JUCE_LINUX
    static const bool prepared = []
    {
        if (auto* xlib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
        {
            using InitThreads = int (*)();
            using ErrorHandler = int (*) (void*, void*);
            using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

            if (auto initThreads = reinterpret_cast<InitThreads> (dlsym (xlib, "XInitThreads")))
                initThreads();

            if (auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (xlib, "XSetErrorHandler")))
                setErrorHandler ([] (void*, void*) { return 0; });
        }

        return true;
    }();

    juce::ignoreUnused (prepared);
#endif
}
} // namespace velbhost
