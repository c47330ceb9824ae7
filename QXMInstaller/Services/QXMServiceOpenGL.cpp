/*
 * Loads the TFT render library when the service starts and passes the creation and destruction of
 * renderers on to it. A start gets both support files from the installer service, loads the
 * library by path and then looks up three functions. The library and the function pointers are
 * kept or dropped together, so renderer calls have an effect only between a successful start and
 * the next stop. The option word is separate from that state: it survives stops and is read
 * whenever a renderer is created.
 */
#include <Platform/Base/Exception.h>
#include <QXMInstaller/Services/LibraryNames.h>
#include <QXMInstaller/Services/QXMServiceOpenGL.h>
#include <QXMUtil/App/InstallerIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Settings/Options.h>

namespace Qxmsvc_ogl {

using Platform::UString;
using Qxminfo_ns::LogMessage;

namespace {

constexpr std::uint32_t CreateErrorFlags = 0x202;
constexpr std::uint32_t LoadErrorFlags = 0x102;
constexpr std::uint32_t RenderInfoFlags = 0x404;
constexpr std::uint32_t RenderItem = 5;
constexpr std::uint32_t CompilerItem = 6;

// Gives the installer back however the start leaves.
struct TReleaseInstaller
{
    Qxmutil_ns::IQXMApp* App;
    Qxmutil_ns::IQXMAppService* Service;
    ~TReleaseInstaller()
    {
        // Runs on a normal end of the scope, on an early return and when Install throws.
        if (Service)
            (void)App->ReleaseService(Service, Qxmutil_ns::QXMInstallerClassID);
    }
};

}  // namespace

TQXMServiceOpenGL::TQXMServiceOpenGL()
{
    SetFlags(Qxmutil_ns::QXM_SERVICE_START_ON_DEMAND, true);
}

TQXMServiceOpenGL::~TQXMServiceOpenGL()
{
    Clear();
}

TQXMServiceOpenGL* CreateServiceOpenGL()
{
    try {
        return new TQXMServiceOpenGL();
    } catch (const Platform::Exception& error) {
        LogMessage(CreateErrorFlags, u"Could not create TQXMServiceOpenGL: %s", error.Message());
        return nullptr;
    }
}

bool DestroyServiceOpenGL(Qxmutil_ns::IQXMAppService* service)
{
    try {
        delete dynamic_cast<TQXMServiceOpenGL*>(service);
    } catch (const Platform::Exception& error) {
        LogMessage(CreateErrorFlags, u"Could not delete IQXMAppService(%p): %s",
                   static_cast<const void*>(service), error.Message());
        return false;
    }
    return true;
}

void TQXMServiceOpenGL::Clear()
{
    // The pointers lead into the loaded library, so none may outlive FLibrary. FOptions is left
    // alone.
    FCreateTFTOffScreen = nullptr;
    FDestroyTFTWindow = nullptr;
    FSetD3DCompilerDll = nullptr;
    FLibrary.reset();
    FLibraryPath.clear();
    FCompilerPath.clear();
}

// Needs FLibrary to be loaded. A missing function is logged and gives null instead of ending the
// start, so one failed start logs each function that is missing.
void* TQXMServiceOpenGL::FindFunction(const char* name, const char16_t* failure)
{
    void* function = Platform::GetProcAddress(FLibrary->Handle(), name);
    if (!function) {
        const UString reason = Platform::LastErrorText();
        if (reason.empty())
            LogMessage(LoadErrorFlags, u"%s", failure);
        else
            LogMessage(LoadErrorFlags, u"%s %s", failure, reason);
    }
    return function;
}

bool TQXMServiceOpenGL::StartService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& /*classID*/)
{
    // A repeated start begins from nothing, so a failure further down can't leave the previous
    // library in use.
    Clear();
    // The library is only ever loaded from the installer's checked copy, by its absolute
    // path: a plain name would let the loader's search order or the working folder supply
    // a library of anybody's making.
    UString library = Inst_ns::LinuxLibraryName(u"QXMTFT.dll");
    UString compiler = u"D3DCompiler_43.dll";
    Qxmutil_ns::IQXMAppService* service =
        app ? app->GetService(Qxmutil_ns::QXMInstallerClassID, true) : nullptr;
    auto* installer = dynamic_cast<Qxmutil_ns::IQXMInstaller*>(service);
    // A null app, an absent service and a service without the installer interface all end here. In
    // the last case the service was already obtained and has to be released by hand, because the
    // guard doesn't exist yet.
    if (!installer) {
        if (service)
            (void)app->ReleaseService(service, Qxmutil_ns::QXMInstallerClassID);
        return false;
    }
    {
        // The installer is held only while the files are installed and their paths fetched; it is
        // given back before the library is loaded.
        const TReleaseInstaller release{app, service};
        (void)installer->Install(RenderItem);
        (void)installer->Install(CompilerItem);
        if (!installer->GetInstallPath(RenderItem, library)
            || !installer->GetInstallPath(CompilerItem, compiler))
            return false;
    }
    // Only the last part of a path is mapped, and the folder stays. The compiler's name isn't in
    // the table, so its path passes through unchanged.
    library = Inst_ns::LinuxLibraryName(library);
    compiler = Inst_ns::LinuxLibraryName(compiler);
    auto loaded = std::make_unique<Platform::TDynLib>(library);
    // The library stays in a local until it has loaded, so a failure here leaves the members
    // cleared.
    if (!loaded->Loaded())
        return false;
    // Has to come before the lookups below, which read FLibrary.
    FLibrary = std::move(loaded);
    FLibraryPath = library;
    FCompilerPath = compiler;

    FSetD3DCompilerDll = reinterpret_cast<TSetD3DCompilerDllFn>(
        FindFunction("SetD3DCompilerDll", u"Obtaining DLL Fct SetD3DCompilerDll failed:"));
    // The library learns the compiler's path before the service can create a renderer.
    if (FSetD3DCompilerDll)
        FSetD3DCompilerDll(compiler.c_str());
    FCreateTFTOffScreen = reinterpret_cast<TCreateTFTOffScreenFn>(
        FindFunction("CreateTFTOffScreen", u"Obtaining DLL Fct CreateTFTOffScreen failed:"));
    FDestroyTFTWindow = reinterpret_cast<TDestroyTFTWindowFn>(
        FindFunction("DestroyTFTWindow", u"Obtaining DLL Fct DestroyTFTWindow failed:"));
    (void)AddClassID(ClassID_TQXMServiceOpenGL);
    if (FSetD3DCompilerDll && FCreateTFTOffScreen && FDestroyTFTWindow)
        return true;
    // A library without all three is not used at all: no renderer comes from it.
    Clear();
    return false;
}

bool TQXMServiceOpenGL::StopService(Qxmutil_ns::IQXMApp* /*app*/,
                                    const Platform::TGUID& /*classID*/)
{
    Clear();
    return true;
}

QxmTft::TOffScreenRenderer* TQXMServiceOpenGL::CreateTFTOffScreen(std::int32_t width,
                                                                  std::int32_t height)
{
    if (!FCreateTFTOffScreen)
        return nullptr;
    // The service's own option bit is translated into the library's flag at each creation, so a
    // changed option affects later renderers and not those already handed out.
    const std::uint32_t flags = (FOptions & OGL_OPTION_SOFTWARE) ? QxmTft::TFT_FLAG_SOFTWARE : 0;
    LogMessage(RenderInfoFlags, u"CreateTFTOffscreen Flags(0x%08x)", flags);
    return FCreateTFTOffScreen(width, height, flags);
}

void TQXMServiceOpenGL::DestroyTFTWindow(QxmTft::TOffScreenRenderer* renderer)
{
    // Without the function the call is dropped, so renderers have to be destroyed before the
    // service is stopped.
    if (FDestroyTFTWindow)
        FDestroyTFTWindow(renderer);
}

bool TQXMServiceOpenGL::SetOptions(std::uint32_t mask, std::uint32_t value)
{
    const std::uint32_t before = FOptions;
    // With the word at 0x1, mask 0x1 and value 0 give 0 and the result true; the same call again
    // changes nothing and gives false.
    FOptions = (FOptions & ~mask) | value;
    return FOptions != before;
}

// Any nonzero setting turns software rendering on, and zero clears the bit again.
void TQXMServiceOpenGL::ApplyRenderSettings(Qxmutil_ns::TQXMOptions& options)
{
    (void)SetOptions(OGL_OPTION_SOFTWARE,
                     options.GetInt(u"RenderSoftware") != 0 ? OGL_OPTION_SOFTWARE : 0);
}

}  // namespace Qxmsvc_ogl
