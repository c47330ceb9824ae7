#pragma once

#include <QXMInstaller/Installer.h>
#include <QXMInstaller/Services/QXMServiceOpenGL.h>
#include <QXMUtil/App/QXMApp.h>

namespace Benchmarks {

/// The installer and the TFT render service as the program registers them, so a design
/// control's or surface's renderer finds the stand-in among the carried support files.
class TTFTRenderServices
{
public:
    TTFTRenderServices()
    {
        FApp.RegisterComponent(
            {u"QXMInstaller", &FInstaller, 0, false, &Qxmutil_ns::QXMInstallerClassID});
        (void)FApp.StartComponent(u"QXMInstaller");
        FApp.RegisterComponent(
            {u"QXMServiceOpenGL", &FService, 0, false, &Qxmsvc_ogl::ClassID_TQXMServiceOpenGL});
    }

private:
    Qxmutil_ns::TQXMAppBase FApp;
    Inst_ns::TQXMInstaller FInstaller;
    Qxmsvc_ogl::TQXMServiceOpenGL FService;
};

}  // namespace Benchmarks
