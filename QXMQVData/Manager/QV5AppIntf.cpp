/*
 * Keeps the process's one application pointer in a function-local static, null until installed;
 * only the setter asserts the main thread, and neither function manages the object's lifetime.
 */
#include "QV5AppIntf.h"

#include <Platform/Threads/ThreadRegistry.h>

#include <cassert>

namespace Qvd_ns {

const Platform::TGUID ClassID_TQV5App{
    0x1F640D9C, 0xAC8B, 0x4516, {0x9D, 0xDE, 0x16, 0xC4, 0x39, 0x5B, 0x23, 0xC1}};

namespace {

IQxmQV5App*& InstalledQV5App()
{
    static IQxmQV5App* app = nullptr;
    return app;
}

}  // namespace

IQxmQV5App* GetQV5App()
{
    return InstalledQV5App();
}

void SetQV5App(IQxmQV5App* app)
{
    assert(Platform::IsMainThread() && "the application is installed on the main thread");
    InstalledQV5App() = app;
}

}  // namespace Qvd_ns
