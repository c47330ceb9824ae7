#include "TFTControlFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Qvd_ns;
using Testing::TFTControlFixture;

constexpr std::uint16_t FixtureTypes[] = {0, 1, 2, 4, 14, 24, 27};

class TFTControlCopyTest : public TFTControlFixture
{
protected:
    static TTFTControl* ControlAt(TTFTView& view, std::uint32_t index)
    {
        return dynamic_cast<TTFTControl*>(view.GetControls().GetByIndex(index));
    }
    static ILogicProviderID* LogicRange(TTFTControl& control)
    {
        return control.GetLogicProvider(0, false);
    }
};

// ---- The stored form ----------------------------------------------------------------------

TEST_F(TFTControlCopyTest, AViewOfEveryTypeReadIntoAnotherDeviceIsTheSame)
{
    std::int32_t place = 0;
    for (std::uint16_t type : FixtureTypes) {
        TTFTControl& control = Add(type, {place, place, place + 20, place + 10});
        (void)control.SetLabel(Platform::Format(u"C%d", static_cast<std::int32_t>(type)));
        place += 12;
    }
    (void)WriteValue(*ControlAt(*View, 3), u"ShowMono", 1);
    (void)WriteValue(*ControlAt(*View, 6), u"MaintainAR", 1);
    const Testing::TBytes bytes = Write(*View, 0);

    Testing::TTestDevice other{67, IBaseDevice::KindFamily, &Project};
    other.AllocProvider = &other;
    Project.Devices[67] = &other;
    TQVObjectVec views{&ClassID_TTFTView, &other, 15, u"TFTVIEW", 0};
    TTFTView& copy = AddView(views);
    ASSERT_EQ(Read(bytes, copy), Bo_ns::frOk);
    ASSERT_EQ(copy.GetControls().Size(), std::size(FixtureTypes));
    for (std::uint32_t index = 0; index < std::size(FixtureTypes); ++index) {
        SCOPED_TRACE(FixtureTypes[index]);
        TTFTControl* original = ControlAt(*View, index);
        TTFTControl* read = ControlAt(copy, index);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetElemType(), FixtureTypes[index]);
        EXPECT_EQ(read->GetXMLClassName(), original->GetXMLClassName());
        EXPECT_EQ(read->GetID(), original->GetID());
        EXPECT_EQ(read->GetRect(0), original->GetRect(0));
        EXPECT_EQ(read->GetLabel(), original->GetLabel());
        EXPECT_EQ(read->GetValuesText(), original->GetValuesText());
    }
    views.Clear();
    Project.Devices.erase(67);
}

}  // namespace
