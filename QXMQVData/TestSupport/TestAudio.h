/*
 * Gives a test's audio system neutral answers, so that it overrides just the calls its test makes.
 * Nothing is stored: an add or a resize has no effect on what a later query answers. Lists and
 * objects are answered as null, so code under test that needs one must be given an override.
 */
#pragma once

// The lists and views of an audio system for the tests' own audio systems, which answer
// only what their tests ask.

#include <QXMQVData/Audio/Audio.h>

namespace Testing {

/// No lists, no signals and no elements; every operation answers none, 0 or false and
/// changes nothing. The project-object view is the object itself when it is one.
class TAudioStub : public Qvd_ns::IAudio
{
public:
    void CreateBalancePots() override {}
    // The lookups ignore the id, so an id of 0 and one a real system would know both give null.
    Qvd_ns::IOutputFct* GetOutputFct(std::uint32_t /*id*/) override { return nullptr; }
    Qvd_ns::ISelector* GetSelector(std::uint32_t /*id*/) override { return nullptr; }
    Qvd_ns::IEncoder* GetPot(std::uint32_t /*id*/) override { return nullptr; }
    // No object is made, so a caller that sets up the new pot needs an override returning one.
    Qvd_ns::IEncoder* AddPot() override { return nullptr; }
    void UpdatePoolProcessings(Qvd_ns::IFaderCh* /*channel*/) override {}
    Qvd_ns::IFaderCh* AddFaderCh(std::int32_t /*position*/) override { return nullptr; }
    // A cast across the class hierarchy at run time: it succeeds when the test's class derives
    // from both this stub and IQVObject, and gives null otherwise. Such a class needs no override
    // of its own.
    Qvd_ns::IQVObject* AsQVO() override { return dynamic_cast<Qvd_ns::IQVObject*>(this); }
    Qvd_ns::ISignalProvidingObject* AsSignalProvidingObject() override { return nullptr; }
    Qvd_ns::IQVChannel* FindRoutedChannel(const Qvd_ns::TUnitItemIdent& /*unit*/) override
    {
        return nullptr;
    }
    // Null stands for a missing list, not an empty one: a caller that asks for its size without a
    // check needs an override returning a real vector.
    Qvd_ns::IQVObjectVec* GetFixedProcs() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetFaders() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetFaderChs() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetPgmBuses() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetOutputFcts() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetSuperOutputFcts() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetCleanFeeds() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetPots() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetMuteLogics() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetInputPools() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetSelSourceLists() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetOutputRoutings() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetSelectors() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetSwitchInserts() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetSoftPots() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetDownmixes() override { return nullptr; }
    Qvd_ns::IQVObjectVec* GetAES67StreamConfigs() override { return nullptr; }
    // A loop bounded by this count does not run at all.
    std::uint32_t GetUsedLayerCount() override { return 0; }
    std::uint32_t GetBusIndex(Qvd_ns::ISumBus* /*bus*/) override { return 0; }
    Qvd_ns::ISumBus* GetBusByIndex(std::uint32_t /*index*/, std::uint8_t& mixer) override
    {
        // The output is written even though no bus is found, so a caller that reads mixer without
        // checking the result gets 0 and not an uninitialized value.
        mixer = 0;
        return nullptr;
    }
    Qvd_ns::IFader* GetFaderOfLayer(std::uint32_t /*n*/, std::uint32_t& layer) override
    {
        // Set for the same reason as mixer in GetBusByIndex: the caller's variable has a defined
        // value even with no fader.
        layer = 0;
        return nullptr;
    }
    Qvd_ns::IQVChannel* FindOutputRoutingChannel(Qvd_ns::IOutputRouting* /*routing*/,
                                                 const Qvd_ns::TUnitItemIdent& /*unit*/) override
    {
        return nullptr;
    }
    void RemoveAudioIDFromAllSelectorSourceLists(const Qvd_ns::TAudioID& /*id*/) override {}
    std::uint32_t GetLayerNumberCount() override { return 0; }
    std::uint32_t GetBusCount(std::uint8_t /*type*/, std::uint8_t /*mixer*/) override { return 0; }
    // False for every id, as no fader channel exists that could be deleted.
    bool DeleteFaderCh(std::uint32_t /*id*/) override { return false; }
    Qvd_ns::IFaderCh* FindFaderChBySource(Qvd_ns::IQVChannel* /*channel*/) override
    {
        return nullptr;
    }
    std::uint32_t SetPoolDefaultView(std::uint32_t /*pool*/, Bo_ns::IBlockObject* /*view*/) override
    {
        return 0;
    }
    std::uint32_t GetSelSourceCount() override { return 0; }
    Qvd_ns::IQVObject* AddSoftPot() override { return nullptr; }
    bool DeleteSoftPot(std::uint32_t /*id*/) override { return false; }
    // The answer is 0 whichever channel and index are asked for, so a test that must tell channels
    // apart by id has to override this.
    std::uint32_t GetChannelAudioID(Qvd_ns::IQVChannel* /*channel*/,
                                    std::uint8_t /*index*/) override
    {
        return 0;
    }
    Qvd_ns::IOutputRouting* GetOutputRouting(std::uint32_t /*id*/) override { return nullptr; }
    Qvd_ns::IAES67StreamConfig* GetAES67StreamConfig(std::uint32_t /*id*/) override
    {
        return nullptr;
    }
    // The channel itself is not touched: its stereo state is the same after the call, whichever
    // value was passed.
    bool SetChannelStereo(Qvd_ns::IQVChannel* /*channel*/, bool /*stereo*/) override
    {
        return false;
    }
    std::uint32_t GetSelectorFedRoutingCount() override { return 0; }
    void RemoveAudioIDFromSelectorSourceList(const Qvd_ns::TAudioID& /*id*/,
                                             std::uint32_t /*position*/) override
    {}
    void AddAudioIDToSelectorSourceList(const Qvd_ns::TAudioID& /*id*/,
                                        std::uint32_t /*position*/) override
    {}
    bool IsCleanFeedSource(Qvd_ns::IFaderCh* /*channel*/) override { return false; }
    // The pool is not kept: after AddInputPool(3, label) GetInputPools still answers null.
    void AddInputPool(std::uint32_t /*id*/, Platform::UStringView /*label*/) override {}
    // The count is dropped as well, so GetMuteLogics answers null even after a resize to 8.
    void ResizeMuteLogics(std::uint32_t /*count*/) override {}
};

}  // namespace Testing
