#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Mixers/MixerMemberView.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/EditObjectIQVRD.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVRedirector.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;

class TMappedObject : public TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TMappedObject")

    TMappedObject()
        : TQVObject(nullptr, 1, false, 0)
    {}
};

class TTestRedirector : public TMixerMemberView
{
public:
    Bo_ns::IBlockObject* GetTarget() const override { return Target; }
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return nullptr; }
    Bo_ns::IBlockObject* AsBO() override { return nullptr; }
    IQVRedirector* AsQVRedirector() override { return this; }

    Bo_ns::IBlockObject* Target = nullptr;

protected:
    Bo_ns::TBOBaseVector* GetShownVector() const override { return nullptr; }
    std::uint8_t GetShownMixerID() const override { return IVirtualMixerVirtualChild::NoMixer; }
};

class EditObjectIQVRDTest : public Testing::TQXMDataTest
{};

TEST_F(EditObjectIQVRDTest, LabelNamesTheMappedObject)
{
    TTestRedirector redirector;
    const TQXMEditObjectIQVRD edit(&redirector);
    EXPECT_EQ(edit.GetRedirector(), &redirector);
    EXPECT_EQ(edit.GetLabel(), u"TQXMEditObjectIQVRD - \"NO Mapped BO\"");
    EXPECT_EQ(edit.GetName(), edit.GetLabel());

    TMappedObject mapped;
    redirector.Target = &mapped;
    EXPECT_EQ(edit.GetLabel(), u"TQXMEditObjectIQVRD - \"TMappedObject\"");
    EXPECT_EQ(edit.GetName(), edit.GetLabel());

    const TQXMEditObjectIQVRD withoutRedirector(nullptr);
    EXPECT_EQ(withoutRedirector.GetLabel(), u"TQXMEditObjectIQVRD - \"NO Mapped BO\"");
}

TEST_F(EditObjectIQVRDTest, RenamingChangesNothing)
{
    TTestRedirector redirector;
    TMappedObject mapped;
    redirector.Target = &mapped;
    TQXMEditObjectIQVRD edit(&redirector);
    TQXMEditObjectIQVRD other(&redirector);
    const Platform::UString before = edit.GetLabel();

    EXPECT_FALSE(edit.SetLabel(u"Renamed"));
    edit.AssignEditObject(other);
    mapped.SetLabel(u"Mapped label");
    EXPECT_EQ(edit.GetLabel(), before);
    EXPECT_EQ(redirector.GetTarget(), &mapped);
}

}  // namespace
