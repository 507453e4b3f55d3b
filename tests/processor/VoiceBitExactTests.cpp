// The voice's render loop is optimised (generator chosen once per call, exact integer rounding,
// work hoisted out of the loop when the vibrato is off). These tests hold it to the plain,
// sample-by-sample algorithm, written out again below, bit for bit.
#include "TestSupport.h"
#include "processor/VelbSound.h"
#include "processor/VelbVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
/** The voice's algorithm in its most direct form: every step on every sample, in order. */
struct ReferenceVoice
{
    // Keeps a reference to the shared parameter record, so it must not outlive it; VoicePair holds
    // both in one object.
    explicit ReferenceVoice (const VoiceParams& voiceParams)
        : params (voiceParams)
    {
    }

    void prepare (double sampleRate)
    {
        // The oscillator runs at the playback rate; oscillatorRate keeps its 44100 default only
        // until prepare.
        playbackRate = sampleRate;
        oscillatorRate = sampleRate;
        adsr.setSampleRate (sampleRate);
    }

    // Read at every startNote and every render, so an envelope change between calls takes effect
    // at the next one.
    void loadEnvelope()
    {
        const float a = params.attack->load();
        const float d = params.decay->load();
        const float s = params.sustain->load();
        const float r = params.release->load();
        adsr.setParameters ({ a, d, s, r });
    }

    void startNote (int note, float velocity)
    {
        // Velocity 1/127 to 1 maps to a gain of about 0.3055 to 1.
        velocityGain = velocity * 0.7f + 0.3f;
        frequencyHz = std::pow (2.0, (double) (note - 69) / 12.0) * 440.0;
        // Phase, vibrato phase and register restart with each note. noisePhase is not reset, so
        // the noise clock keeps its fraction.
        phase = 0.0;
        vibratoPhase = 0.0;
        lfsr = 0xACE1;
        loadEnvelope();
        adsr.noteOn();
    }

    // Tail-off enters the envelope's release. Otherwise the envelope stops at once and the next
    // render adds nothing.
    void stopNote (bool allowTailOff)
    {
        if (allowTailOff)
            adsr.noteOff();
        else
            adsr.reset();
    }

    void render (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
    {
        // While the envelope is idle nothing is added, and no phase or register advances.
        if (! adsr.isActive())
            return;

        loadEnvelope();
        const float shape = params.shape->load();
        const float crush = params.crush->load();
        const float vibrato = params.vibrato->load();

        // Truncation makes 3.9 the triangle and 4 the noise. Any other index, such as 7, falls
        // through to the 50 % pulse below.
        const int shapeIndex = (int) shape;
        const double depth = (double) vibrato * 0.01;
        // Crush 0 gives 64 steps per unit and crush 1 gives 4.
        const float scale = (1.0f - crush) * 60.0f + 4.0f;
        const double vibratoStep = 6.0 / playbackRate;

        for (int i = 0; i < numSamples; ++i)
        {
            // Advanced before use, so the first sample already carries one vibrato step.
            vibratoPhase += vibratoStep;

            if (vibratoPhase >= 1.0)
                vibratoPhase -= 1.0;

            // depth is in octaves: at vibrato 1 the factor swings between 2^-0.01 and 2^0.01.
            const double factor = std::pow (2.0, std::sin (vibratoPhase * 6.28318530718) * depth);
            const double f = factor * frequencyHz;
            float x = 0.0f;

            // Noise never touches phase, so a tone resumes where it stopped.
            if (shapeIndex == 4)
            {
                // Eight register clocks per note cycle. High notes exceed one per sample, hence
                // the loop.
                noisePhase += (f * 8.0) / playbackRate;

                while (noisePhase >= 1.0)
                {
                    noisePhase -= 1.0;
                    lfsr = (lfsr >> 1) | (((lfsr & 1u) ^ ((lfsr >> 1) & 1u)) << 14);
                }

                x = (lfsr & 1u) != 0 ? 1.0f : -1.0f;
            }
            else
            {
                // Recomputed every sample because the vibrato factor changes f.
                phaseIncrement = f / oscillatorRate;
                triangle = shapeIndex == 3;

                // The clamp leaves 0.125, 0.25 and 0.5 unchanged.
                if (! triangle)
                    pulseWidth =
                        juce::jlimit (0.05f, 0.95f, shapeIndex == 0 ? 0.125f : (shapeIndex == 1 ? 0.25f : 0.5f));

                const double p = phase;
                const double dt = phaseIncrement;
                double value = 0.0;

                if (triangle)
                {
                    value = 1.0 - 4.0 * std::abs (p - 0.5);
                }
                else
                {
                    const double w = (double) pulseWidth;
                    // Falling-edge phase, wrapped with one subtraction since p + (1 - w) stays
                    // below 2.
                    double t2 = p + (1.0 - w);

                    if (t2 >= 1.0)
                        t2 -= 1.0;

                    // Grouped as in the voice, so each addition rounds the same way.
                    value = (((p < w ? 1.0 : -1.0) + polyBlep (p, dt)) - polyBlep (t2, dt)) - (2.0 * w - 1.0);
                }

                x = (float) value;
                phase += dt;

                if (phase >= 1.0)
                    phase -= 1.0;
            }

            // std::round sends halves away from zero; the last test holds the voice's rounding to
            // it.
            const float q = std::round (x * scale) / scale;
            // The envelope advances once per sample on every shape, noise included.
            const float env = adsr.getNextSample();
            const float s = (env * velocityGain) * q;
            buffer.addSample (0, startSample + i, s);

            // Only channel 1 is written in addition to channel 0; further channels are left alone.
            if (buffer.getNumChannels() > 1)
                buffer.addSample (1, startSample + i, s);
        }
    }

    const VoiceParams& params;
    // playbackRate stays 0 until prepare.
    double playbackRate = 0.0, oscillatorRate = 44100.0;
    double phase = 0.0, phaseIncrement = 0.0;
    float pulseWidth = 0.5f;
    bool triangle = false;
    juce::ADSR adsr;
    float velocityGain = 1.0f;
    // noisePhase carries over from note to note.
    double frequencyHz = 440.0, vibratoPhase = 0.0, noisePhase = 0.0;
    std::uint32_t lfsr = 0xACE1;
};

// 3.9 checks truncation, and 7.0 lies beyond the named shapes.
constexpr float shapes[] = { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 3.9f, 7.0f };
// 0.6 gives a scale that is not a whole number in float, and 0.99 one that lifts noise above 1.
constexpr float crushes[] = { 0.0f, 0.5f, 0.6f, 0.99f, 1.0f };
constexpr float vibratos[] = { 0.0f, 0.37f, 1.0f };
// Runs take these rates in turn.
constexpr double sampleRates[] = { 44100.0, 48000.0, 96000.0, 22050.0 };

/** The optimised voice and the reference, fed the same parameter values and calls. */
struct VoicePair : public velbtest::TestVoiceParams
{
    // Both read the params inherited from TestVoiceParams, so one assignment moves both.
    VelbVoice voice { params };
    ReferenceVoice reference { params };
    juce::SynthesiserSound::Ptr sound { new VelbSound() };

    explicit VoicePair (double sampleRate)
    {
        // prepareVoice sets up the real voice; the reference only needs the rate.
        velbtest::prepareVoice (voice, sampleRate);
        reference.prepare (sampleRate);
    }

    void startNote (int note, float velocity)
    {
        // 8192 is the centre pitch wheel, for which the reference has no input.
        voice.startNote (note, velocity, sound.get(), 8192);
        reference.startNote (note, velocity);
    }

    void stopNote (bool allowTailOff)
    {
        voice.stopNote (0.0f, allowTailOff);
        reference.stopNote (allowTailOff);
    }

    /** Renders one stretch both ways into buffers that already hold the same noise, and returns
        where they first differ in any bit, or an empty string. */
    std::string renderAndCompare (juce::Random& random, int numChannels, int startSample, int numSamples)
    {
        // startSample spare samples before the stretch and three after it let the comparison catch
        // any write outside the stretch.
        juce::AudioBuffer<float> optimised (numChannels, startSample + numSamples + 3);

        // A random prefill in [-0.5, 0.5) makes adding and overwriting give different results.
        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < optimised.getNumSamples(); ++i)
                optimised.setSample (channel, i, random.nextFloat() - 0.5f);

        // The copy is made before either render, so both start from identical samples.
        juce::AudioBuffer<float> expected (optimised);
        voice.renderNextBlock (optimised, startSample, numSamples);
        reference.render (expected, startSample, numSamples);

        // One memcmp per channel spots a difference, and only then is the channel scanned for the
        // first differing sample. Bitwise comparison also tells -0 from +0.
        for (int channel = 0; channel < numChannels; ++channel)
            if (std::memcmp (optimised.getReadPointer (channel),
                             expected.getReadPointer (channel),
                             sizeof (float) * (size_t) optimised.getNumSamples()) != 0)
                for (int i = 0; i < optimised.getNumSamples(); ++i)
                    if (std::memcmp (optimised.getReadPointer (channel, i),
                                     expected.getReadPointer (channel, i),
                                     sizeof (float)) != 0)
                        return "channel " + std::to_string (channel) + " sample " + std::to_string (i) + ": " +
                               std::to_string (optimised.getSample (channel, i)) + " instead of " +
                               std::to_string (expected.getSample (channel, i));

        // The generators' states are compared only once every sample matches.
        return compareState();
    }

    /** Quantisation hides small numeric drift in the samples, so the generators' state must match
        exactly as well. */
    std::string compareState() const
    {
        // Bitwise equality of doubles, so even the last bit of a phase must agree.
        const auto same = [] (double a, double b) { return std::memcmp (&a, &b, sizeof (double)) == 0; };

        if (! same (voice.osc.phase, reference.phase))
            return "oscillator phase";

        if (! same (voice.getVibratoPhase(), reference.vibratoPhase))
            return "vibrato phase";

        if (! same (voice.getNoisePhase(), reference.noisePhase))
            return "noise clock";

        if (voice.getNoiseRegister() != reference.lfsr)
            return "noise register";

        return {};
    }
};

template <typename Value, size_t size>
Value pick (juce::Random& random, const Value (&values)[size])
{
    // nextInt(size) yields 0 to size - 1, so any element can be picked.
    return values[(size_t) random.nextInt ((int) size)];
}
} // namespace

// Every shape, crush and vibrato setting, each as the starting sound of a run of random calls:
// stretches of any length (0 included) at any offset, mono and stereo, notes started, released,
// cut and restarted, and shape, crush, vibrato and envelope moved between calls.
TEST (VoiceBitExact, optimisedVoiceMatchesThePlainAlgorithmOnEverySample)
{
    // The fixed seed repeats the same sequence of calls on every run.
    juce::Random random (0x5eed);
    int run = 0;

    for (const float startShape : shapes)
        for (const float startCrush : crushes)
            for (const float startVibrato : vibratos)
            {
                // Runs cycle through the four rates over 7 × 5 × 3 = 105 runs: run 0 at 44.1 kHz,
                // run 1 at 48 kHz and so on.
                const double sampleRate = sampleRates[(size_t) run++ % std::size (sampleRates)];
                VoicePair pair (sampleRate);
                pair.shape = startShape;
                pair.crush = startCrush;
                pair.vibrato = startVibrato;
                // Velocity is 1 to 127 over 127, never 0.
                pair.startNote (random.nextInt (128), (float) random.nextInt ({ 1, 128 }) / 127.0f);

                for (int action = 0; action < 40; ++action)
                {
                    const int what = random.nextInt (20);

                    // Values 0 to 7 change one thing each, and 8 to 19 only render. A cut needs
                    // what 2 and a one-in-four draw, so it comes in 1 of 80 actions. Sustain is 0
                    // half the time it is changed.
                    if (what == 0)
                        pair.startNote (random.nextInt (128), (float) random.nextInt ({ 1, 128 }) / 127.0f);
                    else if (what == 1)
                        pair.stopNote (true);
                    else if (what == 2 && random.nextInt (4) == 0)
                        pair.stopNote (false);
                    else if (what == 3)
                        pair.shape = pick (random, shapes);
                    else if (what == 4)
                        pair.crush = pick (random, crushes);
                    else if (what == 5)
                        pair.vibrato = pick (random, vibratos);
                    else if (what == 6)
                        pair.sustain = random.nextBool() ? 0.0f : random.nextFloat();
                    else if (what == 7)
                        pair.release = random.nextBool() ? 0.001f : 0.3f;

                    // A quarter of the stretches are 0, 1 or 2 samples long; the rest run up to
                    // 599.
                    const int numSamples = random.nextInt (4) == 0 ? random.nextInt (3) : random.nextInt (600);
                    const auto mismatch =
                        pair.renderAndCompare (random, 1 + random.nextInt (2), random.nextInt (40), numSamples);

                    // Stops the run at the first mismatch, naming the starting settings, the rate
                    // and the action.
                    ASSERT_EQ (mismatch, "") << "shape " << startShape << ", crush " << startCrush << ", vibrato "
                                             << startVibrato << ", " << sampleRate << " Hz, action " << action;
                }
            }
}

// The noise clock at its fastest (several register steps per sample) and a long held note, where
// the phases have wrapped many times.
TEST (VoiceBitExact, fastNoiseClockAndLongNotesMatchThePlainAlgorithm)
{
    juce::Random random (0xc10c);

    for (const float shape : { 4.0f, 0.0f, 3.0f })
        for (const float vibrato : { 0.0f, 1.0f })
        {
            // Note 127 at 44.1 kHz moves the noise clock about 2.28 per sample.
            VoicePair pair (44100.0);
            pair.shape = shape;
            pair.vibrato = vibrato;
            pair.startNote (127, 1.0f);

            // 400 stereo blocks of 256 samples, over 2 seconds of one held note.
            for (int block = 0; block < 400; ++block)
                ASSERT_EQ (pair.renderAndCompare (random, 2, 0, 256), "")
                    << "shape " << shape << ", vibrato " << vibrato << ", block " << block;
        }
}

// The quantiser's rounding against the library's, bit for bit: halves and their neighbours, signed
// zeros, the 2^23 boundary, values beyond any integer, infinities and NaN, and a sweep of others.
TEST (VoiceBitExact, roundingMatchesTheLibraryForEveryKindOfFloat)
{
    // 8388607.5 is the largest half below 2^23. From 2^23 up every float is a whole number, so
    // rounding must return the value unchanged.
    std::vector<float> values { 0.0f,
                                -0.0f,
                                0.5f,
                                -0.5f,
                                1.5f,
                                -1.5f,
                                2.5f,
                                -2.5f,
                                0.49999997f,
                                -0.49999997f,
                                8388607.5f,
                                -8388607.5f,
                                8388608.0f,
                                16777217.0f,
                                3.0e9f,
                                -3.0e9f,
                                1.0e38f,
                                std::numeric_limits<float>::denorm_min(),
                                -std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN() };

    // Halves from -299.5 to 300.5, each with its neighbour on either side, plus the quarter
    // points.
    for (int whole = -300; whole <= 300; ++whole)
        for (const float offset : { 0.5f, 0.25f })
        {
            const float half = (float) whole + offset;
            values.insert (values.end(), { half, std::nextafter (half, 1.0e9f), std::nextafter (half, -1.0e9f) });
        }

    juce::Random random (0x20a1);

    // Random values within ±300.
    for (int i = 0; i < 100000; ++i)
        values.push_back ((random.nextFloat() - 0.5f) * 600.0f);

    for (const float value : values)
    {
        const float expected = std::round (value);
        const float actual = roundHalfAwayFromZero (value);
        // Bitwise comparison, so -0 against +0 fails, and a NaN must come back with the same bits.
        EXPECT_EQ (std::memcmp (&expected, &actual, sizeof (float)), 0)
            << value << " gives " << actual << ", not " << expected;
    }
}
