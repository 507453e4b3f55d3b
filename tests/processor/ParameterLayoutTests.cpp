/*
 * Checks the instrument's parameter layout directly on the processor: the eight ids in host order,
 * the shape choice, the ranges, skews and defaults of the float parameters, the three text
 * formatters, and how typed text is read back. percentText, envelopeTimeText and decibelText are
 * tested as free functions with a maximum length. They are checked again through the parameters,
 * whose defaults show the texts of their stored values.
 */
#include "processor/ParameterLayout.h"
#include "processor/VelbProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct FloatParameterRow
{
    const char* id;
    const char* name;
    float start, end, skew, defaultValue;
};

// EXPECT rather than ASSERT, since a function returning a reference cannot use gtest's ASSERT
// macros.
juce::RangedAudioParameter& parameter (VelbProcessor& processor, const char* id)
{
    auto* p = processor.apvts.getParameter (id);
    EXPECT_NE (p, nullptr) << id;
    return *p;
}
} // namespace

TEST (ParameterLayout, declaresEightParametersInHostOrderWithVersionHintOne)
{
    VelbProcessor processor;
    const auto& parameters = processor.getParameters();
    const juce::StringArray expected { "shape", "crush", "vibrato", "attack", "decay", "sustain", "release", "volume" };

    // The processor alone has exactly eight; the bypass parameter seen when hosted is not part of
    // this list.
    ASSERT_EQ (parameters.size(), expected.size());

    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), expected[i]);
        EXPECT_EQ (ranged->getVersionHint(), 1);
        EXPECT_TRUE (ranged->isAutomatable());
        // Labels stay empty, since each value's text already carries its unit.
        EXPECT_EQ (ranged->getLabel(), juce::String());
    }
}

TEST (ParameterLayout, shapeIsAChoiceOfFiveWaveformsDefaultingToSquare)
{
    VelbProcessor processor;
    auto* shape = dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("shape"));
    ASSERT_NE (shape, nullptr);

    EXPECT_EQ (shape->getName (64), "Shape");
    EXPECT_EQ (shape->choices, (juce::StringArray { "Pulse 12.5%", "Pulse 25%", "Square", "Triangle", "Noise" }));
    EXPECT_EQ (shape->getIndex(), 2);
    // Five choices give normalised steps of 0.25, so index 2 is 0.5; the raw value is the index
    // itself.
    EXPECT_FLOAT_EQ (static_cast<juce::AudioProcessorParameter*> (shape)->getDefaultValue(), 0.5f);
    EXPECT_EQ (shape->getCurrentValueAsText(), "Square");
    EXPECT_FLOAT_EQ (*processor.apvts.getRawParameterValue ("shape"), 2.0f);
}

TEST (ParameterLayout, floatParametersHaveTheirRangesSkewsAndDefaults)
{
    const FloatParameterRow rows[] = {
        { "crush", "Crush", 0.0f, 1.0f, 1.0f, 0.5f },       { "vibrato", "Vibrato", 0.0f, 1.0f, 1.0f, 0.0f },
        { "attack", "Attack", 0.001f, 1.0f, 0.3f, 0.001f }, { "decay", "Decay", 0.001f, 2.0f, 0.3f, 0.15f },
        { "sustain", "Sustain", 0.0f, 1.0f, 1.0f, 0.6f },   { "release", "Release", 0.001f, 2.0f, 0.3f, 0.05f },
        { "volume", "Volume", -60.0f, 6.0f, 2.5f, -10.0f },
    };

    VelbProcessor processor;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        auto* p = dynamic_cast<juce::AudioParameterFloat*> (processor.apvts.getParameter (row.id));
        ASSERT_NE (p, nullptr);

        EXPECT_EQ (p->getName (64), row.name);
        EXPECT_EQ (p->range.start, row.start);
        EXPECT_EQ (p->range.end, row.end);
        // Every float range snaps to steps of 0.0001. Skews below 1 give the low end of the range
        // more travel, and no parameter uses symmetric skew.
        EXPECT_EQ (p->range.interval, 0.0001f);
        EXPECT_EQ (p->range.skew, row.skew);
        EXPECT_FALSE (p->range.symmetricSkew);
        // Both the current value and the normalised default converted back must lie within 1e-4 of
        // the default, which tolerates the snapping.
        EXPECT_NEAR (p->get(), row.defaultValue, 1.0e-4f);
        EXPECT_NEAR (p->convertFrom0to1 (static_cast<juce::AudioProcessorParameter*> (p)->getDefaultValue()),
                     row.defaultValue,
                     1.0e-4f);
    }
}

TEST (ParameterLayout, percentTextTruncatesASinglePrecisionProduct)
{
    // The text truncates value times 100 computed in float. 0.53f times 100 rounds to a float just
    // below 53, hence 52 %, and 0.59f gives 58 %. 0.29f times 100 rounds up to exactly 29, hence
    // 29 %, although 0.29f itself is below 0.29.
    const std::pair<float, const char*> rows[] = {
        { 0.0f, "0 %" },    { 0.5f, "50 %" },
        { 1.0f, "100 %" },  { 0.999f, "99 %" },
        { 0.0099f, "0 %" }, { 0.6f, "60 %" },
        { 0.29f, "29 %" },  { 0.53f, "52 %" },
        { 0.59f, "58 %" },  { std::nextafter (0.6f, 0.0f), "59 %" },
    };

    for (const auto& [value, text] : rows)
        EXPECT_EQ (percentText (value, 100), text) << value;
}

TEST (ParameterLayout, envelopeTimeTextSwitchesFromMillisecondsToSecondsAtOne)
{
    // Below one second the milliseconds truncate: 0.251 gives 250 ms, and the float just under 1
    // gives 999 ms. From 1.0 up, seconds show two decimals, rounded: 1.004 gives 1.00 s and 1.006
    // gives 1.01 s.
    const std::pair<float, const char*> rows[] = {
        { 0.001f, "1 ms" },
        { 0.15f, "150 ms" },
        { 0.251f, "250 ms" },
        { 0.9999f, "999 ms" },
        { std::nextafter (1.0f, 0.0f), "999 ms" },
        { 1.0f, "1.00 s" },
        { 1.004f, "1.00 s" },
        { 1.006f, "1.01 s" },
        { 1.5f, "1.50 s" },
        { 1.999f, "2.00 s" },
        { 2.0f, "2.00 s" },
    };

    for (const auto& [value, text] : rows)
        EXPECT_EQ (envelopeTimeText (value, 100), text) << value;
}

TEST (ParameterLayout, decibelTextShowsOneDecimalAndKeepsTheSign)
{
    // One decimal, rounded: 5.96 gives 6.0 dB, and -0.04 keeps its minus sign as -0.0 dB.
    const std::pair<float, const char*> rows[] = {
        { -10.0f, "-10.0 dB" }, { -60.0f, "-60.0 dB" }, { 6.0f, "6.0 dB" },    { 0.0f, "0.0 dB" },
        { -3.14f, "-3.1 dB" },  { 5.96f, "6.0 dB" },    { -0.04f, "-0.0 dB" },
    };

    for (const auto& [value, text] : rows)
        EXPECT_EQ (decibelText (value, 100), text) << value;
}

TEST (ParameterLayout, maximumLengthNeverShortensAText)
{
    // Lengths of 0, 1 and 3 all leave each text whole.
    for (int length : { 0, 1, 3 })
    {
        EXPECT_EQ (percentText (0.5f, length), "50 %");
        EXPECT_EQ (envelopeTimeText (1.5f, length), "1.50 s");
        EXPECT_EQ (decibelText (-10.0f, length), "-10.0 dB");
    }
}

TEST (ParameterLayout, defaultsShowTheTextsOfTheirSnappedValues)
{
    // With truncating texts, stored defaults just below 0.15, 0.6 and 0.05 show as 149 ms, 59 %
    // and 49 ms.
    const std::pair<const char*, const char*> rows[] = {
        { "shape", "Square" }, { "crush", "50 %" },   { "vibrato", "0 %" },   { "attack", "1 ms" },
        { "decay", "149 ms" }, { "sustain", "59 %" }, { "release", "49 ms" }, { "volume", "-10.0 dB" },
    };

    VelbProcessor processor;

    for (const auto& [id, text] : rows)
        EXPECT_EQ (parameter (processor, id).getCurrentValueAsText(), text) << id;
}

TEST (ParameterLayout, typedTextIsReadInTheParametersOwnUnitAndLimitedToItsRange)
{
    struct Row
    {
        const char* id;
        const char* typed;
        const char* shown;
    };

    // Typed text is read in the unit the parameter stores, then clamped. Decay takes seconds, so
    // 150 clamps to 2.00 s. Crush takes a fraction, so 50 clamps to 100 %. Attack 0 clamps up to
    // its 1 ms minimum.
    const Row rows[] = {
        { "decay", "1.5", "1.50 s" }, { "decay", "150", "2.00 s" },  { "crush", "50", "100 %" },
        { "crush", "0.25", "25 %" },  { "volume", "-6", "-6.0 dB" }, { "attack", "0", "1 ms" },
    };

    VelbProcessor processor;

    for (const auto& row : rows)
    {
        auto& p = parameter (processor, row.id);
        // getValueForText returns a normalised value, which setValueNotifyingHost stores as a
        // host's edit would.
        p.setValueNotifyingHost (p.getValueForText (row.typed));
        EXPECT_EQ (p.getCurrentValueAsText(), row.shown) << row.id << " typed " << row.typed;
    }
}
