/*
 * Checks what a TQVObject does when its content passes through a block filter: saving, loading,
 * copying, validating, repairing and localizing ids. The helper items describe their content once
 * in DoIOObject, and the operations run over that description. A read must either take over the
 * whole content or leave the old one, and must clear the reading option in both cases. The walks
 * switch off the id checks of the project's register for their duration and must switch them on
 * again. Further tests cover the message sent after a repair run and item ids that must not travel
 * with a copy.
 */
#include <Platform/Io/MemoryStream.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Ids/UIDAuto.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMData/Values/HexNum.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;
using Bo_ns::TBlockFilter;

// A number that reports itself invalid until it is repaired.
class TBrokenNumber : public Bo_ns::IQXMClass, public Bo_ns::THexUint, public Bo_ns::IValidateData
{
public:
    TBrokenNumber()
        : IQXMClass(&Bo_ns::EmptyClassID)
    {}
    // Notes the state of the register at the moment of the call, which is the only way to see it
    // during a walk, as the checks are on again when the walk returns. Answers 1 for a valid value
    // and 5 for an invalid one.
    std::int32_t Validate() override
    {
        if (Register)
            ChecksSuspended.push_back(Register->IsNoIDCheck());
        return Valid ? 1 : 5;
    }
    // Leaves a message in the result and makes the value valid, so that a later walk finds nothing
    // more to repair.
    std::int32_t Fix(Bo_ns::IQXMResultInfo& result, std::int32_t /*code*/) override
    {
        (void)result.SetResult(4, u"Repaired");
        Valid = true;
        return 1;
    }
    Bo_ns::IDataID* GetDataID() override { return nullptr; }

    bool Valid = true;
    // Optional: while it is null, Validate notes nothing.
    Bo_ns::IItemRegister* Register = nullptr;
    std::vector<bool> ChecksSuspended;
};

// A project object that streams a number, its label and a checked value.
class TStreamItem : public TQVObject
{
public:
    explicit TStreamItem(IBlockObject* parent = nullptr, std::uint32_t id = 1)
        : TQVObject(parent, id, false, 0)
    {}
    void DoIOObject(TBlockFilter*& filter) override
    {
        // Stays open until the function returns, so all three values fall inside its block.
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"Number", Number);
        (void)filter->DoIO(u"Label", *dynamic_cast<Bo_ns::IBlockValue*>(GetLabelValue()), nullptr);
        (void)filter->DoIO(u"Checked", Checked, nullptr);
    }

    unsigned int Number = 0;
    TBrokenNumber Checked;
};

// A project with an item register whose id checks are on.
class TRegisterProject : public Testing::TTestProject
{
public:
    TRegisterProject()
    {
        // The name is a negation: false means that the checks are on. The walks must find them on
        // and leave them so.
        ItemRegister.SetNoIDCheck(false);
        Register = &ItemRegister;
    }

    Bo_ns::TItemRegister ItemRegister;
};

// A streamed item whose reference the walks reach as a named sub-object.
class TLinkedItem : public TStreamItem
{
public:
    TLinkedItem()
        : Reference(this)
    {}
    void DoIOObject(TBlockFilter*& filter) override
    {
        // The base content goes first, and the reference follows it in both directions. Reading
        // and writing share this order because they share this function.
        TStreamItem::DoIOObject(filter);
        IBlockObject* reference = &Reference;
        (void)filter->DoIONamedBO(u"&Ref", reference, 2);
    }

    Testing::TReferenceNode Reference;
};

class QVObjectStreamTest : public Testing::TQXMDataTest
{
protected:
    // Gives the saved form of an item as bytes that a test may cut or change. They are copied out
    // because the stream ends with this function.
    static std::vector<std::uint8_t> Image(TStreamItem& item)
    {
        Platform::TMemoryStream stream;
        EXPECT_EQ(item.SaveToStream(stream, nullptr), Bo_ns::frOk);
        const auto bytes = stream.Bytes();
        return {bytes.begin(), bytes.end()};
    }
    static void Fill(Platform::TMemoryStream& stream, const std::vector<std::uint8_t>& bytes)
    {
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        // Writing leaves the position at the end, where a load would find nothing to read.
        stream.SetPosition(0);
    }
};

TEST_F(QVObjectStreamTest, CopyFromTakesTheSourceValues)
{
    TStreamItem source(nullptr, 3);
    source.Number = 0x1234;
    ASSERT_TRUE(source.SetLabel(u"Src"));
    TStreamItem target(nullptr, 4);

    EXPECT_EQ(target.CopyFrom(source, nullptr), Bo_ns::frOk);
    EXPECT_EQ(target.Number, 0x1234u);
    EXPECT_EQ(target.GetLabel(), u"Src");
    // The copy takes number and label but not the identity: the target keeps its id 4 and does not
    // become 3.
    EXPECT_EQ(target.GetID(), 4u);
    EXPECT_EQ(target.GetOptions() & TQVObject::OptionReading, 0);
}

TEST_F(QVObjectStreamTest, DamagedStreamLeavesTheTargetAsItWas)
{
    TStreamItem source;
    source.Number = 77;
    ASSERT_TRUE(source.SetLabel(u"Source"));
    const std::vector<std::uint8_t> image = Image(source);
    // Makes sure that the cuts below really shorten the image and that overwriting eight bytes
    // does not cover all of it.
    ASSERT_GT(image.size(), 8u);

    std::vector<std::vector<std::uint8_t>> damaged;
    // One cut ends in the middle of the content, the other after 3 bytes, within the first eight
    // that the third variant overwrites.
    damaged.emplace_back(image.begin(), image.begin() + static_cast<long>(image.size() / 2));
    damaged.emplace_back(image.begin(), image.begin() + 3);
    std::vector<std::uint8_t> changed = image;
    // The outer block's length now reaches far past the end of the stream.
    for (std::size_t index = 0; index < 8 && index < changed.size(); ++index)
        changed[index] = 0xFF;
    damaged.push_back(changed);

    for (const auto& bytes : damaged) {
        // A new target for each damaged image, so that one failed load cannot hide the effect of
        // another.
        TStreamItem target;
        target.Number = 5;
        ASSERT_TRUE(target.SetLabel(u"Keep"));
        Platform::TMemoryStream stream;
        Fill(stream, bytes);
        EXPECT_FALSE(Bo_ns::IsFilterSuccess(target.LoadFromStream(stream, nullptr)))
            << bytes.size();
        // Had part of the damaged image been taken over, 77 or "Source" could show up here.
        EXPECT_EQ(target.Number, 5u);
        EXPECT_EQ(target.GetLabel(), u"Keep");
        // The reading option must be cleared on the failing path too, or the object would go on
        // looking as if it were being loaded.
        EXPECT_EQ(target.GetOptions() & TQVObject::OptionReading, 0);
    }
}

TEST_F(QVObjectStreamTest, PastedCopyHasItsReferencesRelinked)
{
    TLinkedItem source;
    source.Number = 12;
    TLinkedItem target;
    EXPECT_EQ(target.CopyFrom(source, nullptr), Bo_ns::frOk);
    EXPECT_EQ(target.Number, 12u);
    // Relinking happens once, and on the object that received the data. The source was only read,
    // so its reference is left alone.
    EXPECT_EQ(target.Reference.Resolutions, 1);
    EXPECT_EQ(source.Reference.Resolutions, 0);

    // A read that fails puts the old content back and links nothing.
    std::vector<std::uint8_t> image = Image(source);
    image.resize(image.size() / 2);
    TLinkedItem damaged;
    Platform::TMemoryStream stream;
    Fill(stream, image);
    EXPECT_FALSE(Bo_ns::IsFilterSuccess(damaged.LoadFromStream(stream, nullptr)));
    EXPECT_EQ(damaged.Reference.Resolutions, 0);
}

TEST_F(QVObjectStreamTest, ValidDataFindsTheInvalidValueAndFixDataRepairsIt)
{
    TStreamItem item;
    EXPECT_TRUE(item.ValidData());
    item.Checked.Valid = false;
    EXPECT_FALSE(item.ValidData());

    Bo_ns::TQXMResultInfos results(nullptr, 1, u"Results", 0);
    // The result is true because something was repaired, and the message from Fix arrives in the
    // given list.
    EXPECT_TRUE(item.FixData(&results));
    EXPECT_TRUE(item.Checked.Valid);
    ASSERT_EQ(results.Size(), 1u);
    auto* copied = dynamic_cast<Bo_ns::IQXMResultInfo*>(results.GetByIndex(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetMessageText({}), u"Repaired");

    // The list of results may be null. False means here that there was nothing left to repair, not
    // that the run failed.
    EXPECT_FALSE(item.FixData(nullptr));
    EXPECT_TRUE(item.ValidData());
}

TEST_F(QVObjectStreamTest, WalksSuspendTheIdChecksAndResumeThemAlsoWhenTheyFind)
{
    TRegisterProject project;
    TStreamItem item(&project, 1);
    // From here on each Validate call records whether the checks were suspended.
    item.Checked.Register = &project.ItemRegister;
    ASSERT_FALSE(project.ItemRegister.IsNoIDCheck());

    item.Checked.Valid = false;
    // The walk ends with a finding, the case in which a resume placed only on the successful path
    // would be missed.
    EXPECT_FALSE(item.ValidData());
    EXPECT_FALSE(project.ItemRegister.IsNoIDCheck());
    EXPECT_TRUE(item.FixData(nullptr));
    EXPECT_FALSE(project.ItemRegister.IsNoIDCheck());
    item.LocalizeIDs();
    EXPECT_FALSE(project.ItemRegister.IsNoIDCheck());
    EXPECT_TRUE(item.ValidData());
    EXPECT_FALSE(project.ItemRegister.IsNoIDCheck());
    // Without a single recorded call the loop below would pass without having checked anything.
    ASSERT_FALSE(item.Checked.ChecksSuspended.empty());
    for (const bool suspended : item.Checked.ChecksSuspended)
        EXPECT_TRUE(suspended);
}

TEST_F(QVObjectStreamTest, FixDataTellsTheMessagesViewThroughTheApplicationWindow)
{
    Qxmutil_ns::TQXMAppBase app;
    app.Startup();
    std::vector<Platform::UINT> received;
    // Collects the message numbers, so the test can see both which message came and how often.
    Platform::TMessageWindow window(
        [&received](Platform::TMessage& message) { received.push_back(message.Msg); });
    constexpr Platform::UINT messagesChanged = Qvd_ns::QXM_WM_RESULTINFOS_CHANGED;
    ASSERT_TRUE(app.SetMessageDispatching(messagesChanged, window.Handle(), true, true));

    TStreamItem item;
    // Nothing needs repair, so the result is false, yet the message must still be sent, exactly
    // once.
    EXPECT_FALSE(item.FixData(nullptr));
    EXPECT_EQ(received, std::vector<Platform::UINT>{messagesChanged});
    (void)app.SetMessageDispatching(messagesChanged, window.Handle(), false, false);
    // The window was taken out of the dispatching just before, while its handle was still valid.
    // It is destroyed after this, ahead of the application object.
    app.Shutdown();
}

// A project object that provides an item id and streams it.
class TStreamProvidingItem : public TStreamItem, public Bo_ns::IItemIDProviding
{
public:
    TStreamProvidingItem(Bo_ns::IItemRegister& items,
                         const Bo_ns::TObjectIDSchema& schema,
                         std::uint32_t id)
        : TStreamItem(nullptr, id)
        , Provider(items, schema, id)
    {}
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return &Provider; }
    void DoIOObject(TBlockFilter*& filter) override
    {
        TStreamItem::DoIOObject(filter);
        // A local copy serves both directions: a write sends the provider's value, a read replaces
        // the copy.
        unsigned int value = Provider.GetIDValue();
        (void)filter->DoIO(u"ProviderID", value);
        // In this state the value has come from the stream. It is noted for the test and also put
        // into the provider, as a real reader would do.
        if (filter->GetIOState() == 1) {
            ReadProviderIDs.push_back(value);
            Provider.SetIDEx(value, false);
        }
    }

    Testing::TTestProvider Provider;
    std::vector<unsigned int> ReadProviderIDs;
};

TEST_F(QVObjectStreamTest, CopyKeepsEachProviderItsOwnIdWhileTheStreamCarriesNone)
{
    Bo_ns::TItemRegister items;
    const Bo_ns::TObjectIDSchema schema{u"Test", 0x51,           1,      100, 0, u"(None)",
                                        0xFE,    Bo_ns::oikNone, nullptr};
    // Source and target share one register and one schema, so taking over the source's id would
    // give two providers the same id.
    TStreamProvidingItem source(items, schema, 3);
    source.Number = 9;
    TStreamProvidingItem target(items, schema, 4);

    EXPECT_EQ(target.CopyFrom(source, nullptr), Bo_ns::frOk);
    EXPECT_EQ(target.Number, 9u);
    // The stream carries 0xFE from the schema instead of the source's 3, and the target reads it
    // once.
    EXPECT_EQ(target.ReadProviderIDs, std::vector<unsigned int>{0xFE});
    // DoIOObject has put 0xFE into this provider during the read, so finding 4 shows that CopyFrom
    // restores the id afterwards. The source likewise still has its 3.
    EXPECT_EQ(target.Provider.GetIDValue(), 4u);
    EXPECT_EQ(source.Provider.GetIDValue(), 3u);
}

}  // namespace
