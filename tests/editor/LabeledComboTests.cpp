/*
 * Checks the LabeledCombo control against a real processor's parameter tree. For "shape" it checks
 * the items and caption style, and that the box and parameter update each other. It checks the
 * caption and box rectangles across many sizes, including zero and tiny ones. It also checks the
 * control stays empty but harmless on a float parameter or an unknown id. Helpers reach the
 * caption as child 0 and the box as child 1, and set "shape" by choice index as a host does.
 */
#include "editor/LabeledCombo.h"
#include "processor/VelbProcessor.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace
{
// The caption is the combo control's first child.
juce::Label& captionOf (LabeledCombo& combo)
{
    return dynamic_cast<juce::Label&> (*combo.getChildComponent (0));
}

// The box is the combo control's second child.
juce::ComboBox& boxOf (LabeledCombo& combo)
{
    return dynamic_cast<juce::ComboBox&> (*combo.getChildComponent (1));
}

// The plain value is the choice index, 0 to 4, not a normalised value.
float plainShape (VelbProcessor& processor)
{
    return processor.apvts.getRawParameterValue ("shape")->load();
}

// Converts the plain choice index to the normalised value that setValueNotifyingHost expects, so
// listeners are told as for a host change.
void setShape (VelbProcessor& processor, float index)
{
    auto* parameter = processor.apvts.getParameter ("shape");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (index));
}
} // namespace

TEST (LabeledCombo, listsTheShapeChoicesWithIdsFromOneUnderAKnobStyleCaption)
{
    VelbProcessor processor;
    LabeledCombo combo (processor.apvts, "shape", "SHAPE");
    auto& box = boxOf (combo);

    // Item i carries id i + 1 and stands for plain value i.
    const juce::StringArray expected { "Pulse 12.5%", "Pulse 25%", "Square", "Triangle", "Noise" };
    ASSERT_EQ (box.getNumItems(), expected.size());

    for (int i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (box.getItemText (i), expected[i]);
        EXPECT_EQ (box.getItemId (i), i + 1);
    }

    // The default "Square" shows without any user action.
    EXPECT_EQ (box.getSelectedId(), 3);
    // The default plain value 2 selects id 3.
    EXPECT_EQ (box.getText(), "Square");

    const auto& theme = qel::ui::getTheme();
    auto& caption = captionOf (combo);
    EXPECT_EQ (caption.getText(), "SHAPE");
    // The caption is centred, coloured and sized from the theme like a knob's caption.
    EXPECT_EQ (caption.getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (caption.findColour (juce::Label::textColourId), theme.labelText);
    EXPECT_EQ (caption.getFont(), qel::ui::monoFont (theme.labelSize));
    EXPECT_TRUE (caption.isVisible());
    EXPECT_TRUE (box.isVisible());
}

TEST (LabeledCombo, followsTheParameterBothWays)
{
    VelbProcessor processor;
    // Set before construction, so the box must read the current value when it is built.
    setShape (processor, 3.0f);

    LabeledCombo combo (processor.apvts, "shape", "SHAPE");
    auto& box = boxOf (combo);
    EXPECT_EQ (box.getText(), "Triangle");

    // Picking id 5 writes plain value 4: the id minus one.
    box.setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (plainShape (processor), 4.0f);

    // No messages are pumped, so the box must follow the parameter synchronously on this thread.
    setShape (processor, 0.0f);
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (box.getText(), "Pulse 12.5%");

    // Every choice maps back onto its own item.
    for (int index = 0; index < 5; ++index)
    {
        setShape (processor, (float) index);
        EXPECT_EQ (box.getSelectedId(), index + 1);
    }
}

TEST (LabeledCombo, layoutFollowsTheComponentSize)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> caption, box;
    };

    // The caption takes the top 16 pixels and the box starts 18 below it, inset 2 on each side and
    // 8 from the bottom. For 86 x 90 that gives box height 90 - 34 - 8 = 48; 42 gives 0 and 43
    // gives 1. Below 16 the caption takes the whole height, so h = 10 puts the box at y 28. Widths
    // of 4 or less leave the box 0 wide.
    const Case cases[] = {
        { 86, 90, { 0, 0, 86, 16 }, { 2, 34, 82, 48 } }, // the editor's cell
        { 86, 42, { 0, 0, 86, 16 }, { 2, 34, 82, 0 } },  { 86, 43, { 0, 0, 86, 16 }, { 2, 34, 82, 1 } },
        { 86, 10, { 0, 0, 86, 10 }, { 2, 28, 82, 0 } },  { 86, 0, { 0, 0, 86, 0 }, { 2, 18, 82, 0 } },
        { 0, 90, { 0, 0, 0, 16 }, { 2, 34, 0, 48 } },    { 1, 90, { 0, 0, 1, 16 }, { 2, 34, 0, 48 } },
        { 2, 90, { 0, 0, 2, 16 }, { 2, 34, 0, 48 } },    { 3, 90, { 0, 0, 3, 16 }, { 2, 34, 0, 48 } },
        { 4, 90, { 0, 0, 4, 16 }, { 2, 34, 0, 48 } },    { 5, 90, { 0, 0, 5, 16 }, { 2, 34, 1, 48 } },
    };

    VelbProcessor processor;
    LabeledCombo combo (processor.apvts, "shape", "SHAPE");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        // From a different size first, so that every case really runs the layout.
        combo.setSize (500, 500);
        // Every case is reached from 500 x 500, so the resize always changes the size.
        combo.setSize (c.w, c.h);
        EXPECT_EQ (captionOf (combo).getBounds(), c.caption);
        EXPECT_EQ (boxOf (combo).getBounds(), c.box);
    }
}

TEST (LabeledCombo, staysEmptyButShownOnAFloatParameterOrAnUnknownId)
{
    VelbProcessor processor;

    for (const auto* id : { "crush", "no-such-parameter" })
    {
        SCOPED_TRACE (id);
        // Recorded so the test can show the combo never writes "crush".
        const float crushBefore = processor.apvts.getRawParameterValue ("crush")->load();

        // "crush" is a float parameter and the other id does not exist; neither may fill the box.
        auto combo = std::make_unique<LabeledCombo> (processor.apvts, id, "X");
        combo->setSize (86, 90);
        auto& box = boxOf (*combo);

        EXPECT_EQ (box.getNumItems(), 0);
        EXPECT_EQ (box.getSelectedId(), 0);
        EXPECT_TRUE (box.getText().isEmpty());
        EXPECT_TRUE (box.isVisible());
        // Even empty, the box keeps the normal cell layout.
        EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (2, 34, 82, 48));

        // Parameter changes reach the empty box without harm, and the box changes nothing.
        auto* crush = processor.apvts.getParameter ("crush");
        // Moves "crush" both ways while an empty combo exists; the box must stay empty.
        crush->setValueNotifyingHost (0.9f);
        crush->setValueNotifyingHost (0.1f);
        EXPECT_EQ (box.getNumItems(), 0);
        // Puts "crush" back so the next pass starts from the same value.
        crush->setValueNotifyingHost (crush->convertTo0to1 (crushBefore));
        EXPECT_EQ (processor.apvts.getRawParameterValue ("crush")->load(), crushBefore);

        // The combo is destroyed first; changing "crush" afterwards must not reach anything it
        // left behind.
        combo.reset();
        crush->setValueNotifyingHost (0.3f);
    }
}
