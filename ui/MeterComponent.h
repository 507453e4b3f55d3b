#pragma once

#include "processor/MeterSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qel::ui
{
/** A vertical level bar on a 60 dB scale with a caption under it. It polls `source` on its own
    timer: the bar rises at once and falls by a fifth of the gap on each tick.

    `source` must stay valid for the meter's whole life.
*/
class MeterComponent final : public juce::Component, public juce::Timer
{
public:
    MeterComponent (const MeterSource* source, juce::String label);
    ~MeterComponent() override;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    const MeterSource* source = nullptr;
    juce::String label;
    float level = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterComponent)
};
} // namespace qel::ui
