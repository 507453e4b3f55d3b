#pragma once

#include "processor/VoiceParams.h"

#include <atomic>

/** Parameter values that a test owns, at the instrument's defaults, and the record through which
    voices read them. */
struct TestVoiceParams
{
    std::atomic<float> shape { 2.0f }, crush { 0.5f }, vibrato { 0.0f };
    std::atomic<float> attack { 0.001f }, decay { 0.15f }, sustain { 0.6f }, release { 0.05f };
    VoiceParams params { &shape, &crush, &vibrato, &attack, &decay, &sustain, &release };
};
