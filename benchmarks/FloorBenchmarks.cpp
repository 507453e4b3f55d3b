// The floor: only the per-sample work that one voice must do, with nothing around it. One voice
// at full vibrato, in its sustain, adding into a stereo block: the vibrato's sine and power in
// double precision, the oscillator or noise step, the quantiser, the envelope step and the adds.
#include "BenchmarkShared.h"

#include "processor/VelbVoice.h"

#include <cmath>
#include <cstdint>

namespace
{
using namespace velbbench;

// Picks which per-sample path BM_Floor compiles. The square path runs at a fixed width of 0.5, so
// no pulse width is measured on its own.
enum class FloorShape
{
    square,
    triangle,
    noise
};

template <FloorShape shape>
void BM_Floor (benchmark::State& state)
{
    // The envelope has a 0.001 s attack, a 0.15 s decay, a sustain of 0.6 and a 0.05 s release.
    // The one-second loop below runs 48000 samples, so the envelope sits at its sustain level
    // before timing starts.
    juce::ADSR adsr;
    adsr.setSampleRate (sampleRate);
    adsr.setParameters ({ 0.001f, 0.15f, 0.6f, 0.05f });
    adsr.noteOn();

    for (int i = 0; i < (int) sampleRate; ++i)
        adsr.getNextSample();

    juce::AudioBuffer<float> buffer { 2, blockSize };
    buffer.clear();
    float* left = buffer.getWritePointer (0);
    float* right = buffer.getWritePointer (1);

    const double frequencyHz = 261.6255653005986;
    const double depth = 0.01;
    // This is a 6 Hz vibrato: 6 / 48000 = 0.000125 cycles per sample, or one full cycle every 8000
    // samples.
    const double vibratoStep = 6.0 / sampleRate;
    const float scale = 34.0f;
    // 0.8 * 0.7 + 0.3 = 0.86.
    const float velocityGain = noteVelocity * 0.7f + 0.3f;
    const double width = 0.5;

    double vibratoPhase = 0.0;
    double phase = 0.0;
    double noisePhase = 0.0;
    // The register must not start at zero, because the update below maps zero to zero and would
    // hold the output at -1.
    std::uint32_t lfsr = 0xACE1;

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            vibratoPhase += vibratoStep;

            if (vibratoPhase >= 1.0)
                vibratoPhase -= 1.0;

            // The sine's argument turns the phase from cycles into radians. With a depth of 0.01
            // the pitch swings at most a hundredth of an octave either side.
            const double frequency = std::pow (2.0, std::sin (vibratoPhase * 6.28318530718) * depth) * frequencyHz;
            double x = 0.0;

            if constexpr (shape == FloorShape::noise)
            {
                // The noise register is clocked at eight times the note frequency. The while loop
                // takes more than one step in a sample when needed.
                noisePhase += (frequency * 8.0) / sampleRate;

                while (noisePhase >= 1.0)
                {
                    noisePhase -= 1.0;
                    // This is a 15-bit register: it shifts right and feeds the XOR of its two
                    // lowest bits into bit 14.
                    lfsr = (lfsr >> 1) | (((lfsr ^ (lfsr >> 1)) & 1u) << 14);
                }

                x = (lfsr & 1u) != 0 ? 1.0 : -1.0;
            }
            else
            {
                const double dt = frequency / sampleRate;

                if constexpr (shape == FloorShape::square)
                {
                    // This is the phase shifted so that the falling edge at `width` lands at zero,
                    // where the second correction acts. At width 0.5 it is phase + 0.5, wrapped.
                    double t2 = phase + (1.0 - width);

                    if (t2 >= 1.0)
                        t2 -= 1.0;

                    // Subtracting 2 * width - 1 removes the pulse's DC offset; at width 0.5 it
                    // subtracts nothing.
                    x = (((phase < width ? 1.0 : -1.0) + polyBlep (phase, dt)) - polyBlep (t2, dt)) -
                        (2.0 * width - 1.0);
                }
                else
                {
                    // Phase 0 gives -1, phase 0.5 gives +1 and phase 1 gives -1 again.
                    x = 1.0 - 4.0 * std::abs (phase - 0.5);
                }

                phase += dt;

                if (phase >= 1.0)
                    phase -= 1.0;
            }

            // Rounds to steps of 1/34. For example, x = 0.51 becomes 17.34, rounds to 17 and gives
            // 0.5.
            const float quantised = roundHalfAwayFromZero ((float) x * scale) / scale;
            const float sample = (adsr.getNextSample() * velocityGain) * quantised;
            left[i] += sample;
            right[i] += sample;
        }

        // Keeps the stores into the block from being removed, since nothing reads the buffer.
        benchmark::DoNotOptimize (left);
        benchmark::DoNotOptimize (right);
        benchmark::ClobberMemory();
    }

    countVoiceSamples (state, 1);
}

BENCHMARK (BM_Floor<FloorShape::square>)->Name ("Floor/Square/vibrato:1");
BENCHMARK (BM_Floor<FloorShape::triangle>)->Name ("Floor/Triangle/vibrato:1");
BENCHMARK (BM_Floor<FloorShape::noise>)->Name ("Floor/Noise/vibrato:1");
} // namespace
