// The instrument rendered in-process, through VelbProcessor::processBlock, as a host drives it.
#include "BenchmarkShared.h"

#include "processor/VelbProcessor.h"

#include <string>

namespace
{
using namespace velbbench;

// Takes the value in the parameter's own units and converts it to 0 to 1 before notifying, so a
// shape index or a vibrato amount can be passed as it is.
void setPlainValue (VelbProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** A prepared processor holding `numVoices` notes, past their attack and decay. */
struct HeldNotes
{
    // Parameters are set before prepareToPlay, so the settling blocks already render with them.
    HeldNotes (int shape, float vibrato, int numVoices)
    {
        setPlainValue (processor, "shape", (float) shape);
        setPlainValue (processor, "vibrato", vibrato);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        midi.ensureSize (2048);

        // All note-ons sit at sample 0 of the first settling block. Clearing the MIDI buffer after
        // each block sends them only once, so the notes stay held.
        for (int i = 0; i < numVoices; ++i)
            midi.addEvent (juce::MidiMessage::noteOn (1, heldNotes[(size_t) i], noteVelocity), 0);

        for (int block = 0; block < settleBlocks; ++block)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
        }
    }

    // The MIDI buffer is empty from here on, so each timed call only renders the held notes.
    void process()
    {
        // A host hands over a buffer of its own on every call, never one known to be clear.
        buffer.setNotClear();
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    VelbProcessor processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
};

void renderHeldNotes (benchmark::State& state, int shape, float vibrato, int numVoices)
{
    HeldNotes session (shape, vibrato, numVoices);

    for (auto _ : state)
        session.process();

    countVoiceSamples (state, numVoices);
}

/** A plug-in that does nothing at all: the baseline for an idle instance. */
class EmptyProcessor final : public juce::AudioProcessor
{
public:
    // Has one stereo output bus, enabled by default, and no input.
    EmptyProcessor()
        : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    const juce::String getName() const override { return "Empty"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

void BM_EmptyProcessor (benchmark::State& state)
{
    EmptyProcessor empty;
    // Calling through the base reference measures a virtual call, as a host makes it.
    juce::AudioProcessor& processor = empty;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    processor.prepareToPlay (sampleRate, blockSize);

    for (auto _ : state)
    {
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }
}

void BM_IdleInstance (benchmark::State& state)
{
    // Shape 2 is "Square" in shapeNames. With no vibrato and no notes, this measures an instance
    // with no voice playing.
    HeldNotes session (2, 0.0f, 0);

    for (auto _ : state)
        session.process();
}

BENCHMARK (BM_EmptyProcessor);
BENCHMARK (BM_IdleInstance);

// Registers at static initialisation: two vibrato settings times five shapes times three voice
// counts gives 30 benchmarks. Names look like "InProcess/Triangle/vibrato:1/voices:8".
const bool heldNoteBenchmarksRegistered = []
{
    for (const float vibrato : { 0.0f, 1.0f })
        for (int shape = 0; shape < (int) shapeNames.size(); ++shape)
            for (const int numVoices : { 0, 1, 8 })
            {
                // The cast turns vibrato 0.0 and 1.0 into "0" and "1" in the name.
                const auto name = std::string ("InProcess/") + shapeNames[(size_t) shape] +
                                  "/vibrato:" + std::to_string ((int) vibrato) +
                                  "/voices:" + std::to_string (numVoices);

                benchmark::RegisterBenchmark (name.c_str(), renderHeldNotes, shape, vibrato, numVoices);
            }

    return true;
}();
} // namespace
