#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The test thread is JUCE's message thread, so components, timers and attachments behave as in a
// host's editor.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
