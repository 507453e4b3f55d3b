#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// The benchmark thread is JUCE's message thread, as a host's is when it creates plug-ins.
int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
