#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IGlobalResource;
class TGlobalResource;
class TLogicProviderID;

/// A subscriber of a global resource.
class ISubscriber
{
public:
    virtual ~ISubscriber() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The resource whose vector holds the subscriber; null outside one.
    virtual IGlobalResource* GetGlobalResource() = 0;
    virtual Bo_ns::IItemIDProviding* GetItemIDProviding() = 0;
    /// One provider: the subscriber's logic address.
    virtual ILogicIDProviding* GetLogicIDProviding() = 0;
};

/// A subscriber of a global resource: its label, its item id (its block id, within the
/// resource's) and one logic address, which lies in the resource's master device.
class TSubscriber : public TQVObject,
                    public ISubscriber,
                    public Bo_ns::IItemIDProviding,
                    public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSubscriber")

    static constexpr std::uint32_t SchemeNumber = 75;
    static constexpr std::uint8_t LogicKind = 22;

    explicit TSubscriber(Bo_ns::IBlockObject* parent);
    ~TSubscriber() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "SubscriberProviderID->AsBV()" and "ObjectLabel", without a values block.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The resource's master device.
    IBaseDevice* GetDevice() const override;
    Platform::UString GetTypeText() const override { return u"Subscriber"; }
    /// The label of another subscriber.
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    /// The label or the default label; qualified, the resource's text, "." and that.
    Platform::UString GetConfigPartName(bool qualified = false) const override;
    Platform::UString GetInfoText() const override { return GetConfigPartName(false); }
    /// A new subscriber takes its id from the schema's generator and its logic address in the
    /// master device.
    void SetDefaults() override;
    /// The references to the logic address and to the id leave the project, each saved for
    /// undo.
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    IGlobalResource* GetGlobalResource() override;
    Bo_ns::IItemIDProviding* GetItemIDProviding() override { return this; }
    ILogicIDProviding* GetLogicIDProviding() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }
    std::int32_t GetLogicProviderCount(bool /*flag*/) override { return 1; }
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;
    void AssignNewItemID();
    void ClearItemIDReferences();

    TLogicProviderID& LogicProvider() { return *FLogicProvider; }

private:
    TGlobalResource* Resource() const;

    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    std::unique_ptr<TLogicProviderID> FLogicProvider;
};

}  // namespace Qvd_ns
