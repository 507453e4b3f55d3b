#pragma once

#include "FactoryPresets.h"
#include "MeterSource.h"
#include "VelbSynthesiser.h"
#include "VoiceParams.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The instrument: eight voices, the smoothed output volume, the factory programs and the saved
    state. */
class VelbProcessor final : public juce::AudioProcessor
{
public:
    VelbProcessor();
    ~VelbProcessor() override = default;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** The voices, for inspection by tests and tools; the processor keeps ownership. */
    juce::Synthesiser& getSynthesiser() noexcept { return synth; }

    // Declared first so that the parameter values outlive the voices that point at them.
    juce::AudioProcessorValueTreeState apvts;
    VoiceParams voiceParams;

private:
    VelbSynthesiser synth;

public:
    juce::MidiKeyboardState keyboardState;

private:
    std::atomic<float>* volumeDb = nullptr;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> gain { 1.0f };

public:
    MeterSource meterSource;

private:
    int currentProgram = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelbProcessor)
};
