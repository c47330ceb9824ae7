#pragma once

// The project-wide data the tests of the devices give a project: each answer is a field the
// test sets.

#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <vector>

namespace Testing {

/// Global data with a talkback system, channel list, global logics and resources of the
/// test's; it counts its refreshes.
class TTestGlobalData : public Qvd_ns::IGlobalData
{
public:
    Qvd_ns::IQVObject* AsQVO() override { return nullptr; }
    Qvd_ns::ITalkbackSystem* GetTalkbackSystem() override { return Talkback; }
    Qvd_ns::IQVDataHWInfo* GetDataHWInfo() override { return nullptr; }
    void InitDefaults() override {}
    Qvd_ns::IColorPalettes* GetColorPalettes() override { return nullptr; }
    Qvd_ns::IPotProviderID* GetPotProviderID() override { return nullptr; }
    Qvd_ns::ILogicProviderID* GetLogicProviderID() override { return nullptr; }
    void Refresh() override { ++Refreshed; }
    std::vector<Qvd_ns::IGlobalChannel*> GetGlobalChannels() override { return Channels; }
    Bo_ns::IBOBaseVector* GetGlobalLogics() override { return Logics; }
    Bo_ns::IBOBaseVector* GetGlobalResources() override { return Resources; }

    Qvd_ns::ITalkbackSystem* Talkback = nullptr;
    std::vector<Qvd_ns::IGlobalChannel*> Channels;
    Bo_ns::IBOBaseVector* Logics = nullptr;
    Bo_ns::IBOBaseVector* Resources = nullptr;
    int Refreshed = 0;
};

}  // namespace Testing
