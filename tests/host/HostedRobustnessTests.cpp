/*
 * Stress tests the hosted instrument from outside. Random MIDI, parameter moves, program changes
 * and state round trips at random rates and block sizes must yield only finite samples below a
 * computed peak. The bypass parameter must silence output and let notes through again once
 * cleared. Creating and destroying a hundred instances must not grow resident memory by 8 MB or
 * more. load wraps instance creation for all three tests, BlockCheck folds every rendered block
 * into two running results, and residentKilobytes reads the process's resident set size from
 * Linux's procfs.
 */
#include "hosting/PluginHost.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only return from void
// functions; callers ASSERT on a null result themselves.
std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512)
{
    juce::String error;
    auto plugin = velbhost::createInstance (velbhost::builtBundle(), sampleRate, blockSize, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

// Eight voices of at most 1.75 (the 12.5 % pulse), scaled up to 5/4.6 by the coarsest crush, times
// the +6 dB volume: nothing a host receives can exceed this.
constexpr float outputBound = 8.0f * 1.75f * (5.0f / 4.6f) * 1.9952624f;

// Accumulates over every block of a run: finite turns false for good at the first NaN or infinity,
// and largest keeps the peak absolute sample across all channels and blocks.
struct BlockCheck
{
    bool finite = true;
    float largest = 0.0f;

    void add (const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const float sample = buffer.getSample (channel, i);
                finite = finite && std::isfinite (sample);
                largest = std::max (largest, std::abs (sample));
            }
        }
    }
};

// The VmRSS figure is in kilobytes; std::stol skips the spaces after the colon and stops at the
// unit. Returns 0 if the file or the line is missing, which makes the measured growth meaningless
// rather than failing the test.
long residentKilobytes()
{
    std::ifstream status ("/proc/self/status");
    std::string line;

    while (std::getline (status, line))
        if (line.rfind ("VmRSS:", 0) == 0)
            return std::stol (line.substr (6));

    return 0;
}
} // namespace

TEST (HostedRobustness, randomDrivingAcrossRatesAndBlockSizesStaysFiniteAndBounded)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    // A time-based seed gives a different run each time, and SCOPED_TRACE prints it with any
    // failure so that run can be repeated.
    const auto seed = juce::Time::currentTimeMillis();
    juce::Random random (seed);
    SCOPED_TRACE ("seed " + juce::String (seed));

    const double rates[] = { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
    const int blockSizes[] = { 1, 17, 64, 256, 1024, 4096 };
    BlockCheck check;
    juce::MidiBuffer midi;
    midi.ensureSize (4096);

    for (int round = 0; round < 12; ++round)
    {
        // Each round releases and re-prepares with a new rate and maximum block size, as a host
        // does when its settings change; the buffer is allocated at that maximum.
        const int maxBlock = blockSizes[random.nextInt (6)];
        plugin->releaseResources();
        plugin->prepareToPlay (rates[random.nextInt (5)], maxBlock);
        juce::AudioBuffer<float> buffer (2, maxBlock);

        for (int block = 0; block < 40; ++block)
        {
            // Block lengths vary from 1 up to the prepared maximum, so event positions are drawn
            // below numSamples to stay inside the block.
            const int numSamples = 1 + random.nextInt (maxBlock);
            midi.clear();

            // Zero to three events per block. Note-ons are twice as likely as each other kind; the
            // rest are note-offs, a full-range pitch wheel, controllers 64 to 66 switched fully on
            // or off, and all-notes-off.
            for (int event = random.nextInt (4); --event >= 0;)
            {
                const int at = random.nextInt (numSamples);
                const int note = 24 + random.nextInt (90);
                switch (random.nextInt (6))
                {
                    case 0:
                    case 1:
                        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) (1 + random.nextInt (127))),
                                       at);
                        break;
                    case 2:
                        midi.addEvent (juce::MidiMessage::noteOff (1, note), at);
                        break;
                    case 3:
                        midi.addEvent (juce::MidiMessage::pitchWheel (1, random.nextInt (16384)), at);
                        break;
                    case 4:
                        midi.addEvent (juce::MidiMessage::controllerEvent (
                                           1, 64 + random.nextInt (3), random.nextBool() ? 127 : 0),
                                       at);
                        break;
                    default:
                        midi.addEvent (juce::MidiMessage::allNotesOff (1), at);
                        break;
                }
            }

            // About one block in eight moves one of the instrument's eight parameters to a random
            // normalised value, and about one in thirty switches among the five programs.
            if (random.nextInt (8) == 0)
                plugin->getParameters()[random.nextInt (8)]->setValueNotifyingHost (random.nextFloat());

            if (random.nextInt (30) == 0)
                plugin->setCurrentProgram (random.nextInt (5));

            // avoidReallocating keeps the maximum-size allocation, so shrinking the buffer does
            // not allocate; clearing means anything left in it after processBlock came from this
            // block.
            buffer.setSize (2, numSamples, false, false, true);
            buffer.clear();
            plugin->processBlock (buffer, midi);
            check.add (buffer);
        }

        // Saving and at once restoring mid-session checks that a state round trip at any point
        // leaves the instance fit to keep rendering.
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        plugin->setStateInformation (state.getData(), (int) state.getSize());
    }

    EXPECT_TRUE (check.finite);
    EXPECT_LE (check.largest, outputBound);
}

TEST (HostedRobustness, bypassSilencesTheOutputAndResumes)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);

    plugin->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    plugin->processBlock (buffer, midi);
    ASSERT_GT (buffer.getMagnitude (0, 512), 0.0f);

    // The buffer is not cleared between these blocks, so a zero peak afterwards means the bypassed
    // instance overwrote the note's sound with silence.
    bypass->setValueNotifyingHost (1.0f);
    juce::MidiBuffer none;
    for (int i = 0; i < 4; ++i)
        plugin->processBlock (buffer, none);
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);

    // Once bypass is cleared, a fresh note must sound within one block.
    bypass->setValueNotifyingHost (0.0f);
    midi.clear();
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0);
    plugin->processBlock (buffer, midi);
    EXPECT_GT (buffer.getMagnitude (0, 512), 0.0f);
}

TEST (HostedRobustness, aHundredInstancesComeAndGoWithoutKeepingMemory)
{
    // An ASSERT failure inside this lambda returns only from the lambda, ending that cycle early.
    auto cycle = [] (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto plugin = load (44100.0, 256);
            ASSERT_NE (plugin, nullptr);
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
            plugin->processBlock (buffer, midi);
            ASSERT_GT (buffer.getMagnitude (0, 256), 0.0f);
        }
    };

    cycle (10); // caches and the module itself settle first
    const long before = residentKilobytes();
    cycle (100);
    const long grownKilobytes = residentKilobytes() - before;
    // RecordProperty stores the growth in gtest's XML report, and the line below prints it for
    // logs.
    RecordProperty ("residentGrowthKilobytes", (int) grownKilobytes);
    std::cout << "resident memory after 100 instances grew by " << grownKilobytes << " kB" << std::endl;

    // A leak of even one processor per instance would show as many megabytes here.
    EXPECT_LT (grownKilobytes, 8 * 1024);
}
