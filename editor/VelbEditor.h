#pragma once

#include "processor/VelbProcessor.h"
#include "ui/MeterComponent.h"
#include "ui/QelLookAndFeel.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>
#include <vector>

/** One parameter control of the editor: which parameter, its caption, and whether it is a choice
    box rather than a knob. */
struct ControlSpec
{
    juce::String paramId;
    juce::String label;
    bool isChoice = false;
};

/** The plug-in's fixed 720 by 400 window: a painted header with the preset selector and the output
    meter, a grid of controls bound to the parameters, and an on-screen keyboard that plays the
    instrument. */
class VelbEditor final : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit VelbEditor (VelbProcessor& p);
    ~VelbEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;
    void refreshPresets();

    // Declared first so that the controls are destroyed last, after the look-and-feel has been
    // detached from the editor.
    std::vector<ControlSpec> specs;
    std::vector<std::unique_ptr<juce::Component>> controls;

    VelbProcessor& processorRef;

    // Outlives the widgets below, which may still refer to it while they are destroyed.
    qel::ui::QelLookAndFeel lookAndFeel;

    juce::ComboBox presetBox;
    qel::ui::MeterComponent outMeter;
    juce::MidiKeyboardComponent keyboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelbEditor)
};
