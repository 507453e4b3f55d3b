// Our bundle and the peer (JUCE's example instrument) loaded through JUCE's VST3 hosting, and
// driven as a DAW drives them: same rate, block size, notes and velocity for both.
#include "BenchmarkShared.h"

#include "hosting/PluginHost.h"

#include <memory>
#include <string>

namespace
{
using namespace velbbench;

/** A hosted instance of one bundle, prepared and holding `numVoices` notes past their attack. */
struct HostedNotes
{
    // When the bundle fails to load, instance stays null and nothing else is set up; renderHosted
    // checks for this.
    HostedNotes (const juce::File& bundle, int numVoices, std::function<void (juce::AudioPluginInstance&)> setUp)
    {
        juce::String error;
        instance = velbhost::createInstance (bundle, sampleRate, blockSize, error);

        if (instance == nullptr)
            return;

        // Runs before prepareToPlay, so the chosen setting is already in place for the settling
        // blocks.
        if (setUp != nullptr)
            setUp (*instance);

        instance->enableAllBuses();
        instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);
        // One buffer serves as both input and output. It gets as many channels as the wider side,
        // and never fewer than two.
        buffer.setSize (juce::jmax (2, instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()),
                        blockSize);
        midi.ensureSize (2048);

        // numVoices can be at most 8, the size of heldNotes. The note-ons go out in the first
        // settling block only, because process clears the MIDI buffer after each call.
        for (int i = 0; i < numVoices; ++i)
            midi.addEvent (juce::MidiMessage::noteOn (1, heldNotes[(size_t) i], noteVelocity), 0);

        for (int block = 0; block < settleBlocks; ++block)
            process();
    }

    ~HostedNotes()
    {
        if (instance != nullptr)
            instance->releaseResources();
    }

    void process()
    {
        // Cleared on every call, since the plug-in also receives this buffer as its input.
        buffer.clear();
        instance->processBlock (buffer, midi);
        midi.clear();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

void renderHosted (benchmark::State& state,
                   const juce::File& bundle,
                   int numVoices,
                   std::function<void (juce::AudioPluginInstance&)> setUp)
{
    HostedNotes session (bundle, numVoices, std::move (setUp));

    if (session.instance == nullptr)
    {
        state.SkipWithError ("the bundle could not be loaded");
        return;
    }

    for (auto _ : state)
        session.process();

    countVoiceSamples (state, numVoices);
}

// Finds the parameter by its display name, so a plug-in with no parameter named "Shape" is left
// unchanged. The index is spread over 0 to 1 in four steps, so shape 2 sets 0.5.
void setShape (juce::AudioPluginInstance& instance, int shape)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (64) == "Shape")
            parameter->setValueNotifyingHost ((float) shape / (float) (shapeNames.size() - 1));
}

// Registers at static initialisation, before main runs. Three voice counts times one peer plus
// five shapes gives 18 benchmarks.
const bool hostedBenchmarksRegistered = []
{
    for (const int numVoices : { 0, 1, 8 })
    {
        const auto voices = "/voices:" + std::to_string (numVoices);
        benchmark::RegisterBenchmark (
            ("Hosted/Peer" + voices).c_str(), renderHosted, juce::File (VELB_PEER_VST3_BUNDLE), numVoices, nullptr);

        for (int shape = 0; shape < (int) shapeNames.size(); ++shape)
        {
            const auto name = std::string ("Hosted/VELB/") + shapeNames[(size_t) shape] + voices;
            const auto setUp = [shape] (juce::AudioPluginInstance& instance) { setShape (instance, shape); };
            // Each shape gets its own lambda holding its index. renderHosted applies it to a
            // freshly loaded instance on every run.
            benchmark::RegisterBenchmark (name.c_str(), renderHosted, velbhost::builtBundle(), numVoices, setUp);
        }
    }

    return true;
}();
} // namespace
