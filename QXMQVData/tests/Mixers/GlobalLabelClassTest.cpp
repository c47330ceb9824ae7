/*
 * Checks how a global label behaves once its database class supplies its properties. Each test
 * appends a label to a vector built on the project, writes properties by name and reads the effect
 * through the label's getters or its selector reference. The selector's scope and its reset both
 * depend on Device having been written first.
 */
#include "BusFixture.h"

#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Qvd_ns;
using Testing::BusFixture;

// Global labels of the fixture database's class, which names their five properties and
// re-scopes the selector when the device changes.
class GlobalLabelClassTest : public BusFixture
{
protected:
    TGlobalLabel& MakeLabel()
    {
        // The cast also covers a failed insert, since casting null gives null; the exception then
        // ends the test.
        auto* label = dynamic_cast<TGlobalLabel*>(Labels.Insert(Bo_ns::END));
        if (!label)
            throw std::runtime_error("no label");
        return *label;
    }

    // Null stands for an unreadable property as well as for a value that is no item reference.
    static Bo_ns::IItemIDRefBase* Reference(TGlobalLabel& label, const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        if (!label.GetPropertyValue(name, value))
            return nullptr;
        return dynamic_cast<Bo_ns::IItemIDRefBase*>(value.AsObject());
    }

    IBaseDevice& Device() { return *Audio.GetDevice(); }

    // Needs Project during construction, so the base fixture has to create it in its constructor.
    TQVObjectVec Labels{&ClassID_TGlobalLabel, Project.get(), 90, u"GlobalLabel", 0};
};

TEST_F(GlobalLabelClassTest, TheNameIsTheLabel)
{
    TGlobalLabel& label = MakeLabel();
    ASSERT_NE(label.FindProperty(u"Name", false), nullptr);
    // Before Name is written the label shows the base text; after the write below it shows the
    // name itself.
    EXPECT_EQ(label.GetLabel(), label.TGlobalLabelBase::GetLabel());
    ASSERT_GE(label.SetPropValue(u"Name", u"News"), 0);
    EXPECT_EQ(label.GetLabel(), u"News");
}

TEST_F(GlobalLabelClassTest, TheMasterDeviceIsTheLabelsDevice)
{
    TGlobalLabel& label = MakeLabel();
    // Null is the answer until MasterDevice is written. The write passes a number, and the getter
    // resolves it to the device object.
    EXPECT_EQ(label.GetDevice(), nullptr);
    ASSERT_GE(label.SetPropValue(u"MasterDevice", DeviceNumber), 0);
    EXPECT_EQ(label.GetDevice(), &Device());
}

TEST_F(GlobalLabelClassTest, ANewDeviceScopesTheSelector)
{
    TGlobalLabel& label = MakeLabel();
    ASSERT_GE(label.SetPropValue(u"Device", DeviceNumber), 0);
    Bo_ns::IItemIDRefBase* selector = Reference(label, u"Selector");
    ASSERT_NE(selector, nullptr);
    auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(&Device());
    ASSERT_NE(providing, nullptr);
    // The context has to be the very provider of the device, so the pointers are compared.
    EXPECT_EQ(selector->GetContext(), providing->GetItemIDProvider());
}

TEST_F(GlobalLabelClassTest, ResettingTheSelectorNeedsADevice)
{
    TGlobalLabel& label = MakeLabel();
    Bo_ns::IItemIDProvider* none =
        Project->GetIDProviders()->GetProviderForScheme(TGlobalLabel::NoSelectorScheme);
    ASSERT_NE(none, nullptr);
    Bo_ns::IQXMProperty* device = label.FindProperty(u"Device", false);
    ASSERT_NE(device, nullptr);
    const std::uint32_t before = Reference(label, u"Selector")->GetID();
    // Returns true although nothing can be reset yet: being handled does not mean that the
    // selector changed. The spelling in capitals matches as well.
    EXPECT_TRUE(label.OnPropertyAction(device, 2, u"RESETSELECTOR"));
    EXPECT_EQ(Reference(label, u"Selector")->GetID(), before);

    ASSERT_GE(label.SetPropValue(u"Device", DeviceNumber), 0);
    EXPECT_TRUE(label.OnPropertyAction(device, 2, u"ResetSelector"));
    // With a device the reset gives the selector the ID of the provider registered for the
    // no-selector scheme.
    EXPECT_EQ(Reference(label, u"Selector")->GetID(), none->GetIDValue());
    // The same action on another property is refused, and so is an unknown action on Device.
    EXPECT_FALSE(label.OnPropertyAction(label.FindProperty(u"Name", false), 2, u"ResetSelector"));
    EXPECT_FALSE(label.OnPropertyAction(device, 2, u"Other"));
}

}  // namespace
