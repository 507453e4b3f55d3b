#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qel::ui
{
/** The dark JUCE scheme recoloured with the theme, and rotary sliders drawn as the kit's knob. */
class QelLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    QelLookAndFeel();

    /** Track arc, glowing value arc, round body and pointer. The slider's own colours and state
        are ignored so that every knob looks the same. */
    void drawRotarySlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelLookAndFeel)
};
} // namespace qel::ui
