#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IAudioID;
class TAudioID;
class TDeviceLinks;

/// A link between devices: the only owner that may take output signals.
class IDeviceLink
{
public:
    virtual ~IDeviceLink() = default;

    virtual IQVObject* AsQVObject() = 0;
};

/// That a port of one device is wired to a port of another: the outputs of the source unit
/// feed the inputs of the target unit. "Source" names the source unit's first output,
/// "Target" the target unit's first input, "LinkType" the kind of the source port. Only the
/// three properties are stored; the check result and the direction matter only while a
/// candidate link is being added.
class TDeviceLink : public TQVObject, public IDeviceLink
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDeviceLink")

    /// The link types: the port kind of the source port.
    static constexpr std::int32_t TypeMADI = 2;
    static constexpr std::int32_t TypeInterlink = 3;
    static constexpr std::int32_t TypeOther = 98;
    static constexpr char16_t SourceName[] = u"Source";
    static constexpr char16_t TargetName[] = u"Target";
    static constexpr char16_t LinkTypeName[] = u"LinkType";

    explicit TDeviceLink(Bo_ns::IBlockObject* parent);
    /// A candidate link with its two ends and type, unidirectional.
    TDeviceLink(const TAudioID& source,
                const TAudioID& target,
                std::int32_t linkType,
                Bo_ns::IBlockObject* parent);
    ~TDeviceLink() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// The value of the end "Source" or "Target"; null for another name.
    TAudioID* GetEnd(Platform::UStringView name);
    IAudioID* GetEndID(Platform::UStringView name);
    /// The check result becomes the links' check of this link; answers it.
    std::int32_t RunCheck(TDeviceLinks& links);
    /// 1 until a check ran; 0 once one found the link sound.
    std::int32_t GetCheckResult() const { return FCheckResult; }
    bool IsBidirectional() const { return FBidirectional != 0; }
    void SetBidirectional(std::uint8_t bidirectional) { FBidirectional = bidirectional; }

    IQVObject* AsQVObject() override { return this; }

    // The class identity.
    /// A link of the same class info and parent, with this link's values.
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }
    /// A link joins two devices: either end may name a signal of any device.
    bool CheckSourceDevice(const ISourceIDValue* /*id*/,
                           const ISourceCandidate* /*candidate*/,
                           const void* /*record*/) override
    {
        return true;
    }
    /// From a link its values, else as any project object.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// Takes the ends and type of another link; nothing from another object.
    void AssignFrom(const Bo_ns::IQXMEditObject& source);

    /// The property list.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Binds the ends read to their providing ranges again.
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    /// Each end takes its own device number again, which refreshes its binding.
    void RefreshEnds();
    /// The end of that name takes the given id, a signal of any device.
    void TakeEnd(const char16_t* name, const TAudioID& given);
    Platform::UString GetTypeText() const override { return u"DL"; }

private:
    void AddFixedProperties();

    std::int32_t FCheckResult = 1;
    std::uint8_t FBidirectional = 0;
};

}  // namespace Qvd_ns
