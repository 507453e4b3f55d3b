#include "SavedStateScreening.h"

#include <cmath>

namespace
{
/* JUCE's tree reader trusts the counts written in the stream. In a damaged project, a count of
   properties, children or array items far beyond the bytes that follow makes it reserve gigabytes
   or loop billions of times, and deep nesting exhausts the stack. These walk the stream exactly as
   the reader does, building nothing, and refuse such counts and nesting, so that damaged bytes are
   ignored like any other unreadable state. Real saved states are two levels deep. */
constexpr int maxStateNesting = 64;

bool countFits (juce::MemoryInputStream& input, int count)
{
    return count <= input.getNumBytesRemaining();
}

bool skipStoredVar (juce::MemoryInputStream& input, int depth)
{
    const int numBytes = input.readCompressedInt();

    if (numBytes <= 0)
        return true;

    switch (input.readByte())
    {
        case 1: // int
            input.readInt();
            return true;
        case 4: // double
        case 6: // int64
            input.readInt64();
            return true;
        case 7: // array
        {
            const int numItems = input.readCompressedInt();

            if (depth >= maxStateNesting || ! countFits (input, numItems))
                return false;

            for (int i = 0; i < numItems; ++i)
                if (! skipStoredVar (input, depth + 1))
                    return false;

            return true;
        }
        case 8: // binary: its whole size is reserved before it is read
            if (! countFits (input, numBytes - 1))
                return false;
            input.skipNextBytes (numBytes - 1);
            return true;
        case 2: // true
        case 3: // false
            return true;
        default: // string or unknown
            input.skipNextBytes (numBytes - 1);
            return true;
    }
}

/** False when reading the tree would misbehave; `isValid` tells whether the reader would end this
    tree (and its parent's list of children) here. */
bool skipStoredTree (juce::MemoryInputStream& input, int depth, bool& isValid)
{
    isValid = input.readString().isNotEmpty();

    if (! isValid)
        return true;

    if (depth >= maxStateNesting)
        return false;

    const int numProperties = input.readCompressedInt();

    if (numProperties < 0)
        return true; // the reader stops this tree here

    if (! countFits (input, numProperties))
        return false;

    for (int i = 0; i < numProperties; ++i)
        if (input.readString().isNotEmpty() && ! skipStoredVar (input, depth))
            return false;

    const int numChildren = input.readCompressedInt();

    if (! countFits (input, numChildren))
        return false;

    for (int i = 0; i < numChildren; ++i)
    {
        bool childIsValid = false;

        if (! skipStoredTree (input, depth + 1, childIsValid))
            return false;

        if (! childIsValid)
            break;
    }

    return true;
}
} // namespace

/** A tree read from a project file is untrusted: a non-finite "value" must never reach the audio
    thread, so such a child is treated like one without a value and its parameter takes its default.
    A non-finite "id" names no parameter, and JUCE cannot turn a NaN into text without undefined
    behaviour, so such a child is treated like one without an id. */
void dropNonFiniteValues (juce::ValueTree& state)
{
    static const juce::Identifier checkedIds[] = { "value", "id" };

    for (auto child : state)
    {
        for (const auto& id : checkedIds)
        {
            const auto* property = child.getPropertyPointer (id);

            if (property != nullptr && ! std::isfinite ((double) *property))
                child.removeProperty (id, nullptr);
        }
    }
}

bool isSafeToRead (const void* data, size_t numBytes)
{
    juce::MemoryInputStream input (data, numBytes, false);
    bool isValid = false;
    return skipStoredTree (input, 0, isValid);
}
