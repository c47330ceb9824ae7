#pragma once

#include <Platform/Base/Guid.h>
#include <Platform/System/DynLib.h>
#include <QXMUtil/App/AppService.h>
#include <StandIns/TFTRender/QxmTftApi.h>

#include <cstdint>
#include <memory>

namespace Qxmutil_ns {
class TQXMOptions;
}

namespace Qxmsvc_ogl {

constexpr Platform::TGUID ClassID_TQXMServiceOpenGL = {
    0x0A2F7929, 0x789D, 0x4D2E, {0x84, 0xC8, 0x88, 0x20, 0x3A, 0x99, 0x52, 0x91}};

/// Option bit: off-screen renderers draw without graphics hardware.
constexpr std::uint32_t OGL_OPTION_SOFTWARE = 0x1;

/// The TFT render library as the owner-drawn controls reach it.
class IQXMServiceOpenGL
{
public:
    virtual ~IQXMServiceOpenGL() = default;
    /// The service object itself.
    virtual void* GetObject() = 0;
    /// A new off-screen renderer; null without the library's function.
    virtual QxmTft::TOffScreenRenderer* CreateTFTOffScreen(std::int32_t width,
                                                           std::int32_t height) = 0;
    virtual void DestroyTFTWindow(QxmTft::TOffScreenRenderer* renderer) = 0;
    virtual std::uint32_t GetOptions(std::uint32_t mask) = 0;
    /// Clears the mask's bits, then sets the given ones; true when the word changed.
    virtual bool SetOptions(std::uint32_t mask, std::uint32_t value) = 0;
};

/// The component that loads the TFT render library on demand, from the installer's checked
/// copy in the support folder only, and hands out its off-screen renderers.
class TQXMServiceOpenGL : public Qxmutil_ns::TQXMAppServiceBase, public IQXMServiceOpenGL
{
public:
    TQXMServiceOpenGL();
    ~TQXMServiceOpenGL() override;

    /// Installs support files 5 and 6 and loads the library; true only when its three
    /// functions were found. An exception of the installer passes on.
    bool StartService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;
    bool StopService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;

    void* GetObject() override { return this; }
    QxmTft::TOffScreenRenderer* CreateTFTOffScreen(std::int32_t width,
                                                   std::int32_t height) override;
    void DestroyTFTWindow(QxmTft::TOffScreenRenderer* renderer) override;
    std::uint32_t GetOptions(std::uint32_t mask) override { return FOptions & mask; }
    bool SetOptions(std::uint32_t mask, std::uint32_t value) override;

    /// Takes software rendering from the program setting "RenderSoftware".
    void ApplyRenderSettings(Qxmutil_ns::TQXMOptions& options);

    /// The absolute paths of the last start, for tests and the log.
    const Platform::UString& LibraryPath() const { return FLibraryPath; }
    const Platform::UString& CompilerPath() const { return FCompilerPath; }

private:
    void* FindFunction(const char* name, const char16_t* failure);
    void Clear();

    std::unique_ptr<Platform::TDynLib> FLibrary;
    TCreateTFTOffScreenFn FCreateTFTOffScreen = nullptr;
    TDestroyTFTWindowFn FDestroyTFTWindow = nullptr;
    TSetD3DCompilerDllFn FSetD3DCompilerDll = nullptr;
    std::uint32_t FOptions = 0;
    Platform::UString FLibraryPath;
    Platform::UString FCompilerPath;
};

/// The component list's functions: a new service (null, logged, when it cannot be made) and
/// its destruction.
TQXMServiceOpenGL* CreateServiceOpenGL();
bool DestroyServiceOpenGL(Qxmutil_ns::IQXMAppService* service);

}  // namespace Qxmsvc_ogl
