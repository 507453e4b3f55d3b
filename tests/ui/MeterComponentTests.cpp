/*
 * Tests for qel::ui::MeterComponent fed by a MeterSource. Each test stores a value in the source's
 * peak, runs timerCallback by hand and paints straight into an image. Levels are read back from
 * pixels: readLevel makes the track very tall and sums the fill in one column. Through pixels the
 * tests check the 60 dB scale, the instant rise, the fall by a fifth of the gap per tick, the clip
 * colour above 0.92, the layout, caption truncation and snapshots. readLevel resizes the meter
 * under test, so any check that depends on size sets the size again first.
 */
#include "UiTestSupport.h"

#include "ui/MeterComponent.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
using uitest::channelDistance;

// Calls paint directly on a transparent image of the meter's size, with no parent or background,
// so every pixel the meter leaves alone keeps alpha 0.
juce::Image paintMeter (qel::ui::MeterComponent& meter)
{
    auto image = uitest::blankImage (meter.getWidth(), meter.getHeight());
    juce::Graphics g (image);
    meter.paint (g);
    return image;
}

// Enlarged on the editor's background, for looking at.
juce::Image paintMeterEnlarged (qel::ui::MeterComponent& meter, float scale = 4.0f)
{
    auto image = uitest::blankImage (juce::roundToInt ((float) meter.getWidth() * scale),
                                     juce::roundToInt ((float) meter.getHeight() * scale));
    juce::Graphics g (image);
    g.fillAll (qel::ui::getTheme().background);
    // The background is filled before the scale so it covers the whole enlarged image; the meter
    // then draws in its own unscaled units.
    g.addTransform (juce::AffineTransform::scale (scale));
    meter.paint (g);
    return image;
}

// The level is read back from what a user sees: in a very tall meter, the filled share of the
// track in one column away from the rounded corners, counting antialiased edge pixels by coverage.
constexpr int probeTrackHeight = 4000;

// The height of 4000 + 4 + 15 leaves a 4000-row track starting at y 2, by the same 2-row insets
// and 15-row caption as the 52x44 layout tested below. Column 20 of a width-40 meter is clear of
// the rounded corners. Each pixel's green is mapped linearly, track to 0 and bar to 1, so a
// half-covered edge pixel adds about 0.5. Level 0.5 sums to about 2000, which divides to 0.5.
float readLevel (qel::ui::MeterComponent& meter, juce::Colour barColour)
{
    const auto track = qel::ui::getTheme().track;
    meter.setSize (40, probeTrackHeight + 4 + 15);
    const auto image = paintMeter (meter);

    float filled = 0.0f;

    for (int y = 2; y < 2 + probeTrackHeight; ++y)
    {
        const auto pixel = image.getPixelAt (20, y);
        filled += (float) (pixel.getGreen() - track.getGreen()) / (float) (barColour.getGreen() - track.getGreen());
    }

    return filled / (float) probeTrackHeight;
}

// Accent is the right bar colour only for levels at or below the clip threshold.
float readLevel (qel::ui::MeterComponent& meter)
{
    return readLevel (meter, qel::ui::getTheme().accent);
}

// Peak for a wanted display level on the 60 dB scale.
float peakForLevel (float level)
{
    // Inverse of level = (20·log10(peak) + 60) / 60; e.g. level 0.5 is -30 dB, peak about 0.0316,
    // and level 1 is peak 1.
    return std::pow (10.0f, (level * 60.0f - 60.0f) / 20.0f);
}

class MeterTest : public testing::Test
{
protected:
    // Runs the same tick the meter's own timer would, with a chosen peak.
    void tickWith (float peak)
    {
        source.peak.store (peak);
        meter.timerCallback();
    }

    MeterSource source;
    // Declared after source so the meter, which holds its address, is destroyed first.
    qel::ui::MeterComponent meter { &source, "OUT" };
};
} // namespace

TEST_F (MeterTest, RunsItsOwnTimerFromConstruction)
{
    EXPECT_TRUE (meter.isTimerRunning());
    EXPECT_EQ (meter.getTimerInterval(), 33);
    EXPECT_FLOAT_EQ (readLevel (meter), 0.0f);
}

TEST_F (MeterTest, TargetsOnTheSixtyDecibelScale)
{
    struct Case
    {
        float peak, level;
    };

    // 0.5 is about -6.02 dB, so (60 - 6.02) / 60 ≈ 0.8997; 0.1 is -20 dB giving 0.6667; 0.001 is
    // -60 dB, the bottom. Peaks above 1, including infinity, clamp to 1; peaks below -60 dB clamp
    // to 0.
    const Case cases[] = {
        { 1.0f, 1.0f },    { 4.0f, 1.0f },     { std::numeric_limits<float>::infinity(), 1.0f },
        { 0.5f, 0.8997f }, { 0.1f, 0.6667f },  { 0.001f, 0.0f },
        { 0.0005f, 0.0f }, { 1.0e-30f, 0.0f },
    };

    for (const auto& c : cases)
    {
        MeterSource freshSource;
        qel::ui::MeterComponent fresh (&freshSource, "OUT");
        freshSource.peak.store (c.peak);
        fresh.timerCallback(); // from 0 a higher target is reached at once

        // Above 0.92 the bar is drawn in the clip colour, so readLevel must measure coverage
        // against that colour.
        const auto barColour = c.level > 0.92f ? qel::ui::getTheme().clip : qel::ui::getTheme().accent;
        EXPECT_NEAR (readLevel (fresh, barColour), c.level, 2.0e-4f) << c.peak;
    }
}

TEST_F (MeterTest, SilenceFallsByAFifthOfTheGapPerTick)
{
    // Zero, negative and NaN peaks all count as silence. From 1, each tick keeps four fifths: 0.8,
    // 0.64, 0.512, 0.4096.
    for (const auto silence : { 0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN() })
    {
        MeterSource freshSource;
        qel::ui::MeterComponent fresh (&freshSource, "OUT");
        freshSource.peak.store (1.0f);
        fresh.timerCallback();

        freshSource.peak.store (silence);
        for (const auto expected : { 0.8f, 0.64f, 0.512f, 0.4096f })
        {
            fresh.timerCallback();
            EXPECT_NEAR (readLevel (fresh), expected, 2.0e-4f) << silence;
        }
    }
}

TEST_F (MeterTest, RisesAtOnceAndHoldsAnEqualTarget)
{
    tickWith (peakForLevel (0.2f));
    EXPECT_NEAR (readLevel (meter), 0.2f, 2.0e-4f);

    tickWith (peakForLevel (0.9f));
    EXPECT_NEAR (readLevel (meter), 0.9f, 2.0e-4f);

    const auto before = paintMeter (meter);
    tickWith (peakForLevel (0.9f));
    // An equal target changes nothing, pixel for pixel.
    EXPECT_TRUE (uitest::imagesEqual (before, paintMeter (meter)));

    // A lower target is approached, never jumped to.
    tickWith (peakForLevel (0.4f));
    // One tick from 0.9 towards 0.4 gives 0.9 - 0.5 × 0.2 = 0.8.
    EXPECT_NEAR (readLevel (meter), 0.9f + (0.4f - 0.9f) * 0.2f, 2.0e-4f);
}

TEST_F (MeterTest, PaintsTheBarInTheEditorsSize)
{
    const auto& theme = qel::ui::getTheme();
    meter.setSize (52, 44);

    // Level 0.5: the bar is (2, 14.5, 48, 12.5) in accent over the track (2, 2, 48, 25).
    tickWith (peakForLevel (0.5f));
    auto image = paintMeter (meter);

    EXPECT_EQ (image.getPixelAt (26, 20), theme.accent);
    EXPECT_EQ (image.getPixelAt (2, 20), theme.accent);
    EXPECT_EQ (image.getPixelAt (49, 20), theme.accent);
    EXPECT_EQ (image.getPixelAt (26, 15), theme.accent);
    EXPECT_EQ (image.getPixelAt (26, 26), theme.accent);
    EXPECT_EQ (image.getPixelAt (26, 13), theme.track);
    EXPECT_EQ (image.getPixelAt (26, 2), theme.track);
    // Row 14 holds the bar's fractional top edge at 14.5, so it is an even blend of accent and
    // track, within 2 per channel.
    EXPECT_LE (channelDistance (image.getPixelAt (26, 14), theme.accent.interpolatedWith (theme.track, 0.5f)), 2);

    // Outside the track (2, 2, 48, 25) the image stays transparent, including rows 27 and 28 above
    // the caption strip.
    for (const auto outside : { juce::Point<int> (1, 20),
                                juce::Point<int> (50, 20),
                                juce::Point<int> (26, 1),
                                juce::Point<int> (26, 27),
                                juce::Point<int> (26, 28) })
        EXPECT_EQ (image.getPixelAt (outside.x, outside.y).getAlpha(), 0) << outside.toString();

    // Level 1.0: the bar fills the track, in the clip colour.
    tickWith (1.0f);
    image = paintMeter (meter);

    for (const auto y : { 2, 3, 14, 26 })
        EXPECT_EQ (image.getPixelAt (26, y), theme.clip) << y;
    EXPECT_EQ (image.getPixelAt (2, 14), theme.clip);
    EXPECT_EQ (image.getPixelAt (49, 14), theme.clip);
    EXPECT_EQ (image.getPixelAt (26, 27).getAlpha(), 0);
}

TEST_F (MeterTest, TurnsToTheClipColourAboveThreshold)
{
    const auto& theme = qel::ui::getTheme();

    // 0.919 and 0.921 sit just either side of the 0.92 threshold, so each is read against a
    // different colour.
    tickWith (peakForLevel (0.919f));
    EXPECT_NEAR (readLevel (meter, theme.accent), 0.919f, 2.0e-4f);

    tickWith (peakForLevel (0.921f));
    EXPECT_NEAR (readLevel (meter, theme.clip), 0.921f, 2.0e-4f);
}

TEST_F (MeterTest, CaptionSitsInTheBottomStrip)
{
    const auto& theme = qel::ui::getTheme();
    meter.setSize (52, 44);
    const auto image = paintMeter (meter);

    int captionInk = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (channelDistance (image.getPixelAt (x, y), theme.dimText) < 8)
            {
                // At height 44 the caption strip starts at 44 - 15 = 29, so no dimText ink may sit
                // above it.
                EXPECT_GE (y, 29) << x;
                ++captionInk;
            }

    EXPECT_GT (captionInk, 10);
}

TEST_F (MeterTest, LowOrNarrowMetersShowNoBar)
{
    tickWith (1.0f); // a full bar, were there room for it

    struct Case
    {
        int width, height, barFreeRows;
    };

    // h 15: the caption takes all; h 19: 4 rows of bar area, all of it inset; w 3: no track width.
    for (const auto c : { Case { 52, 15, 0 }, Case { 52, 19, 4 }, Case { 3, 44, 29 }, Case { 0, 44, 29 } })
    {
        meter.setSize (c.width, c.height);
        const auto image = paintMeter (meter);
        const auto& theme = qel::ui::getTheme();

        int barPixels = 0, inkAbove = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);

                // A pixel exactly in the clip or track colour would mean a bar or track was drawn.
                if (pixel == theme.clip || pixel == theme.track)
                    ++barPixels;

                // Rows above barFreeRows must stay fully transparent, e.g. the 4 inset rows at
                // height 19.
                if (y < c.barFreeRows && pixel.getAlpha() != 0)
                    ++inkAbove;
            }

        EXPECT_EQ (barPixels, 0) << c.width << "x" << c.height;
        EXPECT_EQ (inkAbove, 0) << c.width << "x" << c.height;
    }

    // With the whole height as caption, the caption is drawn from the top.
    meter.setSize (52, 15);
    EXPECT_GT (uitest::countNonTransparent (paintMeter (meter)), 10);
}

// Where the caption's ink lies, and how far below the top of the capitals the last inked column starts.
struct CaptionInk
{
    // right at -1 means no ink was found.
    int left = 0, right = -1, capitalHeight = 0, lastColumnDrop = 0;
};

// Finds the box of pixels with alpha above 96 from stripTop down, then how far below the box's top
// the rightmost inked column first has ink. A final capital reaches the top, so its drop is small.
// A trailing ellipsis sits on the baseline, so its drop is more than half the capital height.
CaptionInk measureCaption (const juce::Image& image, int stripTop)
{
    CaptionInk ink;
    ink.left = image.getWidth();
    int top = image.getHeight(), bottom = -1;
    auto inked = [&image] (int x, int y) { return image.getPixelAt (x, y).getAlpha() > 96; };

    for (int y = stripTop; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (inked (x, y))
            {
                ink.left = juce::jmin (ink.left, x);
                ink.right = juce::jmax (ink.right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }

    // With no ink, capitalHeight and lastColumnDrop stay 0.
    if (ink.right < 0)
        return ink;

    ink.capitalHeight = bottom - top + 1;
    int lastColumnTop = bottom;

    for (int y = top; y <= bottom; ++y)
        if (inked (ink.right, y))
            lastColumnTop = juce::jmin (lastColumnTop, y);

    ink.lastColumnDrop = lastColumnTop - top;
    return ink;
}

TEST (MeterCaption, TooLongIsCutWithAnEllipsis)
{
    MeterSource source;
    qel::ui::MeterComponent meter (&source, "OUTPUT GAIN");

    // With room, the caption ends in a full-height letter.
    meter.setSize (200, 44);
    // 29 is the top of the caption strip at height 44.
    const auto whole = measureCaption (paintMeter (meter), 29);
    ASSERT_GT (whole.right, whole.left);
    EXPECT_LE (whole.lastColumnDrop, whole.capitalHeight / 2);

    // Cut short, it stays inside the strip and ends in dots on the baseline.
    meter.setSize (52, 44);
    EXPECT_TRUE (uitest::writeSnapshot (paintMeterEnlarged (meter), "meter-long-caption.png"));
    const auto cut = measureCaption (paintMeter (meter), 29);
    ASSERT_GT (cut.right, cut.left);
    EXPECT_GT (cut.lastColumnDrop, cut.capitalHeight / 2);
}

TEST (MeterSnapshot, HalfFullAndFalling)
{
    MeterSource source;
    qel::ui::MeterComponent meter (&source, "OUT");
    meter.setSize (52, 44);

    // Three meters side by side, four times enlarged: level 0.5, level 1.0, one tick of silence later.
    constexpr float scale = 4.0f;
    // Three 52-wide meters at 4x: 624 by 176 pixels.
    auto image = uitest::blankImage (3 * 52 * 4, 44 * 4);

    {
        juce::Graphics g (image);
        g.fillAll (qel::ui::getTheme().background);

        int column = 0;
        for (const auto peak : { peakForLevel (0.5f), 1.0f, 0.0f })
        {
            source.peak.store (peak);
            meter.timerCallback();

            juce::Graphics::ScopedSaveState state (g);
            // Each column shifts 52 units before scaling, i.e. 208 pixels. ScopedSaveState drops
            // the transform before the next meter. The third tick stores 0, so the bar falls from
            // 1 to 0.8.
            g.addTransform (juce::AffineTransform::translation (52.0f * (float) column++, 0.0f).scaled (scale));
            meter.paint (g);
        }
    }

    EXPECT_TRUE (uitest::writeSnapshot (image, "meter-half-full-falling.png"));
}
