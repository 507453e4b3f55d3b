#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>
#include <vector>

/** One factory program: the parameters it sets, as plain values in the order they are applied.
    Parameters it does not name keep their values. */
struct Preset
{
    juce::String name;
    std::vector<std::pair<juce::String, float>> values;
};

/** The five factory programs, in program order. Built on first use. */
const std::vector<Preset>& getPresets();

/** Sets the parameters named by preset `index` on `apvts`, notifying the host. An index outside
    the table, or an id the tree does not hold, is skipped. */
void applyPreset (int index, juce::AudioProcessorValueTreeState& apvts);
