#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The raw parameter values that every voice reads on the audio thread.

    Each pointer refers to the value that the parameter tree keeps for the parameter of the same
    id, in that parameter's own unit. They are bound once, when the processor is built.
*/
struct VoiceParams
{
    std::atomic<float>* shape = nullptr;
    std::atomic<float>* crush = nullptr;
    std::atomic<float>* vibrato = nullptr;
    std::atomic<float>* attack = nullptr;
    std::atomic<float>* decay = nullptr;
    std::atomic<float>* sustain = nullptr;
    std::atomic<float>* release = nullptr;
};

/** Points every field of `params` at the raw value of the parameter named like the field.
    An id that the tree does not hold leaves its pointer null. */
void bindParameters (VoiceParams& params, juce::AudioProcessorValueTreeState& apvts);
