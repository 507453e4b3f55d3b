#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Loads a VST3 bundle through JUCE's own hosting, as a DAW would: shared by the host tests and the
    hosted benchmarks. Call on the message thread. */
namespace velbhost
{
/** The plug-in bundle this build produced. */
juce::File builtBundle();

/** Describes the bundle's plug-ins; empty when the bundle cannot be scanned. */
juce::OwnedArray<juce::PluginDescription> describe (const juce::File& bundle);

/** Creates and prepares an instance, or returns null with the host's message in `error`. */
std::unique_ptr<juce::AudioPluginInstance> createInstance (const juce::File& bundle,
                                                           double sampleRate,
                                                           int blockSize,
                                                           juce::String& error);
} // namespace velbhost
