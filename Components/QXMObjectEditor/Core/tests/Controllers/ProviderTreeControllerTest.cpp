/*
 * Checks the tree that lists ID definitions, the providers registered under them and the
 * properties of each provider's owner. The fixture registers three definitions with the class
 * broker, puts two providers in one register and answers the controller's question for a register
 * by context. Tests set a context and read the tree back as text rows, or feed register notices
 * straight into the message handler. The controller subclass counts list rebuilds, so a notice's
 * effect can be told from no effect.
 */
#include <Components/QXMObjectEditor/Core/Actions/EcListObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controllers/CtrlItemIDProviderTree.h>
#include <Components/QXMObjectEditor/Core/TestSupport/ParamProperties.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestItemIDs.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;
using testing::ElementsAre;

/// A provider's owner with properties of its own, as data objects have them.
class TPropertyOwner : public Testing::TTestElement, public Bo_ns::TQXMPropertyManager
{
public:
    TPropertyOwner()
        : Bo_ns::TQXMPropertyManager(nullptr)
    {}
};

class TTreeTestController : public TCtrlItemIDProviderTree
{
public:
    TTreeTestController()
        : TCtrlItemIDProviderTree(nullptr, nullptr)
    {
        // Edit mode is the mode the suspend and resume test expects to get back after the sleep.
        ControllerMode = TQXMControllerMode::cmEdit;
    }
    ~TTreeTestController() override { FreeActionParams(); }
    using TCtrlItemIDProviderTree::DoHandleECMsg;
    const TQXMECActionSet& Options() const { return FOptions; }

    void UpdateObjectsList() override
    {
        // Counts calls made from inside the base class too, because the method is virtual. The
        // base still does the real rebuild.
        ++Rebuilds;
        TCtrlItemIDProviderTree::UpdateObjectsList();
    }
    int Rebuilds = 0;

    /// "column 0 | column 1" of every element in index order.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        const std::int32_t count = GetElementCount(nullptr, true, true);
        for (std::int32_t i = 0; i < count; ++i) {
            // A null parent with a running index walks the whole tree flat: definitions, providers
            // and properties come out as rows of one list.
            Bo_ns::IQXMEditObject* object = GetElementObject(nullptr, i);
            // Handing over a copy keeps the loop counter out of reach of GetElementText.
            std::int32_t index = i;
            const UString left = GetElementText(object, 0, index);
            const UString right = GetElementText(object, 1, index);
            rows.push_back(Platform::UStringToUtf8(left) + " | " + Platform::UStringToUtf8(right));
        }
        return rows;
    }
};

class ProviderTreeController : public Testing::TQXMDataTest
{
protected:
    ProviderTreeController()
    {
        // The listed nodes are classes of the broker, as the framework's start registers them.
        RegisterEcListObjectClass();
        auto& broker = Bo_ns::TQXMClassBroker::GetInstance();
        // The broker takes ownership of the definition, but the definition is built on the address
        // of a schema member of this fixture. A refused registration, for instance of a name
        // already taken, fails the test here.
        EXPECT_TRUE(broker.RegisterDataTypeDef(
            u"TreeWordID", std::make_unique<Bo_ns::TQXMItemIDDef>(&Word, nullptr, 0)));
        EXPECT_TRUE(broker.RegisterDataTypeDef(
            u"TreeByteID", std::make_unique<Bo_ns::TQXMItemIDDef>(&Byte, nullptr, 0)));
        EXPECT_TRUE(broker.RegisterDataTypeDef(
            u"TreeEmptyID", std::make_unique<Bo_ns::TQXMItemIDDef>(&Empty, nullptr, 0)));
        // Owner gets one property and Bare gets none, so Mixer has a child row in the tree and Bus
        // has none.
        Testing::AddParamProperty(Owner, u"Name", UString(u"Main"));
        Mixer.SetOwner(&Owner);
        Bus.SetOwner(&Bare);
        // Project alone has a register; another context, such as Elsewhere, gets null. Asked
        // counts the questions, which lets a test see whether the controller kept its earlier
        // answer.
        Ctrl.SetOnGetRegister([this](TCtrlItemIDProviderTree*, Bo_ns::IBlockObject* context,
                                     Bo_ns::IItemRegister*& items) {
            ++Asked;
            items = context == &Project ? &Register : nullptr;
        });
    }
    ~ProviderTreeController() override { DeinitParamTypeInfos(); }

    void Notify(std::uint32_t code)
    {
        // The handler finds the notice code in the third 32-bit word of the record that LParam
        // points to. The record lives on the stack, which works because the handler is called
        // directly and is done before this method returns.
        std::uint32_t record[3] = {0, 0, code};
        Platform::TMessage message{};
        message.Msg = QXM_WM_QV5APP_ITEM_REGISTER_CHANGED;
        message.LParam = reinterpret_cast<Platform::LPARAM>(record);
        Ctrl.DoHandleECMsg(message);
    }
    bool Dispatched() const
    {
        return App.HasMessageDispatching(QXM_WM_QV5APP_ITEM_REGISTER_CHANGED);
    }

    // Declaration order matters from here on: converters come before the schemas that point to
    // them, the register and schemas before the providers built on them, and the controller last,
    // so it is destroyed first.
    Testing::TTestApplication App;
    const Bo_ns::TItemIDConverter WordWidth{Bo_ns::icmWord};
    const Bo_ns::TItemIDConverter ByteWidth{Bo_ns::icmByte};
    const Bo_ns::TObjectIDSchema Word{u"TreeWord", 0x7A01,         1,         0xFFFE, 0, u"(None)",
                                      0xFFFF,      Bo_ns::oikNone, &WordWidth};
    const Bo_ns::TObjectIDSchema Byte{u"TreeByte", 0x7A02,         1,         0xFE, 0, u"(None)",
                                      0xFF,        Bo_ns::oikNone, &ByteWidth};
    // No provider is created with this schema, so its definition is the one the listing has to
    // leave out.
    const Bo_ns::TObjectIDSchema Empty{u"TreeEmpty", 0x7A03,         1,         0xFE, 0, u"(None)",
                                       0xFF,         Bo_ns::oikNone, &ByteWidth};
    Bo_ns::TItemRegister Register;
    TPropertyOwner Owner;
    TPropertyOwner Bare;
    // 300 needs the two-byte width and shows as 0x012C, while the 5 of Bus shows as 0x05 in one
    // byte.
    Testing::TTestProvider Mixer{Register, Word, 300, u"Mixer"};
    Testing::TTestProvider Bus{Register, Byte, 5, u"Bus"};
    Testing::TTestElement Project;
    Testing::TTestElement Elsewhere;
    int Asked = 0;
    TTreeTestController Ctrl;
};

TEST_F(ProviderTreeController, IdsShowTwoDigitsPerByteOfTheirWidth)
{
    const struct
    {
        std::uint32_t Id;
        // Width in bytes, giving two hex digits per byte. With 0 there is no padding, so 0x12C
        // keeps its three digits and 0 shows as a single digit.
        std::uint32_t Width;
        const char16_t* Text;
    } cases[] = {
        {300, 2, u"0x012C"},  {5, 1, u"0x05"}, {0xAB, 4, u"0x000000AB"},
        {0x12C, 0, u"0x12C"}, {0, 0, u"0x0"},  {0xFFFFFFFF, 0, u"0xFFFFFFFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCtrlItemIDProviderTree::FormatProviderID(c.Id, c.Width), c.Text) << c.Id;
}

TEST_F(ProviderTreeController, ListsDefinitionsProvidersAndTheOwnersProperties)
{
    // Project's register brings in both providers, so the five expected rows are two definitions,
    // two providers and the one property of Owner.
    Ctrl.SetContext(&Project, true, nullptr);
    EXPECT_EQ(Ctrl.GetControllerTypeID(), 0x01120002u);
    EXPECT_TRUE(Ctrl.Options().Contains(ecoTreeMode));
    EXPECT_TRUE(Ctrl.Options().Contains(ecoOwnListObjects));
    // The definition without providers does not appear; the bare owner has no children.
    // Definitions come in the broker's order of names, each provider above its owner's
    // properties.
    EXPECT_THAT(Ctrl.Rows(), ElementsAre("TREEBYTEID | ", "Bus | 0x05", "TREEWORDID | ",
                                         "Mixer | 0x012C", "NAME | Main"));
}

TEST_F(ProviderTreeController, EntriesCannotBeRenamed)
{
    Ctrl.SetContext(&Project, true, nullptr);
    Bo_ns::IQXMEditObject* first = Ctrl.GetElementObject(nullptr, 0);
    ASSERT_NE(first, nullptr);
    // The label is refused by the listed node itself, without the controller taking part.
    EXPECT_FALSE(first->SetLabel(u"Other"));
}

TEST_F(ProviderTreeController, TheSameContextAgainKeepsTheRegister)
{
    Ctrl.SetContext(&Project, true, nullptr);
    ASSERT_EQ(Ctrl.GetRegister(), &Register);
    EXPECT_TRUE(Dispatched());
    // Setting the same context a second time must not run the callback again, so Asked stays at 1
    // and the register is still the first one.
    Ctrl.SetContext(&Project, true, nullptr);
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Ctrl.GetRegister(), &Register);
}

TEST_F(ProviderTreeController, AContextWithoutRegisterStopsTheDispatching)
{
    Ctrl.SetContext(&Project, true, nullptr);
    ASSERT_TRUE(Dispatched());
    // The callback answers null here. The controller must drop the old register, end the message
    // dispatching it had started and empty its list.
    Ctrl.SetContext(&Elsewhere, true, nullptr);
    EXPECT_EQ(Ctrl.GetRegister(), nullptr);
    EXPECT_FALSE(Dispatched());
    EXPECT_TRUE(Ctrl.Rows().empty());
}

TEST_F(ProviderTreeController, TheRegistersNoticesRebuildSuspendAndResume)
{
    Ctrl.SetContext(&Project, true, nullptr);
    // Setting the context may rebuild the list as well, so the count is taken afterwards and
    // compared by difference.
    const int before = Ctrl.Rebuilds;
    // Code 2 reports a change and causes exactly one rebuild.
    Notify(2);
    EXPECT_EQ(Ctrl.Rebuilds, before + 1);

    // Code 3 suspends: the controller sleeps and carries the suspended state bit. Code 4 below
    // clears the bit and brings back edit mode, the mode from before the suspend.
    Notify(3);
    EXPECT_EQ(Ctrl.GetControllerMode(), TQXMControllerMode::cmSleep);
    EXPECT_NE(Ctrl.GetState() & TCtrlItemIDProviderTree::ecsRegisterSuspended, 0u);
    Notify(4);
    EXPECT_EQ(Ctrl.GetState() & TCtrlItemIDProviderTree::ecsRegisterSuspended, 0u);
    EXPECT_EQ(Ctrl.GetControllerMode(), TQXMControllerMode::cmEdit);

    // Unknown codes and a missing record change nothing.
    const int rebuilds = Ctrl.Rebuilds;
    Notify(7);
    // Value-initialised, so LParam is 0 and there is no record to read a code from. The handler
    // must check for that before it looks at the third word.
    Platform::TMessage empty{};
    empty.Msg = QXM_WM_QV5APP_ITEM_REGISTER_CHANGED;
    Ctrl.DoHandleECMsg(empty);
    EXPECT_EQ(Ctrl.Rebuilds, rebuilds);
}

}  // namespace
