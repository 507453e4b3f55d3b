// The output gain skips silent blocks and multiplies whole stretches once the smoother has
// arrived. This test holds it to the plain form, one smoother step and one multiplication per
// sample, bit for bit.
#include "TestSupport.h"
#include "processor/VelbProcessor.h"

#include <gtest/gtest.h>

#include <cstring>

using velbtest::setPlain;

// Two instruments driven alike: one at 0 dB, whose output is the voices' sum exactly, and one
// whose volume moves. Silent stretches during a ramp, ramps across block ends, notes starting and
// stopping, blocks of any size, in stereo and mono.
TEST (OutputGainBitExact, gainMatchesOneSmootherStepPerSampleOnEverySample)
{
    constexpr double sampleRate = 48000.0;
    constexpr float volumes[] = { -10.0f, 6.0f, -60.0f, -3.5f, 0.0f, -20.0f };

    for (const auto& layout : { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono() })
    {
        VelbProcessor raw, processed;
        setPlain (raw, "volume", 0.0f);

        for (auto* processor : { &raw, &processed })
        {
            ASSERT_TRUE (processor->setChannelLayoutOfBus (false, 0, layout));
            processor->prepareToPlay (sampleRate, 512);
        }

        juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> expectedGain { 1.0f };
        expectedGain.reset (sampleRate, 0.02);
        juce::Random random (0x6a1);
        const int numChannels = layout.size();

        for (int block = 0; block < 80; ++block)
        {
            const int numSamples = 1 + random.nextInt (512);
            juce::MidiBuffer midi;

            // The first blocks stay silent while the first ramp runs.
            if (block >= 6 && random.nextInt (3) == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 40 + random.nextInt (40), 0.9f),
                               random.nextInt (numSamples));

            if (block >= 6 && random.nextInt (4) == 0)
                midi.addEvent (juce::MidiMessage::allNotesOff (1), random.nextInt (numSamples));

            if (random.nextInt (5) == 0)
                setPlain (processed, "volume", volumes[(size_t) random.nextInt ((int) std::size (volumes))]);

            juce::AudioBuffer<float> expected (numChannels, numSamples), actual (numChannels, numSamples);
            juce::MidiBuffer rawMidi (midi);
            raw.processBlock (expected, rawMidi);
            processed.processBlock (actual, midi);

            expectedGain.setTargetValue (
                juce::Decibels::decibelsToGain (processed.apvts.getRawParameterValue ("volume")->load()));

            for (int i = 0; i < numSamples; ++i)
            {
                const float g = expectedGain.getNextValue();

                for (int channel = 0; channel < numChannels; ++channel)
                {
                    const float want = expected.getSample (channel, i) * g;
                    const float got = actual.getSample (channel, i);
                    ASSERT_EQ (std::memcmp (&want, &got, sizeof (float)), 0)
                        << layout.getDescription() << ", block " << block << ", channel " << channel << ", sample " << i
                        << ": " << got << " instead of " << want;
                }
            }

            EXPECT_EQ (processed.meterSource.peak.load(), actual.getMagnitude (0, numSamples)) << "block " << block;
        }
    }
}
