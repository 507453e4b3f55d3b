/*
 * Checks how the editor's children connect to the processor. The controls must sit in table order
 * and show their parameters' values. The preset selector lists the programs and sets a program
 * only when the user picks one. Host program changes and restored state move the controls but not
 * the selector. A key pressed on the on-screen keyboard must sound and drive the meter. A
 * parameter listener counts host-visible changes, and two helpers build a left-button mouse event
 * and render one block.
 */
#include "EditorTestSupport.h"

#include "editor/LabeledCombo.h"
#include "ui/LabeledKnob.h"
#include "ui/MeterComponent.h"
#include "ui/Theme.h"

using namespace editortest;

namespace
{
/** Counts every value change of every parameter, as a host would see them. setCurrentProgram sets
    "shape" and "crush" in every preset, so each of its calls shows up here. */
struct ParameterChangeCounter final : private juce::AudioProcessorParameter::Listener
{
    // Sizes the counts to the parameter count up front, so parameterValueChanged can index by host
    // index without growing the vector, then listens to every parameter.
    explicit ParameterChangeCounter (juce::AudioProcessor& p)
        : processor (p),
          changes ((size_t) p.getParameters().size(), 0)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    // The counter is a local that dies before the fixture's processor, so it must unregister or
    // the parameters would keep a dangling listener.
    ~ParameterChangeCounter() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    int changesOf (int parameterIndex) const { return changes[(size_t) parameterIndex]; }
    int total() const
    {
        int sum = 0;
        for (auto count : changes)
            sum += count;
        return sum;
    }

private:
    // Runs on whichever thread set the value; in these tests that is the test thread, so a plain
    // int is enough.
    void parameterValueChanged (int parameterIndex, float) override { ++changes[(size_t) parameterIndex]; }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessor& processor;
    std::vector<int> changes;
};

// Lets a test check that one preset pick changes "crush" exactly once.
constexpr int crushIndex = 1; // host index of "crush"

// Position and mouse-down position are the same point and both times are now, giving a single
// click with no drag. The component is both the event's target and its originator, so the keyboard
// reads the position in its own coordinates.
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &component,
             &component,
             now,
             position,
             now,
             1,
             false };
}

// Passes no MIDI events, so any sound must come from notes already held. The result is the largest
// absolute sample over both channels, so 0 means silence.
float renderBlock (VelbProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return buffer.getMagnitude (0, buffer.getNumSamples());
}
} // namespace

using EditorWiring = EditorFixture;

TEST_F (EditorWiring, holdsTheEightControlsInTableOrderBoundToTheirParameters)
{
    openEditor();
    // Eight controls plus the preset selector, meter and keyboard at indices 8 to 10.
    ASSERT_EQ (editor->getNumChildComponents(), 11);

    // Only "shape" is a combo control, which is why the knob loop below starts at 1.
    EXPECT_NE (dynamic_cast<LabeledCombo*> (editor->getChildComponent (0)), nullptr);

    const char* captions[] = { "SHAPE", "CRUSH", "VIB", "ATK", "DEC", "SUS", "REL", "VOLUME" };
    const char* ids[] = { "shape", "crush", "vibrato", "attack", "decay", "sustain", "release", "volume" };

    for (int i = 1; i < 8; ++i)
    {
        SCOPED_TRACE (ids[i]);
        auto& knob = childAs<qel::ui::LabeledKnob> (*editor, i);
        // A knob's child 0 is its slider and child 1 its caption.
        EXPECT_EQ (childAs<juce::Label> (knob, 1).getText(), captions[i]);
        // Bound: the slider shows the parameter's own value.
        EXPECT_FLOAT_EQ ((float) knobSlider (i).getValue(), plain (processor, ids[i]));
    }

    // The combo control's caption is its child 0.
    EXPECT_EQ (childAs<juce::Label> (*editor->getChildComponent (0), 0).getText(), "SHAPE");
    EXPECT_NE (dynamic_cast<qel::ui::MeterComponent*> (&meter()), nullptr);

    for (auto* child : editor->getChildren())
        EXPECT_TRUE (child->isVisible());
}

TEST_F (EditorWiring, presetSelectorListsTheProgramsAndShowsHeroLeadOnAFreshInstance)
{
    openEditor();
    auto& box = presetBox();

    const juce::StringArray names { "Hero Lead", "Thin Pulse", "Tri Bass", "Noise Hit", "Arcade Blip" };
    // Asserted so that the loop below never asks for an item past the end.
    ASSERT_EQ (box.getNumItems(), names.size());

    for (int i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ (box.getItemText (i), names[i]);
        // Item id is program index plus one, because a ComboBox uses id 0 for "nothing selected".
        EXPECT_EQ (box.getItemId (i), i + 1);
    }

    // A fresh processor is at program 0.
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (box.getText(), "Hero Lead");
}

TEST_F (EditorWiring, openingTheEditorChangesNeitherProgramNorParameters)
{
    // The program is set before any editor exists, and "crush" is then moved off that preset's
    // value so a stray reapply of the preset would show.
    processor.setCurrentProgram (3);
    setPlain (processor, "crush", 0.25f);

    // Attached only after setup, so it counts nothing but what opening the editor and its timers
    // do.
    ParameterChangeCounter counter (processor);
    openEditor();
    // Lets asynchronous attachment updates and timers run, which could otherwise push values back
    // to the processor.
    pumpMessages (50);

    EXPECT_EQ (counter.total(), 0);
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    EXPECT_FLOAT_EQ (plain (processor, "crush"), 0.25f);
    // Program 3 shows as id 4.
    EXPECT_EQ (presetBox().getSelectedId(), 4);
    EXPECT_EQ (presetBox().getText(), "Noise Hit");
}

TEST_F (EditorWiring, pickingAPresetSetsThatProgramOnceAndIdZeroDoesNothing)
{
    openEditor();
    ParameterChangeCounter counter (processor);

    // A synchronous notification runs the selector's handler before this call returns; id 3 means
    // program 2.
    presetBox().setSelectedId (3, juce::sendNotificationSync); // "Tri Bass"
    pumpMessages (20);

    // Exactly one change shows that the program was applied once, not again by a second
    // notification.
    EXPECT_EQ (counter.changesOf (crushIndex), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 2);
    EXPECT_FLOAT_EQ (plain (processor, "crush"), 0.6f);
    EXPECT_FLOAT_EQ (plain (processor, "sustain"), 0.9f);
    EXPECT_EQ (shapeBox().getText(), "Triangle");

    const int changesBefore = counter.total();
    // Id 0 clears the selection and must neither set a program nor touch a parameter.
    presetBox().setSelectedId (0, juce::sendNotificationSync);
    pumpMessages (20);

    EXPECT_EQ (counter.total(), changesBefore);
    EXPECT_EQ (processor.getCurrentProgram(), 2);
}

TEST_F (EditorWiring, hostProgramChangeMovesTheControlsButNotThePresetSelector)
{
    openEditor();
    processor.setCurrentProgram (3); // "Noise Hit", as the host would select it
    pumpMessages (20);

    EXPECT_EQ (shapeBox().getText(), "Noise");
    EXPECT_NEAR (knobSlider (1).getValue(), 0.7, 1.0e-4);  // crush
    EXPECT_NEAR (knobSlider (4).getValue(), 0.08, 1.0e-4); // decay
    EXPECT_NEAR (knobSlider (5).getValue(), 0.0, 1.0e-4);  // sustain
    // The selector keeps the item it had when the editor opened.
    EXPECT_EQ (presetBox().getText(), "Hero Lead");

    // A restored state moves the controls too, and still not the selector or the program.
    juce::MemoryBlock saved;
    {
        // Saved from a second processor in its own scope, so only the bytes reach the processor
        // under test.
        VelbProcessor other;
        other.setCurrentProgram (4); // "Arcade Blip"
        other.getStateInformation (saved);
    }
    // Restoring state changes parameters but not the current program, which stays 3.
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    pumpMessages (50);

    EXPECT_EQ (shapeBox().getText(), "Pulse 25%");
    EXPECT_NEAR (knobSlider (1).getValue(), 0.8, 1.0e-4);
    EXPECT_EQ (presetBox().getText(), "Hero Lead");
    EXPECT_EQ (processor.getCurrentProgram(), 3);

    // The next editor reads the current program afresh.
    closeEditor();
    // A new editor reads getCurrentProgram, here 3, and so selects id 4.
    openEditor();
    EXPECT_EQ (presetBox().getSelectedId(), 4);
    EXPECT_EQ (presetBox().getText(), "Noise Hit");
}

TEST_F (EditorWiring, aKeyPressedOnTheKeyboardSoundsInTheNextBlockAndTheMeterFollows)
{
    // Prepared first so the voices have a sample rate before blocks are rendered.
    processor.prepareToPlay (48000.0, 512);
    openEditor();
    // A mouse press only reaches a key of a keyboard that is really on screen.
    editor->addToDesktop (0);

    auto& keys = keyboard();
    EXPECT_EQ (keys.getLowestVisibleKey(), 36);
    EXPECT_FLOAT_EQ (keys.getKeyWidth(), 20.0f);
    EXPECT_EQ (keys.getOrientation(), juce::KeyboardComponentBase::horizontalKeyboard);

    // Silence before any key is down.
    EXPECT_EQ (renderBlock (processor), 0.0f);

    // The centre of key 60's rectangle, in the keyboard's own coordinates.
    const auto key = keys.getRectangleForKey (60).getCentre();
    keys.mouseDown (mouseEventAt (keys, key));

    EXPECT_TRUE (processor.keyboardState.isNoteOn (1, 60));
    EXPECT_GT (renderBlock (processor), 0.0f);

    bool voiceOnKey = false;
    // Some voice of the synthesiser must be playing note 60.
    for (int i = 0; i < processor.getSynthesiser().getNumVoices(); ++i)
        voiceOnKey = voiceOnKey || processor.getSynthesiser().getVoice (i)->getCurrentlyPlayingNote() == 60;
    EXPECT_TRUE (voiceOnKey);

    // The meter's bar rises with the processor's peak: the bottom of its track turns amber or red.
    const auto peak = processor.meterSource.peak.load();
    // A peak is needed for the meter to have anything to draw.
    ASSERT_GT (peak, 0.001f);
    // Gives the meter's timer time to read the peak and repaint.
    pumpMessages (150);

    const auto& theme = qel::ui::getTheme();
    const auto snapshot = meter().createComponentSnapshot (meter().getLocalBounds());
    // Samples the middle column at row 2 + 25 - 2 = 25, which the test treats as the bottom of the
    // bar's track.
    const auto barBottom = snapshot.getPixelAt (meter().getWidth() / 2, 2 + 25 - 2);
    EXPECT_TRUE (barBottom == theme.accent || barBottom == theme.clip) << barBottom.toDisplayString (true);

    // Releasing the mouse ends the note on channel 1.
    keys.mouseUp (mouseEventAt (keys, key));
    EXPECT_FALSE (processor.keyboardState.isNoteOn (1, 60));
}
