/*
 * Appends selectors, their sources and global labels to containers of a live project and checks
 * what their database classes give them. Properties are looked up and written by name, and the
 * effect is read back through the typed getters or through the object a reference property holds.
 * The label tests share one vector owned by the fixture. Device has to be written before a test
 * can expect a scoped selector or a reset that changes its ID.
 */
#include "BusFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Mixers/Selector.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Qvd_ns;
using Testing::BusFixture;

// The mixer objects whose properties the database's classes add to: selectors, their
// sources and global labels, whose class names their five properties and re-scopes the
// selector when the device changes.
class DatabaseClassesTest : public BusFixture
{
protected:
    TGlobalLabel& MakeLabel()
    {
        // An ASSERT cannot be used in a function that returns a value, so a failed insert or a
        // foreign type ends the test with an exception.
        auto* label = dynamic_cast<TGlobalLabel*>(Labels.Insert(Bo_ns::END));
        if (!label)
            throw std::runtime_error("no label");
        return *label;
    }

    // Gives null both when the property cannot be read and when its value is no item reference.
    // Callers that use the result unchecked rely on the class supplying the property.
    static Bo_ns::IItemIDRefBase* Reference(TGlobalLabel& label, const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        if (!label.GetPropertyValue(name, value))
            return nullptr;
        return dynamic_cast<Bo_ns::IItemIDRefBase*>(value.AsObject());
    }

    IBaseDevice& Device() { return *Audio.GetDevice(); }

    // Reads the project pointer while the fixture object is being constructed, so Project has to
    // be set by the base constructor; a SetUp would come too late.
    TQVObjectVec Labels{&ClassID_TGlobalLabel, Project.get(), 90, u"GlobalLabel", 0};
};

TEST_F(DatabaseClassesTest, SelectorsAndTheirSourcesTakeTheSettingsOfTheirClasses)
{
    auto* selector = dynamic_cast<TSelector*>(Audio.GetSelectors()->AsVector()->Insert(Bo_ns::END));
    ASSERT_NE(selector, nullptr);
    EXPECT_NE(selector->FindProperty(u"Note", false), nullptr);
    // A source lives in the source vector of a list, so a list has to be inserted before it.
    auto* list =
        dynamic_cast<TSelSourceList*>(Audio.GetSelSourceLists()->AsVector()->Insert(Bo_ns::END));
    ASSERT_NE(list, nullptr);
    auto* source = dynamic_cast<TSelSource*>(list->GetSources()->AsVector()->Insert(Bo_ns::END));
    ASSERT_NE(source, nullptr);
    EXPECT_NE(source->FindProperty(u"Note", false), nullptr);
}

TEST_F(DatabaseClassesTest, TheNameIsTheLabel)
{
    TGlobalLabel& label = MakeLabel();
    ASSERT_NE(label.FindProperty(u"Name", false), nullptr);
    // The qualified call reaches the base implementation: while Name is unset, both give the same
    // text.
    EXPECT_EQ(label.GetLabel(), label.TGlobalLabelBase::GetLabel());
    ASSERT_GE(label.SetPropValue(u"Name", u"News"), 0);
    EXPECT_EQ(label.GetLabel(), u"News");
}

TEST_F(DatabaseClassesTest, TheMasterDeviceIsTheLabelsDevice)
{
    TGlobalLabel& label = MakeLabel();
    EXPECT_EQ(label.GetDevice(), nullptr);
    // The property takes the device's number while the getter answers with the object, so the
    // check below compares addresses.
    ASSERT_GE(label.SetPropValue(u"MasterDevice", DeviceNumber), 0);
    EXPECT_EQ(label.GetDevice(), &Device());
}

TEST_F(DatabaseClassesTest, ANewDeviceScopesTheSelector)
{
    TGlobalLabel& label = MakeLabel();
    ASSERT_GE(label.SetPropValue(u"Device", DeviceNumber), 0);
    // Read after the write to Device, because that write is what sets the selector's context.
    Bo_ns::IItemIDRefBase* selector = Reference(label, u"Selector");
    ASSERT_NE(selector, nullptr);
    auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(&Device());
    ASSERT_NE(providing, nullptr);
    EXPECT_EQ(selector->GetContext(), providing->GetItemIDProvider());
}

TEST_F(DatabaseClassesTest, ResettingTheSelectorNeedsADevice)
{
    TGlobalLabel& label = MakeLabel();
    Bo_ns::IItemIDProvider* none =
        Project->GetIDProviders()->GetProviderForScheme(TGlobalLabel::NoSelectorScheme);
    ASSERT_NE(none, nullptr);
    Bo_ns::IQXMProperty* device = label.FindProperty(u"Device", false);
    ASSERT_NE(device, nullptr);
    // Taken before the first action, as the value the selector has to keep while there is no
    // device.
    const std::uint32_t before = Reference(label, u"Selector")->GetID();
    // Without a device the action still counts as handled, but the ID stays. The upper-case
    // spelling is accepted like the mixed one below.
    EXPECT_TRUE(label.OnPropertyAction(device, 2, u"RESETSELECTOR"));
    EXPECT_EQ(Reference(label, u"Selector")->GetID(), before);

    ASSERT_GE(label.SetPropValue(u"Device", DeviceNumber), 0);
    EXPECT_TRUE(label.OnPropertyAction(device, 2, u"ResetSelector"));
    EXPECT_EQ(Reference(label, u"Selector")->GetID(), none->GetIDValue());
    // Actions on the other properties are the expression parser's.
    for (const char16_t* name : {u"Name", u"Value"}) {
        Bo_ns::IQXMProperty* other = label.FindProperty(name, false);
        ASSERT_NE(other, nullptr);
        // Refused although a device is set by now: the answer depends on the property the action
        // comes with.
        EXPECT_FALSE(label.OnPropertyAction(other, 2, u"ResetSelector"));
        EXPECT_FALSE(label.OnPropertyAction(other, 2, u"UpdateSelectorParent"));
    }
    EXPECT_EQ(Reference(label, u"Selector")->GetID(), none->GetIDValue());
    // The right property is not enough; an unknown action name is refused too.
    EXPECT_FALSE(label.OnPropertyAction(device, 2, u"Other"));
}

}  // namespace
