/*
 * Tests the shared theme and the two font helpers. `themeMatchesTable` compares every palette
 * colour and size with fixed values. The tests check that repeated `getTheme` calls return one
 * object holding those values, and that a first build raced from two threads in a fresh child
 * process still yields one instance. The font tests check height, bold style and default typeface
 * name for `uiFont` and `monoFont`.
 */
#include "ui/Theme.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace
{
// Exact float equality holds because the header initialises these fields from the same literals
// and `getTheme` hands out only a const reference.
bool themeMatchesTable (const qel::ui::Theme& theme)
{
    return theme.background.getARGB() == 0xff0c0c0e && theme.panel.getARGB() == 0xff141417 &&
           theme.knobBody.getARGB() == 0xff1a1a1e && theme.track.getARGB() == 0xff26262b &&
           theme.outline.getARGB() == 0xff34343b && theme.accent.getARGB() == 0xffe8b24c &&
           theme.pointerColour.getARGB() == 0xfff3d38a && theme.teal.getARGB() == 0xff37b9a8 &&
           theme.text.getARGB() == 0xffeceae6 && theme.labelText.getARGB() == 0xffa6988a &&
           theme.dimText.getARGB() == 0xff6f6357 && theme.clip.getARGB() == 0xffff5c4d &&
           theme.knobLineRatio == 0.16f && theme.titleSize == 22.0f && theme.labelSize == 12.0f &&
           theme.smallSize == 10.0f;
}
// Two threads released together both ask for the theme; 0 when they got one instance with the
// table's values.
int raceForFirstBuild()
{
    // Counts started threads; each spins until both have arrived, so their `getTheme` calls begin
    // as close together as the scheduler allows.
    std::atomic<int> ready { 0 };
    // Each thread writes only its own slot, and the joins below make those writes visible before
    // they are read.
    const qel::ui::Theme* seen[2] = { nullptr, nullptr };
    bool valuesRight[2] = { false, false };

    auto reader = [&] (int index)
    {
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();

        seen[index] = &qel::ui::getTheme();
        valuesRight[index] = themeMatchesTable (*seen[index]);
    };

    std::thread a (reader, 0);
    std::thread b (reader, 1);
    a.join();
    b.join();

    // The last comparison checks that a later call from this thread sees the same object the
    // racing threads got.
    const bool sameInstance = seen[0] != nullptr && seen[0] == seen[1] && seen[0] == &qel::ui::getTheme();
    // Any mismatch yields exit code 1, which `EXPECT_EXIT` reports as a failure against code 0.
    return sameInstance && valuesRight[0] && valuesRight[1] ? 0 : 1;
}
} // namespace

TEST (Theme, IsOneInstanceHoldingThePalette)
{
    const auto& first = qel::ui::getTheme();
    const auto& second = qel::ui::getTheme();

    EXPECT_EQ (&first, &second);
    EXPECT_TRUE (themeMatchesTable (first));
    EXPECT_EQ (first.accent.getARGB(), 0xffe8b24cu);
    EXPECT_FLOAT_EQ (first.knobLineRatio, 0.16f);
}

TEST (Theme, FirstBuiltFromTwoThreadsAtOnceGivesOneInstance)
{
    // The threadsafe style re-runs this test in a fresh process, where the theme is not built yet,
    // so the two threads really race for its first construction.
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    // The child process exits with the race result; the empty pattern places no demand on its
    // error output.
    EXPECT_EXIT (std::exit (raceForFirstBuild()), testing::ExitedWithCode (0), "");
}

TEST (Fonts, UiFontIsTheDefaultSansPlainOrBold)
{
    const auto plain = qel::ui::uiFont (11.0f, false);
    EXPECT_FLOAT_EQ (plain.getHeight(), 11.0f);
    EXPECT_FALSE (plain.isBold());
    EXPECT_FALSE (plain.isItalic());
    EXPECT_EQ (plain.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());

    const auto bold = qel::ui::uiFont (22.0f, true);
    EXPECT_FLOAT_EQ (bold.getHeight(), 22.0f);
    EXPECT_TRUE (bold.isBold());
    EXPECT_EQ (bold.getTypefaceName(), plain.getTypefaceName());
}

TEST (Fonts, MonoFontIsTheDefaultMonospacedAlwaysBold)
{
    for (const auto height : { 10.0f, 11.0f, 12.0f, 40.0f })
    {
        const auto font = qel::ui::monoFont (height);

        EXPECT_FLOAT_EQ (font.getHeight(), height);
        EXPECT_TRUE (font.isBold()) << height;
        // The style is checked by name because `monoFont` sets it with the string "Bold" rather
        // than a style flag.
        EXPECT_EQ (font.getTypefaceStyle(), "Bold") << height;
        EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultMonospacedFontName()) << height;
    }
}
