/*
 * Tests the monitor sets of a project: a full project round trip, and the blocks that the monitor
 * writes with and without values only. AddSet builds a set with its label and signal numbers, and
 * IDsOf reads the numbers back in order. The tests derive from the project fixture, because the
 * sets belong to the project's logic monitor.
 */
#include "../Project/ProjectFixture.h"

#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LogicMonitor.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;
using Testing::ProjectFixture;
using TIDs = std::vector<std::uint32_t>;

class LogicMonitorTest : public ProjectFixture
{
protected:
    // Appends a set to the project and fills it in the given order. A null label means that none
    // is set, so the set keeps its default label.
    TQVLogicMonitorSet& AddSet(TQVProject& project, const char16_t* label, TIDs ids)
    {
        auto& set = *dynamic_cast<TQVLogicMonitorSet*>(
            project.GetLogicMonitor()->GetMonitorSets()->Insert(Bo_ns::END));
        if (label)
            (void)set.SetLabel(label);
        for (const std::uint32_t id : ids)
            dynamic_cast<TLogicID*>(set.LogicIDs().InsertNew(Bo_ns::END))->ReInit(id);
        return set;
    }

    static TIDs IDsOf(TQVLogicMonitorSet& set)
    {
        TIDs ids;
        for (std::uint32_t i = 0; i < set.LogicIDs().Size(); ++i)
            ids.push_back(set.LogicIDs()[i].GetValue());
        return ids;
    }

    // Made anew for each test, so the set counts start from an empty project.
    std::unique_ptr<TQVProject> Project = NewProject();
};

TEST_F(LogicMonitorTest, SetsAndIdsSurviveARoundTrip)
{
    (void)AddSet(*Project, u"Mics", {0x03000010, 0x03400011});
    // The editor numbers the sets it adds; the default label shows the number.
    (void)AddSet(*Project, nullptr, {0x00000005}).SetID(1, 0);
    auto copy = NewProject(4);
    ASSERT_EQ(Read(Write(*Project), *copy), Bo_ns::frOk);
    Bo_ns::IBOBaseVector* sets = copy->GetLogicMonitor()->GetMonitorSets();
    ASSERT_EQ(sets->Size(), 2u);
    auto& mics = *dynamic_cast<TQVLogicMonitorSet*>(sets->GetByIndex(0));
    auto& unnamed = *dynamic_cast<TQVLogicMonitorSet*>(sets->GetByIndex(1));
    EXPECT_EQ(mics.GetLabel(), u"Mics");
    EXPECT_EQ(IDsOf(mics), (TIDs{0x03000010, 0x03400011}));
    EXPECT_EQ(IDsOf(unnamed), (TIDs{0x00000005}));
    EXPECT_EQ(unnamed.GetTypeText(), u"Logic Monitor Set");
    // The ID counts from 0 and the label from 1: the ID 1 set above reads as 2. The label was
    // never set, so this also shows that the ID was stored.
    EXPECT_EQ(unnamed.GetLabel(), u"(Logic Monitor Set 2)");
    EXPECT_EQ(mics.LogicIDs()[1].GetDataName(), u"Monitored LogicSource");
}

TEST_F(LogicMonitorTest, ValuesOnlyWritesTheEmptyValuesBlock)
{
    (void)AddSet(*Project, u"Mics", {0x03000010});
    auto* monitor = dynamic_cast<TQVLogicMonitor*>(Project->GetLogicMonitor());
    ASSERT_NE(monitor, nullptr);
    // The file header is left out, so the bytes hold the monitor's blocks alone and their size can
    // be checked exactly.
    const Testing::TBytes bytes = Write(*monitor, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    EXPECT_EQ(Testing::TopLevelBlockIDs(bytes), (TIDs{1}));
    ASSERT_EQ(bytes.size(), 24u) << "the top block and its empty \"Values\"";
    // Without the values-only flag a second top-level block, with ID 2, follows the first.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(*monitor, Bo_ns::bffNoHeader)), (TIDs{1, 2}));
}

}  // namespace
