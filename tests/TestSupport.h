#pragma once

#include "processor/VelbProcessor.h"
#include "processor/VelbVoice.h"
#include "processor/VoiceParams.h"

#include <gtest/gtest.h>

#include <atomic>

namespace velbtest
{
/** Sets a parameter to a plain value, as a host does. An id the processor does not hold fails the
    calling test rather than crashing it. */
inline void setPlain (VelbProcessor& processor, juce::StringRef id, float plainValue)
{
    auto* parameter = processor.apvts.getParameter (id);
    ASSERT_NE (parameter, nullptr) << juce::String (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

/** A parameter's plain value, as the voices and the processor read it. */
inline float plain (VelbProcessor& processor, juce::StringRef id)
{
    return processor.apvts.getRawParameterValue (id)->load();
}

/** Gives a voice outside any processor the three rates that the processor's prepareToPlay gives
    each of its voices: its playback rate, its oscillator's and its envelope's. */
inline void prepareVoice (VelbVoice& voice, double sampleRate)
{
    voice.setCurrentPlaybackSampleRate (sampleRate);
    voice.osc.sampleRate = sampleRate;
    voice.adsr.setSampleRate (sampleRate);
}

/** Parameter values that a test owns, at the instrument's defaults, and the record through which
    voices read them. */
struct TestVoiceParams
{
    std::atomic<float> shape { 2.0f }, crush { 0.5f }, vibrato { 0.0f };
    std::atomic<float> attack { 0.001f }, decay { 0.15f }, sustain { 0.6f }, release { 0.05f };
    VoiceParams params { &shape, &crush, &vibrato, &attack, &decay, &sustain, &release };
};
} // namespace velbtest
