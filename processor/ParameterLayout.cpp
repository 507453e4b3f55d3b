/*
 * Builds the host-visible parameter set: one five-way choice for the waveform and seven continuous
 * parameters made by one helper, each with its own value-to-text function. The choice's item order
 * must match the ShapeIndex values, since the voice reads the chosen index as the waveform.
 */
#include "ParameterLayout.h"

#include "ParameterIds.h"

// Ignores the length limit; for example 0.5 gives 50 %.
juce::String percentText (float value, int)
{
    // Truncated, not rounded, from a single-precision product: 0.53 shows as 52 %.
    const float percent = value * 100.0f;
    return juce::String ((int) percent) + " %";
}

juce::String envelopeTimeText (float value, int)
{
    // Below one second the text is whole milliseconds, truncated: 0.0015 gives 1 ms, while 1.0
    // gives 1.00 s.
    if (value < 1.0f)
    {
        const float milliseconds = value * 1000.0f;
        return juce::String ((int) milliseconds) + " ms";
    }

    return juce::String ((double) value, 2) + " s";
}

juce::String decibelText (float value, int)
{
    return juce::String ((double) value, 1) + " dB";
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using ValueToText = std::function<juce::String (float, int)>;

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;

    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { ParameterIds::shape, 1 },
        "Shape",
        juce::StringArray { "Pulse 12.5%", "Pulse 25%", "Square", "Triangle", "Noise" },
        ShapeIndex::square,
        juce::AudioParameterChoiceAttributes {}));

    // Every continuous parameter gets the same 0.0001 step, which is small enough that no range
    // snaps visibly.
    auto addFloatParameter = [&parameters] (const char* id,
                                            const char* name,
                                            float start,
                                            float end,
                                            float defaultValue,
                                            float skew,
                                            ValueToText valueToText)
    {
        // A skew below 1 gives short times more of the control's travel; the false keeps the skew
        // one-sided from the start of the range.
        const juce::NormalisableRange<float> range { start, end, 0.0001f, skew, false };
        const auto attributes = juce::AudioParameterFloatAttributes {}.withStringFromValueFunction (valueToText);

        parameters.push_back (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { id, 1 }, name, range, defaultValue, attributes));
    };

    addFloatParameter (ParameterIds::crush, "Crush", 0.0f, 1.0f, 0.5f, 1.0f, percentText);
    addFloatParameter (ParameterIds::vibrato, "Vibrato", 0.0f, 1.0f, 0.0f, 1.0f, percentText);
    addFloatParameter (ParameterIds::attack, "Attack", 0.001f, 1.0f, 0.001f, 0.3f, envelopeTimeText);
    addFloatParameter (ParameterIds::decay, "Decay", 0.001f, 2.0f, 0.15f, 0.3f, envelopeTimeText);
    addFloatParameter (ParameterIds::sustain, "Sustain", 0.0f, 1.0f, 0.6f, 1.0f, percentText);
    addFloatParameter (ParameterIds::release, "Release", 0.001f, 2.0f, 0.05f, 0.3f, envelopeTimeText);
    // A skew of 2.5 gives the loud end of the volume range more travel than the quiet end.
    addFloatParameter (ParameterIds::volume, "Volume", -60.0f, 6.0f, -10.0f, 2.5f, decibelText);

    // The layout takes ownership of every parameter moved out of the vector.
    return { parameters.begin(), parameters.end() };
}
