#pragma once

#include <atomic>

/** The output level that the audio thread publishes for the editor's meter.

    `peak` is the largest absolute sample of the last processed block. The audio thread stores it
    once per block and the meter loads it on its timer, both with relaxed ordering.
*/
struct MeterSource
{
    std::atomic<float> peak { 0.0f };
};
