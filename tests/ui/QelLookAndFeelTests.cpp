#include "UiTestSupport.h"

#include "ui/QelLookAndFeel.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace
{
using uitest::channelDistance;

// JUCE's default rotary angles, as a slider in a host's editor uses them.
constexpr float startAngle = juce::MathConstants<float>::pi * 1.2f;
constexpr float endAngle = juce::MathConstants<float>::pi * 2.8f;

const juce::Colour bodyColour { 0xff2e2e32 };

juce::Image renderKnob (juce::Rectangle<int> area,
                        float position,
                        float start = startAngle,
                        float end = endAngle,
                        juce::Slider* sliderToUse = nullptr,
                        int imageWidth = 72,
                        int imageHeight = 72)
{
    qel::ui::QelLookAndFeel lookAndFeel;
    juce::Slider defaultSlider;
    auto image = uitest::blankImage (imageWidth, imageHeight);

    {
        juce::Graphics g (image);
        lookAndFeel.drawRotarySlider (g,
                                      area.getX(),
                                      area.getY(),
                                      area.getWidth(),
                                      area.getHeight(),
                                      position,
                                      start,
                                      end,
                                      sliderToUse != nullptr ? *sliderToUse : defaultSlider);
    }

    return image;
}

// The pixel under a point at `distance` from `centre` in the direction of a JUCE angle
// (0 at twelve o'clock, clockwise).
juce::Colour pixelAlong (const juce::Image& image, juce::Point<float> centre, float angle, float distance)
{
    const auto point = centre.getPointOnCircumference (distance, angle);
    return image.getPixelAt ((int) std::floor (point.x), (int) std::floor (point.y));
}
} // namespace

TEST (QelLookAndFeel, ReplacesFourteenColoursOfTheDarkScheme)
{
    const qel::ui::QelLookAndFeel lookAndFeel;

    const std::pair<int, juce::uint32> expected[] = {
        { juce::ResizableWindow::backgroundColourId, 0xff0c0c0e },
        { juce::Slider::textBoxTextColourId, 0xffeceae6 },
        { juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { juce::Label::textColourId, 0xffeceae6 },
        { juce::ComboBox::backgroundColourId, 0xff0c0c0e },
        { juce::ComboBox::textColourId, 0xffeceae6 },
        { juce::ComboBox::outlineColourId, 0xff34343b },
        { juce::ComboBox::arrowColourId, 0xffe8b24c },
        { juce::PopupMenu::backgroundColourId, 0xff141417 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0x40e8b24c },
        { juce::TextButton::buttonColourId, 0xff141417 },
        { juce::TextButton::buttonOnColourId, 0xffe8b24c },
        { juce::TextButton::textColourOffId, 0xffa6988a },
        { juce::TextButton::textColourOnId, 0xff0c0c0e },
    };

    for (const auto& [id, argb] : expected)
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), argb) << juce::String::toHexString (id);
}

TEST (QelLookAndFeel, KeepsTheDarkSchemeForEveryOtherColour)
{
    const qel::ui::QelLookAndFeel lookAndFeel;
    const juce::LookAndFeel_V4 darkScheme;

    for (const auto id : { (int) juce::Slider::thumbColourId,
                           (int) juce::Slider::rotarySliderFillColourId,
                           (int) juce::TextEditor::backgroundColourId,
                           (int) juce::PopupMenu::textColourId })
        EXPECT_EQ (lookAndFeel.findColour (id), darkScheme.findColour (id)) << juce::String::toHexString (id);
}

TEST (KnobDrawing, WorkedExampleAtHalfTurn)
{
    const auto& theme = qel::ui::getTheme();
    const auto image = renderKnob ({ 0, 0, 72, 72 }, 0.5f);
    const juce::Point<float> centre { 36.0f, 36.0f };
    const auto valueAngle = startAngle + 0.5f * (endAngle - startAngle); // straight up

    // Body centre, brightened knob body.
    EXPECT_EQ (image.getPixelAt (36, 36), bodyColour);
    EXPECT_EQ (image.getPixelAt (36, 48), bodyColour);

    // Arc radius 27.6: before the value angle accent, after it the bare track.
    EXPECT_EQ (pixelAlong (image, centre, startAngle + 0.25f * (endAngle - startAngle), 27.6f), theme.accent);
    EXPECT_EQ (pixelAlong (image, centre, startAngle + 0.8f * (endAngle - startAngle), 27.6f), theme.track);

    // The glow (twice the line width) shows just outside the value arc, and not outside the bare track.
    const auto glow = pixelAlong (image, centre, startAngle + 0.25f * (endAngle - startAngle), 31.5f);
    EXPECT_LE (channelDistance (glow, theme.accent.withAlpha (0.25f)), 3) << glow.toDisplayString (true);
    EXPECT_EQ (pixelAlong (image, centre, startAngle + 0.8f * (endAngle - startAngle), 31.5f).getAlpha(), 0);

    // Outside the arcs, nothing is drawn.
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (36, 2).getAlpha(), 0);

    // Body outline at radius 21.84.
    EXPECT_LE (channelDistance (image.getPixelAt (36, 36 + 21), theme.outline), 40);

    // The pointer runs from 8.6 to 19.2 px above the centre, about 3 px wide.
    EXPECT_EQ (pixelAlong (image, centre, valueAngle, 10.0f), theme.pointerColour);
    EXPECT_EQ (pixelAlong (image, centre, valueAngle, 18.0f), theme.pointerColour);
    EXPECT_EQ (image.getPixelAt (36, 36 - 6), bodyColour);
    EXPECT_EQ (image.getPixelAt (36, 36 - 21), bodyColour); // between the tip (19.2) and the outline (21.8)
    EXPECT_EQ (image.getPixelAt (36 - 4, 36 - 14), bodyColour);
}

TEST (KnobDrawing, EndPositionsOfTheValueArc)
{
    const auto& theme = qel::ui::getTheme();
    const juce::Point<float> centre { 36.0f, 36.0f };

    // At 0 the value arc has no length: the middle of the track stays bare.
    const auto atMinimum = renderKnob ({ 0, 0, 72, 72 }, 0.0f);
    EXPECT_EQ (pixelAlong (atMinimum, centre, juce::MathConstants<float>::twoPi, 27.6f), theme.track);
    EXPECT_EQ (pixelAlong (atMinimum, centre, startAngle + 0.9f * (endAngle - startAngle), 27.6f), theme.track);

    // At 1 it covers the whole track.
    const auto atMaximum = renderKnob ({ 0, 0, 72, 72 }, 1.0f);
    for (const auto fraction : { 0.1f, 0.5f, 0.9f })
        EXPECT_EQ (pixelAlong (atMaximum, centre, startAngle + fraction * (endAngle - startAngle), 27.6f), theme.accent)
            << fraction;
}

TEST (KnobDrawing, PointerFollowsTheValueAngle)
{
    const auto& theme = qel::ui::getTheme();
    const juce::Point<float> centre { 36.0f, 36.0f };

    // Angles over a full turn, plus one past the end of the range: the position is not clamped.
    for (const auto position : { 0.0f, 0.125f, 0.25f, 0.5f, 0.75f, 1.25f })
    {
        const auto angle = position * juce::MathConstants<float>::twoPi;
        const auto image = renderKnob ({ 0, 0, 72, 72 }, position, 0.0f, juce::MathConstants<float>::twoPi);

        EXPECT_LE (channelDistance (pixelAlong (image, centre, angle, 14.0f), theme.pointerColour), 40) << position;
        EXPECT_EQ (pixelAlong (image, centre, angle + juce::MathConstants<float>::pi, 14.0f), bodyColour) << position;
        EXPECT_EQ (pixelAlong (image, centre, angle + juce::MathConstants<float>::halfPi, 14.0f), bodyColour)
            << position;
    }

    // A quarter turn points right, as the screen shows it.
    const auto quarter = renderKnob ({ 0, 0, 72, 72 }, 0.25f, 0.0f, juce::MathConstants<float>::twoPi);
    EXPECT_EQ (quarter.getPixelAt (36 + 14, 36), theme.pointerColour);
    EXPECT_EQ (quarter.getPixelAt (36, 36 - 14), bodyColour);
}

TEST (KnobDrawing, NonSquareAreaGivesACircleFromTheShorterSide)
{
    const auto& theme = qel::ui::getTheme();

    // Reduced to (16, 26, 108, 60): radius 30 about (70, 56).
    const auto image = renderKnob ({ 10, 20, 120, 72 }, 0.5f, startAngle, endAngle, nullptr, 140, 100);
    const juce::Point<float> centre { 70.0f, 56.0f };

    EXPECT_EQ (image.getPixelAt (70, 56), bodyColour);
    EXPECT_EQ (pixelAlong (image, centre, startAngle + 0.8f * (endAngle - startAngle), 27.6f), theme.track);
    EXPECT_EQ (image.getPixelAt (70 + 27, 56), theme.track); // three o'clock lies on the bare track
    EXPECT_EQ (image.getPixelAt (70 + 40, 56).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (70 - 40, 56).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (70 - 35, 56).getAlpha(), 0);
}

TEST (KnobDrawing, TinyAreaDrawsAtMostADot)
{
    // At 12 px or less the radius is 0: every size collapses, and nothing spreads beyond the centre.
    for (const auto area :
         { juce::Rectangle<int> (0, 0, 12, 12), juce::Rectangle<int> (0, 0, 8, 40), juce::Rectangle<int> (0, 0, 0, 0) })
    {
        const auto image = renderKnob (area, 0.5f);
        const auto centre = area.reduced (6).getCentre();

        int strayPixels = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if ((std::abs (x - centre.x) > 1 || std::abs (y - centre.y) > 1) &&
                    image.getPixelAt (x, y).getAlpha() != 0)
                    ++strayPixels;

        EXPECT_EQ (strayPixels, 0) << area.toString();
    }
}

TEST (KnobDrawing, IgnoresTheSlidersColoursAndState)
{
    const auto reference = renderKnob ({ 0, 0, 72, 72 }, 0.3f);

    juce::Slider recoloured;
    recoloured.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
    recoloured.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::blue);
    recoloured.setColour (juce::Slider::thumbColourId, juce::Colours::green);
    EXPECT_TRUE (
        uitest::imagesEqual (reference, renderKnob ({ 0, 0, 72, 72 }, 0.3f, startAngle, endAngle, &recoloured)));

    juce::Slider disabled;
    disabled.setEnabled (false);
    EXPECT_TRUE (uitest::imagesEqual (reference, renderKnob ({ 0, 0, 72, 72 }, 0.3f, startAngle, endAngle, &disabled)));
}
