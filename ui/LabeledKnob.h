#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace qel::ui
{
/** A rotary slider with an editable value box, captioned above and bound to one parameter. */
class LabeledKnob final : public juce::Component
{
public:
    /** An id that the tree does not hold gives a knob that is shown but bound to nothing. */
    LabeledKnob (juce::AudioProcessorValueTreeState& apvts,
                 const juce::String& paramId,
                 const juce::String& captionText);
    ~LabeledKnob() override = default;

    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;
    void resized() override;

private:
    void applyCaptionStyle();

    juce::Slider slider;
    juce::Label label;
    // Declared last so that it is destroyed while the slider it listens to still exists.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabeledKnob)
};
} // namespace qel::ui
