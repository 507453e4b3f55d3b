#include <juce_core/juce_core.h>

#if JUCE_LINUX
#include <dlfcn.h>
#endif

namespace
{
/** A plug-in does not set Xlib up the way a JUCE application does, and a bare Xvfb has no window
    manager, so putting an editor on the desktop in a test would abort on Xlib's default handler
    for the harmless errors that Xvfb reports. This runs before main, ahead of any Xlib call. */
bool prepareXlibForDesktopWindows()
{
#if JUCE_LINUX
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
#endif

    return true;
}

[[maybe_unused]] const bool xlibPrepared = prepareXlibForDesktopWindows();
} // namespace
