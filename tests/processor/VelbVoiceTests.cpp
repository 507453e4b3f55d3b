/*
 * Tests VelbVoice, VelbSound and polyBlep directly, outside the processor. VoiceFixture owns the
 * parameter atomics, so a test changes a setting by assigning to one before start() or between
 * render() calls. render() hands the voice a cleared buffer, so what comes back is the voice's
 * output alone. Note-lifecycle checks that need the synthesiser's bookkeeping, such as
 * getCurrentlyPlayingNote, go through OneVoiceSynth instead. Expected samples come from equal
 * temperament from 440 Hz, a velocity gain of 0.3 + 0.7 × velocity, a quantiser scale of (1 -
 * crush) × 60 + 4 and a 15-bit noise register clocked at eight times the note frequency.
 */
#include "TestSupport.h"
#include "processor/VelbSound.h"
#include "processor/VelbVoice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A voice on its own, with parameter values the test owns. By default the envelope is held at
// full level (no attack or decay, sustain 1) and crush is 0, so the output is the waveform
// quantised to 1/64.
struct VoiceFixture : public ::testing::Test
{
    std::atomic<float> shape { 2.0f }, crush { 0.0f }, vibrato { 0.0f };
    std::atomic<float> attack { 0.0f }, decay { 0.0f }, sustain { 1.0f }, release { 0.05f };
    // Members initialise in declaration order, so the atomics exist before params points at them,
    // and params exists before voice refers to it.
    VoiceParams params { &shape, &crush, &vibrato, &attack, &decay, &sustain, &release };
    VelbVoice voice { params };
    // The sound is reference-counted and outlives every startNote that receives its raw pointer.
    juce::SynthesiserSound::Ptr sound { new VelbSound() };

    void prepare (double sampleRate) { velbtest::prepareVoice (voice, sampleRate); }

    void SetUp() override { prepare (48000.0); }

    // 8192 is the pitch wheel's centre. Starting the voice directly resets its note state but
    // registers no note with a synthesiser.
    void start (int note = 69, float velocity = 1.0f) { voice.startNote (note, velocity, sound.get(), 8192); }

    // A synthesiser with one voice, for the note bookkeeping that only the synthesiser can set.
    struct OneVoiceSynth
    {
        juce::Synthesiser synth;
        // Owned by synth. addVoice returns the voice it was given, which the static_cast turns
        // back into a VelbVoice.
        VelbVoice* voice;

        explicit OneVoiceSynth (const VoiceParams& params)
            : voice (static_cast<VelbVoice*> (synth.addVoice (new VelbVoice (params))))
        {
            synth.addSound (new VelbSound());
            synth.setCurrentPlaybackSampleRate (48000.0);
            velbtest::prepareVoice (*voice, 48000.0);
            // The note starts at once, at 48 kHz, before any render.
            synth.noteOn (1, 69, 1.0f);
        }

        // Renders through the synthesiser, which clears the voice's note once the voice reports it
        // finished, and returns the block's peak.
        float renderMagnitude (int numSamples)
        {
            juce::AudioBuffer<float> buffer (1, numSamples);
            buffer.clear();
            synth.renderNextBlock (buffer, juce::MidiBuffer(), 0, numSamples);
            return buffer.getMagnitude (0, numSamples);
        }
    };

    // The voice adds into the buffer, so the buffer is cleared first.
    juce::AudioBuffer<float> render (int numSamples, int numChannels = 1)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        buffer.clear();
        voice.renderNextBlock (buffer, 0, numSamples);
        return buffer;
    }
};

// One step of the 15-bit register: shift right by one and feed bit 0 XOR bit 1 into bit 14. From
// 0xACE1, bit 0 is 1 and bit 1 is 0, so the feedback is 1 and the result is 0x5670.
std::uint32_t stepRegister (std::uint32_t value)
{
    return (value >> 1) | (((value ^ (value >> 1)) & 1u) << 14);
}
} // namespace

TEST (PolyBlep, correctsOnlyWithinOneStepOfTheEdge)
{
    const double dt = 0.1;
    // At t = 0 the rising-edge correction is -1.
    EXPECT_DOUBLE_EQ (polyBlep (0.0, dt), -1.0);
    // t / dt = 0.5 gives 2 × 0.5 - 0.25 - 1 = -0.25, grouped in the same order as the function.
    EXPECT_DOUBLE_EQ (polyBlep (0.05, dt), ((0.5 + 0.5) - 0.25) - 1.0);
    // Mid-cycle lies outside both windows, so there is no correction.
    EXPECT_DOUBLE_EQ (polyBlep (0.5, dt), 0.0);
    const double u = (0.95 - 1.0) / dt;
    // u = -0.5 gives 0.25 - 0.5 - 0.5 + 1 = 0.25. EXPECT_EQ with this grouping checks the
    // evaluation order bit for bit.
    EXPECT_EQ (polyBlep (0.95, dt), ((u * u + u) + u) + 1.0);
    // t == dt is not below dt, so the second test decides (and is false here).
    EXPECT_DOUBLE_EQ (polyBlep (dt, dt), 0.0);
    // Where both tests could hold, the first wins.
    EXPECT_DOUBLE_EQ (polyBlep (0.5, 0.6), ((0.5 / 0.6 * 2.0) - (0.5 / 0.6) * (0.5 / 0.6)) - 1.0);
}

TEST_F (VoiceFixture, soundAppliesToEveryNoteAndChannelAndOnlyVelbSoundsPlay)
{
    // Note 0 and channel 16 sit at the edges of the MIDI ranges.
    EXPECT_TRUE (sound->appliesToNote (0));
    EXPECT_TRUE (sound->appliesToChannel (16));
    EXPECT_TRUE (voice.canPlaySound (sound.get()));

    struct OtherSound final : public juce::SynthesiserSound
    {
        bool appliesToNote (int) override { return true; }
        bool appliesToChannel (int) override { return true; }
    };

    juce::SynthesiserSound::Ptr other { new OtherSound() };
    // A sound of any other type is refused, even though it applies to every note and channel.
    EXPECT_FALSE (voice.canPlaySound (other.get()));
}

TEST_F (VoiceFixture, pitchIsEqualTemperedFrom440AndVelocityScalesFrom0Point3)
{
    const std::pair<int, double> pitches[] = { { 69, 440.0 }, { 81, 880.0 }, { 57, 220.0 } };

    for (const auto& [note, hz] : pitches)
    {
        start (note);
        // Octaves of note 69 come out exact from 440 × 2^((n - 69) / 12).
        EXPECT_EQ (voice.getFrequencyHz(), hz) << note;
    }

    start (69, 1.0f);
    EXPECT_EQ (voice.getVelocityGain(), 1.0f);
    start (69, 1.0f / 127.0f);
    // The lowest non-zero velocity, 1/127, gives 0.3 + 0.7 / 127 ≈ 0.3055.
    EXPECT_NEAR (voice.getVelocityGain(), 0.3055f, 1.0e-4f);
}

TEST_F (VoiceFixture, squareStartsAtTheBandLimitedEdgeThenHoldsFullScale)
{
    start();
    const auto buffer = render (200);
    // 440 / 48000 ≈ 0.0091667 of a cycle per sample.
    const double dt = 440.0 / 48000.0;

    // At phase 0 the rising edge's correction cancels the naive +1.
    EXPECT_EQ (buffer.getSample (0, 0), 0.0f);
    // At p = dt neither correction window applies, because t is not below dt. So the full +1
    // survives quantising.
    EXPECT_EQ (buffer.getSample (0, 1), 1.0f);

    // Half a cycle later the falling edge; between the edges the square is -1.
    const int fallingEdge = (int) std::ceil (0.5 / dt);
    // ceil(0.5 / dt) = 55, and two samples later the correction window has passed.
    EXPECT_EQ (buffer.getSample (0, fallingEdge + 2), -1.0f);
    // Shape 2 selects the pulse generator at width 0.5.
    EXPECT_EQ (voice.osc.waveform, Oscillator::Waveform::pulse);
    EXPECT_EQ (voice.osc.pulseWidth, 0.5f);
}

TEST_F (VoiceFixture, everyShapeFollowsItsFormulaSampleBySample)
{
    // Each waveform computed from its definition, quantised at crush 0 (multiples of 1/64).
    auto pulse = [] (double p, double dt, double w)
    {
        // Mirrors polyBlep, written out separately so the expected values do not rest on the
        // function under test.
        auto blep = [] (double t, double step)
        {
            if (t < step)
                return 2.0 * (t / step) - (t / step) * (t / step) - 1.0;
            if (t > 1.0 - step)
                return ((t - 1.0) / step) * ((t - 1.0) / step) + 2.0 * ((t - 1.0) / step) + 1.0;
            return 0.0;
        };
        // Phase measured from the falling edge: t2 is 0 where p reaches w.
        const double t2 = std::fmod (p + 1.0 - w, 1.0);
        // Naive pulse, plus the rising-edge correction, minus the falling one, minus the offset
        // that centres the average on zero.
        return (p < w ? 1.0 : -1.0) + blep (p, dt) - blep (t2, dt) - (2.0 * w - 1.0);
    };

    struct Row
    {
        float shapeValue;
        double width; // 0 for the triangle
    };

    // Shape truncates to an index, so 3.9 is still the triangle and 2.5 the 50 % pulse.
    const Row rows[] = { { 0.0f, 0.125 }, { 1.0f, 0.25 }, { 2.0f, 0.5 }, { 3.0f, 0.0 }, { 3.9f, 0.0 }, { 2.5f, 0.5 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.shapeValue);
        shape = row.shapeValue;
        start (60);
        const auto buffer = render (400);
        // p starts at 0, like the voice's phase after startNote.
        const double dt = voice.getFrequencyHz() / 48000.0;
        double p = 0.0;

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const double x = row.width > 0.0 ? pulse (p, dt, row.width) : 1.0 - 4.0 * std::abs (p - 0.5);
            // round(x × 64) / 64 in float, as the voice does at crush 0.
            const float expected = std::round ((float) x * 64.0f) / 64.0f;
            ASSERT_NEAR (buffer.getSample (0, i), expected, 1.0e-6f) << "sample " << i;
            // fmod gives the same result as the voice's single subtraction because dt is below 1.
            p = std::fmod (p + dt, 1.0);
        }
    }
}

TEST_F (VoiceFixture, narrowPulsesAreCentredOnZero)
{
    // Centring moves the 12.5 % pulse's levels down by 0.75 and the 25 % pulse's by 0.5.
    const std::pair<float, std::pair<float, float>> rows[] = {
        { 0.0f, { 1.75f, -0.25f } },
        { 1.0f, { 1.5f, -0.5f } },
    };

    for (const auto& [shapeValue, levels] : rows)
    {
        shape = shapeValue;
        // Note 45 is 110 Hz, about 436 samples per cycle, so the flat levels are reached well away
        // from the edges.
        start (45);
        const auto buffer = render (2000);
        EXPECT_EQ (buffer.findMinMax (0, 0, 2000).getEnd(), levels.first);
        EXPECT_EQ (buffer.findMinMax (0, 0, 2000).getStart(), levels.second);
    }
}

TEST_F (VoiceFixture, crushQuantisesWithHalvesAwayFromZero)
{
    shape = 0.0f; // 12.5 % pulse: +1.75 and -0.25 away from the edges
    crush = 0.5f; // scale 34
    start (45);
    auto buffer = render (2000);
    auto range = buffer.findMinMax (0, 0, 2000);
    // 1.75 × 34 = 59.5 rounds away from zero to 60, and -0.25 × 34 = -8.5 rounds to -9.
    EXPECT_EQ (range.getEnd(), 60.0f / 34.0f);
    EXPECT_EQ (range.getStart(), -9.0f / 34.0f);

    shape = 2.0f;
    crush = 0.6f; // scale 27.999998 in single precision, not 28
    start (45);
    buffer = render (2000);
    // Computed the same way as the voice, so the top level is round(1 × scale) / scale = 28 /
    // 27.999998.
    const float scale = (1.0f - 0.6f) * 60.0f + 4.0f;
    ASSERT_NE (scale, 28.0f);
    EXPECT_EQ (buffer.findMinMax (0, 0, 2000).getEnd(), 28.0f / scale);

    crush = 1.0f; // scale 4
    start (45);
    buffer = render (2000);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ (buffer.getSample (0, i) * 4.0f, std::round (buffer.getSample (0, i) * 4.0f));

    shape = 4.0f;
    crush = 0.99f; // scale about 4.6 makes the noise louder than 1
    start (69);
    buffer = render (500);
    const float noiseScale = (1.0f - 0.99f) * 60.0f + 4.0f;
    // ±1 × 4.6 = ±4.6 rounds to ±5, giving levels of 5 / 4.6 ≈ 1.087.
    EXPECT_EQ (buffer.findMinMax (0, 0, 500).getEnd(), 5.0f / noiseScale);
    EXPECT_EQ (buffer.findMinMax (0, 0, 500).getStart(), -5.0f / noiseScale);
}

TEST_F (VoiceFixture, noiseRegisterStepsOncePerClockTickFrom0xACE1)
{
    // 8 x 440 Hz at a playback rate of 3520 Hz clocks the register exactly once per sample.
    prepare (3520.0);
    shape = 4.0f;
    start (69);
    // startNote loads the register with 0xACE1 before any sample is rendered.
    EXPECT_EQ (voice.getNoiseRegister(), 0xACE1u);

    // Successive steps from 0xACE1, as stepRegister computes them.
    const std::uint32_t expected[] = { 0x5670, 0x2B38, 0x159C };

    for (auto value : expected)
    {
        const auto buffer = render (1);
        EXPECT_EQ (voice.getNoiseRegister(), value);
        EXPECT_EQ (buffer.getSample (0, 0), -1.0f); // bit 0 is clear after each of the first three steps
    }

    // The register is 15 bits wide and repeats after 32767 steps.
    std::uint32_t value = 0x5670;
    // Checked on the helper; the three values above tie the helper to the voice.
    for (int i = 0; i < 32767; ++i)
        value = stepRegister (value);
    EXPECT_EQ (value, 0x5670u);
}

TEST_F (VoiceFixture, fastNoiseClockStepsSeveralTimesWithinOneSample)
{
    prepare (44100.0);
    shape = 4.0f;
    // Note 127 is about 12544 Hz, so the noise clock gains about 2.28 per sample at 44.1 kHz.
    start (127);

    const double increment = voice.getFrequencyHz() * 8.0 / 44100.0;
    ASSERT_GT (increment, 2.0);
    ASSERT_LT (increment, 3.0);

    double clock = 0.0;
    std::uint32_t reference = 0xACE1;

    // The same clock as the voice: add the increment, then step once for each whole unit, giving
    // two or three steps per sample.
    for (int i = 0; i < 64; ++i)
    {
        clock += increment;
        while (clock >= 1.0)
        {
            clock -= 1.0;
            reference = stepRegister (reference);
        }

        const auto buffer = render (1);
        ASSERT_EQ (voice.getNoiseRegister(), reference) << "sample " << i;
        // The output is bit 0 of the register after this sample's steps.
        ASSERT_EQ (buffer.getSample (0, 0), (reference & 1u) ? 1.0f : -1.0f);
    }
}

TEST_F (VoiceFixture, newNoteRestartsTheRegisterButKeepsTheNoiseClockFraction)
{
    prepare (44100.0);
    shape = 4.0f;
    start (69);
    render (3); // leaves a fraction in the noise clock: 3 x 3520 / 44100 = 0.2394...
    // Restarting resets the register; what follows shows the clock fraction is kept.
    start (69);
    EXPECT_EQ (voice.getNoiseRegister(), 0xACE1u);

    // The clock continues from that fraction, so the first step comes one sample earlier than from 0.
    const double increment = 3520.0 / 44100.0;
    // After ten more samples, fresh reaches about 0.80 and carried about 0.24 + 0.80 ≈ 1.04, so
    // only carried crosses 1, and only once.
    double fresh = 0.0, carried = std::fmod (3.0 * increment, 1.0);
    int freshSteps = 0, carriedSteps = 0;
    for (int i = 0; i < 10; ++i)
    {
        fresh += increment;
        carried += increment;
        freshSteps += fresh >= 1.0 ? 1 : 0;
        carriedSteps += carried >= 1.0 ? 1 : 0;
        fresh = std::fmod (fresh, 1.0);
        carried = std::fmod (carried, 1.0);
    }
    // Guards the premise: the counts must differ for the check below to tell the two cases apart.
    ASSERT_NE (freshSteps, carriedSteps);

    render (10);
    std::uint32_t reference = 0xACE1;
    for (int i = 0; i < carriedSteps; ++i)
        reference = stepRegister (reference);
    // One step from 0xACE1, the count for a carried fraction, must match the voice.
    EXPECT_EQ (voice.getNoiseRegister(), reference);
}

TEST_F (VoiceFixture, vibratoAdvancesItsPhaseBeforeTheFirstSample)
{
    vibrato = 1.0f;
    start (69);
    // One sample moves the vibrato phase to 6 / 48000 before that sample is computed. The
    // oscillator phase starts at 0, so after one sample it equals that sample's increment.
    render (1);

    const double factor = std::pow (2.0, std::sin ((6.0 / 48000.0) * 6.28318530718) * 0.01);
    EXPECT_EQ (voice.osc.phase, factor * 440.0 / 48000.0);
    EXPECT_EQ (voice.osc.phaseIncrement, factor * 440.0 / 48000.0);

    // At depth 0 the increment is exactly the note's.
    vibrato = 0.0f;
    start (69);
    render (100);
    // sin × 0 is 0 and 2^0 is exactly 1, so no rounding enters the increment.
    EXPECT_EQ (voice.osc.phaseIncrement, 440.0 / 48000.0);
}

TEST_F (VoiceFixture, vibratoSwingsThePitchByTwelveCentsAtSixHertz)
{
    vibrato = 1.0f;
    start (69);
    double lowest = 1.0e9, highest = 0.0;

    // A quarter of a 6 Hz cycle reaches the highest pitch, three quarters the lowest.
    for (int block = 0; block < 8000; ++block)
    {
        // 8000 samples at 48 kHz is one full 6 Hz cycle, so both extremes are visited.
        render (1);
        lowest = std::min (lowest, voice.osc.phaseIncrement);
        highest = std::max (highest, voice.osc.phaseIncrement);
    }

    // Depth at vibrato 1 is 0.01 octave, about ±12 cents: 440 × 2^±0.01.
    EXPECT_NEAR (highest * 48000.0, 440.0 * std::pow (2.0, 0.01), 1.0e-3);
    EXPECT_NEAR (lowest * 48000.0, 440.0 * std::pow (2.0, -0.01), 1.0e-3);
}

TEST_F (VoiceFixture, stopWithoutTailOffFreesTheVoiceAtOnce)
{
    OneVoiceSynth one (params);
    one.renderMagnitude (10);
    // Without tail-off the envelope stops and the note is cleared at once, before any further
    // render.
    one.voice->stopNote (0.0f, false);

    EXPECT_FALSE (one.voice->adsr.isActive());
    EXPECT_EQ (one.voice->getCurrentlyPlayingNote(), -1);
    EXPECT_EQ (one.renderMagnitude (64), 0.0f);
}

TEST_F (VoiceFixture, stopWithTailOffSoundsUntilTheEnvelopeEnds)
{
    release = 0.01f; // 480 samples at full sustain
    OneVoiceSynth one (params);
    one.renderMagnitude (10);
    one.synth.noteOff (1, 69, 0.0f, true);

    // 256 samples into a 480-sample release, the voice still sounds and still holds note 69.
    EXPECT_GT (one.renderMagnitude (256), 0.0f);
    EXPECT_EQ (one.voice->getCurrentlyPlayingNote(), 69);
    // 768 samples in all is past the release's end, so the voice has cleared its note.
    one.renderMagnitude (512);
    EXPECT_EQ (one.voice->getCurrentlyPlayingNote(), -1);
    EXPECT_EQ (one.renderMagnitude (64), 0.0f);
}

TEST_F (VoiceFixture, sustainZeroEndsAReleasedNoteAtTheNextCall)
{
    attack = 0.001f;
    decay = 1.0f;
    sustain = 0.0f;
    OneVoiceSynth one (params);
    EXPECT_GT (one.renderMagnitude (200), 0.0f); // still decaying

    one.synth.noteOff (1, 69, 0.0f, true);
    // With sustain 0, a released note ends at the very next render, although the envelope was
    // still above zero.
    EXPECT_EQ (one.renderMagnitude (64), 0.0f);
    EXPECT_EQ (one.voice->getCurrentlyPlayingNote(), -1);
}

TEST_F (VoiceFixture, stereoGetsTheSameSampleTwiceAndMonoOnlyChannelZero)
{
    start();
    const auto stereo = render (300, 2);
    // Channel 1 gets exactly the sample written to channel 0.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ (stereo.getSample (0, i), stereo.getSample (1, i));

    start();
    juce::AudioBuffer<float> wide (3, 300);
    wide.clear();
    // Channels beyond the second are left as they were.
    voice.renderNextBlock (wide, 0, 300);
    EXPECT_GT (wide.getMagnitude (0, 0, 300), 0.0f);
    EXPECT_EQ (wide.getMagnitude (2, 0, 300), 0.0f);

    start();
    // Restarting gives the same samples, so mono channel 0 must equal stereo channel 0.
    const auto mono = render (300, 1);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ (mono.getSample (0, i), stereo.getSample (0, i));
}

TEST_F (VoiceFixture, samplesAreAddedToWhatTheBufferHoldsFromTheStartSample)
{
    start();
    const auto alone = render (100);

    start();
    juce::AudioBuffer<float> buffer (1, 110);
    buffer.clear();
    for (int i = 0; i < 110; ++i)
        buffer.setSample (0, i, 0.25f);
    // With start sample 10 the voice adds into samples 10 to 109 and leaves 0 to 9 alone.
    voice.renderNextBlock (buffer, 10, 100);

    for (int i = 0; i < 10; ++i)
        ASSERT_EQ (buffer.getSample (0, i), 0.25f);
    // Earlier samples keep their 0.25 untouched.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (buffer.getSample (0, 10 + i), 0.25f + alone.getSample (0, i));
}

TEST_F (VoiceFixture, switchingFromNoiseBackToAToneResumesTheOscillatorPhase)
{
    start();
    render (37);
    // 37 samples into the note, so the phase is non-zero.
    const double phaseBeforeNoise = voice.osc.phase;

    shape = 4.0f;
    render (100);
    // The noise generator leaves the oscillator phase untouched.
    EXPECT_EQ (voice.osc.phase, phaseBeforeNoise);

    shape = 2.0f;
    render (1);
    // Back on the pulse, the first sample advances the phase by one note increment from where it
    // stopped.
    EXPECT_EQ (voice.osc.phase, phaseBeforeNoise + 440.0 / 48000.0);
}

TEST_F (VoiceFixture, velocityAndEnvelopeScaleTheQuantisedSample)
{
    attack = 0.01f;
    // Velocity 0.5 gives a gain of 0.3 + 0.35 = 0.65.
    start (69, 0.5f);
    const auto buffer = render (200);
    juce::ADSR reference;
    reference.setSampleRate (48000.0);
    // A juce::ADSR with the same settings supplies the expected envelope sample by sample.
    reference.setParameters ({ 0.01f, 0.0f, 1.0f, 0.05f });
    reference.noteOn();
    const auto full = [&]
    {
        VelbVoice other { params };
        velbtest::prepareVoice (other, 48000.0);
        // Attack is 0 before startNote, so this voice holds full level and outputs the bare
        // quantised waveform.
        attack = 0.0f;
        other.startNote (69, 1.0f, sound.get(), 8192);
        juce::AudioBuffer<float> b (1, 200);
        b.clear();
        other.renderNextBlock (b, 0, 200);
        return b;
    }();

    // The product must be grouped as (envelope × velocity gain) × quantised sample, since float
    // multiplication is not associative and equality is exact.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ (buffer.getSample (0, i),
                   (reference.getNextSample() * voice.getVelocityGain()) * full.getSample (0, i))
            << i;
}

TEST_F (VoiceFixture, withoutASampleRateTheVoiceAddsNothingAndNeverHangs)
{
    VelbVoice fresh { params };
    fresh.setCurrentPlaybackSampleRate (0.0); // what the synthesiser passes before it is prepared
    shape = 4.0f;
    fresh.startNote (127, 1.0f, sound.get(), 8192);
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    // At rate 0 a noise clock step of f × 8 / rate would be infinite, and subtracting 1 per step
    // would never finish. The test passes only if this call returns with nothing added.
    fresh.renderNextBlock (buffer, 0, 64);
    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
}
