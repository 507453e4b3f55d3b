#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qel::ui
{
/** The kit's palette and sizes. Every colour is opaque; translucent or lighter variants are made
    where they are used, with withAlpha or brighter. */
struct Theme
{
    juce::Colour background { 0xff0c0c0e };
    juce::Colour panel { 0xff141417 };
    juce::Colour knobBody { 0xff1a1a1e };
    juce::Colour track { 0xff26262b };
    juce::Colour outline { 0xff34343b };
    juce::Colour accent { 0xffe8b24c };
    juce::Colour pointerColour { 0xfff3d38a };
    juce::Colour teal { 0xff37b9a8 };
    juce::Colour text { 0xffeceae6 };
    juce::Colour labelText { 0xffa6988a };
    juce::Colour dimText { 0xff6f6357 };
    juce::Colour clip { 0xffff5c4d };

    float knobLineRatio = 0.16f; // arc thickness as a fraction of the knob radius
    float titleSize = 22.0f;
    float labelSize = 12.0f;
    float smallSize = 10.0f;
};

/** The one shared, read-only theme, built on first use. */
const Theme& getTheme();

/** The default sans-serif typeface, plain or bold. */
juce::Font uiFont (float height, bool bold);

/** The default monospaced typeface, always bold. */
juce::Font monoFont (float height);
} // namespace qel::ui
