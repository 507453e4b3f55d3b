// Writes the fuzzer's seed corpus: real saved states of the instrument. Run it with the corpus
// folder as its argument when the state format changes.
#include "processor/VelbProcessor.h"

#include <cstdio>

namespace
{
void write (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& state)
{
    const auto file = folder.getChildFile (name);

    if (! file.replaceWithData (state.getData(), state.getSize()))
        std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
}

juce::MemoryBlock stateOf (VelbProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    {
        VelbProcessor processor;
        write (folder, "default.state", stateOf (processor));
    }

    for (int program = 0; program < (int) getPresets().size(); ++program)
    {
        VelbProcessor processor;
        processor.setCurrentProgram (program);
        write (folder, "program-" + juce::String (program) + ".state", stateOf (processor));
    }

    {
        // Another plug-in's state, or one renamed by a later version: a different root type.
        VelbProcessor processor;
        processor.setCurrentProgram (3);
        auto tree = processor.apvts.copyState();
        juce::ValueTree foreign ("OTHER_PLUGIN");
        foreign.copyPropertiesAndChildrenFrom (tree, nullptr);
        juce::MemoryOutputStream stream;
        foreign.writeToStream (stream);
        write (folder, "foreign-root.state", stream.getMemoryBlock());
    }

    return 0;
}
