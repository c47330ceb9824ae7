#pragma once

#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// The face the control-link editors use.
class IControlLink
{
public:
    virtual ~IControlLink() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual IQVObjectVec* GetConditions() = 0;
};

class IControlLinkCondition
{
public:
    virtual ~IControlLinkCondition() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// Ties a module of this device ("LocalModuleID") to modules of remote devices, one condition
/// each.
class TControlLink : public TQVXMLObject, public IControlLink
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TControlLink")

    static constexpr std::uint32_t ConditionsID = 2;

    TControlLink(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TControlLink() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values", then "&Conditions" unless the flags ask for the values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"CTL"; }
    /// From another link: label and "LocalModuleID"; copies of its conditions are appended
    /// behind the ones held.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    IQVObject* AsQVO() override { return this; }
    IQVObjectVec* GetConditions() override { return &FConditions; }

private:
    TQVObjectVec FConditions;
};

/// One remote module of a link: the logic that triggers it, the remote device's IPv4 address
/// and the module there.
class TControlLinkCondition : public TQVXMLObject, public IControlLinkCondition
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TControlLinkCondition")

    TControlLinkCondition(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TControlLinkCondition() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The link's info text, a dot and the remote address, so the text names the remote
    /// device.
    Platform::UString GetInfoText() const override;
    /// From another condition: the address through its text, the trigger by the logic id's
    /// own assignment and the remote module.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    IQVObject* AsQVO() override { return this; }
};

}  // namespace Qvd_ns
