#include "hosting/PluginHost.h"

#include <gtest/gtest.h>

TEST (HostedEditor, opensAFixed720By400WindowThatTheHostCannotResize)
{
    juce::String error;
    auto plugin = velbhost::createInstance (velbhost::builtBundle(), 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    ASSERT_TRUE (plugin->hasEditor());

    for (int opening = 0; opening < 3; ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditor());
        ASSERT_NE (editor, nullptr);

        EXPECT_EQ (editor->getWidth(), 720);
        EXPECT_EQ (editor->getHeight(), 400);
        EXPECT_FALSE (editor->isResizable());

        // Shown in a real window, as a DAW does, the plug-in's view is attached and painted.
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
        EXPECT_EQ (editor->getWidth(), 720);
        EXPECT_EQ (editor->getHeight(), 400);

        // A host that asks for another size is held to the plug-in's own.
        if (auto* constrainer = editor->getConstrainer())
        {
            constrainer->setBoundsForComponent (editor.get(), { 0, 0, 900, 600 }, false, false, true, true);
            EXPECT_EQ (editor->getWidth(), 720);
            EXPECT_EQ (editor->getHeight(), 400);
        }

        editor->removeFromDesktop();
        plugin->editorBeingDeleted (editor.get());
    }
}
