/*
 * Drives `AddDevice` on a manager with a fresh project and checks the outcome from three sides:
 * the vector that receives the device, the kind the device reports and the labels of the undo
 * step. An undo step is read only after `BeginEditOperation` and `EndEditOperation` have bracketed
 * the add. The fixture keeps one manager and one project for a whole test, so devices pile up
 * across the cases of a loop.
 */
#include "ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Project/QVProjectManager.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::ProjectFixture;

class QVProjectManagerAddTest : public ProjectFixture
{
protected:
    QVProjectManagerAddTest()
    {
        (void)Manager.NewProject(0);
        // Borrowed from the manager, which has to outlive the use of this pointer. A further
        // `NewProject` in a test would need a new lookup.
        Project = dynamic_cast<TQVProject*>(Manager.GetActiveProject());
    }

    /// The labels of the records of the last undo step.
    std::vector<std::string> UndoLabels()
    {
        std::vector<std::string> labels;
        // No last step gives an empty list, which the tests read as "nothing was recorded".
        if (const auto* step =
                static_cast<const Bo_ns::TUndoStep*>(Project->GetUndoManager()->GetLastStep())) {
            for (const auto& record : step->Records)
                labels.push_back(Platform::UStringToUtf8(record->Label));
        }
        return labels;
    }

    std::uint32_t DeviceCount() { return Project->GetAllDevices()->Size(); }

    TQVProjectManager Manager{false};
    TQVProject* Project = nullptr;
};

TEST_F(QVProjectManagerAddTest, EachKindGoesToItsVectorWithItsUndoText)
{
    struct TCase
    {
        std::int32_t Kind;
        Bo_ns::IBOBaseVector* (IQVProject::*Vector)();
        std::string UndoText;
        std::int32_t DeviceKind;
    };
    // Kinds 7 and 10 share the net devices, and a device added as 10 reports kind 7. Only the undo
    // text tells them apart here.
    const TCase cases[] = {
        {6, &IQVProject::GetThirdPartyDevices, "Add 3rd party Device", 6},
        {7, &IQVProject::GetNetDevices, "Add JF Device", 7},
        {10, &IQVProject::GetNetDevices, "Add HN", 7},
        {12, &IQVProject::GetCloneDevices, "Add Clone Device", 12},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        Bo_ns::IBOBaseVector* vector = (Project->*c.Vector)();
        // The old size is also the index of the appended device. Kind 7 lands at index 0, and kind
        // 10 then finds a size of 1 and lands at index 1.
        const std::uint32_t before = vector->Size();
        Project->GetUndoManager()->BeginEditOperation();
        IBaseDevice* device = Manager.AddDevice(c.Kind);
        Project->GetUndoManager()->EndEditOperation(u"add");
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(vector->Size(), before + 1);
        EXPECT_EQ(vector->GetByIndex(before), dynamic_cast<Bo_ns::IBlockObject*>(device));
        EXPECT_EQ(device->GetDeviceKind(), c.DeviceKind);
        const std::vector<std::string> labels = UndoLabels();
        ASSERT_FALSE(labels.empty());
        // `rfind` with position 0 matches only at the start, so the label may carry more text
        // after the expected words.
        EXPECT_EQ(labels[0].rfind(c.UndoText, 0), 0u) << labels[0];
    }
}

TEST_F(QVProjectManagerAddTest, KindTenSendsLogicControl)
{
    const auto send = [](IBaseDevice* device) {
        return device->AsQVO()->AsPropertyManager()->GetPropertyText(u"SendLogicControl", nullptr,
                                                                     u"");
    };
    // Both report kind 7 once added, so this property is what remains of the requested kind.
    IBaseDevice* hn = Manager.AddDevice(10);
    IBaseDevice* jf = Manager.AddDevice(7);
    ASSERT_NE(hn, nullptr);
    ASSERT_NE(jf, nullptr);
    EXPECT_EQ(send(hn), u"1");
    EXPECT_EQ(send(jf), u"0");
}

TEST_F(QVProjectManagerAddTest, UnknownAndWizardKindsAddNothing)
{
    // All kinds run against the same project, so a device or record left by one would also fail
    // those after it.
    for (const std::int32_t kind : {11, 0, 8, 9, 13}) {
        SCOPED_TRACE(kind);
        Project->GetUndoManager()->BeginEditOperation();
        EXPECT_EQ(Manager.AddDevice(kind), nullptr);
        Project->GetUndoManager()->EndEditOperation(u"add");
        EXPECT_EQ(DeviceCount(), 0u);
        EXPECT_TRUE(UndoLabels().empty());
    }
}

TEST_F(QVProjectManagerAddTest, ACloneWithoutProjectIDLeavesTheTitle)
{
    (void)Project->SetPropValue(u"ProjectID", UString(u"QRST"));
    IBaseDevice* clone = Manager.AddDevice(12, Project);
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->AsQVO()->AsPropertyManager()->GetPropertyText(u"ProjectID", nullptr, u""),
              u"");
    EXPECT_EQ(Project->GetLabel(), u"New Project");
}

}  // namespace
