#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IIOUnitRouting
{
public:
    virtual ~IIOUnitRouting() = default;

    virtual IQVObject* AsQVObject() = 0;
};

/// A block of "Count" channels a unit passes from port "PortIn" at address "AddrIn" to port
/// "PortOut" at address "AddrOut": an element of the unit's "Routing".
class TIOUnitRouting : public TQVObject, public IIOUnitRouting
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TIOUnitRouting")

    explicit TIOUnitRouting(Bo_ns::IBlockObject* parent);
    ~TIOUnitRouting() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// The properties by name, nothing else.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Routing entries never show in the project search.
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    IQVObject* AsQVObject() override { return this; }
};

class IIOUnitRoutingAddr
{
public:
    virtual ~IIOUnitRoutingAddr() = default;

    virtual IQVObject* AsQVObject() = 0;
};

/// On a device's master unit, a block of "Count" channels from audio id "AudioID" on at
/// addresses from "Addr" on of port "Port": an element of the unit's "RoutingAddr".
class TIOUnitRoutingAddr : public TQVObject, public IIOUnitRoutingAddr
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TIOUnitRoutingAddr")

    explicit TIOUnitRoutingAddr(Bo_ns::IBlockObject* parent);
    ~TIOUnitRoutingAddr() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    IQVObject* AsQVObject() override { return this; }
};

}  // namespace Qvd_ns
