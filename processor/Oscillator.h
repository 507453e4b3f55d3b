#pragma once

/** State of a voice's tone generator: a band-limited pulse or a naive triangle. */
struct Oscillator
{
    enum class Waveform
    {
        pulse,
        triangle
    };

    double sampleRate = 44100.0;
    double phase = 0.0;
    double phaseIncrement = 0.0;
    float pulseWidth = 0.5f; // always kept within 0.05 to 0.95
    Waveform waveform = Waveform::pulse;
};
