#include "EditorTestSupport.h"

#include "ui/Theme.h"

#include <cmath>

using namespace editortest;

namespace
{
int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()));
}

/** The pixel of `area` closest to `target`, by the largest channel difference. */
int closestDistanceIn (const juce::Image& image, juce::Rectangle<int> area, juce::Colour target)
{
    int best = 255;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = juce::jmin (best, channelDistance (image.getPixelAt (x, y), target));

    return best;
}

void writePng (const juce::Image& image, const juce::String& fileName)
{
    const juce::File folder (VELB_TEST_OUTPUT_DIR);
    ASSERT_TRUE (folder.createDirectory());

    const auto file = folder.getChildFile (fileName);
    file.deleteFile();

    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    juce::PNGImageFormat png;
    ASSERT_TRUE (png.writeImageToStream (image, stream));
}
} // namespace

using EditorPaint = EditorFixture;

TEST_F (EditorPaint, snapshotShowsBackgroundGlowBrandAndMeterTrack)
{
    openEditor();
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    writePng (image, "editor-720x400.png");

    ASSERT_EQ (image.getWidth(), 720);
    ASSERT_EQ (image.getHeight(), 400);

    const auto& theme = qel::ui::getTheme();

    // Beyond the glow's 270 px radius around (360, 110), and clear of every child: plain background.
    for (auto point : { juce::Point<int> { 2, 2 }, { 715, 395 }, { 660, 120 }, { 5, 300 } })
        EXPECT_EQ (image.getPixelAt (point.x, point.y), theme.background) << point.toString();

    // Near the glow's centre, in the empty stretch of the header: the background tinted with teal.
    const auto nearCentre = image.getPixelAt (360, 60);
    EXPECT_GT (nearCentre.getGreen(), theme.background.getGreen() + 8);
    EXPECT_GT (nearCentre.getBlue(), theme.background.getBlue() + 6);
    EXPECT_GT (nearCentre.getGreen(), nearCentre.getRed());

    // The brand "QEL" is drawn in amber inside its rectangle, and nowhere right of it in that row.
    EXPECT_LT (closestDistanceIn (image, { 20, 16, 60, 14 }, theme.accent), 24);
    EXPECT_GT (closestDistanceIn (image, { 120, 16, 120, 14 }, theme.accent), 100);

    // The title is light text, the subtitle dim text.
    EXPECT_LT (closestDistanceIn (image, { 20, 28, 380, 30 }, theme.text), 24);
    EXPECT_LT (closestDistanceIn (image, { 20, 58, 380, 16 }, theme.dimText), 24);

    // The meter at (486, 24, 52, 44) shows an empty track: silence so far.
    EXPECT_EQ (image.getPixelAt (512, 40), theme.track);
    EXPECT_EQ (image.getPixelAt (488 + 24, 24 + 2 + 24), theme.track);
}
