#include "VelbVoice.h"

#include "VelbSound.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.28318530718; // the voice's own constant, deliberately not the full-precision 2 pi
constexpr double vibratoRateHz = 6.0;
constexpr double vibratoOctavesAtFullDepth = 0.01;
constexpr double noiseClockPerHz = 8.0;
constexpr std::uint32_t lfsrSeed = 0xACE1;
constexpr int noiseShapeIndex = 4;
constexpr int triangleShapeIndex = 3;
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

float VelbVoice::nextNoiseSample (double clockIncrement)
{
    noisePhase += clockIncrement;

    while (noisePhase >= 1.0)
    {
        noisePhase -= 1.0;
        const std::uint32_t feedback = (lfsr ^ (lfsr >> 1)) & 1u;
        lfsr = (lfsr >> 1) | (feedback << 14);
    }

    return (lfsr & 1u) != 0 ? 1.0f : -1.0f;
}

float VelbVoice::nextToneSample (int shapeIndex, double frequency)
{
    osc.phaseIncrement = frequency / osc.sampleRate;

    if (shapeIndex == triangleShapeIndex)
    {
        osc.waveform = Oscillator::Waveform::triangle;
    }
    else
    {
        osc.waveform = Oscillator::Waveform::pulse;
        const float width = shapeIndex == 0 ? 0.125f : (shapeIndex == 1 ? 0.25f : 0.5f);
        osc.pulseWidth = juce::jlimit (0.05f, 0.95f, width);
    }

    const double p = osc.phase;
    const double dt = osc.phaseIncrement;
    double x = 0.0;

    if (osc.waveform == Oscillator::Waveform::pulse)
    {
        const double w = (double) osc.pulseWidth;
        const double naive = p < w ? 1.0 : -1.0;
        double t2 = p + (1.0 - w);

        if (t2 >= 1.0)
            t2 -= 1.0;

        // The last term removes the pulse's mean, so narrow pulses stay centred on zero.
        x = ((naive + polyBlep (p, dt)) - polyBlep (t2, dt)) - (2.0 * w - 1.0);
    }
    else
    {
        x = 1.0 - 4.0 * std::abs (p - 0.5);
    }

    osc.phase += dt;

    if (osc.phase >= 1.0)
        osc.phase -= 1.0;

    return (float) x;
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

        for (int i = 0; i < numSamples; ++i)
        {
            vibratoPhase += vibratoStep;

            if (vibratoPhase >= 1.0)
                vibratoPhase -= 1.0;

            // At depth 0 the power is exactly 1, so it is not worth computing.
            const double vibratoFactor = depth == 0.0 ? 1.0 : std::pow (2.0, std::sin (vibratoPhase * twoPi) * depth);
            const double frequency = vibratoFactor * frequencyHz;

            const float x = shapeIndex == noiseShapeIndex
                                ? nextNoiseSample ((frequency * noiseClockPerHz) / playbackRate)
                                : nextToneSample (shapeIndex, frequency);

            const float quantised = std::round (x * scale) / scale;
            const float env = adsr.getNextSample();
            const float sample = (env * velocityGain) * quantised;

            left[i] += sample;

            if (right != nullptr)
                right[i] += sample;
        }
    }

    if (! adsr.isActive())
        clearCurrentNote();
}
