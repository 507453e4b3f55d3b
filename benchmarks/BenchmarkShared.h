#pragma once

#include <benchmark/benchmark.h>

#include <array>

/** Settings shared by every benchmark, so that in-process, hosted and peer figures compare. */
namespace velbbench
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr float noteVelocity = 0.8f;

// Held notes: a spread chord, the same for our voices and the peer's.
constexpr std::array<int, 8> heldNotes { 48, 55, 60, 64, 67, 72, 76, 79 };

// About half a second of blocks, so that held notes have left their attack and decay.
constexpr int settleBlocks = 96;

constexpr std::array<const char*, 5> shapeNames { "Pulse12", "Pulse25", "Square", "Triangle", "Noise" };

/** Reports the measured time per voice and sample as the counter "voice_sample". */
inline void countVoiceSamples (benchmark::State& state, int numVoices)
{
    state.SetItemsProcessed (state.iterations() * blockSize);

    if (numVoices > 0)
        state.counters["voice_sample"] =
            benchmark::Counter ((double) (numVoices * blockSize),
                                benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace velbbench
