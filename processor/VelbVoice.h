#pragma once

#include "Oscillator.h"
#include "VoiceParams.h"

#include <juce_audio_basics/juce_audio_basics.h>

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

private:
    const VoiceParams* params;

public:
    // The processor sets both rates when it is prepared.
    Oscillator osc;
    juce::ADSR adsr;

private:
    void loadEnvelopeParameters();
    float nextToneSample (int shapeIndex, double frequency);
    float nextNoiseSample (double clockIncrement);

    float velocityGain = 1.0f;
    double frequencyHz = 440.0;
    double vibratoPhase = 0.0;
    double noisePhase = 0.0;
    std::uint32_t lfsr = 0xACE1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelbVoice)
};
