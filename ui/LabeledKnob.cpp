#include "ui/LabeledKnob.h"

#include "ui/Theme.h"

namespace qel::ui
{
LabeledKnob::LabeledKnob (juce::AudioProcessorValueTreeState& apvts,
                          const juce::String& paramId,
                          const juce::String& captionText)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 72, 16);
    addAndMakeVisible (slider);

    label.setText (captionText, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    applyCaptionStyle();
    addAndMakeVisible (label);

    // Last, so that the parameter's range, value and value texts replace the slider's defaults.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (apvts, paramId, slider);
}

void LabeledKnob::lookAndFeelChanged()
{
    // The caption keeps its own font and colour whichever look-and-feel is in force.
    applyCaptionStyle();
}

void LabeledKnob::parentHierarchyChanged()
{
    // The slider copies the look-and-feel's colours into its value box when it builds the box, and
    // JUCE sends no look-and-feel change when a component joins a parent that already has one.
    sendLookAndFeelChange();
}

void LabeledKnob::resized()
{
    const auto captionHeight = juce::jmin (getHeight(), 16);

    label.setBounds (0, 0, getWidth(), captionHeight);
    slider.setBounds (0, captionHeight, getWidth(), getHeight() - captionHeight);
}

void LabeledKnob::applyCaptionStyle()
{
    const auto& theme = getTheme();

    label.setFont (monoFont (theme.labelSize));
    label.setColour (juce::Label::textColourId, theme.labelText);
}
} // namespace qel::ui
