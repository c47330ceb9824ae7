#pragma once

#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVObject;

/// A selector logic of a device.
class ISelectorLogic
{
public:
    virtual ~ISelectorLogic() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual ILogicIDProviding* AsLogicIDProviding() = 0;
};

/// A logic of the device tied to a selector and a pair of sources, under an address of its
/// own.
class TSelectorLogic : public TQVObject, public ISelectorLogic, public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSelectorLogic")

    static constexpr std::uint8_t LogicKind = 26;

    explicit TSelectorLogic(Bo_ns::IBlockObject* parent);
    ~TSelectorLogic() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the property list.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The short text of its logic kind, blank included.
    Platform::UString GetTypeText() const override { return u"SL "; }
    /// The auto-label filter names it.
    std::uint32_t GetEditFlags() const override { return 1; }
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    /// From another selector logic: the sources only within one device, the label and the
    /// selector; never the address.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// Unassigns every logic id of the project that names the selector logic.
    void Reset() override;
    /// Refers to the device's first selector, when the device has one.
    void SetDefaults() override;

    IQVObject* AsQVO() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }

    std::int32_t GetLogicProviderCount(bool /*flag*/) override { return 1; }
    ILogicProviderID* GetLogicProvider(std::int32_t /*index*/, bool /*flag*/) override
    {
        return FProvider.get();
    }

private:
    void AddFixedProperties();

    std::unique_ptr<TLogicProviderID> FProvider;
};

}  // namespace Qvd_ns
