/*
 * Shows a level meter that polls a shared peak on a 33 ms timer. Each tick maps the peak onto 0–1
 * over a -60..0 dB scale, lets rises through at once and eases falls, then asks for a repaint.
 * `paint` draws the caption strip at the bottom, the track above it and a bar whose height is the
 * stored level, switching colour near the top.
 */
#include "ui/MeterComponent.h"

#include "ui/Theme.h"

#include <cmath>

namespace qel::ui
{
namespace
{
constexpr int timerIntervalMs = 33;
constexpr float floorDb = -60.0f;
constexpr float fallFactor = 0.2f;
constexpr int captionHeight = 15;
constexpr float trackInset = 2.0f;
constexpr float cornerSize = 3.0f;
constexpr float clipThreshold = 0.92f;
} // namespace

MeterComponent::MeterComponent (const MeterSource* sourceToPoll, juce::String labelText)
    : source (sourceToPoll),
      label (std::move (labelText))
{
    startTimer (timerIntervalMs);
}

MeterComponent::~MeterComponent()
{
    stopTimer();
}

void MeterComponent::timerCallback()
{
    // The relaxed load reads this one value only; nothing else is ordered by it.
    const auto peak = source->peak.load (std::memory_order_relaxed);

    // The ordered comparison sends zero, negative and NaN peaks to the floor: they read as silence.
    auto db = floorDb;

    if (peak > 0.0f)
        db = juce::jmax (20.0f * std::log10 (peak), floorDb);

    // For example, peak 0.5 gives about -6.02 dB, so target = (−6.02 + 60) / 60 ≈ 0.90.
    const auto target = juce::jlimit (0.0f, 1.0f, (db - floorDb) / -floorDb);

    // When falling, each tick closes a fifth of the gap: from 1 toward 0 the level reads 0.8,
    // 0.64, 0.512, and so on.
    if (target > level)
        level = target;
    else
        level += (target - level) * fallFactor;

    repaint();
}

void MeterComponent::paint (juce::Graphics& g)
{
    const auto& theme = getTheme();

    auto barArea = getLocalBounds();
    const auto captionArea = barArea.removeFromBottom (captionHeight);

    g.setColour (theme.dimText);
    g.setFont (monoFont (theme.smallSize));
    g.drawText (label, captionArea.toFloat(), juce::Justification::centred, true);

    const auto trackArea = barArea.toFloat().reduced (trackInset);
    g.setColour (theme.track);
    g.fillRoundedRectangle (trackArea, cornerSize);

    const auto shownLevel = level;
    const auto bar = trackArea.withTop (trackArea.getBottom() - trackArea.getHeight() * shownLevel);
    // The threshold 0.92 sits at -60 + 0.92 × 60 = -4.8 dB.
    g.setColour (shownLevel > clipThreshold ? theme.clip : theme.accent);
    g.fillRoundedRectangle (bar, cornerSize);
}
} // namespace qel::ui
