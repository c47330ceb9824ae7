/*
 * Sends a labelled object of each listed logic class through the binary and the XML filter and
 * compares the copy with the original. A table pairs each class ID with the vector that holds its
 * objects, so the loop body can work through TQVObject alone.
 */
#include "LogicObjectsFixture.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMQVData/Logic/ClockLogic.h>
#include <QXMQVData/Logic/LogicDelay.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Logic/MuteLogic.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qvd_ns;

class LogicClassesTest : public Testing::LogicObjectsFixture
{};

TEST_F(LogicClassesTest, EveryClassSurvivesTheProjectFilters)
{
    struct TCase
    {
        const char* Name;
        const Bo_ns::TQXMClassID& ClassID;
        // A reference, so the originals are inserted into the real vectors; each vector receives
        // two, one per filter type.
        Bo_ns::TBOBaseVector& Vector;
    };
    const TCase cases[] = {
        {"logic function", ClassID_TLogicFct, Functions},
        {"logic delay", ClassID_TLogicDelay, Delays},
        {"clock logic", ClassID_TClockLogic, Clocks},
        {"mute logic", ClassID_TMuteLogic, *Audio.GetMuteLogics()->AsVector()},
    };
    for (const TCase& test : cases) {
        for (const Bo_ns::TFilterType type :
             {Bo_ns::TFilterType::ftBinary32, Bo_ns::TFilterType::ftXML}) {
            SCOPED_TRACE(test.Name + std::string(type == Bo_ns::TFilterType::ftXML ? " xml" : ""));
            auto* original = dynamic_cast<TQVObject*>(test.Vector.Insert(Bo_ns::END));
            ASSERT_NE(original, nullptr);
            (void)original->SetLabel(u"Named");
            Bo_ns::TQXMClassInfo* info = nullptr;
            // The broker makes the copy from the class ID alone. It is given the vector but not
            // inserted there: the unique_ptr owns it until the end of the pass.
            std::unique_ptr<Bo_ns::IQXMClass> made =
                Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&test.ClassID, &test.Vector,
                                                                   &info);
            auto* copy = dynamic_cast<TQVObject*>(made.get());
            ASSERT_NE(copy, nullptr);
            ASSERT_EQ(RoundTrip(type, *original, *copy), Bo_ns::frOk);
            EXPECT_EQ(copy->GetLabel(), u"Named");
            // Compares the whole object, beyond the label that was set above.
            EXPECT_TRUE(original->IsEqual(copy, nullptr));
        }
    }
}

}  // namespace
