#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The eight automatable parameters, in the order the host sees them: shape, crush, vibrato,
    attack, decay, sustain, release, volume. Their ids are named in ParameterIds.h. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

/** Value texts of the continuous parameters. The maximum length is ignored: hosts get the whole
    text. */
juce::String percentText (float value, int maximumStringLength);
juce::String envelopeTimeText (float value, int maximumStringLength);
juce::String decibelText (float value, int maximumStringLength);
