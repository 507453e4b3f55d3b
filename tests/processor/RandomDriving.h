#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdlib>

/** What a host and a player throw at the instrument, drawn from a seeded generator so that a
    failing run can be replayed: MIDI of every kind the synthesiser reacts to, and parameter moves
    across each parameter's whole range. */
class RandomDriving
{
public:
    explicit RandomDriving (juce::int64 seed)
        : random (seed)
    {
    }

    /** True about once per `samples` samples, whatever the block size. */
    bool chance (int numSamples, int samples) { return random.nextInt (samples) < numSamples; }

    /** Adds about one event per `samplesPerEvent` samples at random positions inside a block of
        `numSamples`, so that tiny and huge blocks see the same density of events. */
    void addMidi (juce::MidiBuffer& midi, int numSamples, int samplesPerEvent = 512)
    {
        int numEvents = numSamples / samplesPerEvent;

        if (chance (numSamples % samplesPerEvent, samplesPerEvent))
            ++numEvents;

        for (int i = 0; i < numEvents; ++i)
            midi.addEvent (nextMessage(), numSamples > 0 ? random.nextInt (numSamples) : 0);
    }

    juce::MidiMessage nextMessage()
    {
        const int channel = random.nextInt (100) < 80 ? 1 : 1 + random.nextInt (16);
        const int note = random.nextInt (128);
        const int roll = random.nextInt (100);

        if (roll < 35)
            return juce::MidiMessage::noteOn (channel, note, (juce::uint8) random.nextInt (128)); // 0 is a note-off
        if (roll < 65)
            return juce::MidiMessage::noteOff (channel, note, (juce::uint8) random.nextInt (128));
        if (roll < 72)
            return juce::MidiMessage::controllerEvent (channel, 64, random.nextBool() ? 127 : 0); // sustain
        if (roll < 77)
            return juce::MidiMessage::controllerEvent (channel, 66, random.nextBool() ? 127 : 0); // sostenuto
        if (roll < 79)
            return juce::MidiMessage::allNotesOff (channel);
        if (roll < 80)
            return juce::MidiMessage::allSoundOff (channel);
        if (roll < 88)
            return juce::MidiMessage::pitchWheel (channel, random.nextInt (16384));
        if (roll < 95)
            return juce::MidiMessage::controllerEvent (channel, random.nextInt (120), random.nextInt (128));
        if (roll < 98)
            return juce::MidiMessage::channelPressureChange (channel, random.nextInt (128));

        return juce::MidiMessage::aftertouchChange (channel, note, random.nextInt (128));
    }

    /** Moves one parameter to a random normalised value, often to either end of its range. */
    void moveParameter (juce::AudioProcessor& processor)
    {
        const auto& parameters = processor.getParameters();

        if (parameters.isEmpty())
            return;

        auto* parameter = parameters[random.nextInt (parameters.size())];
        const int roll = random.nextInt (10);
        const float value = roll == 0 ? 0.0f : (roll == 1 ? 1.0f : random.nextFloat());
        parameter->setValueNotifyingHost (value);
    }

    juce::Random random;
};

/** A whole number from the environment, or `fallback` when it is not set. */
inline juce::int64 integerFromEnvironment (const char* name, juce::int64 fallback)
{
    const auto* text = std::getenv (name);
    return text != nullptr && *text != 0 ? juce::String (text).getLargeIntValue() : fallback;
}

/** The first sample that is not finite or exceeds `bound` in magnitude, or -1. */
inline int findBadSample (const juce::AudioBuffer<float>& buffer, float bound, int& badChannel)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            if (! std::isfinite (samples[i]) || std::abs (samples[i]) > bound)
            {
                badChannel = channel;
                return i;
            }
        }
    }

    return -1;
}
