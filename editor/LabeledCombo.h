#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** A captioned combo box bound to a choice parameter: the caption strip on top, the box below it
    listing the parameter's choices. The caption looks like the kit's knob captions. */
class LabeledCombo final : public juce::Component
{
public:
    LabeledCombo (juce::AudioProcessorValueTreeState& apvts,
                  const juce::String& paramId,
                  const juce::String& captionText);
    ~LabeledCombo() override = default;

    void resized() override;

private:
    juce::Label label;
    juce::ComboBox box;

    // Declared after the box so that it is destroyed first, while the box it drives still exists.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabeledCombo)
};
