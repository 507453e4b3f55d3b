/*
 * Feeds setStateInformation hand-written bytes in the ValueTree binary form and checks which
 * parameters change. The bytes hold implausible counts, extreme nesting, truncation or a
 * non-numeric id. bytes turns a writer into a memory block, and writeRootWithCrush writes a
 * plausible root whose first child sets crush, so any partial read would show. The first test
 * expects each damaged state to be refused as a whole, leaving crush and volume where they were
 * set. The others expect a truncated state to apply what it holds and reset the rest, and an
 * unreadable id to be skipped.
 */
#include "TestSupport.h"
#include "processor/VelbProcessor.h"

#include <gtest/gtest.h>

#include <functional>

// Saved states from damaged projects. The tree's binary form carries counts of properties,
// children and array items that a reader must not trust: a few bytes must never make the
// instrument reserve gigabytes, loop for minutes or run out of stack.
namespace
{
using Writer = std::function<void (juce::MemoryOutputStream&)>;

juce::MemoryBlock bytes (const Writer& write)
{
    juce::MemoryOutputStream stream;
    write (stream);
    return stream.getMemoryBlock();
}

constexpr int hugeCount = std::numeric_limits<int>::max();

using velbtest::plain;
using velbtest::setPlain;

// A root of our own type whose first child sets "crush" to 0.25: were the damaged part read,
// "crush" would move.
void writeRootWithCrush (juce::MemoryOutputStream& stream, int numChildren)
{
    // The binary form as written here: the type name, a property count, a child count, then each
    // child in the same form. The root has no properties and announces numChildren children; its
    // child has two properties and no children.
    stream.writeString ("PARAMETERS");
    stream.writeCompressedInt (0);
    stream.writeCompressedInt (numChildren);
    stream.writeString ("PARAM");
    stream.writeCompressedInt (2);
    stream.writeString ("id");
    // A var is written as its own record: a length, a type marker, then the data.
    juce::var ("crush").writeToStream (stream);
    stream.writeString ("value");
    juce::var (0.25).writeToStream (stream);
    stream.writeCompressedInt (0);
}
} // namespace

TEST (DamagedState, implausibleCountsAndNestingAreIgnoredAndTheStateStaysAsItWas)
{
    const std::pair<const char*, Writer> cases[] = {
        { "two billion children", [] (auto& s) { writeRootWithCrush (s, hugeCount); } },
        { "two billion properties",
          [] (auto& s)
          {
              s.writeString ("PARAMETERS");
              // The stream ends right after the count, so no property bytes follow.
              s.writeCompressedInt (hugeCount);
          } },
        { "an array of two billion items",
          [] (auto& s)
          {
              // Two children announced: the crush child, then one whose single property, value,
              // has a one-byte length, the array marker and an item count of max int.
              writeRootWithCrush (s, 2);
              s.writeString ("PARAM");
              s.writeCompressedInt (1);
              s.writeString ("value");
              s.writeCompressedInt (1);
              s.writeByte (7); // array
              s.writeCompressedInt (hugeCount);
          } },
        { "a binary value of two gigabytes",
          [] (auto& s)
          {
              // Here value declares a length of max int before the binary marker, and no data
              // follows.
              writeRootWithCrush (s, 2);
              s.writeString ("PARAM");
              s.writeCompressedInt (1);
              s.writeString ("value");
              s.writeCompressedInt (hugeCount);
              s.writeByte (8); // binary
          } },
        { "trees nested a hundred thousand deep",
          [] (auto& s)
          {
              // After the crush child, each A has no properties and one child, the next A, a
              // hundred thousand levels down, and the stream ends there.
              writeRootWithCrush (s, 2);
              for (int i = 0; i < 100000; ++i)
              {
                  s.writeString ("A");
                  s.writeCompressedInt (0);
                  s.writeCompressedInt (1);
              }
          } },
        { "arrays nested a hundred thousand deep",
          [] (auto& s)
          {
              // Property x holds an array of one item, that item another one-item array, and so
              // on.
              writeRootWithCrush (s, 2);
              s.writeString ("PARAM");
              s.writeCompressedInt (1);
              s.writeString ("x");
              for (int i = 0; i < 100000; ++i)
              {
                  s.writeCompressedInt (1);
                  s.writeByte (7); // array
                  s.writeCompressedInt (1);
              }
          } },
    };

    for (const auto& [name, write] : cases)
    {
        // A fresh processor per case, with crush and volume set away from their defaults of 0.5
        // and -10 dB, so either a partial read or a reset to defaults would fail the check.
        VelbProcessor processor;
        setPlain (processor, "crush", 0.75f);
        setPlain (processor, "volume", 3.0f);
        const auto state = bytes (write);

        processor.setStateInformation (state.getData(), (int) state.getSize());

        EXPECT_FLOAT_EQ (plain (processor, "crush"), 0.75f) << name;
        EXPECT_FLOAT_EQ (plain (processor, "volume"), 3.0f) << name;
    }
}

TEST (DamagedState, aTruncatedSavedStateStillRestoresWhatItHolds)
{
    VelbProcessor source;
    setPlain (source, "shape", 4.0f);
    setPlain (source, "crush", 0.25f);
    setPlain (source, "volume", 3.0f);
    juce::MemoryBlock saved;
    source.getStateInformation (saved);

    // All eight children announced, but the bytes end in the middle of the third.
    const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
    // The root is rewritten with its real type and child count, but only the shape and crush
    // children follow, then the first bytes of a third child's type name.
    juce::MemoryOutputStream firstTwo;
    firstTwo.writeString (tree.getType().toString());
    firstTwo.writeCompressedInt (0);
    firstTwo.writeCompressedInt (tree.getNumChildren());
    tree.getChildWithProperty ("id", "shape").writeToStream (firstTwo);
    tree.getChildWithProperty ("id", "crush").writeToStream (firstTwo);
    firstTwo.writeString ("PAR");

    VelbProcessor restored;
    // Volume starts at 0 dB so that a reset to its default can be told apart from leaving it
    // untouched.
    setPlain (restored, "volume", 0.0f);
    restored.setStateInformation (firstTwo.getData(), (int) firstTwo.getDataSize());

    EXPECT_EQ (plain (restored, "shape"), 4.0f);
    EXPECT_FLOAT_EQ (plain (restored, "crush"), 0.25f);
    EXPECT_EQ (plain (restored, "volume"), -10.0f); // not in the part that survived: its default
}

TEST (DamagedState, aChildWhoseIdIsNotANumberNamesNoParameter)
{
    juce::ValueTree state ("PARAMETERS");
    // The first child's id is a double NaN rather than a string; it must match no parameter and
    // its 0.75 must land nowhere, while the crush child after it still applies.
    state.appendChild (juce::ValueTree ("PARAM", { { "id", std::nan ("") }, { "value", 0.75 } }), nullptr);
    state.appendChild (juce::ValueTree ("PARAM", { { "id", "crush" }, { "value", 0.25 } }), nullptr);
    juce::MemoryOutputStream stream;
    state.writeToStream (stream);

    VelbProcessor processor;
    processor.setStateInformation (stream.getData(), (int) stream.getDataSize());

    EXPECT_FLOAT_EQ (plain (processor, "crush"), 0.25f);
    EXPECT_EQ (plain (processor, "volume"), -10.0f);
}
