#pragma once

// A project for the tests of the project tree and of the panes that show it: a project root
// that is a tree object, its devices in "AllDevices", each a tree object whose children the
// test gives.

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/Wizard/WizardData.h>

#include <cstdint>
#include <vector>

namespace Testing {

/// An object of a device that the tree does not list.
class TTreeItem : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TTreeItem")

    explicit TTreeItem(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 0, false, 0)
    {}
    Platform::UString GetTypeText() const override { return u"Item"; }
};

/// Wizard data with the two fader properties the add dialog passes.
class TFaderWizardData : public Qvd_ns::TQVObject, public Qvd_ns::IWizardData
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TFaderWizardData")

    TFaderWizardData();
    Qvd_ns::IQVObject* AsQVObject() override { return this; }
    Qvd_ns::ITFTView* GetMainTFTView() override { return nullptr; }
    std::uint32_t Value(const char16_t* name);
};

/// A device whose tree children are what the test puts into Children.
class TTreeDevice : public TTestDevice
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TTreeDevice")

    explicit TTreeDevice(Bo_ns::IBlockObject* parent)
        : TTestDevice(1, KindFamily, parent)
    {}
    std::int32_t GetTreeChildCount() const override
    {
        return static_cast<std::int32_t>(Children.size());
    }
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override
    {
        return Children[static_cast<std::size_t>(index)];
    }

    Qvd_ns::IWizardData* GetWizardData() override { return &Wizard; }
    /// The fitting messages the test gives, each about the device itself; without any,
    /// the device's own.
    void GetHWFittingMessageText(Bo_ns::TObjectsList* messages) override;

    std::vector<Bo_ns::IBlockObject*> Children;
    /// Caption, first and second number of each fitting message.
    struct TFitting
    {
        Platform::UString Text;
        std::int32_t Value;
        std::int32_t Code;
    };
    std::vector<TFitting> Fitting;
    TFaderWizardData Wizard;
    /// Objects of the device the tree does not show.
    Bo_ns::TBOVector<TTreeItem> Items{this, 40, u"Items", 0};
};

/// The project root as a tree object: its devices, then what the test adds.
class TTreeProject : public TTestProject, public Bo_ns::TTreeObject
{
public:
    TTreeProject();

    std::int32_t GetTreeChildCount() const override;
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override;
    /// "MAX_PROJECT_DEVS" is MaxDevices; every other constant 0.
    std::int32_t GetConst(Platform::UStringView name,
                          Bo_ns::IQXMClass* object,
                          std::uint32_t defaultValue) override;

    std::int32_t MaxDevices = 8;
    /// Every device, as the devices enter themselves; owned by Owned.
    Bo_ns::TBOVector<TTreeDevice> DeviceVector{this, 5, u"AllDevices", 0};
    Bo_ns::TBOVector<TTreeDevice> Owned{this, 6, u"BaseDevs", 0};
    std::vector<Bo_ns::IBlockObject*> Extra;
};

}  // namespace Testing
