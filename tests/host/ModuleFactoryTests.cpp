// Reads the module's class factory directly, as a host's scanner does, without JUCE in between.
#include "hosting/PluginHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pluginterfaces/base/ipluginbase.h>

namespace
{
using namespace Steinberg;

// Loads the bundle's Linux shared library by hand and follows the module protocol: ModuleEntry
// before GetPluginFactory, and on destruction the factory released before ModuleExit and dlclose.
// If dlopen fails, handle stays null and the test reports dlerror; a missing symbol leaves factory
// null.
struct LoadedModule
{
    void* handle = nullptr;
    IPluginFactory* factory = nullptr;

    LoadedModule()
    {
        const auto bundle = velbhost::builtBundle();
        const auto library =
            bundle.getChildFile ("Contents/x86_64-linux/" + bundle.getFileNameWithoutExtension() + ".so");
        // RTLD_NOW resolves every symbol at load, so an unresolved one fails here rather than
        // mid-test; RTLD_LOCAL keeps the library's symbols out of the global namespace.
        handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

        if (handle == nullptr)
            return;

        using ModuleEntry = bool (*) (void*);
        using GetFactory = IPluginFactory* (*) ();

        if (auto entry = reinterpret_cast<ModuleEntry> (dlsym (handle, "ModuleEntry")))
            entry (handle);

        if (auto getFactory = reinterpret_cast<GetFactory> (dlsym (handle, "GetPluginFactory")))
            factory = getFactory();
    }

    ~LoadedModule()
    {
        if (factory != nullptr)
            factory->release();

        if (handle != nullptr)
        {
            using ModuleExit = bool (*)();
            if (auto exitModule = reinterpret_cast<ModuleExit> (dlsym (handle, "ModuleExit")))
                exitModule();
            dlclose (handle);
        }
    }
};

// A class id is two fixed words, then the manufacturer and plug-in codes as characters. Windows
// stores the words in the SDK's COM-compatible order (the first little-endian, the second's bytes
// 2, 3, 0, 1); elsewhere both are big-endian.
std::array<unsigned char, 16> classId (uint32 first, uint32 second)
{
#if COM_COMPATIBLE
    const int firstOrder[] = { 0, 1, 2, 3 }, secondOrder[] = { 2, 3, 0, 1 };
#else
    const int firstOrder[] = { 3, 2, 1, 0 }, secondOrder[] = { 3, 2, 1, 0 };
#endif
    // Index 0 is the least significant byte. Example off Windows: a first word of 0xABCDEF01 is
    // stored AB CD EF 01; in the COM order it is 01 EF CD AB, and a second word of 0x9182FAEB
    // becomes 82 91 EB FA.
    auto byte = [] (uint32 word, int index) { return (unsigned char) ((word >> (8 * index)) & 0xff); };
    std::array<unsigned char, 16> id {};

    for (size_t i = 0; i < 4; ++i)
    {
        id[i] = byte (first, firstOrder[i]);
        id[4 + i] = byte (second, secondOrder[i]);
    }

    // The last eight bytes are the literal's eight characters, without its terminating zero.
    std::memcpy (id.data() + 8, "RaraZid1", 8);
    return id;
}
} // namespace

TEST (ModuleFactory, presentsThreeClassesWithTheVendorsIdentity)
{
    LoadedModule module;
    ASSERT_NE (module.handle, nullptr) << dlerror();
    ASSERT_NE (module.factory, nullptr);

    PFactoryInfo info {};
    // getFactoryInfo fills a zeroed struct, and the vendor fields are then compared as C strings.
    ASSERT_EQ (module.factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "QEL Audio");
    EXPECT_STREQ (info.url, "");
    EXPECT_STREQ (info.email, "");
    EXPECT_EQ (info.flags, 16);

    ASSERT_EQ (module.factory->countClasses(), 3);

    struct Expected
    {
        const char* category;
        uint32 first, second;
        const char* subCategories;
        uint32 flags;
    };

    const Expected expected[] = {
        { "Audio Module Class", 0xABCDEF01, 0x9182FAEB, "Instrument|Synth", 2 },
        { "Component Controller Class", 0xABCDEF01, 0x1234ABCD, "Instrument|Synth", 2 },
        { "Plugin Compatibility Class", 0xABCDEF01, 0xC0DEF00D, "", 0 },
    };

    static const TUID factory2Iid = INLINE_UID (0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
    IPluginFactory2* factory2 = nullptr;
    // queryInterface hands back a counted reference to the IPluginFactory2 interface, which is why
    // factory2 is released separately at the end.
    ASSERT_EQ (module.factory->queryInterface (factory2Iid, reinterpret_cast<void**> (&factory2)), kResultOk);

    // Classes are read by index in the order the factory lists them, so the rows above must follow
    // that order.
    for (int32 i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (expected[i].category);
        PClassInfo2 classInfo {};
        ASSERT_EQ (factory2->getClassInfo2 (i, &classInfo), kResultOk);

        EXPECT_STREQ (classInfo.category, expected[i].category);
        EXPECT_STREQ (classInfo.name, "QEL VELB");
        EXPECT_STREQ (classInfo.vendor, "QEL Audio");
        EXPECT_STREQ (classInfo.version, "0.1.0");
        EXPECT_STREQ (classInfo.sdkVersion, "VST 3.7.12");
        EXPECT_STREQ (classInfo.subCategories, expected[i].subCategories);
        EXPECT_EQ (classInfo.classFlags, expected[i].flags);
        EXPECT_EQ (classInfo.cardinality, 0x7FFFFFFF);

        // The class id is checked byte for byte against the layout classId builds for this
        // platform.
        const auto id = classId (expected[i].first, expected[i].second);
        EXPECT_EQ (0, std::memcmp (classInfo.cid, id.data(), 16));
    }

    factory2->release();
}
