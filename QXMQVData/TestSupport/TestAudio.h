#pragma once

// The lists and views of an audio system for the tests' own audio systems, which answer
// only what their tests ask.

#include <QXMQVData/Audio/Audio.h>

namespace Testing {

/// No lists and no signals; the project-object view is the object itself when it is one.
class TAudioStub : public Qvd_ns::IAudio
{
public:
    Qvd_ns::IQVObject* AsQVO() override { return dynamic_cast<Qvd_ns::IQVObject*>(this); }
    Qvd_ns::ISignalProvidingObject* AsSignalProvidingObject() override { return nullptr; }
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
};

}  // namespace Testing
