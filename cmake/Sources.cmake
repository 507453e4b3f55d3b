# The plug-in's own code, compiled once into the shared code target that the VST3 bundle and the
# tests both link.
set (VELB_PROCESSOR_SOURCES
    processor/FactoryPresets.cpp
    processor/ParameterLayout.cpp
    processor/SavedStateScreening.cpp
    processor/VelbProcessor.cpp
    processor/VelbSynthesiser.cpp
    processor/VelbVoice.cpp
    processor/VoiceParams.cpp)

set (VELB_UI_SOURCES
    ui/LabeledKnob.cpp
    ui/MeterComponent.cpp
    ui/QelLookAndFeel.cpp
    ui/Theme.cpp)

set (VELB_EDITOR_SOURCES
    editor/LabeledCombo.cpp
    editor/VelbEditor.cpp)

set (VELB_SOURCES ${VELB_PROCESSOR_SOURCES} ${VELB_UI_SOURCES} ${VELB_EDITOR_SOURCES})

target_sources (VelbPlugin PRIVATE ${VELB_SOURCES})
target_include_directories (VelbPlugin PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
