#include "VelbVoice.h"

#include "ParameterIds.h"
#include "VelbSound.h"

#include <cmath>
#include <type_traits>

namespace
{
constexpr double twoPi = 6.28318530718; // the voice's own constant, deliberately not the full-precision 2 pi
constexpr double vibratoRateHz = 6.0;
constexpr double vibratoOctavesAtFullDepth = 0.01;
constexpr double noiseClockPerHz = 8.0;
constexpr std::uint32_t lfsrSeed = 0xACE1;
} // namespace

VelbVoice::VelbVoice (const VoiceParams& voiceParams)
    : params (&voiceParams)
{
}

bool VelbVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<VelbSound*> (sound) != nullptr;
}

void VelbVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int)
{
    velocityGain = velocity * 0.7f + 0.3f;
    frequencyHz = std::pow (2.0, (double) (midiNoteNumber - 69) / 12.0) * 440.0;
    osc.phase = 0.0;
    vibratoPhase = 0.0;
    lfsr = lfsrSeed;

    loadEnvelopeParameters();
    adsr.noteOn();
}

void VelbVoice::stopNote (float, bool allowTailOff)
{
    if (allowTailOff)
    {
        adsr.noteOff();
        return;
    }

    adsr.reset();
    clearCurrentNote();
}

void VelbVoice::loadEnvelopeParameters()
{
    const float attack = params->attack->load();
    const float decay = params->decay->load();
    const float sustain = params->sustain->load();
    const float release = params->release->load();
    adsr.setParameters ({ attack, decay, sustain, release });
}

namespace
{
/** The quantiser: the sample scaled, rounded with halves away from zero, and scaled back. */
float quantise (float x, float scale) noexcept
{
    return roundHalfAwayFromZero (x * scale) / scale;
}

/** The noise generator for one call. Its output is only ever +1 or -1, so both quantised values
    are worked out once. */
struct NoiseGenerator
{
    double clockPhase;
    std::uint32_t lfsr;
    double playbackRate;
    float quantisedHigh;
    float quantisedLow;

    double incrementFor (double frequency) const noexcept { return (frequency * noiseClockPerHz) / playbackRate; }

    float next (double clockIncrement) noexcept
    {
        clockPhase += clockIncrement;

        while (clockPhase >= 1.0)
        {
            clockPhase -= 1.0;
            const std::uint32_t feedback = (lfsr ^ (lfsr >> 1)) & 1u;
            lfsr = (lfsr >> 1) | (feedback << 14);
        }

        // Indexed rather than branched on: the register's bit is as good as random.
        const float levels[] { quantisedLow, quantisedHigh };
        return levels[lfsr & 1u];
    }
};

/** The band-limited pulse for one call. Away from its two edges both corrections are exactly 0,
    so the sample is one of two constant values, quantised once per call. */
struct PulseGenerator
{
    double phase;
    double sampleRate;
    double width;
    double meanOffset;
    float scale;
    float quantisedHigh;
    float quantisedLow;

    double incrementFor (double frequency) const noexcept { return frequency / sampleRate; }

    float next (double dt) noexcept
    {
        const double p = phase;
        double t2 = p + (1.0 - width);

        if (t2 >= 1.0)
            t2 -= 1.0;

        float quantised = p < width ? quantisedHigh : quantisedLow;

        if (p < dt || p > 1.0 - dt || t2 < dt || t2 > 1.0 - dt)
        {
            const double naive = p < width ? 1.0 : -1.0;
            quantised = quantise ((float) (((naive + polyBlep (p, dt)) - polyBlep (t2, dt)) - meanOffset), scale);
        }

        phase += dt;

        if (phase >= 1.0)
            phase -= 1.0;

        return quantised;
    }
};

/** The naive triangle for one call: -1 at phase 0, +1 at phase 0.5. */
struct TriangleGenerator
{
    double phase;
    double sampleRate;
    float scale;

    double incrementFor (double frequency) const noexcept { return frequency / sampleRate; }

    float next (double dt) noexcept
    {
        const float quantised = quantise ((float) (1.0 - 4.0 * std::abs (phase - 0.5)), scale);
        phase += dt;

        if (phase >= 1.0)
            phase -= 1.0;

        return quantised;
    }
};
} // namespace

// The vibrato, the envelope and the adds, around one generator. At depth 0 the vibrato factor is
// exactly 1, so the power is skipped and the generator's step is the same on every sample; the
// vibrato phase still advances.
template <bool withVibrato, typename Generator>
void VelbVoice::renderSamples (
    Generator& generator, float* left, float* right, int numSamples, double depth, double vibratoStep)
{
    const double fixedIncrement = generator.incrementFor (frequencyHz);
    double increment = fixedIncrement;
    double phase = vibratoPhase;

    for (int i = 0; i < numSamples; ++i)
    {
        phase += vibratoStep;

        if (phase >= 1.0)
            phase -= 1.0;

        if constexpr (withVibrato)
            increment = generator.incrementFor (std::pow (2.0, std::sin (phase * twoPi) * depth) * frequencyHz);

        const float quantised = generator.next (increment);
        const float env = adsr.getNextSample();
        const float sample = (env * velocityGain) * quantised;

        left[i] += sample;

        if (right != nullptr)
            right[i] += sample;
    }

    vibratoPhase = phase;

    if constexpr (! std::is_same_v<Generator, NoiseGenerator>)
        osc.phaseIncrement = increment;
}

void VelbVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    if (! adsr.isActive())
        return;

    loadEnvelopeParameters();

    const float shape = params->shape->load();
    const float crush = params->crush->load();
    const float vibrato = params->vibrato->load();

    // Before the first prepare the playback rate is 0: the clocks would be infinite, so add nothing.
    const double playbackRate = getSampleRate();

    if (numSamples > 0 && playbackRate > 0.0)
    {
        const int shapeIndex = (int) shape;
        const double depth = (double) vibrato * vibratoOctavesAtFullDepth;
        const float scale = (1.0f - crush) * 60.0f + 4.0f;
        const double vibratoStep = vibratoRateHz / playbackRate;

        float* left = outputBuffer.getWritePointer (0, startSample);
        float* right = outputBuffer.getNumChannels() > 1 ? outputBuffer.getWritePointer (1, startSample) : nullptr;

        // The generator is chosen once per call: the shape holds for the whole call.
        const auto render = [&] (auto& generator)
        {
            if (depth == 0.0)
                renderSamples<false> (generator, left, right, numSamples, depth, vibratoStep);
            else
                renderSamples<true> (generator, left, right, numSamples, depth, vibratoStep);
        };

        if (shapeIndex == ShapeIndex::noise)
        {
            NoiseGenerator noise { noisePhase, lfsr, playbackRate, quantise (1.0f, scale), quantise (-1.0f, scale) };
            render (noise);
            noisePhase = noise.clockPhase;
            lfsr = noise.lfsr;
        }
        else if (shapeIndex == ShapeIndex::triangle)
        {
            osc.waveform = Oscillator::Waveform::triangle;
            TriangleGenerator triangle { osc.phase, osc.sampleRate, scale };
            render (triangle);
            osc.phase = triangle.phase;
        }
        else
        {
            osc.waveform = Oscillator::Waveform::pulse;
            const float width =
                shapeIndex == ShapeIndex::pulse12 ? 0.125f : (shapeIndex == ShapeIndex::pulse25 ? 0.25f : 0.5f);
            osc.pulseWidth = juce::jlimit (0.05f, 0.95f, width);

            // The last term removes the pulse's mean, so narrow pulses stay centred on zero.
            const double w = (double) osc.pulseWidth;
            const double meanOffset = 2.0 * w - 1.0;
            PulseGenerator pulse { osc.phase,
                                   osc.sampleRate,
                                   w,
                                   meanOffset,
                                   scale,
                                   quantise ((float) (1.0 - meanOffset), scale),
                                   quantise ((float) (-1.0 - meanOffset), scale) };
            render (pulse);
            osc.phase = pulse.phase;
        }
    }

    if (! adsr.isActive())
        clearCurrentNote();
}
