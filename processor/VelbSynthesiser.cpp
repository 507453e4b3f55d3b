#include "VelbSynthesiser.h"

#include <algorithm>
#include <array>

namespace
{
// Far more than the instrument's eight voices; a synthesiser with more falls back to JUCE's.
constexpr int maxStealCandidates = 64;
} // namespace

juce::SynthesiserVoice* VelbSynthesiser::findVoiceToSteal (juce::SynthesiserSound* soundToPlay,
                                                           int midiChannel,
                                                           int midiNoteNumber) const
{
    if (getNumVoices() > maxStealCandidates)
        return juce::Synthesiser::findVoiceToSteal (soundToPlay, midiChannel, midiNoteNumber);

    // The voices that could be stolen, oldest first, and the lowest and highest notes that are
    // still held (by a key or a pedal), which are protected where possible.
    std::array<juce::SynthesiserVoice*, maxStealCandidates> candidates {};
    int numCandidates = 0;
    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;

    for (auto* voice : voices)
    {
        if (! voice->canPlaySound (soundToPlay))
            continue;

        candidates[(size_t) numCandidates++] = voice;

        if (! voice->isPlayingButReleased())
        {
            const int note = voice->getCurrentlyPlayingNote();

            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;

            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }

    const auto begin = candidates.begin();
    const auto end = begin + numCandidates;

    // Start times are unique, so one sort gives the same order as sorting after every insertion.
    std::sort (begin,
               end,
               [] (const juce::SynthesiserVoice* a, const juce::SynthesiserVoice* b)
               { return a->wasStartedBefore (*b); });

    // With a single held note there is nothing between the lowest and the highest to protect.
    if (top == low)
        top = nullptr;

    const auto unprotected = [&] (const juce::SynthesiserVoice* voice) { return voice != low && voice != top; };

    // The oldest voice already playing the same note.
    for (auto it = begin; it != end; ++it)
        if ((*it)->getCurrentlyPlayingNote() == midiNoteNumber)
            return *it;

    // The oldest unprotected voice that has been released.
    for (auto it = begin; it != end; ++it)
        if (unprotected (*it) && (*it)->isPlayingButReleased())
            return *it;

    // The oldest unprotected voice without a key down.
    for (auto it = begin; it != end; ++it)
        if (unprotected (*it) && ! (*it)->isKeyDown())
            return *it;

    // The oldest unprotected voice.
    for (auto it = begin; it != end; ++it)
        if (unprotected (*it))
            return *it;

    // Only protected voices are left: the highest note goes before the lowest.
    return top != nullptr ? top : low;
}
