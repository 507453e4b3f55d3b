#include "VoiceParams.h"

void bindParameters (VoiceParams& params, juce::AudioProcessorValueTreeState& apvts)
{
    params.shape = apvts.getRawParameterValue ("shape");
    params.crush = apvts.getRawParameterValue ("crush");
    params.vibrato = apvts.getRawParameterValue ("vibrato");
    params.attack = apvts.getRawParameterValue ("attack");
    params.decay = apvts.getRawParameterValue ("decay");
    params.sustain = apvts.getRawParameterValue ("sustain");
    params.release = apvts.getRawParameterValue ("release");
}
