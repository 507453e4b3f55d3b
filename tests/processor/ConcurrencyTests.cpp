/*
 * Renders the processor on its own thread while the test thread makes the changes a host's message
 * thread would: parameter automation, program changes with state save and restore, and on-screen
 * keyboard presses while reading the peak meter. renderWhile owns both threads and shares three
 * atomics between them. The processor is shared too, with no lock taken by either side. Each test
 * only supplies the step run on the message side.
 */
#include "RandomDriving.h"
#include "processor/VelbProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace
{
// Blocks vary from 1 to blockSize samples, matching the size the processor is prepared for.
constexpr int blockSize = 256;
constexpr int messageThreadSteps = 1500;
constexpr int minimumBlocks = 200;

/* Runs `messageThreadStep` on the test thread (JUCE's message thread) while a second thread
   renders blocks with random MIDI, as a host's audio thread does. Fails on any non-finite sample;
   the ThreadSanitizer build of these tests reports any unsynchronised access. */
void renderWhile (VelbProcessor& processor, const std::function<void (int step)>& messageThreadStep)
{
    // The processor is driven directly with no host, so its rate and block size are set before
    // prepareToPlay.
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int> badBlocks { 0 };

    std::thread audioThread (
        [&]
        {
            // A fixed seed keeps the audio side's MIDI the same from run to run, while the
            // interleaving with the message side still varies.
            RandomDriving driving (1234);
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            midi.ensureSize (1024);

            while (! stop.load())
            {
                // avoidReallocating keeps the allocation, so resizing on the audio thread does not
                // allocate.
                buffer.setSize (2, 1 + driving.random.nextInt (blockSize), false, false, true);
                midi.clear();
                driving.addMidi (midi, buffer.getNumSamples(), 64);
                processor.processBlock (buffer, midi);

                int channel = 0;
                if (findBadSample (buffer, std::numeric_limits<float>::max(), channel) >= 0)
                    badBlocks.fetch_add (1);

                blocks.fetch_add (1);
            }
        });

    // The message side runs at least messageThreadSteps steps and keeps going until the audio
    // thread has rendered minimumBlocks blocks, so a slow audio thread is still exercised.
    for (int step = 0; step < messageThreadSteps || blocks.load() < minimumBlocks; ++step)
    {
        messageThreadStep (step);

        // Yielding every 16 steps gives the audio thread room on machines with few cores.
        if (step % 16 == 0)
            std::this_thread::yield();
    }

    // stop is set only after the loop, and join waits for the block in progress, so the counts
    // read below are final.
    stop.store (true);
    audioThread.join();

    EXPECT_GE (blocks.load(), minimumBlocks);
    EXPECT_EQ (badBlocks.load(), 0);
}
} // namespace

TEST (Concurrency, parameterAutomationWhileRendering)
{
    VelbProcessor processor;
    RandomDriving driving (1);
    renderWhile (processor, [&] (int) { driving.moveParameter (processor); });
}

TEST (Concurrency, programChangesAndStateSaveAndRestoreWhileRendering)
{
    VelbProcessor processor;
    juce::MemoryBlock saved;
    // Saving before rendering starts means saved holds a full state from the outset.
    processor.getStateInformation (saved);

    renderWhile (processor,
                 [&] (int step)
                 {
                     switch (step % 3)
                     {
                         case 0:
                             processor.setCurrentProgram ((step / 3) % processor.getNumPrograms());
                             break;
                         case 1:
                             processor.getStateInformation (saved);
                             break;
                         default:
                             processor.setStateInformation (saved.getData(), (int) saved.getSize());
                             break;
                     }
                 });
}

TEST (Concurrency, onScreenKeyboardAndMeterWhileRendering)
{
    VelbProcessor processor;
    float loudest = 0.0f;

    // One key stays down throughout, so every block after the first is heard, however the two
    // threads happen to interleave.
    processor.keyboardState.noteOn (1, 30, 0.8f);

    renderWhile (processor,
                 [&] (int step)
                 {
                     // (step * 7) % 61 walks all 61 notes from 36 to 96, since 7 and 61 share no
                     // factor; even steps press a note and odd steps release one.
                     const int note = 36 + (step * 7) % 61;

                     if (step % 2 == 0)
                         processor.keyboardState.noteOn (1, note, 0.8f);
                     else
                         processor.keyboardState.noteOff (1, note, 0.0f);

                     const float peak = processor.meterSource.peak.load (std::memory_order_relaxed);
                     // A failing ASSERT here leaves only this step's lambda, and the failure is
                     // still recorded.
                     ASSERT_TRUE (std::isfinite (peak));
                     ASSERT_GE (peak, 0.0f);
                     loudest = juce::jmax (loudest, peak);
                 });

    // A last read after the audio thread has stopped catches a peak from the final block.
    loudest = juce::jmax (loudest, processor.meterSource.peak.load (std::memory_order_relaxed));
    // Releases every note the steps left held on channel 1.
    processor.keyboardState.allNotesOff (1);
    EXPECT_GT (loudest, 0.0f); // the keyboard's notes were heard
}
