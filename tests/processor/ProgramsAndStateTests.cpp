/*
 * Tests the processor's five-entry program table and how its state is saved and restored. The
 * helpers read all eight parameters into an id-to-value map and take defaults from a newly built
 * instance. `restore` sends an edited ValueTree through the same byte path a host uses. The
 * program tests cover names, indices outside the table, which parameters a preset touches and what
 * listeners see during a change. The state tests check that the saved block holds only the
 * parameter tree without the program index. They also check what happens with unreadable bytes, a
 * missing child, a foreign root type and non-finite values.
 */
#include "TestSupport.h"
#include "processor/VelbProcessor.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using velbtest::plain;
using velbtest::setPlain;

// `snapshot` compares only these eight ids, so a parameter missing from this list goes unchecked.
const char* const allIds[] = { "shape", "crush", "vibrato", "attack", "decay", "sustain", "release", "volume" };

// Returning a map lets one EXPECT_EQ compare whole states, but that compare needs exactly equal
// floats, with no tolerance.
std::map<juce::String, float> snapshot (VelbProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* id : allIds)
        values[id] = plain (processor, id);
    return values;
}

// The expected defaults come from a fresh processor, so the tests follow its construction and have
// no numbers written into them.
std::map<juce::String, float> defaults()
{
    VelbProcessor fresh;
    return snapshot (fresh);
}

juce::MemoryBlock saveState (VelbProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// The tree is written to bytes and passed to setStateInformation, so edited trees go through the
// processor's real parsing path.
void restore (VelbProcessor& processor, const juce::ValueTree& tree)
{
    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    processor.setStateInformation (stream.getData(), (int) stream.getDataSize());
}
} // namespace

TEST (Programs, newInstanceReportsFiveProgramsAtZeroWithDefaultValues)
{
    VelbProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 5);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (plain (processor, "crush"), 0.5f);
    EXPECT_EQ (plain (processor, "vibrato"), 0.0f);
    EXPECT_EQ (plain (processor, "shape"), 2.0f);
}

TEST (Programs, namesByIndexAndEmptyOutsideTheTable)
{
    VelbProcessor processor;
    const juce::StringArray names { "Hero Lead", "Thin Pulse", "Tri Bass", "Noise Hit", "Arcade Blip" };

    for (int i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ (processor.getProgramName (i), names[i]);
        EXPECT_EQ (getPresets()[(size_t) i].name, names[i]);
    }

    // -1 and 5 are the neighbours just outside the five names, and both must give an empty string.
    EXPECT_EQ (processor.getProgramName (-1), juce::String());
    EXPECT_EQ (processor.getProgramName (5), juce::String());

    // Renaming is expected to be ignored, so the name stays "Thin Pulse".
    processor.changeProgramName (1, "Renamed");
    EXPECT_EQ (processor.getProgramName (1), "Thin Pulse");
}

TEST (Programs, indexOutsideTheTableChangesNothing)
{
    VelbProcessor processor;
    setPlain (processor, "crush", 0.9f);
    const auto before = snapshot (processor);

    // Each index, including the largest int, must leave the program at 0 and every value as it
    // was, including crush at 0.9.
    for (int index : { -1, 5, std::numeric_limits<int>::max() })
    {
        processor.setCurrentProgram (index);
        EXPECT_EQ (processor.getCurrentProgram(), 0);
        EXPECT_EQ (snapshot (processor), before);
    }
}

TEST (Programs, noiseHitSetsOnlyTheParametersItNames)
{
    VelbProcessor processor;
    // These four parameters are moved off their defaults first, so a preset that reset parameters
    // it does not list would be caught.
    setPlain (processor, "attack", 0.2f);
    setPlain (processor, "release", 1.0f);
    setPlain (processor, "vibrato", 0.4f);
    setPlain (processor, "volume", -3.0f);
    const auto before = snapshot (processor);

    // Index 3 is "Noise Hit", which must set shape, crush, decay and sustain and nothing else.
    processor.setCurrentProgram (3);

    EXPECT_EQ (processor.getCurrentProgram(), 3);
    EXPECT_EQ (plain (processor, "shape"), 4.0f);
    EXPECT_NEAR (plain (processor, "crush"), 0.7f, 1.0e-4f);
    EXPECT_NEAR (plain (processor, "decay"), 0.08f, 1.0e-4f);
    EXPECT_EQ (plain (processor, "sustain"), 0.0f);

    for (auto* id : { "attack", "vibrato", "release", "volume" })
        EXPECT_EQ (plain (processor, id), before.at (id)) << id;
}

TEST (Programs, everyPresetAppliesItsPairs)
{
    for (int index = 0; index < 5; ++index)
    {
        VelbProcessor processor;
        processor.setCurrentProgram (index);

        const auto& preset = getPresets()[(size_t) index];
        // Every preset must list shape first and crush second.
        EXPECT_EQ (preset.values[0].first, "shape");
        EXPECT_EQ (preset.values[1].first, "crush");

        for (const auto& [id, value] : preset.values)
            EXPECT_NEAR (plain (processor, id.toRawUTF8()), value, 1.0e-4f) << preset.name << " " << id;
    }
}

TEST (Programs, listenersAlreadySeeTheNewProgramDuringTheChange)
{
    // The listener records the current program at each value callback, so each recorded index
    // shows whether the program was already switched when values were applied.
    struct Listener final : public juce::AudioProcessorParameter::Listener
    {
        VelbProcessor& processor;
        std::vector<int> seen;
        explicit Listener (VelbProcessor& p)
            : processor (p)
        {
        }
        void parameterValueChanged (int, float) override { seen.push_back (processor.getCurrentProgram()); }
        // A program change must set values without begin/end gestures, so any gesture callback
        // fails the test.
        void parameterGestureChanged (int, bool) override { ADD_FAILURE() << "programs make no gestures"; }
    };

    VelbProcessor processor;
    Listener listener (processor);
    for (auto* p : processor.getParameters())
        p->addListener (&listener);

    processor.setCurrentProgram (4);

    for (auto* p : processor.getParameters())
        p->removeListener (&listener);

    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE (listener.seen.empty());
    for (int program : listener.seen)
        EXPECT_EQ (program, 4);
}

TEST (Programs, reselectingTheCurrentProgramRestoresItsValuesAndMovesDoNotChangeIt)
{
    VelbProcessor processor;
    processor.setCurrentProgram (2);
    setPlain (processor, "crush", 0.1f);
    setPlain (processor, "shape", 0.0f);
    EXPECT_EQ (processor.getCurrentProgram(), 2);

    // Choosing program 2 again after shape and crush were moved must reapply its values: shape 3
    // and crush 0.6.
    processor.setCurrentProgram (2);
    EXPECT_EQ (plain (processor, "shape"), 3.0f);
    EXPECT_NEAR (plain (processor, "crush"), 0.6f, 1.0e-4f);
}

TEST (SavedState, replacesTheBlockWithTheParameterTreeAlone)
{
    VelbProcessor processor;
    // The block is filled with 45 bytes and then grown to 100000. Matching the exact size
    // afterwards shows the old contents were replaced, not added to or only partly overwritten.
    juce::MemoryBlock block ("previous content that is longer than nothing", 45);
    block.setSize (100000, true);
    processor.getStateInformation (block);

    juce::MemoryOutputStream expected;
    processor.apvts.copyState().writeToStream (expected);

    EXPECT_EQ (block.getSize(), expected.getDataSize());
    EXPECT_EQ (block, expected.getMemoryBlock());

    const auto tree = juce::ValueTree::readFromData (block.getData(), block.getSize());
    EXPECT_EQ (tree.getType().toString(), "PARAMETERS");
    // There are eight children, one per parameter, and no "program" property, which matches the
    // program not being restored.
    EXPECT_EQ (tree.getNumChildren(), 8);
    EXPECT_FALSE (tree.hasProperty ("program"));
}

TEST (SavedState, restoresEveryValueIntoAFreshInstanceButNotTheProgram)
{
    VelbProcessor source;
    source.setCurrentProgram (4);
    setPlain (source, "attack", 0.5f);
    setPlain (source, "vibrato", 0.25f);
    setPlain (source, "volume", 3.0f);
    const auto block = saveState (source);

    VelbProcessor target;
    target.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (snapshot (target), snapshot (source));
    // All values carry over, but the target stays at program 0 even though the source was at 4.
    EXPECT_EQ (target.getCurrentProgram(), 0);
}

TEST (SavedState, unreadableBytesChangeNothing)
{
    VelbProcessor processor;
    setPlain (processor, "crush", 0.9f);
    const auto before = snapshot (processor);

    // A null pointer, a zero length, bytes that form no tree and a negative length must all leave
    // the state unchanged.
    processor.setStateInformation (nullptr, 0);
    // A tree starts with its type name; a leading zero byte is an empty name, which reads as no tree.
    const char garbage[] = "\x00\x07\xff\x13garbage bytes that are no tree";
    processor.setStateInformation (garbage, 0);
    processor.setStateInformation (garbage, (int) sizeof (garbage));
    processor.setStateInformation (garbage, -5);

    EXPECT_EQ (snapshot (processor), before);
}

TEST (SavedState, missingChildTakesItsDefaultAndTheTreeGainsIt)
{
    VelbProcessor source;
    setPlain (source, "volume", 4.0f);
    setPlain (source, "crush", 0.2f);
    auto tree = source.apvts.copyState();
    // With the volume child removed, the target's -30 must not survive. Volume drops to its
    // default of -10, and the restored tree gets the child back.
    tree.removeChild (tree.getChildWithProperty ("id", "volume"), nullptr);

    VelbProcessor target;
    setPlain (target, "volume", -30.0f);
    restore (target, tree);

    EXPECT_NEAR (plain (target, "volume"), -10.0f, 1.0e-4f);
    EXPECT_NEAR (plain (target, "crush"), 0.2f, 1.0e-4f);
    EXPECT_TRUE (target.apvts.copyState().getChildWithProperty ("id", "volume").isValid());
}

TEST (SavedState, foreignRootTypeIsAcceptedAndKept)
{
    VelbProcessor source;
    setPlain (source, "sustain", 0.3f);
    auto original = source.apvts.copyState();
    // Only the root type differs. The children are still restored, and the target keeps the
    // foreign type name.
    juce::ValueTree foreign ("SOMETHING_ELSE");
    for (const auto& child : original)
        foreign.appendChild (child.createCopy(), nullptr);

    VelbProcessor target;
    restore (target, foreign);

    EXPECT_NEAR (plain (target, "sustain"), 0.3f, 1.0e-4f);
    EXPECT_EQ (target.apvts.copyState().getType().toString(), "SOMETHING_ELSE");
}

TEST (SavedState, nonFiniteValuesFallBackToDefaultsAndTheRestIsRestored)
{
    const auto defaultValues = defaults();
    const double badValues[] = { std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity() };

    // NaN, +inf and -inf are each written as the decay value. Decay must fall back to its fresh
    // default, while crush from the same tree is still restored at 0.2.
    for (double bad : badValues)
    {
        VelbProcessor source;
        setPlain (source, "crush", 0.2f);
        setPlain (source, "decay", 1.5f);
        auto tree = source.apvts.copyState();
        tree.getChildWithProperty ("id", "decay").setProperty ("value", bad, nullptr);

        VelbProcessor target;
        setPlain (target, "decay", 0.3f);
        restore (target, tree);

        EXPECT_NEAR (plain (target, "decay"), defaultValues.at ("decay"), 1.0e-6f) << bad;
        EXPECT_TRUE (std::isfinite (plain (target, "decay")));
        EXPECT_NEAR (plain (target, "crush"), 0.2f, 1.0e-4f);
    }

    // A value that only reads as non-finite once parsed from text.
    VelbProcessor source;
    auto tree = source.apvts.copyState();
    // The string "nan" is stored instead of a number. This check only requires that volume ends up
    // finite, not that it equals the default.
    tree.getChildWithProperty ("id", "volume").setProperty ("value", "nan", nullptr);
    VelbProcessor target;
    setPlain (target, "volume", 2.0f);
    restore (target, tree);
    EXPECT_TRUE (std::isfinite (plain (target, "volume")));
}
