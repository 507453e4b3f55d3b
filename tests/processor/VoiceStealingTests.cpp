#include "TestSupport.h"
#include "processor/VelbSound.h"
#include "processor/VelbSynthesiser.h"
#include "processor/VelbVoice.h"

#include <gtest/gtest.h>

namespace
{
// JUCE's own synthesiser, with its stealing choice opened up for comparison.
struct JuceStealing final : public juce::Synthesiser
{
    juce::SynthesiserVoice* steal (juce::SynthesiserSound* sound, int note) const
    {
        return findVoiceToSteal (sound, 1, note);
    }
};

// Long releases, so that released notes stay candidates for stealing.
struct Voices : public velbtest::TestVoiceParams
{
    Voices() { release = 2.0f; }

    void fill (juce::Synthesiser& synth)
    {
        synth.addSound (new VelbSound());

        for (int i = 0; i < 8; ++i)
        {
            auto* voice = static_cast<VelbVoice*> (synth.addVoice (new VelbVoice (params)));
            velbtest::prepareVoice (*voice, 48000.0);
        }

        synth.setCurrentPlaybackSampleRate (48000.0);
        synth.setNoteStealingEnabled (true);
    }
};

int indexOf (const juce::Synthesiser& synth, const juce::SynthesiserVoice* voice)
{
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (synth.getVoice (i) == voice)
            return i;

    return -1;
}
} // namespace

// The same random playing (more notes than voices, releases, sustain and sostenuto pedals) on our
// synthesiser and on JUCE's: before every event both would steal the same voice for any note, and
// afterwards every voice plays the same note in both.
TEST (VoiceStealing, choosesTheSameVoiceAsJuce)
{
    Voices voices;
    VelbSynthesiser ours;
    JuceStealing juces;
    voices.fill (ours);
    voices.fill (juces);

    juce::Random random (0x57ea1);
    juce::AudioBuffer<float> buffer (2, 64);
    int comparisons = 0;

    for (int step = 0; step < 3000; ++step)
    {
        if (ours.getVoice (7)->isVoiceActive())
        {
            for (const int note : { 40 + random.nextInt (40), 60 })
            {
                const auto* sound = ours.getSound (0).get();
                const int expected = indexOf (juces, juces.steal (juces.getSound (0).get(), note));
                EXPECT_EQ (indexOf (ours, ours.findVoiceToSteal (const_cast<juce::SynthesiserSound*> (sound), 1, note)),
                           expected)
                    << "step " << step << ", note " << note;
                ++comparisons;
            }
        }

        juce::MidiBuffer midi;
        const int note = 40 + random.nextInt (40);

        switch (random.nextInt (10))
        {
            case 0:
                midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
                break;
            case 1:
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, random.nextBool() ? 127 : 0), 0);
                break;
            case 2:
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 66, random.nextBool() ? 127 : 0), 0);
                break;
            default:
                midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
                break;
        }

        for (auto* synth : { static_cast<juce::Synthesiser*> (&ours), static_cast<juce::Synthesiser*> (&juces) })
        {
            buffer.clear();
            synth->renderNextBlock (buffer, midi, 0, 64);
        }

        for (int i = 0; i < 8; ++i)
            ASSERT_EQ (ours.getVoice (i)->getCurrentlyPlayingNote(), juces.getVoice (i)->getCurrentlyPlayingNote())
                << "voice " << i << " after step " << step;
    }

    EXPECT_GT (comparisons, 1000);
}
