#include "ui/Theme.h"

namespace qel::ui
{
const Theme& getTheme()
{
    // A function-local static gives a thread-safe one-time build and is never rebuilt.
    static const Theme theme;
    return theme;
}

juce::Font uiFont (float height, bool bold)
{
    return juce::Font (juce::FontOptions (height, bold ? juce::Font::bold : juce::Font::plain));
}

juce::Font monoFont (float height)
{
    return juce::Font (juce::FontOptions {}
                           .withName (juce::Font::getDefaultMonospacedFontName())
                           .withHeight (height)
                           .withStyle ("Bold"));
}
} // namespace qel::ui
