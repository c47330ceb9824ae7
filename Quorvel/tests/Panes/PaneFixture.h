#pragma once

// The surroundings of the workbench panes: the block-object framework, the fake editor
// application with a recording main window and settings in an empty registry, the message
// table with a scripted presenter, the toolkit's tree views and action binder, and the tree
// project with its devices active.

#include "../Frames/TestFrames.h"

#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/ActionBinder.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVLogic/TestSupport/TreeProject.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <Quorvel/Config/QVConfig.h>
#include <Testing/ScriptedPresenter.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

class TPaneTest : public TQXMDataTest
{
protected:
    TPaneTest();
    ~TPaneTest() override;

    /// A device of the kind and label with the next number.
    TTreeDevice& AddDevice(std::int32_t kind, const char16_t* label);
    std::vector<Platform::TMessage> AppGot(Platform::UINT message) const
    {
        return App.ReceivedOf(message);
    }
    std::vector<Platform::TMessage> MainFormGot(Platform::UINT message) const
    {
        return MainForm.ReceivedOf(message);
    }
    /// The texts of the messages the presenter was asked to show.
    std::vector<std::string> Shown() const;

    TCleanRegistryFolder Registry;
    TFrameTestApp App;
    TTestMainForm MainForm;
    std::unique_ptr<Quorvel_ns::TQVConfig> Config;
    TCapturedFormatter Formatter{{}};
    TScriptedPresenter Presenter;
    TTestVisualizerFactoryScope Views;
    PlatformQt::TQtActionBinder Binder;
    TTreeProject Project;

private:
    Platform::Ui::IActionBinder* FPreviousBinder = nullptr;
};

}  // namespace Testing
