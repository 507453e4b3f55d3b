#pragma once

#include "TestSupport.h"
#include "editor/VelbEditor.h"
#include "processor/VelbProcessor.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace juce::detail
{
// JUCE's own single step of the message loop. The plug-in is built without modal loops, so
// runDispatchLoopUntil is not available to the tests.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce::detail

namespace editortest
{
/** Delivers timer callbacks, async updates and repaints for roughly `milliseconds`. */
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

// The editor's children, in the order it adds them: the eight controls, then these three.
constexpr int presetBoxIndex = 8;
constexpr int meterIndex = 9;
constexpr int keyboardIndex = 10;

template <typename ComponentType>
ComponentType& childAs (juce::Component& parent, int index)
{
    auto* typed = dynamic_cast<ComponentType*> (parent.getChildComponent (index));

    if (typed == nullptr)
        throw std::runtime_error ("unexpected child type at index " + std::to_string (index));

    return *typed;
}

using velbtest::plain;
using velbtest::setPlain;

/** A processor with an open editor, built as a host builds it. */
struct EditorFixture : public ::testing::Test
{
    /** Built and shown as a host does when it opens the plug-in's view. */
    void openEditor()
    {
        editor.reset (processor.createEditorIfNeeded());
        editor->setVisible (true);
    }

    /** Deleted as the plug-in wrapper deletes it when the host closes the view. */
    void closeEditor()
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());

        editor.reset();
    }

    void TearDown() override { closeEditor(); }

    juce::ComboBox& presetBox() { return childAs<juce::ComboBox> (*editor, presetBoxIndex); }
    juce::MidiKeyboardComponent& keyboard() { return childAs<juce::MidiKeyboardComponent> (*editor, keyboardIndex); }
    juce::Component& meter() { return *editor->getChildComponent (meterIndex); }

    /** The combo box inside the "shape" control, and the slider inside a knob. */
    juce::ComboBox& shapeBox() { return childAs<juce::ComboBox> (*editor->getChildComponent (0), 1); }
    juce::Slider& knobSlider (int controlIndex)
    {
        return childAs<juce::Slider> (*editor->getChildComponent (controlIndex), 0);
    }

    VelbProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace editortest
