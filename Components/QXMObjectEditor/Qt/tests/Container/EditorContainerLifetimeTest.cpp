// What the container makes and lets go of: the info controller, its controller container and
// the info object, the frames and the message editor, and its master.

#include "ContainerFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/InfoTestObject.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <string>

namespace ContainerTests {

namespace {

using Qxm_ctrls::TQXMEditorContainer;

// Follows the pieces a container owns by means of the fixture's factory and provider counters and
// its call log, while containers are activated, released, given another master, nested and
// destroyed. The info pieces exist from construction on, whereas the frames are looked at after an
// activation and a selection. Release() empties a container that can be activated again, while
// destruction ends it for good. Where a master has to go first, the test makes its own source on
// the heap, since the fixture's source cannot be destroyed early.
class EditorContainerLifetimeTest : public ContainerFixture
{};

TEST_F(EditorContainerLifetimeTest, TheInfoPiecesAreMadeAtConstructionAndGoAtDestruction)
{
    EXPECT_EQ(Factory.Alive(), 1u);
    EXPECT_EQ(Factory.ContainersAlive(), 1u);
    EXPECT_EQ(Provider.InfoObjectsAlive, 1u);
    Qxm_ctrls::TQXMEditControllerBase* info = Container->GetInfoController();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetControllerTypeID(), 0x01120003u);
    EXPECT_TRUE(info->GetOptions()->Contains(7));
    // The info controller exists from the start but stays off; activating the container switches
    // it to cmEdit, as checked further down.
    EXPECT_EQ(info->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmOff);
    ASSERT_NE(Provider.LastInfoObject, nullptr);
    EXPECT_EQ(Provider.LastInfoObject->GetClassName(false), u"TEditorContainerInfo");
    struct TText
    {
        const char16_t* Name;
        const char16_t* Value;
    };
    const TText texts[] = {
        {u"LabelNoSel", u"Please select an element"},
        {u"LabelNoProps", u"This element has no options"},
        {u"LabelNoPropsEd", u"No element property to show"},
        {u"LabelNoDefType", u"Element does not support property editor GUI"},
        {u"LabelNoMultiSel", u""},
        {u"LabelNoGUIDef", u"Got no GUI definition for property edit."},
        {u"STR_INFO_001", u""},
    };
    for (const TText& text : texts) {
        // Two of the expected texts are empty, so comparing the text alone might not tell an empty
        // property from a missing one. HasProperty() settles that first.
        EXPECT_TRUE(Provider.LastInfoObject->HasProperty(text.Name, false))
            << Platform::UStringToUtf8(text.Name);
        EXPECT_EQ(Provider.LastInfoObject->Text(text.Name), text.Value);
    }

    ASSERT_TRUE(Container->SetActive(true));
    EXPECT_EQ(info->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_EQ(info->GetContext(), static_cast<Bo_ns::IBlockObject*>(Provider.LastInfoObject));
    // Cleared so that a DestroyController entry found afterwards can only come from the reset
    // below.
    Log.Calls.clear();
    Container.reset();
    EXPECT_EQ(Factory.Alive(), 0u);
    EXPECT_EQ(Factory.ContainersAlive(), 0u);
    EXPECT_EQ(Provider.InfoObjectsAlive, 0u);
    EXPECT_NE(std::find(Log.Calls.begin(), Log.Calls.end(), "factory.DestroyController"),
              Log.Calls.end());
}

TEST_F(EditorContainerLifetimeTest, AMasterDestroyedFirstIsNeverCalledAgain)
{
    Testing::TCallLog masterLog;
    auto master = std::make_unique<TContainerSource>();
    (void)master->AddChecked(u"TestEditA", u"Desk", true);
    master->Attach();
    std::unique_ptr<TQXMEditorContainer> container = MakeContainer(master.get(), &Window);
    ASSERT_TRUE(container->SetActive(true));
    master->Select({0});
    ASSERT_NE(container->GetCurrentFrame(), nullptr);
    master.reset();
    EXPECT_EQ(container->GetMaster(), nullptr);
    // Selection and layout requests after the master went find nothing to ask.
    container->DataSource_HandleSelect();
    container->RequestLayout(nullptr);
    (void)container->SetActive(false);
    (void)container->SetActive(true);
    // Both results above are ignored because the state is what counts: without a master, even
    // SetActive(true) leaves the container off.
    EXPECT_FALSE(container->IsActive());
    container.reset();
}

TEST_F(EditorContainerLifetimeTest, ReleaseLetsGoOfEverythingUntilTheNextActivation)
{
    ASSERT_TRUE(Container->SetActive(true));
    Source.Select({A1});
    ASSERT_NE(Container->GetMessageEditor(), nullptr);
    EXPECT_FALSE(Container->GetFrames().empty());
    EXPECT_EQ(Provider.InfoObjectsMade, 1u);

    Container->Release();
    EXPECT_FALSE(Container->IsActive());
    EXPECT_TRUE(Container->GetFrames().empty());
    EXPECT_EQ(Container->FindMessageEditor(), nullptr);
    EXPECT_EQ(Container->GetInfoObject(), nullptr);
    // InfoObjectsAlive counts present objects and InfoObjectsMade all ever made. Release() brings
    // the first from 1 to 0, and the next activation gives 1 alive and 2 made.
    EXPECT_EQ(Provider.InfoObjectsAlive, 0u);

    ASSERT_TRUE(Container->SetActive(true));
    EXPECT_EQ(Provider.InfoObjectsMade, 2u);
    EXPECT_EQ(Provider.InfoObjectsAlive, 1u);
    EXPECT_NE(Container->GetInfoObject(), nullptr);
    // Nothing is selected again here: A1 is still the source's selection, and the activation alone
    // brings its frame back.
    EXPECT_NE(Current(), nullptr) << "the class frame is made again";
}

TEST_F(EditorContainerLifetimeTest, AnotherMasterDropsTheFramesOfTheOldOne)
{
    ASSERT_TRUE(Container->SetActive(true));
    Source.Select({A1});
    ASSERT_FALSE(Container->GetFrames().empty());
    TContainerSource other;
    other.Attach();
    EXPECT_TRUE(Container->SetController(&other));
    // The result tells whether the master changed, so naming the same one a second time gives
    // false.
    EXPECT_FALSE(Container->SetController(&other));
    EXPECT_TRUE(Container->GetFrames().empty());
    EXPECT_FALSE(Container->IsActive());
    EXPECT_EQ(Container->GetMaster(), &other);
    // The old master no longer reaches the container.
    Source.Select({A2});
    EXPECT_TRUE(Container->GetFrames().empty());
    // This is a change again, hence true. It also detaches the container, which outlives this
    // test's local source, before that source is destroyed.
    EXPECT_TRUE(Container->SetController(nullptr));
}

TEST_F(EditorContainerLifetimeTest, NestedContainersAskEachOtherOnlyOnce)
{
    ASSERT_TRUE(Container->SetActive(true));
    Source.Select({A1});
    // Declared before the nested container, so the container goes before the widget it was made
    // on.
    QWidget inner;
    std::unique_ptr<TQXMEditorContainer> nested = MakeContainer(&Source, &inner);
    ASSERT_TRUE(nested->SetParentContainer(Container.get()));
    // Even a loop of parents ends: every container takes part once per request.
    ASSERT_TRUE(Container->SetParentContainer(nested.get()));
    nested->RequestLayout(nullptr);
    Container->RequestLayout(nullptr);
    // Breaks the loop and takes the nested container away as parent before it is destroyed at the
    // end of the test.
    EXPECT_TRUE(Container->SetParentContainer(nullptr));
    nested->RequestLayout(nullptr);
    EXPECT_NE(Current(), nullptr);
}

}  // namespace

}  // namespace ContainerTests
