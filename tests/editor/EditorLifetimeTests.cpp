#include "EditorTestSupport.h"

#include <atomic>
#include <thread>

using namespace editortest;

namespace
{
/** Renders blocks on its own thread, with a held note, until it is destroyed. */
class AudioThread
{
public:
    explicit AudioThread (VelbProcessor& p)
        : processor (p)
    {
        processor.prepareToPlay (48000.0, 256);
        thread = std::thread ([this] { run(); });
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    int blocksRendered() const { return blocks.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 64, 0.8f), 0);

        while (running)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
            ++blocks;
            std::this_thread::yield();
        }
    }

    VelbProcessor& processor;
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread thread;
};

/** Sits in the editor's repaint path and counts requests to repaint the whole editor, which only
    its own timer makes; children's repaints arrive as partial invalidations. */
struct WholeRepaintCounter final : public juce::CachedComponentImage
{
    explicit WholeRepaintCounter (std::atomic<int>& counter)
        : count (counter)
    {
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++count;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    std::atomic<int>& count;
};
} // namespace

TEST (EditorLifetime, opensAndClosesRepeatedlyWhileAudioRenders)
{
    VelbProcessor processor;
    AudioThread audio (processor);

    for (int round = 0; round < 20; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (processor.getActiveEditor(), editor.get());

        // Let the meter, keyboard and repaint timers run against the live processor.
        pumpMessages (round % 4 == 0 ? 120 : 15);

        if (round % 2 == 1)
            dynamic_cast<juce::ComboBox&> (*editor->getChildComponent (presetBoxIndex))
                .setSelectedId (1 + round % 5, juce::sendNotificationSync);

        processor.editorBeingDeleted (editor.get());
        editor.reset();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
    }

    pumpMessages (100);
    EXPECT_GT (audio.blocksRendered(), 0);
}

TEST (EditorLifetime, repaintsAboutFifteenTimesASecondUntilClosed)
{
    VelbProcessor processor;
    std::atomic<int> wholeRepaints { 0 };

    auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditorIfNeeded());
    editor->setVisible (true);
    editor->setCachedComponentImage (new WholeRepaintCounter (wholeRepaints));

    pumpMessages (660);
    const int whileOpen = wholeRepaints.load();

    // Ten ticks of 66 ms; loose bounds so that a busy machine does not fail the test.
    EXPECT_GE (whileOpen, 4);
    EXPECT_LE (whileOpen, 12);

    // Closed in the middle of the stream of repaints: nothing of the editor runs afterwards.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    const int atClose = wholeRepaints.load();
    pumpMessages (300);

    EXPECT_EQ (wholeRepaints.load(), atClose);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}
