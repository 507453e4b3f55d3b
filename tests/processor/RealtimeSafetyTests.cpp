// The audio thread must never allocate. This test binary replaces the global allocation
// functions with counting ones; they count only on a thread that has opened an AllocationScope,
// so the rest of the suite is untouched.
#include "TestSupport.h"
#include "processor/VelbProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define VELB_SANITIZED_ALLOCATOR 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELB_SANITIZED_ALLOCATOR 1
#endif

// With glibc (and no sanitizer, which owns malloc itself) malloc and friends are counted too, so
// that C allocations made inside JUCE or the C++ library are seen as well.
#if defined(__GLIBC__) && ! defined(VELB_SANITIZED_ALLOCATOR)
#define VELB_COUNT_MALLOC 1
#else
#define VELB_COUNT_MALLOC 0
#endif

namespace
{
thread_local bool countingAllocations = false;
thread_local long allocationCount = 0;

void noteAllocation() noexcept
{
    if (countingAllocations)
        ++allocationCount;
}

/** Counts this thread's allocations (and frees) while it exists. */
struct AllocationScope
{
    AllocationScope()
    {
        allocationCount = 0;
        countingAllocations = true;
    }

    ~AllocationScope() { countingAllocations = false; }

    long count() const noexcept { return allocationCount; }
};

void* allocateOrThrow (std::size_t size)
{
    if (! VELB_COUNT_MALLOC)
        noteAllocation();

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    const auto align = juce::jmax ((std::size_t) alignment, sizeof (void*));
    void* p = nullptr;

    if (posix_memalign (&p, align, size == 0 ? 1 : size) == 0)
        return p;

    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    if (p != nullptr && ! VELB_COUNT_MALLOC)
        noteAllocation();

    std::free (p);
}
} // namespace

void* operator new (std::size_t size)
{
    return allocateOrThrow (size);
}
void* operator new[] (std::size_t size)
{
    return allocateOrThrow (size);
}
void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow (size, alignment);
}
void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow (size, alignment);
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocateOrThrow (size);
    }
    catch (...)
    {
        return nullptr;
    }
}

void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new (size, tag);
}

void operator delete (void* p) noexcept
{
    release (p);
}
void operator delete[] (void* p) noexcept
{
    release (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    release (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    release (p);
}
void operator delete (void* p, std::align_val_t) noexcept
{
    release (p);
}
void operator delete[] (void* p, std::align_val_t) noexcept
{
    release (p);
}
void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    release (p);
}
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    release (p);
}
void operator delete (void* p, const std::nothrow_t&) noexcept
{
    release (p);
}
void operator delete[] (void* p, const std::nothrow_t&) noexcept
{
    release (p);
}

#if VELB_COUNT_MALLOC
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void __libc_free (void*);

    void* malloc (std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }

    void free (void* p) noexcept
    {
        if (p != nullptr)
            noteAllocation();

        __libc_free (p);
    }
}
#endif

namespace
{
using velbtest::setPlain;

// Stands in for the editor's on-screen keyboard, which listens to the keyboard state.
struct KeyListener final : public juce::MidiKeyboardState::Listener
{
    void handleNoteOn (juce::MidiKeyboardState*, int, int, float) override { ++notes; }
    void handleNoteOff (juce::MidiKeyboardState*, int, int, float) override { ++notes; }
    int notes = 0;
};

void* volatile allocationSink = nullptr;
} // namespace

TEST (RealtimeSafety, allocationCounterSeesNewAndMalloc)
{
    AllocationScope scope;
    auto* object = new int (7);
    allocationSink = object;
    delete object;
    EXPECT_GE (scope.count(), 1);

#if VELB_COUNT_MALLOC
    const long before = scope.count();
    allocationSink = std::malloc (24);
    std::free (allocationSink);
    EXPECT_GE (scope.count(), before + 2);
#endif
}

// Driven as a host drives it: the host's MIDI buffer has room reserved up front; notes start and
// stop, more than eight at once so voices are stolen, with pedal, pitch wheel, controllers and
// all-notes-off; between blocks the on-screen keyboard plays, parameters move and programs
// change. The block size changes too. Not one allocation or free inside processBlock.
TEST (RealtimeSafety, processBlockNeverAllocates)
{
    VelbProcessor processor;
    KeyListener keyboard;
    processor.keyboardState.addListener (&keyboard);
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);

    // JUCE's listener list grows a small vector the first time it calls its listeners, once per
    // list. A first key played on the on-screen keyboard does that on the message thread.
    processor.keyboardState.noteOn (1, 60, 0.8f);

    juce::AudioBuffer<float> storage (2, 512);
    juce::MidiBuffer midi;
    midi.ensureSize (16384);
    juce::Random random (0x417);
    const char* const movable[] = { "shape", "crush", "vibrato", "attack", "decay", "sustain", "release", "volume" };
    int blocksWithNotes = 0;

    for (int block = 0; block < 600; ++block)
    {
        const int numSamples = block % 7 == 3 ? 1 + random.nextInt (16) : 64 + random.nextInt (449);
        midi.clear();

        const int numNotes = block % 25 == 0 ? 12 : random.nextInt (4);

        for (int i = 0; i < numNotes; ++i)
            midi.addEvent (
                juce::MidiMessage::noteOn (1, 36 + random.nextInt (60), (juce::uint8) (1 + random.nextInt (127))),
                random.nextInt (numSamples));

        for (int i = random.nextInt (4); --i >= 0;)
            midi.addEvent (juce::MidiMessage::noteOff (1, 36 + random.nextInt (60)), random.nextInt (numSamples));

        switch (random.nextInt (8))
        {
            case 0:
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, random.nextBool() ? 127 : 0), 0);
                break;
            case 1:
                midi.addEvent (juce::MidiMessage::pitchWheel (1, random.nextInt (16384)), numSamples - 1);
                break;
            case 2:
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 1 + random.nextInt (60), random.nextInt (128)),
                               0);
                break;
            case 3:
                if (random.nextInt (4) == 0)
                    midi.addEvent (juce::MidiMessage::allNotesOff (1), random.nextInt (numSamples));
                break;
            default:
                break;
        }

        // The message thread's side, between blocks.
        if (random.nextInt (3) == 0)
            processor.keyboardState.noteOn (1, 48 + random.nextInt (24), 0.8f);

        if (random.nextInt (4) == 0)
            processor.keyboardState.noteOff (1, 48 + random.nextInt (24), 0.0f);

        if (random.nextInt (3) == 0)
        {
            auto* parameter =
                processor.apvts.getParameter (movable[(size_t) random.nextInt ((int) std::size (movable))]);
            parameter->setValueNotifyingHost (random.nextFloat());
        }

        if (block % 40 == 39)
            processor.setCurrentProgram (random.nextInt (processor.getNumPrograms()));

        juce::AudioBuffer<float> buffer (storage.getArrayOfWritePointers(), 2, numSamples);

        {
            AllocationScope scope;
            processor.processBlock (buffer, midi);
            ASSERT_EQ (scope.count(), 0) << "block " << block << " (" << numSamples << " samples)";
        }

        if (buffer.getMagnitude (0, numSamples) > 0.0f)
            ++blocksWithNotes;
    }

    processor.keyboardState.removeListener (&keyboard);
    EXPECT_GT (keyboard.notes, 0);
    EXPECT_GT (blocksWithNotes, 100);
}

// A tail fading for seconds, at the quietest settings (lowest volume, tiny sustain, coarsest
// crush), in every shape: every sample is a normal number or exactly zero.
TEST (RealtimeSafety, releaseTailsNeverProduceSubnormalSamples)
{
    for (int shape = 0; shape <= 4; ++shape)
        for (const float sustain : { 0.6f, 0.0001f })
        {
            VelbProcessor processor;
            setPlain (processor, "shape", (float) shape);
            setPlain (processor, "sustain", sustain);
            setPlain (processor, "release", 2.0f);
            setPlain (processor, "volume", -60.0f);
            setPlain (processor, "crush", 1.0f);
            processor.prepareToPlay (48000.0, 512);

            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            int audibleSamples = 0;

            for (int block = 0; block < 48000 * 3 / 512; ++block)
            {
                midi.clear();

                if (block == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, 33, 0.05f), 0);
                else if (block == 10)
                    midi.addEvent (juce::MidiMessage::noteOff (1, 33), 0);

                processor.processBlock (buffer, midi);

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < 512; ++i)
                    {
                        const float sample = buffer.getSample (channel, i);
                        ASSERT_NE (std::fpclassify (sample), FP_SUBNORMAL) << "shape " << shape << ", block " << block;
                        audibleSamples += sample != 0.0f ? 1 : 0;
                    }
            }

            // The tail really was rendered for about two seconds.
            EXPECT_GT (audibleSamples, 48000 * 2) << "shape " << shape << ", sustain " << sustain;
        }
}
