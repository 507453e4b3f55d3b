#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace uitest
{
// Largest difference of any ARGB channel, so an antialiased edge pixel can be told from a wrong colour.
inline int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs ((int) a.getAlpha() - (int) b.getAlpha()),
                       std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()));
}

inline juce::Image blankImage (int width, int height)
{
    return juce::Image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
}

inline bool imagesEqual (const juce::Image& a, const juce::Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

inline int countNonTransparent (const juce::Image& image)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                ++count;

    return count;
}

/** Writes a PNG into the test output folder, creating the folder when it is missing. */
inline bool writeSnapshot (const juce::Image& image, const juce::String& fileName)
{
    const juce::File folder (VELB_TEST_OUTPUT_DIR);

    if (! folder.createDirectory())
        return false;

    const auto file = folder.getChildFile (fileName);
    file.deleteFile();

    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}
} // namespace uitest
