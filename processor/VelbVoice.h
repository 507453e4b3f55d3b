#pragma once

#include "Oscillator.h"
#include "VoiceParams.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <cstdint>

/** Band-limiting correction for a unit step at phase 0, for a phase t advancing by dt. Inline, as
    it runs twice per pulse sample. */
inline double polyBlep (double t, double dt)
{
    if (t < dt)
    {
        const double u = t / dt;
        return ((u + u) - u * u) - 1.0;
    }

    if (t > 1.0 - dt)
    {
        const double u = (t - 1.0) / dt;
        return ((u * u + u) + u) + 1.0;
    }

    return 0.0;
}

/** Rounds to the nearest whole number with halves away from zero: the same result as std::round
    for every float, signed zeros included, without a library call. */
inline float roundHalfAwayFromZero (float value) noexcept
{
    // From 2^23 on every float is whole; NaN and the infinities also come back unchanged.
    if (! (std::abs (value) < 8388608.0f))
        return value;

    // Both steps are exact below 2^23: the truncation and the fraction it leaves.
    const float truncated = std::copysign ((float) (int) value, value);
    const float fraction = value - truncated;
    // Adding a zero of the value's own sign keeps a negative zero negative. Computed, not
    // branched on: a triangle's fractions do not follow a pattern a predictor could learn.
    const float carry = std::abs (fraction) >= 0.5f ? 1.0f : 0.0f;
    return truncated + std::copysign (carry, value);
}

/** One voice: a pulse, triangle or LFSR noise generator with vibrato, an amplitude quantiser,
    an ADSR envelope and a velocity gain, added into the synthesiser's buffer. */
class VelbVoice final : public juce::SynthesiserVoice
{
public:
    explicit VelbVoice (const VoiceParams& voiceParams);

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber,
                    float velocity,
                    juce::SynthesiserSound*,
                    int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    double getFrequencyHz() const noexcept { return frequencyHz; }
    float getVelocityGain() const noexcept { return velocityGain; }
    std::uint32_t getNoiseRegister() const noexcept { return lfsr; }
    double getVibratoPhase() const noexcept { return vibratoPhase; }
    double getNoisePhase() const noexcept { return noisePhase; }

private:
    const VoiceParams* params;

public:
    // The processor sets both rates when it is prepared.
    Oscillator osc;
    juce::ADSR adsr;

private:
    void loadEnvelopeParameters();

    template <bool withVibrato, typename Generator>
    void renderSamples (
        Generator& generator, float* left, float* right, int numSamples, double depth, double vibratoStep);

    float velocityGain = 1.0f;
    double frequencyHz = 440.0;
    double vibratoPhase = 0.0;
    double noisePhase = 0.0;
    std::uint32_t lfsr = 0xACE1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelbVoice)
};
