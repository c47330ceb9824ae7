#include "../Ids/FakeRanges.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;

// Provides two logic ranges per selector, one pot range and an input and an output signal.
class TProvidingItem : public TQVObject,
                       public ILogicIDProviding,
                       public IPotIDProviding,
                       public ISignalProvidingObject
{
public:
    TProvidingItem(IBlockObject* parent, std::uint32_t id, const char16_t* name)
        : TQVObject(parent, id, false, 0)
        , Name(name)
    {
        Pot.Text = Platform::Format(u"%s pot", Name);
        for (std::uint32_t index = 0; index < Ranges.size(); ++index)
            Ranges[index].Text = Platform::Format(u"%s logic %u", Name, index);
    }

    std::int32_t GetLogicProviderCount(bool flag) override { return flag ? 2 : 0; }
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool /*flag*/) override
    {
        return &Ranges.at(static_cast<std::size_t>(index));
    }
    std::uint32_t GetPotProviderCount(std::int32_t /*selector*/) override { return 1; }
    IPotProviderID* GetPotProvider(std::uint32_t /*index*/, std::int32_t /*s*/) override
    {
        return &Pot;
    }
    IAudioID* GetAudioID(std::uint32_t /*range*/, std::uint32_t /*index*/) override
    {
        return nullptr;
    }
    // The entries are read by their texts: the ranges themselves are not needed.
    IAudioIDProvider* GetProvider(std::uint32_t /*index*/) override { return nullptr; }
    std::uint32_t GetProviderCount() override { return 2; }
    IAudioIDProviders* GetProviders() override { return nullptr; }
    IAudioIDProvider* FindProvider(const IAudioAddr& /*value*/) override { return nullptr; }
    void SignalProvidingHook() override {}
    bool IsOutputProvider(std::uint32_t index) override { return index == 1; }
    Platform::UString GetAudioIDProviderText(std::uint32_t index) override
    {
        return Platform::Format(u"%s audio %u", Name, index);
    }
    IAudioIDProvider* GetChannelAllocator(const IAudioIDProvider* /*provider*/) override
    {
        return nullptr;
    }

    Platform::UString Name;
    Testing::TFakePotRange Pot{0, 1};
    std::array<Testing::TFakeLogicRange, 2> Ranges{Testing::TFakeLogicRange(1, 1),
                                                   Testing::TFakeLogicRange(2, 1)};
};

std::vector<std::string> Entries(const Bo_ns::TObjectsList& list)
{
    std::vector<std::string> entries;
    for (const auto& entry : list) {
        std::string text = std::to_string(entry.GetID()) + " ";
        for (const char16_t c : entry.GetCaption())
            text += static_cast<char>(c);
        entries.push_back(text);
    }
    return entries;
}

class QVObjectItemIDsTest : public Testing::TQXMDataTest
{};

TEST_F(QVObjectItemIDsTest, EachProvidingKindInItsOrder)
{
    TProvidingItem item(nullptr, 1, u"A");
    Bo_ns::TObjectsList list;
    item.CollectItemIDs(list, 1, false);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"3 A logic 0", "3 A logic 1", "4 A pot",
                                                       "1 A audio 0", "2 A audio 1"}));
    ASSERT_EQ(list.Count(), 5u);
    EXPECT_EQ(list[0].GetObject<Bo_ns::IQXMClass>(), &item.Ranges[0].AsClass());

    Bo_ns::TObjectsList other;
    item.CollectItemIDs(other, 0, false);
    EXPECT_EQ(Entries(other), (std::vector<std::string>{"4 A pot", "1 A audio 0", "2 A audio 1"}));
}

TEST_F(QVObjectItemIDsTest, RecursionTakesChildrenAndVectorElements)
{
    TQVObject root(nullptr, 1, false, 0);
    TProvidingItem child(&root, 2, u"C");
    TQVObjectVec vector(nullptr, &root, 3, u"Items", 0);
    vector.InsertElem(0, new TProvidingItem(&vector, 1, u"E"), true);
    TProvidingItem grandChild(&child, 1, u"G");

    Bo_ns::TObjectsList flat;
    root.CollectItemIDs(flat, 0, false);
    EXPECT_EQ(flat.Count(), 0u);

    Bo_ns::TObjectsList deep;
    root.CollectItemIDs(deep, 0, true);
    std::vector<std::string> entries = Entries(deep);
    EXPECT_EQ(entries.size(), 9u);
    std::sort(entries.begin(), entries.end());
    for (const char* expected : {"4 C pot", "4 E pot", "4 G pot", "2 G audio 1"})
        EXPECT_TRUE(std::binary_search(entries.begin(), entries.end(), std::string(expected)))
            << expected;
}

}  // namespace
