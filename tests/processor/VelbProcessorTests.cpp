/*
 * Tests the instrument processor through its public calls: identity and bus queries, the output
 * gain smoother, the peak meter, voice allocation and MIDI handling. Most tests build a
 * VelbProcessor, call prepareToPlay, then drive processBlock through renderBlock with MIDI from
 * noteOn. GainProbe measures gain with two processors fed the same notes. Their per-sample output
 * ratio cancels the waveform, envelope and velocity and leaves only the volume gain, and
 * expectGain checks one such ratio. Ramp numbers follow from a 20 ms linear ramp: 960 samples at
 * 48 kHz, 882 at 44.1 kHz, 1920 at 96 kHz.
 */
#include "TestSupport.h"
#include "processor/VelbProcessor.h"
#include "processor/VelbVoice.h"

#include <gtest/gtest.h>

namespace
{
using velbtest::setPlain;

// The MIDI is taken by value, so processBlock may alter its copy and the caller can pass the same
// events on to a second processor unchanged, as GainProbe::gains does.
juce::AudioBuffer<float> renderBlock (VelbProcessor& processor,
                                      int numSamples,
                                      juce::MidiBuffer midi = {},
                                      int channels = 2)
{
    // juce::AudioBuffer does not clear its samples on construction, so every silent-block
    // expectation here relies on processBlock writing the whole buffer.
    juce::AudioBuffer<float> buffer (channels, numSamples);
    processor.processBlock (buffer, midi);
    return buffer;
}

// Channel 1 at velocity 127, which gives the voice a velocity gain of 0.3 + 0.7 × 1 = 1.
juce::MidiBuffer noteOn (int note, int sample = 0)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 127), sample);
    return midi;
}

// Two identical instruments that differ only in volume: their ratio is the gain applied.
struct GainProbe
{
    // reference is set to 0 dB, a gain of 1, so measured / reference is measured's own gain.
    // measured keeps its default volume unless a test sets it.
    VelbProcessor reference, measured;

    explicit GainProbe (double sampleRate)
    {
        // Both get the same shape and crush, so their voices produce identical samples before the
        // gain. Crush 0 gives the finest quantiser, so fewer samples round to zero.
        for (auto* p : { &reference, &measured })
        {
            setPlain (*p, "shape", 3.0f); // triangle: few exact zeros
            setPlain (*p, "crush", 0.0f);
            p->prepareToPlay (sampleRate, 4096);
        }
        // Only the reference changes volume. The ratio starts just under 1 and falls towards
        // 0.31622776, which is 10^(-10/20), the gain of -10 dB.
        setPlain (reference, "volume", 0.0f);
    }

    // Renders one block on each processor and returns measured / reference for each sample of
    // channel 0. Where the reference sample is exactly 0 it returns NaN, so no division by zero
    // reaches the checks.
    std::vector<float> gains (int numSamples, juce::MidiBuffer midi = {})
    {
        const auto a = renderBlock (reference, numSamples, midi);
        const auto b = renderBlock (measured, numSamples, midi);
        std::vector<float> result;
        for (int i = 0; i < numSamples; ++i)
            result.push_back (a.getSample (0, i) == 0.0f ? std::nanf ("") : b.getSample (0, i) / a.getSample (0, i));
        return result;
    }
};

// Checks the first non-NaN ratio at or after index. If every remaining ratio is NaN, nothing is
// checked.
void expectGain (const std::vector<float>& gains, int index, float expected, float tolerance = 2.0e-6f)
{
    // Skip the rare sample where the reference is silent.
    for (int i = index; i < (int) gains.size(); ++i)
    {
        if (! std::isnan (gains[(size_t) i]))
        {
            EXPECT_NEAR (gains[(size_t) i], expected, tolerance) << "sample " << i;
            return;
        }
    }
}
} // namespace

TEST (VelbProcessor, identityAndQueries)
{
    VelbProcessor processor;
    EXPECT_EQ (processor.getName(), "QEL VELB");
    // The tail is a fixed 8 seconds: raising release to 2 s below leaves it unchanged.
    EXPECT_EQ (processor.getTailLengthSeconds(), 8.0);
    setPlain (processor, "release", 2.0f);
    EXPECT_EQ (processor.getTailLengthSeconds(), 8.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    // There is no input bus, only the output bus, which is stereo by default.
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());
}

TEST (VelbProcessor, acceptsOnlyMonoOrStereoOutput)
{
    VelbProcessor processor;
    // On the single output bus only mono and stereo are accepted; 5.1, quad and a disabled bus are
    // rejected.
    const std::pair<juce::AudioChannelSet, bool> rows[] = {
        { juce::AudioChannelSet::mono(), true },           { juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::create5point1(), false }, { juce::AudioChannelSet::quadraphonic(), false },
        { juce::AudioChannelSet::disabled(), false },
    };

    for (const auto& [set, accepted] : rows)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (set);
        layout.inputBuses.add (juce::AudioChannelSet::create7point1()); // never looked at
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), accepted) << set.getDescription();
    }

    // A layout with no output bus at all is rejected.
    juce::AudioProcessor::BusesLayout none;
    EXPECT_FALSE (processor.isBusesLayoutSupported (none));

    // Switching the live bus to mono changes the channel count that processBlock will see.
    EXPECT_TRUE (processor.setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::mono()));
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 1);
}

TEST (VelbProcessor, firstBlockRampsTheGainToTheVolumeOver20Milliseconds)
{
    GainProbe probe (48000.0);
    const auto gains = probe.gains (1200, noteOn (60));

    // Sample 0 already has one step applied, 1 - (1 - 0.31622776) / 960 = 0.99928772, so the
    // smoother advances before each sample uses it.
    expectGain (gains, 0, 0.99928772f);
    expectGain (gains, 1, 0.99928772f - 0.00071226270f);
    expectGain (gains, 480, 1.0f - 481.0f * 0.00071226270f, 5.0e-5f); // the smoother accumulates in float
    // Sample 959 is step 960, the end of the ramp; the gain then holds at 0.31622776.
    expectGain (gains, 959, 0.31622776f);
    expectGain (gains, 1100, 0.31622776f);

    GainProbe slower (44100.0);
    const auto gains441 = slower.gains (1000, noteOn (60));
    // At 44.1 kHz, 20 ms is 882 samples, so the step is 0.68377224 / 882 and the target arrives at
    // index 881.
    expectGain (gains441, 0, 1.0f - (1.0f - 0.31622776f) / 882.0f);
    expectGain (gains441, 881, 0.31622776f);
}

TEST (VelbProcessor, volumeChangeMidRampStartsANewRampFromTheValueReached)
{
    GainProbe probe (48000.0);
    probe.gains (480, noteOn (60));
    // After 480 of 960 steps the gain is halfway: 1 - 480 × 0.68377224 / 960 ≈ 0.6581.
    const float reached = 1.0f - 480.0f * (1.0f - 0.31622776f) / 960.0f;

    // The new 0 dB target starts a full 960-step ramp from 0.6581 up to 1, not the rest of the old
    // ramp.
    setPlain (probe.measured, "volume", 0.0f);
    const auto gains = probe.gains (1000);
    // The looser tolerance covers float error accumulated over the first ramp.
    expectGain (gains, 0, reached + (1.0f - reached) / 960.0f, 5.0e-5f);
    expectGain (gains, 959, 1.0f);
}

TEST (VelbProcessor, volumeRangeEndsGiveTheirGains)
{
    // The volume range's ends and its zero, each as dB and its gain 10^(dB / 20): -60 dB gives
    // 0.001, +6 dB gives 1.9952624.
    const std::pair<float, float> rows[] = { { -60.0f, 0.001f }, { 0.0f, 1.0f }, { 6.0f, 1.9952624f } };

    for (const auto& [db, expected] : rows)
    {
        GainProbe probe (48000.0);
        setPlain (probe.measured, "volume", db);
        probe.measured.prepareToPlay (48000.0, 512); // a second prepare jumps to the last target
        // The first block starts the note. Index 1500 of the next block is far past any ramp, so
        // the ratio there is the steady gain.
        probe.gains (512, noteOn (60));
        const auto gains = probe.gains (2000);
        expectGain (gains, 1500, expected);
    }
}

TEST (VelbProcessor, secondPrepareJumpsToTheTargetAndRampsAtTheNewRate)
{
    GainProbe probe (48000.0);
    // 2000 samples at 48 kHz finish the first ramp and leave measured at 0.31622776.
    probe.gains (2000, noteOn (60));

    // Both are prepared again at 96 kHz, which jumps each smoother to its target, so the ramp
    // below starts from 0.31622776.
    probe.measured.prepareToPlay (96000.0, 512);
    probe.reference.prepareToPlay (96000.0, 512);
    setPlain (probe.measured, "volume", 0.0f);
    const auto gains = probe.gains (2000, noteOn (64));
    // At 96 kHz, 20 ms is 1920 samples: the step is 0.68377224 / 1920 and the target arrives at
    // index 1919.
    expectGain (gains, 0, 0.31622776f + (1.0f - 0.31622776f) / 1920.0f);
    expectGain (gains, 1919, 1.0f);
}

TEST (VelbProcessor, zeroSampleBlockStoresAZeroPeak)
{
    VelbProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    renderBlock (processor, 512, noteOn (60));
    // A positive peak here means the zero checked below must be written by the empty block, not
    // left over.
    ASSERT_GT (processor.meterSource.peak.load(), 0.0f);

    // A 0-sample block has nothing to measure, and the stored peak becomes 0 rather than keeping
    // the last value.
    renderBlock (processor, 0);
    EXPECT_EQ (processor.meterSource.peak.load(), 0.0f);
}

TEST (VelbProcessor, peakIsTheUnclippedLargestSampleOfTheBlockOrZeroWhenSilent)
{
    VelbProcessor processor;
    setPlain (processor, "shape", 0.0f); // +1.75 peaks
    setPlain (processor, "volume", 6.0f);
    processor.prepareToPlay (48000.0, 512);

    // No note yet, so a silent block stores a peak of exactly 0.
    renderBlock (processor, 2048);
    EXPECT_EQ (processor.meterSource.peak.load(), 0.0f);

    const auto loud = renderBlock (processor, 2048, noteOn (45));
    // The 12.5 % pulse already reaches 1.75 before the +6 dB gain, so a peak above 1.7 shows
    // nothing clips it to 1. It equals the block's largest magnitude across both channels.
    EXPECT_GT (processor.meterSource.peak.load(), 1.7f);
    EXPECT_EQ (processor.meterSource.peak.load(), loud.getMagnitude (0, 2048));
}

TEST (VelbProcessor, monoOutputGetsTheVoicesAndTheGain)
{
    VelbProcessor processor;
    // The bus is switched before prepareToPlay, and renderBlock is given a one-channel buffer to
    // match.
    ASSERT_TRUE (processor.setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::mono()));
    processor.prepareToPlay (48000.0, 512);
    const auto buffer = renderBlock (processor, 512, noteOn (60), 1);
    EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.0f);
    // With one channel, the meter reads channel 0 alone.
    EXPECT_EQ (processor.meterSource.peak.load(), buffer.getMagnitude (0, 0, 512));
}

TEST (VelbProcessor, ninthNoteStealsAVoice)
{
    VelbProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    juce::MidiBuffer midi;
    // Nine notes at sample offsets 0 to 8 against eight voices: the last, note 68, can only sound
    // by taking a voice already in use.
    for (int i = 0; i < 9; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, 60 + i, (juce::uint8) 100), i);
    renderBlock (processor, 512, midi);

    auto& synth = processor.getSynthesiser();
    int sounding = 0;
    bool ninthPlays = false;
    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        sounding += synth.getVoice (i)->isVoiceActive() ? 1 : 0;
        ninthPlays = ninthPlays || synth.getVoice (i)->getCurrentlyPlayingNote() == 68;
    }

    // All eight voices still sound, and one of them now plays the ninth note.
    EXPECT_EQ (synth.getNumVoices(), 8);
    EXPECT_EQ (sounding, 8);
    EXPECT_TRUE (ninthPlays);
}

TEST (VelbProcessor, prepareSetsEveryRateOfEveryVoice)
{
    VelbProcessor processor;
    processor.prepareToPlay (96000.0, 64);
    auto& synth = processor.getSynthesiser();

    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        // The oscillator is read through VelbVoice, and dynamic_cast yields nullptr for any other
        // voice type.
        auto* voice = dynamic_cast<VelbVoice*> (synth.getVoice (i));
        ASSERT_NE (voice, nullptr);
        // Both the voice's playback rate and its oscillator's own rate must follow prepareToPlay.
        EXPECT_EQ (voice->getSampleRate(), 96000.0);
        EXPECT_EQ (voice->osc.sampleRate, 96000.0);
    }
}

TEST (VelbProcessor, onScreenKeyboardNotesSoundInTheNextBlock)
{
    VelbProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    // No MIDI and no keys held, so the block is silent.
    EXPECT_EQ (renderBlock (processor, 256).getMagnitude (0, 256), 0.0f);

    // A key pressed on keyboardState reaches the synthesiser inside the next processBlock.
    processor.keyboardState.noteOn (1, 60, 1.0f);
    EXPECT_GT (renderBlock (processor, 256).getMagnitude (0, 256), 0.0f);

    processor.keyboardState.noteOff (1, 60, 0.0f);
    // One second at 48 kHz outlasts the release here, so the following block is silent.
    renderBlock (processor, 48000);
    EXPECT_EQ (renderBlock (processor, 256).getMagnitude (0, 256), 0.0f);
}

TEST (VelbProcessor, pitchWheelAndControllersChangeNothing)
{
    VelbProcessor plain, bent;
    for (auto* p : { &plain, &bent })
        p->prepareToPlay (48000.0, 512);

    // Both get the same note; only bent also receives a full-up pitch wheel at sample 10 and a
    // controller 1 value at sample 20.
    juce::MidiBuffer midi = noteOn (60);
    const auto a = renderBlock (plain, 512, midi);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 16383), 10);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 20);
    const auto b = renderBlock (bent, 512, midi);

    // Exact equality: neither message may change any sample.
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << i;
}
