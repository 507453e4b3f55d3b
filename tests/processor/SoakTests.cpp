#include "RandomDriving.h"
#include "processor/VelbProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/* The loudest sample the instrument can make.

   One voice adds env x velocityGain x q. The envelope never exceeds 1 (the ADSR stops its attack
   at 1 and sustains at most 1) and velocityGain = 0.3 + 0.7 x velocity is at most 1.
   The waveform x: triangle and noise stay within +-1. A pulse is the naive +-1 step plus two
   band-limiting corrections, each within +-1, minus its mean 2w - 1, at most 0.75 in magnitude
   (w = 0.125). Away from Nyquist the corrections never overlap and the 12.5 % pulse peaks at
   1.75, but near Nyquist (note 127 at 22050 Hz) they do, so the safe bound is 1 + 1 + 1 + 0.75.
   The quantiser rounds to steps of 1 / scale with scale >= 4 (full crush), adding at most half a
   step: 0.125.
   Eight voices sum, and the output volume adds at most +6 dB (the gain ramps only between
   targets, so it never exceeds the largest). */
constexpr float maxVoiceSample = 1.0f + 1.0f + 1.0f + 0.75f + 0.5f / 4.0f;
constexpr float maxGain = 1.9952624f;                                    // +6 dB
constexpr float outputBound = 8.0f * maxVoiceSample * maxGain * 1.0001f; // float rounding of the sum

constexpr double sampleRates[] = { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr int largestBlock = 4096;

int pickBlockSize (juce::Random& random)
{
    switch (random.nextInt (4))
    {
        case 0:
            return 1;
        case 1:
            return largestBlock;
        case 2:
            return 1 + random.nextInt (64);
        default:
            return 1 + random.nextInt (largestBlock);
    }
}
} // namespace

// Random playing, automation, program changes, state restores and editor opening, across every
// sample rate and block size a host may choose. VELB_SOAK_SECONDS makes it run longer and
// VELB_SOAK_SEED replays a failure.
TEST (Soak, randomDrivingStaysFiniteAndWithinTheLoudestPossibleOutput)
{
    const auto seconds = (double) integerFromEnvironment ("VELB_SOAK_SECONDS", 3);
    const auto seed = integerFromEnvironment ("VELB_SOAK_SEED", 0x5eed);
    SCOPED_TRACE ("seed " + juce::String (seed).toStdString() + " (replay with VELB_SOAK_SEED)");

    RandomDriving driving (seed);
    auto& random = driving.random;

    VelbProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor; // destroyed before the processor
    std::vector<juce::MemoryBlock> savedStates;

    juce::AudioBuffer<float> buffer (2, largestBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);

    const auto deadline = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    int64_t samplesRendered = 0;

    // Every rate at least once, then until the time is up.
    for (int prepare = 0;
         prepare < (int) std::size (sampleRates) || juce::Time::getMillisecondCounterHiRes() < deadline;
         ++prepare)
    {
        const double sampleRate = prepare < (int) std::size (sampleRates)
                                      ? sampleRates[prepare]
                                      : sampleRates[random.nextInt ((int) std::size (sampleRates))];
        const int maxBlock = prepare == 0 ? 1 : (prepare == 1 ? largestBlock : pickBlockSize (random));
        const int numChannels = random.nextInt (4) == 0 ? 1 : 2;

        processor.releaseResources();
        processor.setChannelLayoutOfBus (
            false, 0, numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
        processor.setRateAndBufferSizeDetails (sampleRate, maxBlock);
        processor.prepareToPlay (sampleRate, maxBlock);

        // Up to half a second of audio per preparation, in blocks of any size up to the maximum.
        const int samplesThisPrepare = 1 + random.nextInt ((int) sampleRate / 2);

        for (int done = 0; done < samplesThisPrepare;)
        {
            const int numSamples = random.nextInt (50) == 0 ? 0 : 1 + random.nextInt (maxBlock);

            if (driving.chance (numSamples, 2048))
                driving.moveParameter (processor);
            if (driving.chance (numSamples, 48000))
                processor.setCurrentProgram (random.nextInt (7) - 1); // -1 and 5 are ignored
            if (driving.chance (numSamples, 24000))
            {
                // A few states to go back to, as a host's undo history would keep.
                const auto slot =
                    savedStates.size() < 16 ? savedStates.size() : (size_t) random.nextInt ((int) savedStates.size());
                savedStates.resize (juce::jmax (savedStates.size(), slot + 1));
                processor.getStateInformation (savedStates[slot]);
            }
            if (! savedStates.empty() && driving.chance (numSamples, 48000))
            {
                const auto& state = savedStates[(size_t) random.nextInt ((int) savedStates.size())];
                processor.setStateInformation (state.getData(), (int) state.getSize());
            }
            if (driving.chance (numSamples, 24000))
            {
                const int note = random.nextInt (128);

                if (random.nextBool())
                    processor.keyboardState.noteOn (1, note, random.nextFloat());
                else
                    processor.keyboardState.noteOff (1, note, 0.0f);
            }
            if (driving.chance (numSamples, 96000))
            {
                if (editor != nullptr)
                    editor.reset();
                else
                    editor.reset (processor.createEditorIfNeeded()); // null until the instrument has an editor
            }

            buffer.setSize (numChannels, numSamples, false, false, true);
            midi.clear();
            driving.addMidi (midi, numSamples);
            processor.processBlock (buffer, midi);

            int badChannel = 0;
            const int bad = findBadSample (buffer, outputBound, badChannel);

            if (bad >= 0)
            {
                FAIL() << "sample " << bad << " of channel " << badChannel << " is "
                       << buffer.getSample (badChannel, bad) << " (bound " << outputBound << ") at " << sampleRate
                       << " Hz, block of " << numSamples << " after " << samplesRendered << " samples";
            }

            done += juce::jmax (1, numSamples);
            samplesRendered += numSamples;
        }
    }

    editor.reset();
    EXPECT_GT (samplesRendered, 0);
}
