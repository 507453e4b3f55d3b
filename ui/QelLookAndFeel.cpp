/*
 * Recolours the JUCE dark scheme with the theme and draws rotary sliders as a knob. The
 * constructor sets fourteen colour ids; every other id keeps the `LookAndFeel_V4` value.
 * `drawRotarySlider` takes its geometry from the bounds shrunk by 6 px, then paints in layers:
 * track arc, glow and value arc, filled and outlined body, then pointer. Each layer is painted
 * over the ones before it. The slider argument is ignored, so a slider's colours and enabled state
 * never change the drawing.
 */
#include "ui/QelLookAndFeel.h"

#include "ui/Theme.h"

namespace qel::ui
{
QelLookAndFeel::QelLookAndFeel()
{
    const auto& theme = getTheme();

    setColour (juce::ResizableWindow::backgroundColourId, theme.background);
    setColour (juce::Slider::textBoxTextColourId, theme.text);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::textColourId, theme.text);
    setColour (juce::ComboBox::backgroundColourId, theme.background);
    setColour (juce::ComboBox::textColourId, theme.text);
    setColour (juce::ComboBox::outlineColourId, theme.outline);
    setColour (juce::ComboBox::arrowColourId, theme.accent);
    setColour (juce::PopupMenu::backgroundColourId, theme.panel);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, theme.accent.withAlpha (0.25f));
    setColour (juce::TextButton::buttonColourId, theme.panel);
    setColour (juce::TextButton::buttonOnColourId, theme.accent);
    setColour (juce::TextButton::textColourOffId, theme.labelText);
    setColour (juce::TextButton::textColourOnId, theme.background);
}

void QelLookAndFeel::drawRotarySlider (juce::Graphics& g,
                                       int x,
                                       int y,
                                       int width,
                                       int height,
                                       float sliderPosProportional,
                                       float rotaryStartAngle,
                                       float rotaryEndAngle,
                                       juce::Slider&)
{
    const auto& theme = getTheme();

    // A 6 px margin on each side. For a 72×72 area this leaves 60×60, so the radius is 30 about
    // (36, 36). A side of 12 px or less leaves a radius of 0.
    const auto area = juce::Rectangle<int> (x, y, width, height).toFloat().reduced (6.0f);
    const auto radius = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f;
    const auto centreX = area.getX() + area.getWidth() / 2.0f;
    const auto centreY = area.getY() + area.getHeight() / 2.0f;
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    // With radius 30, lineWidth = 4.8 and arcRadius = 27.6, so the stroke runs from 25.2 to 30.
    const auto lineWidth = radius * theme.knobLineRatio;
    const auto arcRadius = radius - lineWidth / 2.0f;

    const juce::PathStrokeType line (lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    // The glow is 9.6 wide, from 22.8 to 32.4 with radius 30, so it spills into the margin outside
    // the value arc only.
    const juce::PathStrokeType glow (2.0f * lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path trackArc;
    // Angles run clockwise from twelve o'clock; the final true starts a new sub-path.
    trackArc.addCentredArc (centreX, centreY, arcRadius, arcRadius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (theme.track);
    g.strokePath (trackArc, line);

    juce::Path valueArc;
    // At position 0 the end angle equals the start, so the arc has no length and the track stays
    // bare.
    valueArc.addCentredArc (centreX, centreY, arcRadius, arcRadius, 0.0f, rotaryStartAngle, angle, true);
    // The glow goes down first, so the solid stroke covers its middle and only the translucent
    // fringe shows.
    g.setColour (theme.accent.withAlpha (0.25f));
    g.strokePath (valueArc, glow);
    g.setColour (theme.accent);
    g.strokePath (valueArc, line);

    // The body stays clear of the glow, which reaches 1.5 line widths in from the outer radius.
    const auto bodyRadius = radius - 1.7f * lineWidth;
    const juce::Rectangle<float> body (
        centreX - bodyRadius, centreY - bodyRadius, 2.0f * bodyRadius, 2.0f * bodyRadius);
    g.setColour (theme.knobBody.brighter (0.1f));
    g.fillEllipse (body);
    g.setColour (theme.outline);
    g.drawEllipse (body, 1.0f);

    // Built pointing straight up from the origin, then turned by the value angle and moved to the centre.
    const auto pointerLength = 0.88f * bodyRadius;
    juce::Path pointer;
    pointer.addRoundedRectangle (-0.32f * lineWidth,
                                 -pointerLength,
                                 0.64f * lineWidth,
                                 0.55f * pointerLength,
                                 0.32f * lineWidth,
                                 0.32f * lineWidth,
                                 true,
                                 true,
                                 true,
                                 true);
    // Rotating about the origin before translating turns the pointer around the knob centre; with
    // y pointing down, a positive angle turns it clockwise on screen.
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (centreX, centreY));
    g.setColour (theme.pointerColour);
    g.fillPath (pointer);
}
} // namespace qel::ui
