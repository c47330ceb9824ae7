#include "UnitControlsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Qvd_ns;
using namespace UnitControls;

// Fader parts of 8 strips that need more key addresses, more encoder addresses or more of
// both than any range holds.
constexpr std::uint32_t HugeKeysType = 31;
constexpr std::uint32_t HugeEncodersType = 32;
constexpr std::uint32_t HugeBothType = 33;
constexpr std::uint32_t NoLogicAddresses = 0x21020025;
constexpr std::uint32_t NoPotAddresses = 0x6102004B;
constexpr std::uint32_t Huge = 10000;

class IOUnitAddressCheckTest : public IOUnitControlsTest
{
protected:
    IOUnitAddressCheckTest()
    {
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            if (!dataSet)
                throw std::runtime_error("no data set");
            struct TPart
            {
                std::uint32_t Type;
                std::uint32_t Keys;
                std::uint32_t Encoders;
            };
            for (const TPart& part :
                 {TPart{HugeKeysType, Huge, 2}, TPart{HugeEncodersType, 3, Huge},
                  TPart{HugeBothType, Huge, Huge}}) {
                AddFaderPart(*dataSet, part.Type, 1, 8, 1);
                dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet->GetParts().GetByID(part.Type))
                    ->SetMetaCounts(part.Keys, 1, part.Encoders);
            }
        }
    }

    static std::vector<std::uint32_t> Shown(const Testing::TScriptedPresenter& presenter)
    {
        std::vector<std::uint32_t> ids;
        for (const Platform::Ui::TMsgRequest& request : presenter.Requests())
            ids.push_back(request.Id);
        return ids;
    }
};

// An exchange the device has no addresses for shows the last shortage and leaves the unit
// as it was.
TEST_F(IOUnitAddressCheckTest, AnExchangeWithoutRoomForTheAddressesIsRefused)
{
    struct TCase
    {
        const char* what;
        std::uint32_t type;
        std::uint32_t shown;
    };
    const TCase cases[] = {
        {"keys", HugeKeysType, NoLogicAddresses},
        {"encoders", HugeEncodersType, NoPotAddresses},
        {"both", HugeBothType, NoPotAddresses},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TIOUnit& unit = NewUnit(ControlsFaderType);
        const std::uint32_t bits = unit.GetModeBits();
        const std::uint32_t keys = unit.GetKeyCount();
        Testing::TScriptedPresenter presenter;
        presenter.Expect(c.shown, 1);
        EXPECT_FALSE(unit.SetTypeID(c.type, 0, 0, 0));
        EXPECT_EQ(Shown(presenter), std::vector<std::uint32_t>{c.shown});
        EXPECT_EQ(unit.GetTypeID(), ControlsFaderType);
        EXPECT_EQ(unit.GetModeBits(), bits);
        EXPECT_EQ(unit.GetKeyCount(), keys);
        EXPECT_FALSE(unit.IsUpdating());
        EXPECT_FALSE(Device->IsUnitUpdating());
    }
}

TEST_F(IOUnitAddressCheckTest, ANewUnitWithoutRoomIsDeletedByTheDevice)
{
    const std::uint32_t units = Device->GetIOUnits().Size();
    Testing::TScriptedPresenter presenter;
    presenter.Expect(NoLogicAddresses, 1);
    Log.Clear();
    EXPECT_EQ(Device->InsertIOUnit(HugeKeysType, 0, 0, 0), nullptr);
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
    EXPECT_EQ(Shown(presenter), std::vector<std::uint32_t>{NoLogicAddresses});
    EXPECT_EQ(Log.LinesWith(u"due to failed SetTypeID()").size(), 1u);
}

}  // namespace
