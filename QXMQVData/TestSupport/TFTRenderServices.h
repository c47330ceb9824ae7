#pragma once

#include <QXMInstaller/Installer.h>
#include <QXMInstaller/Services/QXMServiceOpenGL.h>
#include <QXMUtil/App/QXMApp.h>

namespace Testing {

/// The installer and the TFT render service as the program registers them, so a design
/// control's, surface's or painter's renderer finds the stand-in among the carried support
/// files. An application that shuts down stops them; it must do so before they go.
class TTFTRenderServices
{
public:
    /// Not registered yet: see RegisterWith.
    TTFTRenderServices() = default;
    explicit TTFTRenderServices(Qxmutil_ns::IQXMApp& app) { (void)RegisterWith(app); }
    TTFTRenderServices(const TTFTRenderServices&) = delete;
    TTFTRenderServices& operator=(const TTFTRenderServices&) = delete;

    /// Registers both with the application, the installer started and the render service
    /// started on demand; whether the installer started. One application after another may
    /// have them, each once the one before has shut down.
    bool RegisterWith(Qxmutil_ns::IQXMApp& app)
    {
        app.RegisterComponent(
            {u"QXMInstaller", &FInstaller, 0, false, &Qxmutil_ns::QXMInstallerClassID});
        const bool started = app.StartComponent(u"QXMInstaller");
        app.RegisterComponent(
            {u"QXMServiceOpenGL", &FService, 0, false, &Qxmsvc_ogl::ClassID_TQXMServiceOpenGL});
        return started;
    }

private:
    Inst_ns::TQXMInstaller FInstaller;
    Qxmsvc_ogl::TQXMServiceOpenGL FService;
};

/// The render services on an application object of their own, for code that has none; the
/// application goes first.
struct TTFTRenderApp
{
    TTFTRenderServices Services;
    Qxmutil_ns::TQXMAppBase App;
    /// Whether the installer started.
    bool Started = Services.RegisterWith(App);
};

}  // namespace Testing
