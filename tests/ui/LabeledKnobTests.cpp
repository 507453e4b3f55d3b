/*
 * Tests for qel::ui::LabeledKnob bound to a VelbProcessor's parameter state. Each test builds a
 * knob from a parameter id and a caption, then uses partsOf to find its slider, its caption label
 * and the slider's own value box. The tests check layout, styling, two-way binding with the
 * parameter, the unknown-id case, look-and-feel changes and a rendered snapshot. The fixture's
 * processor outlives every knob that refers to its apvts. Any test that installs a look-and-feel
 * clears it before that object goes out of scope.
 */
#include "TestSupport.h"
#include "UiTestSupport.h"

#include "processor/VelbProcessor.h"
#include "ui/LabeledKnob.h"
#include "ui/QelLookAndFeel.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace
{
// Raw pointers into children owned by the knob, valid only while the knob lives; a part left null
// was not found.
struct KnobParts
{
    juce::Slider* slider = nullptr;
    juce::Label* caption = nullptr;
    juce::Label* valueBox = nullptr;
};

// Sorts the knob's direct children by type: the Slider becomes slider, and any other Label becomes
// caption, the last one winning. A JUCE slider with a text box holds that box as a child Label, so
// the slider's own Label child is taken as the value box.
KnobParts partsOf (qel::ui::LabeledKnob& knob)
{
    KnobParts parts;

    for (auto* child : knob.getChildren())
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            parts.slider = slider;
        else if (auto* label = dynamic_cast<juce::Label*> (child))
            parts.caption = label;
    }

    // The value box is looked for only when a slider exists, so a knob without one leaves valueBox
    // null.
    if (parts.slider != nullptr)
        for (auto* child : parts.slider->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                parts.valueBox = label;

    return parts;
}

using velbtest::plain;

class LabeledKnobTest : public testing::Test
{
protected:
    // A fresh processor for each test, so parameters start at their defaults, e.g. decay at 0.15
    // as checked below.
    VelbProcessor processor;
};
} // namespace

TEST_F (LabeledKnobTest, LaysOutCaptionAboveSlider)
{
    qel::ui::LabeledKnob knob (processor.apvts, "decay", "DEC");
    const auto parts = partsOf (knob);
    ASSERT_NE (parts.slider, nullptr);
    ASSERT_NE (parts.caption, nullptr);

    struct Case
    {
        int width, height;
        juce::Rectangle<int> caption, slider;
    };

    // Each case gives width, height, then the expected caption and slider bounds. The caption
    // takes a top strip of at most 16 rows and the slider gets the rest. At 86x90 that is caption
    // 0,0,86,16 and slider 0,16,86,74; at height 10 the caption shrinks to 10 and the slider is
    // empty at y 10; zero width keeps the heights.
    const Case cases[] = {
        { 86, 90, { 0, 0, 86, 16 }, { 0, 16, 86, 74 } }, { 86, 16, { 0, 0, 86, 16 }, { 0, 16, 86, 0 } },
        { 86, 10, { 0, 0, 86, 10 }, { 0, 10, 86, 0 } },  { 86, 0, { 0, 0, 86, 0 }, { 0, 0, 86, 0 } },
        { 0, 90, { 0, 0, 0, 16 }, { 0, 16, 0, 74 } },
    };

    for (const auto& c : cases)
    {
        // The same part pointers are reused across resizes, so the layout must move the existing
        // children, never replace them.
        knob.setSize (c.width, c.height);
        EXPECT_EQ (parts.caption->getBounds(), c.caption) << c.width << "x" << c.height;
        EXPECT_EQ (parts.slider->getBounds(), c.slider) << c.width << "x" << c.height;
    }
}

TEST_F (LabeledKnobTest, BuildsARotaryKnobWithACaption)
{
    qel::ui::LabeledKnob knob (processor.apvts, "decay", "DEC");
    const auto parts = partsOf (knob);
    const auto& theme = qel::ui::getTheme();

    // Exactly two direct children: the value box lives inside the slider, not beside it.
    ASSERT_EQ (knob.getNumChildComponents(), 2);
    EXPECT_EQ (knob.getChildComponent (0), parts.slider); // the caption sits above the slider in z-order
    EXPECT_TRUE (parts.slider->isVisible());
    EXPECT_TRUE (parts.caption->isVisible());

    EXPECT_EQ (parts.slider->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (parts.slider->getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ (parts.slider->getTextBoxWidth(), 72);
    EXPECT_EQ (parts.slider->getTextBoxHeight(), 16);
    EXPECT_TRUE (parts.slider->isTextBoxEditable());

    EXPECT_EQ (parts.caption->getText(), "DEC");
    EXPECT_EQ (parts.caption->getJustificationType(), juce::Justification::centred);
    // The caption uses theme.labelText, while the value box uses theme.text, as later tests check.
    EXPECT_EQ (parts.caption->findColour (juce::Label::textColourId), theme.labelText);
    EXPECT_TRUE (parts.caption->getFont().isBold());
    EXPECT_FLOAT_EQ (parts.caption->getFont().getHeight(), 12.0f);
    EXPECT_EQ (parts.caption->getFont().getTypefaceName(), juce::Font::getDefaultMonospacedFontName());
}

// Straight after construction, with no interaction, the slider and its box already show the
// parameter's default value and range; the expected text is the parameter's own formatting of
// 0.15.
TEST_F (LabeledKnobTest, ShowsTheParametersValueTextAtOnce)
{
    qel::ui::LabeledKnob knob (processor.apvts, "decay", "DEC");
    knob.setSize (86, 90);
    const auto parts = partsOf (knob);
    ASSERT_NE (parts.valueBox, nullptr);

    EXPECT_NEAR (parts.slider->getValue(), 0.15, 1.0e-4);
    EXPECT_EQ (parts.valueBox->getText(), "149 ms");
    EXPECT_NEAR (parts.slider->getMinimum(), 0.001, 1.0e-6);
    EXPECT_NEAR (parts.slider->getMaximum(), 2.0, 1.0e-6);
}

TEST_F (LabeledKnobTest, FollowsAndChangesTheParameter)
{
    qel::ui::LabeledKnob knob (processor.apvts, "decay", "DEC");
    knob.setSize (86, 90);
    const auto parts = partsOf (knob);
    ASSERT_NE (parts.valueBox, nullptr);

    // A typed value goes through the parameter's text conversion.
    parts.valueBox->setText ("0.5", juce::sendNotificationSync);
    auto* decay = processor.apvts.getParameter ("decay");
    // plain reads the parameter's real value: the typed "0.5" lands as 0.5, and the box then shows
    // the parameter's text for it, not the typed string.
    EXPECT_NEAR (plain (processor, "decay"), 0.5f, 1.0e-4f);
    EXPECT_EQ (parts.valueBox->getText(), decay->getCurrentValueAsText());
    EXPECT_TRUE (parts.valueBox->getText().endsWith (" ms"));

    // A change made elsewhere reaches the knob.
    decay->setValueNotifyingHost (decay->convertTo0to1 (1.25f));
    // No message loop runs here, so the slider must already follow by the time
    // setValueNotifyingHost returns; 1.25 is shown as "1.25 s".
    EXPECT_NEAR (parts.slider->getValue(), 1.25, 1.0e-4);
    EXPECT_EQ (parts.valueBox->getText(), "1.25 s");
}

TEST_F (LabeledKnobTest, UnknownIdGivesAVisibleUnboundKnob)
{
    juce::Component parent;
    parent.setSize (200, 200);

    // The whole state is taken as XML text before the knob exists, so any write made through the
    // unbound slider would show up in the comparison.
    auto before = processor.apvts.copyState().createXml()->toString();

    qel::ui::LabeledKnob knob (processor.apvts, "no-such-id", "???");
    parent.addAndMakeVisible (knob);
    knob.setBounds (0, 0, 86, 90);
    const auto parts = partsOf (knob);

    EXPECT_TRUE (knob.isVisible());
    EXPECT_TRUE (parts.slider->isVisible());
    EXPECT_EQ (parts.caption->getText(), "???");

    // Both extremes are set with synchronous notification, so any listener would act before the
    // state is compared.
    parts.slider->setValue (parts.slider->getMaximum(), juce::sendNotificationSync);
    parts.slider->setValue (parts.slider->getMinimum(), juce::sendNotificationSync);

    EXPECT_EQ (processor.apvts.copyState().createXml()->toString(), before);
}

TEST_F (LabeledKnobTest, LookAndFeelChangesKeepTheCaption)
{
    qel::ui::LabeledKnob knob (processor.apvts, "volume", "VOLUME");
    const auto parts = partsOf (knob);
    const auto& theme = qel::ui::getTheme();

    qel::ui::QelLookAndFeel lookAndFeel;
    knob.setLookAndFeel (&lookAndFeel); // the look-and-feel's own label colour is the theme's text

    // Three calls in a row check that every call re-applies the caption's text, colour,
    // justification and font, rather than letting look-and-feel defaults take over.
    for (int i = 0; i < 3; ++i)
    {
        knob.lookAndFeelChanged();

        EXPECT_EQ (parts.caption->getText(), "VOLUME");
        EXPECT_EQ (parts.caption->findColour (juce::Label::textColourId), theme.labelText);
        EXPECT_EQ (parts.caption->getJustificationType(), juce::Justification::centred);
        EXPECT_TRUE (parts.caption->getFont().isBold());
        EXPECT_FLOAT_EQ (parts.caption->getFont().getHeight(), 12.0f);
        EXPECT_EQ (parts.caption->getFont().getTypefaceName(), juce::Font::getDefaultMonospacedFontName());
    }

    // The value box follows the look-and-feel's text colour.
    EXPECT_EQ (parts.slider->findColour (juce::Slider::textBoxTextColourId), theme.text);
    // lookAndFeel is declared after knob, so it is destroyed first; the knob must drop it
    // beforehand.
    knob.setLookAndFeel (nullptr);
}

TEST_F (LabeledKnobTest, ValueBoxTakesTheLookAndFeelOfAParentThatHadItFirst)
{
    // The editor installs its look-and-feel before it adds its knobs.
    const auto& theme = qel::ui::getTheme();
    qel::ui::QelLookAndFeel lookAndFeel;
    juce::Component editor;
    // The look-and-feel is on the parent before the knob joins it. The value box must pick it up
    // through the parent: transparent outline and theme.text. The caption keeps theme.labelText.
    editor.setLookAndFeel (&lookAndFeel);

    qel::ui::LabeledKnob knob (processor.apvts, "decay", "DEC");
    editor.addAndMakeVisible (knob);
    knob.setSize (86, 90);

    const auto parts = partsOf (knob);
    ASSERT_NE (parts.valueBox, nullptr);
    EXPECT_EQ (parts.valueBox->findColour (juce::Label::outlineColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (parts.valueBox->findColour (juce::Label::textColourId), theme.text);
    EXPECT_EQ (parts.valueBox->getText(), "149 ms");
    EXPECT_EQ (parts.caption->findColour (juce::Label::textColourId), theme.labelText);

    // The parent link and the look-and-feel are undone before the locals leave scope.
    editor.removeChildComponent (&knob);
    editor.setLookAndFeel (nullptr);
}

TEST_F (LabeledKnobTest, SnapshotInTheEditorsCell)
{
    qel::ui::QelLookAndFeel lookAndFeel;
    juce::Component cell;
    cell.setLookAndFeel (&lookAndFeel);
    cell.setSize (86, 90);

    qel::ui::LabeledKnob knob (processor.apvts, "decay", "DECAY");
    cell.addAndMakeVisible (knob);
    knob.setBounds (cell.getLocalBounds());

    // 344x360 pixels; with the 4x transform, drawing uses cell coordinates, so every sampled point
    // below is a cell point times 4.
    auto image = uitest::blankImage (86 * 4, 90 * 4);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (4.0f));
        g.fillAll (qel::ui::getTheme().background);
        cell.paintEntireComponent (g, true);
    }

    EXPECT_TRUE (uitest::writeSnapshot (image, "labeled-knob-decay.png"));

    // The slider's rotary area is the 86 x 58 above its value box: the knob's body is centred at
    // (43, 45) in the cell, with the radius 23 of the reduced 74 x 46 area.
    const auto& theme = qel::ui::getTheme();
    EXPECT_EQ (image.getPixelAt (43 * 4, 45 * 4), juce::Colour (0xff2e2e32));
    // 27 cell pixels left of centre is beyond the radius 23 and the glow, so only the background
    // is left.
    EXPECT_EQ (image.getPixelAt ((43 - 27) * 4, 45 * 4), theme.background); // past the glow

    // Caption ink in the top strip, value text ink in the bottom 16 rows.
    int captionInk = 0, valueInk = 0;

    // Counts pixels within 8 per channel of labelText in image rows 0 to 63 (cell rows 0 to 15),
    // and of theme.text from image row 296 (cell row 74) down. The else keeps a pixel from
    // counting twice.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (y < 16 * 4 && uitest::channelDistance (pixel, theme.labelText) < 8)
                ++captionInk;
            else if (y >= (90 - 16) * 4 && uitest::channelDistance (pixel, theme.text) < 8)
                ++valueInk;
        }

    // Over 100 matching pixels shows each text was really drawn, without pinning exact glyph
    // shapes.
    EXPECT_GT (captionInk, 100);
    EXPECT_GT (valueInk, 100);

    cell.setLookAndFeel (nullptr);
}
