/*
 * Checks what output function conditions and super output function sources store, and that the
 * class broker makes every class of the two families. The first test gives both XML classes a
 * setting and compares the written names: the condition writes its setting, the source merely
 * knows it. The second creates objects by class id and compares their qualified names.
 */
#include "LogicObjectsFixture.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Logic/SOFSource.h>
#include <QXMQVData/Logic/SuperOutputFct.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

using OutputFctClassesTest = Testing::LogicObjectsFixture;

TEST_F(OutputFctClassesTest, ConditionsStoreTheDatabasesPropertiesAndSourcesDoNot)
{
    // Defined before any function is appended, so that the conditions and sources made with it can
    // find their settings.
    DefineClass(u"TOFCONDITION", u"SHOWN");
    DefineClass(u"TSOFCONDITION", u"MARKED");
    auto& function = dynamic_cast<TOutputFct&>(Append(*Audio.GetOutputFcts()));
    // A new output function already has one condition, so index 0 needs no insert.
    auto* condition = dynamic_cast<TOFCondition*>(function.GetConditions()->GetByIndex(0));
    ASSERT_NE(condition, nullptr);
    // Finding the property first separates a missing definition from a property that exists but is
    // not written.
    ASSERT_NE(condition->FindProperty(u"SHOWN", false), nullptr);
    const std::vector<std::u16string> conditionNames = StoredNames(*condition, 0);
    EXPECT_NE(std::find(conditionNames.begin(), conditionNames.end(), u"SHOWN"),
              conditionNames.end());
    for (const char16_t* name :
         {u"CONDITION", u"SOURCE1", u"SOURCE2", u"LEVEL1", u"LEVEL2", u"POT1", u"POT2"})
        EXPECT_NE(std::find(conditionNames.begin(), conditionNames.end(), name),
                  conditionNames.end());

    auto& super = dynamic_cast<TSuperOutputFct&>(Append(*Audio.GetSuperOutputFcts()));
    // The way down has two levels, inputs and then the sources of one input, and both have a first
    // element from the start.
    auto* input = dynamic_cast<TSOFSources*>(super.GetInputs()->GetByIndex(0));
    ASSERT_NE(input, nullptr);
    auto* source = dynamic_cast<TSOFSource*>(input->GetByIndex(0));
    ASSERT_NE(source, nullptr);
    // The source takes its settings from the XML class TSOFCONDITION, not from one with its own
    // class name.
    ASSERT_NE(source->FindProperty(u"MARKED", false), nullptr);
    // The whole list is compared, so MARKED would fail the test by being there. For the condition
    // above, single names are looked up and others may stand beside them.
    EXPECT_EQ(StoredNames(*source, 0),
              (std::vector<std::u16string>{u"SOURCEID", u"LEVEL", u"POTID", u"CONDITIONID"}));
}

TEST_F(OutputFctClassesTest, EveryClassComesFromTheRegistry)
{
    struct TCase
    {
        const char* Name;
        // A reference, so the address passed to the broker is that of the class id itself and not
        // of a copy.
        const Bo_ns::TQXMClassID& ClassID;
    };
    // The placeholders the classes replace were plain project objects.
    const TCase cases[] = {
        {"TOutputFct", ClassID_TOutputFct},           {"TOFCondition", ClassID_TOFCondition},
        {"TSuperOutputFct", ClassID_TSuperOutputFct}, {"TSOFInputs", ClassID_TSOFInputs},
        {"TSOFSources", ClassID_TSOFSources},         {"TSOFSource", ClassID_TSOFSource},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Bo_ns::TQXMClassInfo* info = nullptr;
        std::unique_ptr<Bo_ns::IQXMClass> made =
            Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&test.ClassID, &DeviceNode(), &info);
        ASSERT_NE(made, nullptr);
        auto* node = dynamic_cast<Bo_ns::TBlockObject*>(made.get());
        ASSERT_NE(node, nullptr);
        // Name serves as trace text and as the expected class, so it must match the class name
        // exactly. This catches a broker entry that makes some other block object.
        EXPECT_EQ(std::string(node->GetQualifiedClassName()), std::string("Qvd_ns::") + test.Name);
    }
}

}  // namespace
