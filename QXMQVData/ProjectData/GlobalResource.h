#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Values/BaseString.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {

class IBaseDevice;
class ISubscriber;

/// A resource of the project's global data that one device, its master, controls for all
/// devices, and that others subscribe to.
class IGlobalResource
{
public:
    virtual ~IGlobalResource() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The vector of the subscribers.
    virtual Bo_ns::IBOBaseVector* GetSubscribers() = 0;
    /// The project's device that "Master" names; null when it names none.
    virtual IBaseDevice* GetMasterDevice() = 0;
    /// The subscriber of the id; null when there is none.
    virtual ISubscriber* GetSubscriber(std::uint32_t id) = 0;
    /// Whether the state text of the index (0 to 5) was set, recorded as "Set Resource Text".
    virtual bool SetStateText(std::uint32_t index, Platform::UStringView text) = 0;
    /// The state text of the index; empty from 6 on.
    virtual Platform::UString GetStateText(std::uint32_t index) const = 0;
    virtual Bo_ns::IItemIDProviding* GetItemIDProviding() = 0;
};

/// A global resource: its label, the take-over and access flags, the default owner among its
/// subscribers, the master device and the six texts shown for its states. Its item id is its
/// block id.
class TGlobalResource : public TQVObject, public IGlobalResource, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGlobalResource")

    static constexpr std::uint32_t SchemeNumber = 74;
    static constexpr std::uint32_t SubscribersID = 2;
    static constexpr std::uint16_t TextLength = 16;
    static constexpr std::uint32_t StateTextCount = 6;
    /// The names of the state texts in the order of their indexes.
    static const std::array<const char16_t*, StateTextCount> StateTextNames;

    explicit TGlobalResource(Bo_ns::IBlockObject* parent);
    ~TGlobalResource() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with the property list and the state texts by name, then unless the filter
    /// writes values only "&Subscribers".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The "Label" member, which the label operations show.
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    Platform::UString GetTypeText() const override { return u"GR"; }
    /// The label, the flags and the state texts of another resource; "DefaultOwner" and
    /// "Master" stay, since they only mean something in the other resource's context.
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    /// The label, else "Global Res. <id>".
    Platform::UString GetConfigPartName(bool qualified = false) const override;
    Platform::UString GetInfoText() const override { return GetConfigPartName(false); }
    /// The references to the resource leave the project, then the subscribers are reset.
    void Reset() override;
    /// A new resource takes its id from its schema.
    void SetDefaults() override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::IBOBaseVector* GetSubscribers() override;
    IBaseDevice* GetMasterDevice() override;
    ISubscriber* GetSubscriber(std::uint32_t id) override;
    bool SetStateText(std::uint32_t index, Platform::UStringView text) override;
    Platform::UString GetStateText(std::uint32_t index) const override;
    Bo_ns::IItemIDProviding* GetItemIDProviding() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }
    void AssignNewItemID();
    void ClearItemIDReferences();

    /// The flags byte: "TakeOver" in bits 0-1, "NoDefault", "UseOffer" and "DirectAccess" in
    /// bits 2 to 4.
    std::uint8_t GetFlags() const { return FFlags; }
    /// Every subscriber's logic range moves into the master device's address space, or into
    /// none without a master.
    void MoveSubscribersToMaster();

private:
    void AddFixedProperties();
    static void OnMasterChanged(std::uintptr_t self,
                                Bo_ns::IQXMProperty* property,
                                const Bo_ns::TQXMPropertyData& oldValue,
                                const Bo_ns::TQXMPropertyData& newValue,
                                std::int32_t phase);

    TQVObjectVec FSubscribers;
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    std::uint8_t FFlags = 0;
    Bo_ns::TBVarString2 FLabel;
    std::array<Bo_ns::TBVarString<TextLength>, StateTextCount> FStateTexts;
};

}  // namespace Qvd_ns
