// JUCE's own example instrument, built unchanged as the benchmarks' peer.
#include <JuceHeader.h>

#include "AudioPluginDemo.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new JuceDemoPluginAudioProcessor();
}
