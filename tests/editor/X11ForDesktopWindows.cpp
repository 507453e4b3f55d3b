#include "hosting/XlibSetup.h"

namespace
{
// Editors are put on the desktop by these tests: Xlib must be ready before main runs.
[[maybe_unused]] const bool xlibPrepared = []
{
    velbhost::prepareXlibForDesktopWindows();
    return true;
}();
} // namespace
