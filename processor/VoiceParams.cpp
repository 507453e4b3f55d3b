/*
 * Fills a VoiceParams record with the parameter tree's raw value pointers, one lookup per field by
 * its matching id. Voices can then load each value atomically without going through the tree.
 */
#include "VoiceParams.h"

#include "ParameterIds.h"

void bindParameters (VoiceParams& params, juce::AudioProcessorValueTreeState& apvts)
{
    params.shape = apvts.getRawParameterValue (ParameterIds::shape);
    params.crush = apvts.getRawParameterValue (ParameterIds::crush);
    params.vibrato = apvts.getRawParameterValue (ParameterIds::vibrato);
    params.attack = apvts.getRawParameterValue (ParameterIds::attack);
    params.decay = apvts.getRawParameterValue (ParameterIds::decay);
    params.sustain = apvts.getRawParameterValue (ParameterIds::sustain);
    params.release = apvts.getRawParameterValue (ParameterIds::release);
}
