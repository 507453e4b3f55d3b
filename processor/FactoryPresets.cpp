#include "FactoryPresets.h"

const std::vector<Preset>& getPresets()
{
    static const std::vector<Preset> presets {
        { "Hero Lead", { { "shape", 2.0f }, { "crush", 0.4f }, { "vibrato", 0.3f } } },
        { "Thin Pulse", { { "shape", 0.0f }, { "crush", 0.5f }, { "decay", 0.1f } } },
        { "Tri Bass", { { "shape", 3.0f }, { "crush", 0.6f }, { "sustain", 0.9f } } },
        { "Noise Hit", { { "shape", 4.0f }, { "crush", 0.7f }, { "decay", 0.08f }, { "sustain", 0.0f } } },
        { "Arcade Blip",
          { { "shape", 1.0f }, { "crush", 0.8f }, { "decay", 0.05f }, { "sustain", 0.0f }, { "release", 0.02f } } },
    };

    return presets;
}

void applyPreset (int index, juce::AudioProcessorValueTreeState& apvts)
{
    const auto& presets = getPresets();

    if (index < 0 || index >= (int) presets.size())
        return;

    for (const auto& [id, value] : presets[(size_t) index].values)
    {
        if (auto* parameter = apvts.getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}
