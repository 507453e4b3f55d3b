/*
 * Turns a VST3 bundle into plug-in descriptions through JUCE's VST3 format and creates an instance
 * from the first one. builtBundle returns the path fixed at build time in VELB_VST3_BUNDLE.
 */
#include "PluginHost.h"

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

    if (descriptions.isEmpty())
    {
        error = "no plug-in found in " + bundle.getFullPathName();
        return {};
    }

    juce::VST3PluginFormat format;
    // Only the first description is used, even when the bundle holds several.
    return format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
}
} // namespace velbhost
