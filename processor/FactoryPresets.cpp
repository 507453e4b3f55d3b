/*
 * Keeps the factory presets as partial parameter settings and applies one by index. Parameters
 * that a preset does not list keep their current values.
 */
#include "FactoryPresets.h"

#include "ParameterIds.h"

const std::vector<Preset>& getPresets()
{
    // Built once, on the first call. Values are in each parameter's own units and are converted
    // when applied.
    static const std::vector<Preset> presets {
        { "Hero Lead",
          { { ParameterIds::shape, ShapeIndex::square },
            { ParameterIds::crush, 0.4f },
            { ParameterIds::vibrato, 0.3f } } },
        { "Thin Pulse",
          { { ParameterIds::shape, ShapeIndex::pulse12 },
            { ParameterIds::crush, 0.5f },
            { ParameterIds::decay, 0.1f } } },
        { "Tri Bass",
          { { ParameterIds::shape, ShapeIndex::triangle },
            { ParameterIds::crush, 0.6f },
            { ParameterIds::sustain, 0.9f } } },
        { "Noise Hit",
          { { ParameterIds::shape, ShapeIndex::noise },
            { ParameterIds::crush, 0.7f },
            { ParameterIds::decay, 0.08f },
            { ParameterIds::sustain, 0.0f } } },
        { "Arcade Blip",
          { { ParameterIds::shape, ShapeIndex::pulse25 },
            { ParameterIds::crush, 0.8f },
            { ParameterIds::decay, 0.05f },
            { ParameterIds::sustain, 0.0f },
            { ParameterIds::release, 0.02f } } },
    };

    return presets;
}

void applyPreset (int index, juce::AudioProcessorValueTreeState& apvts)
{
    const auto& presets = getPresets();

    // An index outside the list, -1 for example, changes nothing.
    if (index < 0 || index >= (int) presets.size())
        return;

    for (const auto& [id, value] : presets[(size_t) index].values)
    {
        // Ids the tree does not know are skipped. setValueNotifyingHost takes the 0-to-1 value and
        // lets the host see the change.
        if (auto* parameter = apvts.getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}
