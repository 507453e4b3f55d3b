#include "VelbProcessor.h"

#include "ParameterLayout.h"
#include "VelbSound.h"
#include "VelbVoice.h"
#include "editor/VelbEditor.h"

#include <cmath>

namespace
{
constexpr int numVoices = 8;
constexpr double gainRampSeconds = 0.02;

/** A tree read from a project file is untrusted: a non-finite "value" must never reach the audio
    thread, so such a child is treated like one without a value and its parameter takes its default.
    A non-finite "id" names no parameter, and JUCE cannot turn a NaN into text without undefined
    behaviour, so such a child is treated like one without an id. */
void dropNonFiniteValues (juce::ValueTree& state)
{
    static const juce::Identifier checkedIds[] = { "value", "id" };

    for (auto child : state)
    {
        for (const auto& id : checkedIds)
        {
            const auto* property = child.getPropertyPointer (id);

            if (property != nullptr && ! std::isfinite ((double) *property))
                child.removeProperty (id, nullptr);
        }
    }
}

/* JUCE's tree reader trusts the counts written in the stream. In a damaged project, a count of
   properties, children or array items far beyond the bytes that follow makes it reserve gigabytes
   or loop billions of times, and deep nesting exhausts the stack. These walk the stream exactly as
   the reader does, building nothing, and refuse such counts and nesting, so that damaged bytes are
   ignored like any other unreadable state. Real saved states are two levels deep. */
constexpr int maxStateNesting = 64;

bool countFits (juce::MemoryInputStream& input, int count)
{
    return count <= input.getNumBytesRemaining();
}

bool skipStoredVar (juce::MemoryInputStream& input, int depth)
{
    const int numBytes = input.readCompressedInt();

    if (numBytes <= 0)
        return true;

    switch (input.readByte())
    {
        case 1: // int
            input.readInt();
            return true;
        case 4: // double
        case 6: // int64
            input.readInt64();
            return true;
        case 7: // array
        {
            const int numItems = input.readCompressedInt();

            if (depth >= maxStateNesting || ! countFits (input, numItems))
                return false;

            for (int i = 0; i < numItems; ++i)
                if (! skipStoredVar (input, depth + 1))
                    return false;

            return true;
        }
        case 8: // binary: its whole size is reserved before it is read
            if (! countFits (input, numBytes - 1))
                return false;
            input.skipNextBytes (numBytes - 1);
            return true;
        case 2: // true
        case 3: // false
            return true;
        default: // string or unknown
            input.skipNextBytes (numBytes - 1);
            return true;
    }
}

/** False when reading the tree would misbehave; `isValid` tells whether the reader would end this
    tree (and its parent's list of children) here. */
bool skipStoredTree (juce::MemoryInputStream& input, int depth, bool& isValid)
{
    isValid = input.readString().isNotEmpty();

    if (! isValid)
        return true;

    if (depth >= maxStateNesting)
        return false;

    const int numProperties = input.readCompressedInt();

    if (numProperties < 0)
        return true; // the reader stops this tree here

    if (! countFits (input, numProperties))
        return false;

    for (int i = 0; i < numProperties; ++i)
        if (input.readString().isNotEmpty() && ! skipStoredVar (input, depth))
            return false;

    const int numChildren = input.readCompressedInt();

    if (! countFits (input, numChildren))
        return false;

    for (int i = 0; i < numChildren; ++i)
    {
        bool childIsValid = false;

        if (! skipStoredTree (input, depth + 1, childIsValid))
            return false;

        if (! childIsValid)
            break;
    }

    return true;
}

bool isSafeToRead (const void* data, size_t numBytes)
{
    juce::MemoryInputStream input (data, numBytes, false);
    bool isValid = false;
    return skipStoredTree (input, 0, isValid);
}
} // namespace

VelbProcessor::VelbProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "PARAMETERS", createParameterLayout())
{
    bindParameters (voiceParams, apvts);
    volumeDb = apvts.getRawParameterValue ("volume");

    synth.addSound (new VelbSound());

    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new VelbVoice (voiceParams));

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
            voice->osc.sampleRate = sampleRate;
            voice->adsr.setSampleRate (sampleRate);
        }
    }

    gain.reset (sampleRate, gainRampSeconds);
}

void VelbProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    const int numOutputChannels = getTotalNumOutputChannels();
    const int numSamples = buffer.getNumSamples();

    buffer.clear();
    keyboardState.processNextMidiBuffer (midiMessages, 0, numSamples, true);
    synth.renderNextBlock (buffer, midiMessages, 0, numSamples);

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
    if (index < 0 || index >= getNumPrograms())
        return;

    // Stored first, so that parameter listeners already see the new program.
    currentProgram = index;
    applyPreset (index, apvts);
}

const juce::String VelbProcessor::getProgramName (int index)
{
    const auto& presets = getPresets();

    if (index < 0 || index >= (int) presets.size())
        return {};

    return presets[(size_t) index].name;
}

void VelbProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();
    juce::MemoryOutputStream stream (destData, false);
    state.writeToStream (stream);
}

void VelbProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    if (! isSafeToRead (data, (size_t) sizeInBytes))
        return;

    auto state = juce::ValueTree::readFromData (data, (size_t) sizeInBytes);

    if (! state.isValid())
        return;

    dropNonFiniteValues (state);
    apvts.replaceState (state);
}

bool VelbProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VelbProcessor();
}
