#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Screening of saved-state bytes from a host's project, which may be damaged or foreign, before
    they reach the parameter tree. */

/** False when JUCE's tree reader would misbehave on these bytes: counts beyond the data that follows
    (it would reserve gigabytes or loop for billions of steps) or nesting deep enough to exhaust the
    stack. */
bool isSafeToRead (const void* data, size_t numBytes);

/** Removes a non-finite "value" or "id" from every child, so that such a child reads like one
    without it: its parameter takes its default, or it names no parameter. */
void dropNonFiniteValues (juce::ValueTree& state);
