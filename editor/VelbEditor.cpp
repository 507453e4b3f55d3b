/*
 * Builds the plug-in's window from a fixed list of control specs: a combo box for each choice
 * parameter and a knob for each of the others, each bound to its parameter in the processor's
 * tree. The preset box lists the factory presets and switches the processor's program when the
 * user picks one. The on-screen keyboard feeds the processor's keyboard state. A timer repaints
 * the whole editor about fifteen times a second. resized places the header widgets, the keyboard
 * strip and then the control grid, and paint draws the background glow and the header text.
 */
#include "editor/VelbEditor.h"

#include "editor/LabeledCombo.h"
#include "processor/ParameterIds.h"
#include "ui/LabeledKnob.h"
#include "ui/Theme.h"

namespace
{
constexpr int editorWidth = 720;
constexpr int editorHeight = 400;
constexpr int repaintIntervalMs = 66;
constexpr float keyboardKeyWidth = 20.0f;
constexpr int keyboardLowestKey = 36; // two octaves below middle C

constexpr int outerMargin = 18;
constexpr int headerHeight = 56;
constexpr int titleSpaceWidth = 250;
constexpr int presetSlotWidth = 160;
constexpr int meterSlotWidth = 60;
constexpr int keyboardStripHeight = 74;
constexpr int headerGap = 6;
constexpr int cellWidth = 86;
constexpr int cellHeight = 90;

constexpr float glowCentreY = 110.0f;
constexpr float glowEdgeY = 380.0f;
constexpr float glowAlpha = 0.1f;
} // namespace

VelbEditor::VelbEditor (VelbProcessor& p)
    : juce::AudioProcessorEditor (p),
      processorRef (p),
      outMeter (&processorRef.meterSource, "OUT"),
      keyboard (p.keyboardState, juce::KeyboardComponentBase::horizontalKeyboard)
{
    // Installed on the editor only: the children inherit it, and other plug-in instances and the
    // process-wide default stay untouched.
    setLookAndFeel (&lookAndFeel);

    // The order here is the grid order, filled left to right and then down. Only the shape
    // parameter gets a combo box.
    specs = {
        { ParameterIds::shape, "SHAPE", true },  { ParameterIds::crush, "CRUSH", false },
        { ParameterIds::vibrato, "VIB", false }, { ParameterIds::attack, "ATK", false },
        { ParameterIds::decay, "DEC", false },   { ParameterIds::sustain, "SUS", false },
        { ParameterIds::release, "REL", false }, { ParameterIds::volume, "VOLUME", false },
    };

    for (const auto& spec : specs)
    {
        std::unique_ptr<juce::Component> control;

        if (spec.isChoice)
            control = std::make_unique<LabeledCombo> (processorRef.apvts, spec.paramId, spec.label);
        else
            control = std::make_unique<qel::ui::LabeledKnob> (processorRef.apvts, spec.paramId, spec.label);

        addAndMakeVisible (*control);
        controls.push_back (std::move (control));
    }

    addAndMakeVisible (presetBox);
    // Filled before onChange is set, so building the list cannot switch the program.
    refreshPresets();

    presetBox.onChange = [this]
    {
        // Item ids are program indices plus 1; id 0 means nothing is selected.
        const int id = presetBox.getSelectedId();

        if (id - 1 >= 0)
            processorRef.setCurrentProgram (id - 1);
    };

    addAndMakeVisible (outMeter);

    keyboard.setKeyWidth (keyboardKeyWidth);
    keyboard.setLowestVisibleKey (keyboardLowestKey);
    addAndMakeVisible (keyboard);

    // 66 ms between repaints comes to about 15 repaints a second.
    startTimer (repaintIntervalMs);

    // Last, so that the first layout pass finds every child in place.
    setSize (editorWidth, editorHeight);
}

VelbEditor::~VelbEditor()
{
    // The timer stops before any member is torn down, and the look-and-feel is detached while it
    // still exists.
    stopTimer();
    setLookAndFeel (nullptr);
}

void VelbEditor::refreshPresets()
{
    // Filled and selected silently: opening the editor must not change the program or parameters.
    presetBox.clear (juce::dontSendNotification);

    const auto& presets = getPresets();

    // Ids start at 1 because a combo box reserves 0 for no selection, so preset 0 gets id 1.
    for (size_t i = 0; i < presets.size(); ++i)
        presetBox.addItem (presets[i].name, (int) i + 1);

    presetBox.setSelectedId (processorRef.getCurrentProgram() + 1, juce::dontSendNotification);
}

void VelbEditor::timerCallback()
{
    // Repaints the whole editor, children included.
    repaint();
}

void VelbEditor::resized()
{
    // 720 by 400, less 18 on each side, leaves 684 by 364.
    auto area = getLocalBounds().reduced (outerMargin);

    auto header = area.removeFromTop (headerHeight);
    header.removeFromLeft (titleSpaceWidth); // the painted brand and title live here

    // A 160-wide slot, less 4 on each side and 14 above and below, gives a 152 by 28 box.
    presetBox.setBounds (header.removeFromRight (presetSlotWidth).reduced (4, 14));
    outMeter.setBounds (header.removeFromRight (meterSlotWidth).reduced (4, 6));
    keyboard.setBounds (area.removeFromBottom (keyboardStripHeight).reduced (0, 6));

    area.removeFromTop (headerGap);

    // Fixed-size cells from the left edge; on a small window they may run past the area.
    const int columns = juce::jmax (1, area.getWidth() / cellWidth);

    // At 684 wide there are 684 / 86 = 7 columns. The eight controls take one full row and one
    // cell of the next, so index 7 lands at column 0, row 1.
    for (size_t i = 0; i < controls.size(); ++i)
    {
        const int index = (int) i;
        controls[i]->setBounds (area.getX() + (index % columns) * cellWidth,
                                area.getY() + (index / columns) * cellHeight,
                                cellWidth,
                                cellHeight);
    }
}

void VelbEditor::paint (juce::Graphics& g)
{
    const auto& theme = qel::ui::getTheme();

    g.fillAll (theme.background);

    const float centreX = (float) getWidth() * 0.5f;
    // The gradient is radial: the glow is centred at (centreX, 110) and fades to transparent 270
    // pixels away, where the second point lies.
    g.setGradientFill (juce::ColourGradient (theme.teal.withAlpha (glowAlpha),
                                             centreX,
                                             glowCentreY,
                                             theme.background.withAlpha (0.0f),
                                             centreX,
                                             glowEdgeY,
                                             true));
    // Covers the whole editor, so the glow sits over the background fill.
    g.fillRect (getLocalBounds());

    const float headerTextSize = theme.smallSize + 1.0f;

    g.setColour (theme.accent);
    g.setFont (qel::ui::monoFont (headerTextSize));
    g.drawText ("QEL", juce::Rectangle<float> (20.0f, 16.0f, 60.0f, 14.0f), juce::Justification::left, true);

    g.setColour (theme.text);
    g.setFont (qel::ui::uiFont (theme.titleSize, true));
    g.drawText ("VELB", juce::Rectangle<float> (20.0f, 28.0f, 380.0f, 30.0f), juce::Justification::left, true);

    g.setColour (theme.dimText);
    g.setFont (qel::ui::uiFont (headerTextSize, false));
    g.drawText ("Razerovo / 8-bit synth",
                juce::Rectangle<float> (20.0f, 58.0f, 380.0f, 16.0f),
                juce::Justification::left,
                true);
}
