// Feeds arbitrary bytes to the instrument as a saved state, as a damaged project would, then plays
// a note and saves again. Any crash, sanitizer report, non-finite sample or parameter outside its
// range aborts.
#include "processor/VelbProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void require (bool condition, const char* what, const juce::String& detail = {})
{
    if (! condition)
    {
        std::fprintf (stderr, "state fuzzer: %s %s\n", what, detail.toRawUTF8());
        std::abort();
    }
}

void requireParametersInRange (VelbProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        require (ranged != nullptr, "parameter without a range");

        const auto& id = ranged->getParameterID();
        const auto& range = ranged->getNormalisableRange();
        const float plain = processor.apvts.getRawParameterValue (id)->load();
        const float normalised = ranged->getValue();

        require (std::isfinite (plain) && plain >= range.start && plain <= range.end,
                 "plain value out of range:",
                 id + " = " + juce::String (plain));
        require (std::isfinite (normalised) && normalised >= 0.0f && normalised <= 1.0f,
                 "normalised value out of range:",
                 id + " = " + juce::String (normalised));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The parameter tree starts a timer, which needs JUCE's message manager. It is never shut
    // down: at exit, JUCE's own statics may already be gone.
    static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juceInitialiser);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return 0;

    VelbProcessor processor;
    processor.setStateInformation (data, (int) size);
    requireParametersInRange (processor);

    constexpr int blockSize = 512;
    processor.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 0);
    processor.processBlock (buffer, midi);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < blockSize; ++i)
            require (std::isfinite (buffer.getSample (channel, i)), "non-finite output sample");

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    requireParametersInRange (processor);

    // What was saved reads back, and leaves every parameter in range again.
    VelbProcessor reloaded;
    reloaded.setStateInformation (saved.getData(), (int) saved.getSize());
    requireParametersInRange (reloaded);

    return 0;
}
