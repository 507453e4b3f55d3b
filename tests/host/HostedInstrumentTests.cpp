/*
 * Loads the built VST3 bundle through JUCE's VST3 hosting, as a host would, and checks what a host
 * sees. That covers the bundle's description, the eight parameters and their texts, the accepted
 * output layouts, a note sounding and dying away, the factory programs, and saved state carried
 * into a second instance. The fixture creates a fresh instance at 48 kHz with 512-sample blocks
 * before each test, and fails at once with the loader's error text if none could be made. Tests
 * that render call prepare first; render then hands one cleared buffer and a MIDI buffer to
 * processBlock and reports the peak.
 */
#include "hosting/PluginHost.h"

#include <gtest/gtest.h>

namespace
{
struct HostedInstrument : public ::testing::Test
{
    std::unique_ptr<juce::AudioPluginInstance> plugin;

    void SetUp() override
    {
        juce::String error;
        plugin = velbhost::createInstance (velbhost::builtBundle(), 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    juce::AudioProcessorParameter& parameter (int index) { return *plugin->getParameters()[index]; }

    // Each call starts from silence, so the result is only what the instrument wrote in this
    // block; getMagnitude takes the peak absolute sample across every channel. The channel count
    // must match the current output layout, hence the argument for the mono case.
    float render (juce::MidiBuffer midi, int numSamples = 512, int channels = 2)
    {
        juce::AudioBuffer<float> buffer (channels, numSamples);
        buffer.clear();
        plugin->processBlock (buffer, midi);
        return buffer.getMagnitude (0, numSamples);
    }

    void prepare (double sampleRate = 48000.0, int blockSize = 512) { plugin->prepareToPlay (sampleRate, blockSize); }
};

// Builds a single note-on or note-off on MIDI channel 1 at sample 0; casting 100 to juce::uint8
// picks the integer-velocity overload of noteOn.
juce::MidiBuffer noteEvent (bool on, int note = 60)
{
    juce::MidiBuffer midi;
    midi.addEvent (on ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 100) : juce::MidiMessage::noteOff (1, note),
                   0);
    return midi;
}
} // namespace

TEST (HostedBundle, describesAnInstrumentFromQelAudio)
{
    const auto descriptions = velbhost::describe (velbhost::builtBundle());
    ASSERT_EQ (descriptions.size(), 1);
    const auto& description = *descriptions[0];

    EXPECT_EQ (description.name, "QEL VELB");
    EXPECT_EQ (description.descriptiveName, "QEL VELB");
    EXPECT_EQ (description.manufacturerName, "QEL Audio");
    EXPECT_EQ (description.version, "0.1.0");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.category, "Instrument|Synth");
    EXPECT_TRUE (description.isInstrument);
}

TEST_F (HostedInstrument, presentsTheEightParametersWithTheirTexts)
{
    struct Row
    {
        const char* name;
        const char* defaultText;
    };

    const Row rows[] = {
        { "Shape", "Square" }, { "Crush", "50 %" },   { "Vibrato", "0 %" },   { "Attack", "1 ms" },
        { "Decay", "149 ms" }, { "Sustain", "59 %" }, { "Release", "49 ms" }, { "Volume", "-10.0 dB" },
    };

    // JUCE's client adds its own bypass parameter after ours.
    ASSERT_GE (plugin->getParameters().size(), 8);

    for (int i = 0; i < 8; ++i)
    {
        auto& p = parameter (i);
        EXPECT_EQ (p.getName (64), rows[i].name);
        // The stored defaults read back a hair under 0.15, 0.6 and 0.05, and these texts truncate,
        // so decay, sustain and release show 149 ms, 59 % and 49 ms.
        EXPECT_EQ (p.getCurrentValueAsText(), rows[i].defaultText) << rows[i].name;
        EXPECT_TRUE (p.isAutomatable());
    }

    // getText takes a normalised value: 1.0 is the last choice or the top of a range, 0.0 the
    // bottom. For crush, 0.53 times 100 in single precision lands just under 53 and truncates to
    // 52 %.
    EXPECT_EQ (parameter (0).getText (1.0f, 64), "Noise");
    EXPECT_EQ (parameter (0).getNumSteps(), 5);
    EXPECT_EQ (parameter (4).getText (1.0f, 64), "2.00 s");
    EXPECT_EQ (parameter (7).getText (1.0f, 64), "6.0 dB");
    EXPECT_EQ (parameter (7).getText (0.0f, 64), "-60.0 dB");
    EXPECT_EQ (parameter (1).getText (0.53f, 64), "52 %");
}

TEST_F (HostedInstrument, acceptsMonoAndStereoOutputOnly)
{
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 0);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);

    // Layout changes are made while the instance is unprepared: the mono render below prepares
    // afresh, and releaseResources afterwards lets the layout change again.
    EXPECT_TRUE (plugin->setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::mono()));
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 1);
    prepare();
    EXPECT_GT (render (noteEvent (true), 512, 1), 0.0f);
    plugin->releaseResources();

    // A six-channel layout is refused, after which stereo is still accepted.
    EXPECT_FALSE (plugin->setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::create5point1()));
    EXPECT_TRUE (plugin->setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::stereo()));
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
}

TEST_F (HostedInstrument, aNoteSoundsAndFallsSilentAfterItsRelease)
{
    prepare();
    // No note yet, so the first block must be exact digital silence; the block after the note-on
    // checks that the note holds past the block it started in.
    EXPECT_EQ (render ({}), 0.0f);
    EXPECT_GT (render (noteEvent (true)), 0.01f);
    EXPECT_GT (render ({}), 0.01f);

    render (noteEvent (false));
    // Forty blocks of 512 samples at 48 kHz are 20480 samples, about 427 ms.
    for (int block = 0; block < 40; ++block) // default release is 50 ms; allow plenty
        render ({});

    // Exact zero, not merely quiet: once released, the voice must stop writing anything.
    EXPECT_EQ (render ({}), 0.0f);
}

TEST_F (HostedInstrument, listsAndSelectsTheFactoryPrograms)
{
    const juce::StringArray names { "Hero Lead", "Thin Pulse", "Tri Bass", "Noise Hit", "Arcade Blip" };
    ASSERT_EQ (plugin->getNumPrograms(), names.size());

    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ (plugin->getProgramName (i), names[i]);

    EXPECT_EQ (plugin->getCurrentProgram(), 0);
    // Program 3 is the fourth name; selecting it moves shape, crush and sustain to that program's
    // values.
    plugin->setCurrentProgram (3);
    EXPECT_EQ (plugin->getCurrentProgram(), 3);
    EXPECT_EQ (parameter (0).getCurrentValueAsText(), "Noise");
    EXPECT_EQ (parameter (1).getCurrentValueAsText(), "70 %");
    EXPECT_EQ (parameter (5).getCurrentValueAsText(), "0 %");
    EXPECT_EQ (parameter (3).getCurrentValueAsText(), "1 ms"); // attack is not part of the program
}

TEST_F (HostedInstrument, hostStateRoundTripsIntoASecondInstance)
{
    // A program first, then two parameters moved off it, so the saved state holds edits on top of
    // a program.
    plugin->setCurrentProgram (4);
    parameter (2).setValueNotifyingHost (0.25f); // vibrato
    parameter (7).setValueNotifyingHost (0.9f);  // volume

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    juce::String error;
    auto second = velbhost::createInstance (velbhost::builtBundle(), 48000.0, 512, error);
    ASSERT_NE (second, nullptr) << error;
    second->setStateInformation (state.getData(), (int) state.getSize());

    // Only the instrument's eight are compared, and the text and the normalised value must both
    // match, the latter to within 1e-6.
    for (int i = 0; i < 8; ++i)
    {
        auto& restored = *second->getParameters()[i];
        EXPECT_EQ (restored.getCurrentValueAsText(), parameter (i).getCurrentValueAsText()) << restored.getName (64);
        EXPECT_NEAR (restored.getValue(), parameter (i).getValue(), 1.0e-6f);
    }
}
