/*
 * Runs the instrument: the constructor binds the voices to the parameter values and builds one
 * sound and eight voices. prepareToPlay must pass the rate to the synthesiser, each voice, its
 * oscillator and its envelope before audio arrives. Each block is cleared, the keyboard's notes
 * are merged into the MIDI, the voices add into the buffer, and the smoothed volume and the peak
 * meter come last. Programs come from the factory table, and saved state is written as the
 * parameter tree and read back only after screening.
 */
#include "VelbProcessor.h"

#include "ParameterIds.h"
#include "ParameterLayout.h"
#include "SavedStateScreening.h"
#include "VelbSound.h"
#include "VelbVoice.h"
#include "editor/VelbEditor.h"

#include <cmath>

namespace
{
constexpr int numVoices = 8;
// At 48 kHz the volume ramp lasts 960 samples.
constexpr double gainRampSeconds = 0.02;
} // namespace

VelbProcessor::VelbProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "PARAMETERS", createParameterLayout())
{
    // Bound before any voice is built, since each voice keeps a pointer to voiceParams.
    bindParameters (voiceParams, apvts);
    volumeDb = apvts.getRawParameterValue (ParameterIds::volume);

    synth.addSound (new VelbSound());

    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new VelbVoice (voiceParams));

    // A ninth note takes a voice chosen by VelbSynthesiser's stealing rule instead of being
    // dropped.
    synth.setNoteStealingEnabled (true);
}

const juce::String VelbProcessor::getName() const
{
    return "QEL VELB";
}

void VelbProcessor::prepareToPlay (double sampleRate, int)
{
    synth.setCurrentPlaybackSampleRate (sampleRate);

    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        if (auto* voice = dynamic_cast<VelbVoice*> (synth.getVoice (i)))
        {
            voice->setCurrentPlaybackSampleRate (sampleRate);
            // The oscillator's rate drives the pulse and triangle steps, and the envelope counts
            // its own times, so both need the rate here.
            voice->osc.sampleRate = sampleRate;
            voice->adsr.setSampleRate (sampleRate);
        }
    }

    // A rate change restarts the ramp length; the gain starts from its target, not part way along
    // a ramp.
    gain.reset (sampleRate, gainRampSeconds);
}

void VelbProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    const int numOutputChannels = getTotalNumOutputChannels();
    const int numSamples = buffer.getNumSamples();

    // Cleared first because the voices add into the buffer rather than overwrite it.
    buffer.clear();
    // Passing true merges notes played on the editor's keyboard into midiMessages before the
    // synthesiser reads them.
    keyboardState.processNextMidiBuffer (midiMessages, 0, numSamples, true);
    synth.renderNextBlock (buffer, midiMessages, 0, numSamples);

    // -10 dB becomes a gain of about 0.316, and -60 dB about 0.001.
    gain.setTargetValue (juce::Decibels::decibelsToGain (volumeDb->load()));

    // One smoother step per sample, shared by every channel. A buffer that no voice wrote to is
    // still marked clear: its zeros stay zeros, so only the smoother steps.
    const int numGainChannels = juce::jmin (numOutputChannels, buffer.getNumChannels());
    const bool silent = buffer.hasBeenCleared();
    float* const* channels = silent ? nullptr : buffer.getArrayOfWritePointers();
    int i = 0;

    for (; i < numSamples && gain.isSmoothing(); ++i)
    {
        const float g = gain.getNextValue();

        for (int channel = 0; channel < numGainChannels && ! silent; ++channel)
            channels[channel][i] *= g;
    }

    // Past the ramp every step returns the target: one vector multiply gives the same products.
    if (! silent && i < numSamples)
        for (int channel = 0; channel < numGainChannels; ++channel)
            juce::FloatVectorOperations::multiply (channels[channel] + i, gain.getTargetValue(), numSamples - i);

    // The largest absolute sample across all channels; a silent block publishes 0.
    meterSource.peak.store (buffer.getMagnitude (0, numSamples), std::memory_order_relaxed);
}

double VelbProcessor::getTailLengthSeconds() const
{
    return 8.0;
}

bool VelbProcessor::acceptsMidi() const
{
    return true;
}

bool VelbProcessor::producesMidi() const
{
    return false;
}

juce::AudioProcessorEditor* VelbProcessor::createEditor()
{
    return new VelbEditor (*this);
}

bool VelbProcessor::hasEditor() const
{
    return true;
}

int VelbProcessor::getNumPrograms()
{
    return (int) getPresets().size();
}

int VelbProcessor::getCurrentProgram()
{
    return currentProgram;
}

void VelbProcessor::setCurrentProgram (int index)
{
    // Out-of-range indices leave the program and the parameters as they are.
    if (index < 0 || index >= getNumPrograms())
        return;

    // Stored first, so that parameter listeners already see the new program.
    currentProgram = index;
    applyPreset (index, apvts);
}

const juce::String VelbProcessor::getProgramName (int index)
{
    const auto& presets = getPresets();

    // An out-of-range index has an empty name.
    if (index < 0 || index >= (int) presets.size())
        return {};

    return presets[(size_t) index].name;
}

void VelbProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();
    // Writes from the start of destData rather than appending to what it holds.
    juce::MemoryOutputStream stream (destData, false);
    state.writeToStream (stream);
}

void VelbProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Null or empty data leaves the current parameters in place, as do the refusals below.
    if (data == nullptr || sizeInBytes <= 0)
        return;

    if (! isSafeToRead (data, (size_t) sizeInBytes))
        return;

    auto state = juce::ValueTree::readFromData (data, (size_t) sizeInBytes);

    if (! state.isValid())
        return;

    // Cleaned before replaceState, so no non-finite value reaches the audio thread.
    dropNonFiniteValues (state);
    apvts.replaceState (state);
}

bool VelbProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    // Both layouts work: a voice writes its second channel only when the buffer has one.
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VelbProcessor();
}
