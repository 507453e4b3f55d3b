/*
 * Helpers the host tests share: builtBundle names the bundle from a path fixed at build time,
 * describe lists the plug-in types JUCE's VST3 format finds in it, and createInstance loads the
 * first of them. prepareX11ForEditors readies Xlib once per process on Linux.
 */
#include "PluginHost.h"

#if JUCE_LINUX
#include <dlfcn.h>
#endif

namespace velbhost
{
juce::File builtBundle()
{
    return juce::File (VELB_VST3_BUNDLE);
}

juce::OwnedArray<juce::PluginDescription> describe (const juce::File& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundle.getFullPathName());
    return descriptions;
}

std::unique_ptr<juce::AudioPluginInstance> createInstance (const juce::File& bundle,
                                                           double sampleRate,
                                                           int blockSize,
                                                           juce::String& error)
{
    auto descriptions = describe (bundle);

    // An empty scan would make descriptions[0] invalid, so it becomes an error text and a null
    // instance.
    if (descriptions.isEmpty())
    {
        error = "no plug-in found in " + bundle.getFullPathName();
        return {};
    }

    juce::VST3PluginFormat format;
    return format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
}

void prepareX11ForEditors()
{
#if JUCE_LINUX
    // A function-local static runs its initialiser only once, even when called from several
    // threads, and if libX11 cannot be loaded nothing is done. RTLD_GLOBAL makes its symbols
    // visible to modules loaded later. The installed handler returns 0 for every error, in place
    // of Xlib's default handler, which would end the process.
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
