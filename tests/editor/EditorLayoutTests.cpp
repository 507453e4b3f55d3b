#include "EditorTestSupport.h"

using namespace editortest;

namespace
{
using Rect = juce::Rectangle<int>;

struct LayoutCase
{
    int width, height;
    Rect presetBox, meter, keyboard;
    juce::Point<int> gridOrigin;
    int columns;
};

void expectLayout (juce::Component& editor, const LayoutCase& c)
{
    SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));

    EXPECT_EQ (editor.getChildComponent (presetBoxIndex)->getBounds(), c.presetBox);
    EXPECT_EQ (editor.getChildComponent (meterIndex)->getBounds(), c.meter);
    EXPECT_EQ (editor.getChildComponent (keyboardIndex)->getBounds(), c.keyboard);

    for (int i = 0; i < 8; ++i)
    {
        const Rect cell { c.gridOrigin.x + (i % c.columns) * 86, c.gridOrigin.y + (i / c.columns) * 90, 86, 90 };
        EXPECT_EQ (editor.getChildComponent (i)->getBounds(), cell) << "control " << i;
    }
}
} // namespace

using EditorLayout = EditorFixture;

TEST_F (EditorLayout, opensAtTheFixedSizeWithEveryChildOfTheWorkedExample)
{
    openEditor();
    EXPECT_EQ (editor->getWidth(), 720);
    EXPECT_EQ (editor->getHeight(), 400);
    EXPECT_FALSE (editor->isResizable());

    EXPECT_EQ (presetBox().getBounds(), Rect (546, 32, 152, 28));
    EXPECT_EQ (meter().getBounds(), Rect (486, 24, 52, 44));
    EXPECT_EQ (keyboard().getBounds(), Rect (18, 314, 684, 62));

    // Seven cells fill the first row; "volume" starts the second.
    const Rect cells[] = { { 18, 80, 86, 90 },  { 104, 80, 86, 90 }, { 190, 80, 86, 90 }, { 276, 80, 86, 90 },
                           { 362, 80, 86, 90 }, { 448, 80, 86, 90 }, { 534, 80, 86, 90 }, { 18, 170, 86, 90 } };

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (editor->getChildComponent (i)->getBounds(), cells[i]) << "control " << i;
}

TEST_F (EditorLayout, computesEveryRectangleFromTheCurrentSize)
{
    const LayoutCase cases[] = {
        // 300 wide: three columns, a sliver of a preset selector and a meter of width 0.
        { 300, 400, { 272, 32, 6, 28 }, { 272, 24, 0, 44 }, { 18, 314, 264, 62 }, { 18, 80 }, 3 },
        // Narrower than 122: a single column of full-size cells.
        { 100, 400, { 86, 32, 0, 28 }, { 86, 24, 0, 44 }, { 18, 314, 64, 62 }, { 18, 80 }, 1 },
        // Too low for the whole gap under the header: only 3 of its 6 pixels remain.
        { 720, 169, { 546, 32, 152, 28 }, { 486, 24, 52, 44 }, { 18, 83, 684, 62 }, { 18, 77 }, 7 },
        // The header takes the whole area: no keyboard height, no gap, a preset selector of height 0.
        { 720, 60, { 546, 32, 152, 0 }, { 486, 24, 52, 12 }, { 18, 48, 684, 0 }, { 18, 42 }, 7 },
        { 0, 0, { 22, 32, 0, 0 }, { 22, 24, 0, 0 }, { 18, 24, 0, 0 }, { 18, 18 }, 1 },
        // Back to the real size.
        { 720, 400, { 546, 32, 152, 28 }, { 486, 24, 52, 44 }, { 18, 314, 684, 62 }, { 18, 80 }, 7 },
    };

    openEditor();

    for (const auto& c : cases)
    {
        editor->setSize (c.width, c.height);
        expectLayout (*editor, c);
    }
}
