#include "PluginHost.h"

#include <gtest/gtest.h>

// The test thread is the host's message thread, as in a DAW.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    velbhost::prepareX11ForEditors(); // before anything touches X
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
