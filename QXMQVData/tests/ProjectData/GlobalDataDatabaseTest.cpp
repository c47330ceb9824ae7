/*
 * Tests the project's global data against a database that supplies names and property definitions.
 * One test looks at the automation logics a new project already has and runs their set-up again.
 * The other adds global labels, changes one property of each and asks whether the label can still
 * be deleted.
 */
#include "../Mixers/BusFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::BusFixture;

// The global data of a project on the fixture database, whose data set reserves three
// automation global logics and names the playout system, and whose class gives the global
// labels their master device, value and name.
class GlobalDataDatabaseTest : public BusFixture
{
protected:
    TGlobalData& Global() { return Project->GlobalData(); }
    // A missing logic gives "(none)", so a comparison fails with a readable text and the test does
    // not crash.
    Platform::UString LabelOf(std::uint32_t id)
    {
        auto* logic = dynamic_cast<TQVObject*>(Global().GlobalLogics().GetByID(id));
        return logic ? logic->GetLabelValue()->GetAsText() : u"(none)";
    }
};

TEST_F(GlobalDataDatabaseTest, ANewProjectReservesTheAutomationLogicsOfTheDataSet)
{
    ASSERT_EQ(Global().GlobalLogics().Size(), 3u);
    for (const std::uint32_t id : {1u, 2u, 3u})
        EXPECT_EQ(LabelOf(id), u"Playout " + Platform::Utf8ToUString(std::to_string(id)));

    // A logic the user renamed keeps its name, and a second run makes nothing.
    auto* second = dynamic_cast<TQVObject*>(Global().GlobalLogics().GetByID(2));
    ASSERT_TRUE(second->SetLabel(u"Jingle"));
    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    // With the history cleared, an empty list of labels after the second run shows that this run
    // recorded nothing.
    undo.ClearHistory();
    undo.BeginEditOperation();
    Global().InitAutomationGlobalLogics();
    undo.EndEditOperation(u"Test");
    EXPECT_TRUE(Testing::LastUndoLabels(undo).empty());
    EXPECT_EQ(LabelOf(2), u"Jingle");
    EXPECT_EQ(Global().GlobalLogics().Size(), 3u);
}

// A label can be deleted while its master device, value and name are unset; setting a single one
// of them is enough to keep it.
TEST_F(GlobalDataDatabaseTest, ALabelThatNamesAnythingIsKept)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TGlobalLabel&)> Make;
        bool Deleted;
    };
    const TCase cases[] = {
        {"nothing", [](TGlobalLabel&) {}, true},
        {"a master device",
         [](TGlobalLabel& label) {
             // A failed ASSERT leaves just this lambda, and the loop goes on with its checks for
             // the case.
             ASSERT_GE(label.SetPropValue(u"MasterDevice", DeviceNumber), 0);
         },
         false},
        {"a value",
         [](TGlobalLabel& label) {
             ASSERT_GE(label.SetPropValue(u"Value", Platform::UString(u"On")), 0);
         },
         false},
        {"a name",
         [](TGlobalLabel& label) {
             ASSERT_GE(label.SetPropValue(u"Name", Platform::UString(u"News")), 0);
         },
         false},
    };
    std::uint32_t id = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has its own id, 1 to 4, so the labels kept by earlier cases do not get in the
        // way.
        ++id;
        auto* label = dynamic_cast<TGlobalLabel*>(Global().AddGlobalLabel(id)->AsQVO());
        ASSERT_NE(label, nullptr);
        c.Make(*label);
        // The question, the deletion and the vector afterwards have to agree for each case.
        EXPECT_EQ(Global().CanDeleteGlobalLabel(id), c.Deleted);
        EXPECT_EQ(Global().DeleteGlobalLabel(id), c.Deleted);
        EXPECT_EQ(Global().GetGlobalLabels()->GetByID(id) == nullptr, c.Deleted);
    }
}

}  // namespace
