#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** JUCE's synthesiser with a voice-stealing choice that never touches the heap.

    JUCE's own findVoiceToSteal empties its list of candidates with a call that frees the list's
    storage and then refills it, so every stolen note allocates and frees on the audio thread.
    This override makes exactly the same choice from a list on the stack.
*/
class VelbSynthesiser final : public juce::Synthesiser
{
public:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay,
                                              int midiChannel,
                                              int midiNoteNumber) const override;
};
