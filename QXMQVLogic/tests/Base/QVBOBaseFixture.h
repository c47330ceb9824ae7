#pragma once

// A small project for the project-controller tests: a project with its undo history, one
// device and a list of items with a "Gain" text, each a project object, and a stand-in
// application that resolves addresses in the project.

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/TestSupport/FakeQV5App.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A project object with a label and a "Gain" text, both part of its image so that an undo
/// brings them back.
class TGainItem : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TGainItem")

    explicit TGainItem(Bo_ns::IBlockObject* parent);
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Item"; }
};

/// The project: a project root, a device below it and the items below the device.
class QVBOBaseFixture : public TQXMDataTest
{
protected:
    QVBOBaseFixture();
    ~QVBOBaseFixture() override;

    /// Appends an item with the label and gain; the new item.
    TGainItem& AddItem(const char16_t* label, const char16_t* gain);
    /// A controller on the item list, switched on (cmEdit).
    std::unique_ptr<Qvlogic_ns::TEditControllerQVBOBase> MakeController();
    /// A parameter object of the controller for the action, listing the items.
    Qxm_ctrls::TQXMEditCtrlDragObject* Params(Qvlogic_ns::TEditControllerQVBOBase& controller,
                                              Qxm_ctrls::TQXMEditControllerAction actionID,
                                              const std::vector<TGainItem*>& items);
    /// The text of the last step the undo history completed; empty without one.
    std::string LastStepText();
    static std::string GainOf(TGainItem& item);

    TFakeQV5App App;
    TTestProject Project;
    TTestDevice Device{1, Qvd_ns::IBaseDevice::KindFamily, &Project};
    Bo_ns::TBOVector<TGainItem> Items{&Device, 7, u"Items", 0};
};

}  // namespace Testing
