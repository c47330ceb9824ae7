// The list of the active project's monitor sets: its context, the limit of a hundred sets and
// the label a rename starts from.

#include "../Logic/LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Monitor/Ctrllogicmonitor.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerLogicMonitor;
using Qxm_ctrls::TQXMEditControllerAction;

// Gives the tests the live sets of the fixture's project and a list controller in edit mode. Sets
// and the active project are arranged first, then Make binds the list to them.
class LogicMonitorTest : public TLogicFixture
{
protected:
    Bo_ns::IBOBaseVector& Sets() { return *Project->GetLogicMonitor()->GetMonitorSets(); }
    void AddSets(std::uint32_t count)
    {
        for (std::uint32_t index = 0; index < count; ++index)
            (void)Sets().Insert(Bo_ns::END);
    }
    // UpdateContext makes the list look up the active project's sets by itself, so a test that
    // wants another active project, or none, has to change it before this call.
    std::unique_ptr<TEditControllerLogicMonitor> Make()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto list = std::make_unique<TEditControllerLogicMonitor>(&Owner, &init);
        list->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        list->UpdateContext(nullptr);
        return list;
    }
    static bool Enabled(TEditControllerLogicMonitor& list, TQXMEditControllerAction action)
    {
        return list.IsActionEnabled(action, nullptr);
    }
};

// Column 0 shows the set's label and column 1 is empty here. The context is the project's own
// vector of sets and not a copy.
TEST_F(LogicMonitorTest, TheActiveProjectsSetsAreTheListWithTheirLabels)
{
    AddSets(2);
    (void)dynamic_cast<Bo_ns::IQXMEditObject*>(Sets().GetByIndex(1))->SetLabel(u"Studio A");
    auto list = Make();
    EXPECT_EQ(list->GetContext(), Sets().GetBlockObject());
    ASSERT_EQ(list->GetElementCount(nullptr, false, true), 2);
    std::int32_t index = 0;
    EXPECT_EQ(list->GetElementText(list->GetElementObject(nullptr, 1), 0, index), u"Studio A");
    EXPECT_EQ(list->GetElementText(list->GetElementObject(nullptr, 1), 1, index), u"");
    EXPECT_EQ(list->GetCaption(), u"Logic Monitor");
    EXPECT_EQ(list->GetElementTypeName(), u"Logic Monitor Set");
    EXPECT_EQ(list->GetControllerTypeID(), 0x0112005Fu);
}

// Without an active project the lookup fails and clears the context it was given, so a caller is
// not left with the sets of a project that is no longer active.
TEST_F(LogicMonitorTest, WithoutAnActiveProjectTheListIsEmpty)
{
    AddSets(1);
    App.FakeQVBase.ActiveProject = nullptr;
    auto list = Make();
    // Starts out as a valid context, so the null afterwards is the work of ResolveContext.
    Bo_ns::IBlockObject* context = Sets().GetBlockObject();
    EXPECT_FALSE(list->ResolveContext(context, nullptr));
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(list->GetElementCount(nullptr, false, true), 0);
    App.FakeQVBase.ActiveProject = Project.get();
}

// The action is still offered at 99 sets, brings the list to 100 and is then disabled.
TEST_F(LogicMonitorTest, TheHundredthSetCanBeAddedAndNoMore)
{
    AddSets(99);
    auto list = Make();
    EXPECT_TRUE(Enabled(*list, Qxm_ctrls::ecaAdd));
    ASSERT_TRUE(list->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    EXPECT_EQ(Sets().Size(), 100u);
    EXPECT_FALSE(Enabled(*list, Qxm_ctrls::ecaAdd));
}

TEST_F(LogicMonitorTest, RemoveAndRenameNeedASelectedSet)
{
    AddSets(2);
    auto list = Make();
    (void)list->ClearSelection(true);
    EXPECT_FALSE(Enabled(*list, Qxm_ctrls::ecaDelete));
    EXPECT_FALSE(Enabled(*list, Qxm_ctrls::ecaRename));
    SelectOnly(*list, {1});
    EXPECT_TRUE(Enabled(*list, Qxm_ctrls::ecaDelete));
    EXPECT_TRUE(Enabled(*list, Qxm_ctrls::ecaRename));
    ASSERT_TRUE(list->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(Sets().Size(), 1u);
}

// One set offers its own text, and several offer a placeholder, as no single label fits them all.
// When the action is disabled no text is prepared and the parameter stays empty.
TEST_F(LogicMonitorTest, ARenameStartsFromTheOneSetsTextOrThePlaceholder)
{
    AddSets(2);
    auto* first = dynamic_cast<Bo_ns::IQXMEditObject*>(Sets().GetByIndex(0));
    auto* second = dynamic_cast<Bo_ns::IQXMEditObject*>(Sets().GetByIndex(1));
    (void)first->SetLabel(u"Studio A");
    auto list = Make();
    struct TCase
    {
        std::vector<Bo_ns::IQXMEditObject*> Sets;
        bool Enabled;
        Platform::UString Expected;
    };
    // The first expectation is read from the set after its label was given, so it follows whatever
    // form GetInfoText puts the label in.
    const TCase cases[] = {
        {{first}, true, dynamic_cast<Qvd_ns::IQVObject*>(first)->GetInfoText()},
        {{first, second}, true, u"<Base MultiRename>"},
        {{first}, false, u""},
    };
    for (const TCase& c : cases) {
        // Each case gets new parameters, so a text left by the case before cannot pass for the
        // result. The sets go in by hand, independent of the list's selection.
        Qxm_ctrls::TQXMEditCtrlDragObject* params =
            list->CreateActionParams(Qxm_ctrls::ecaRename, {}, false, false);
        for (Bo_ns::IQXMEditObject* set : c.Sets)
            params->AddSrcObject(set, false);
        params->ActionInfo().Enabled = c.Enabled;
        // Sends just the begin notification of a rename, the moment at which the starting text is
        // filled in. No rename is carried out, so the labels stay the same for the next case.
        list->DoOnNotifyActionState(list.get(), list.get(), Qxm_ctrls::ecaRename,
                                    Qxm_ctrls::eatActionBegin, params);
        EXPECT_EQ(Platform::UStringToUtf8(params->GetParamStr(Qxm_ctrls::ParamLabelText)),
                  Platform::UStringToUtf8(c.Expected));
    }
}

}  // namespace Testing
