#include "hosting/PluginHost.h"
#include "hosting/XlibSetup.h"

#include <gtest/gtest.h>

// The test thread is the host's message thread, as in a DAW.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    velbhost::prepareXlibForDesktopWindows(); // before anything touches X
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
