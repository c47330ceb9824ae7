#pragma once

#include <QXMQVData/Ids/LogicIDVector.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVLogicMonitor
{
public:
    virtual ~IQVLogicMonitor() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IBOBaseVector* GetMonitorSets() = 0;
};

class IQVLogicMonitorSet
{
public:
    virtual ~IQVLogicMonitorSet() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IBVBaseVector* GetLogicIDs() = 0;
};

/// The user's named sets of logic signals to watch live; the live monitor shows the changes
/// of a set's ids while connected to the devices.
class TQVLogicMonitor : public TQVObject, public IQVLogicMonitor
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVLogicMonitor")

    TQVLogicMonitor(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TQVLogicMonitor() override;

    /// An empty "Values", then the sets as "&MonitorSets" unless the filter writes values
    /// only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::IBOBaseVector* GetMonitorSets() override { return &FSets; }

private:
    TQVObjectVec FSets;
};

/// One named set of monitored logic ids; its label is its name.
class TQVLogicMonitorSet : public TQVObject, public IQVLogicMonitorSet
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVLogicMonitorSet")

    /// The ids enter the owning project's logic-id register.
    explicit TQVLogicMonitorSet(Bo_ns::IBlockObject* parent);
    ~TQVLogicMonitorSet() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with "ObjectLabel", then the ids as "&LogicIDs" unless the filter writes
    /// values only; every id is then captioned "Monitored LogicSource".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "Logic Monitor Set".
    Platform::UString GetTypeText() const override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::IBVBaseVector* GetLogicIDs() override { return &FLogicIDs; }
    TLogicIDVector& LogicIDs() { return FLogicIDs; }

private:
    TLogicIDVector FLogicIDs;
};

}  // namespace Qvd_ns
