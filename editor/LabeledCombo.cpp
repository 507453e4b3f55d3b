#include "editor/LabeledCombo.h"

#include "ui/Theme.h"

namespace
{
constexpr int captionHeight = 16;
constexpr int boxSideInset = 2;
constexpr int boxGapBelowCaption = 18;
constexpr int boxBottomInset = 8;
} // namespace

LabeledCombo::LabeledCombo (juce::AudioProcessorValueTreeState& apvts,
                            const juce::String& paramId,
                            const juce::String& captionText)
{
    const auto& theme = qel::ui::getTheme();

    label.setText (captionText, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (qel::ui::monoFont (theme.labelSize));
    label.setColour (juce::Label::textColourId, theme.labelText);
    addAndMakeVisible (label);

    addAndMakeVisible (box);

    // The attachment maps the parameter onto the items by position, so the items must be exactly
    // the choices in the parameter's order, and must exist before the attachment reads the value.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (paramId)))
        box.addItemList (choice->choices, 1);

    attachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (apvts, paramId, box);
}

void LabeledCombo::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int top = juce::jmin (h, captionHeight);
    const int rest = h - top;

    label.setBounds (0, 0, w, top);

    // Only the size is limited: in a very low component the box sits below the bottom edge.
    box.setBounds (boxSideInset,
                   top + boxGapBelowCaption,
                   juce::jmax (0, w - 2 * boxSideInset),
                   juce::jmax (0, rest - boxGapBelowCaption - boxBottomInset));
}
