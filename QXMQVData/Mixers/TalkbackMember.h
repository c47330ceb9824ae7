#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IBaseDevice;
class TTalkbackMatrix;

/// A member of the talkback matrix: a source and a destination of talkback connections.
class ITalkbackMember
{
public:
    virtual ~ITalkbackMember() = default;

    virtual ISignalProvidingObject* AsSignalProvider() = 0;
    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() = 0;
    virtual ILogicIDProviding* AsLogicIDProviding() = 0;
    /// The talkback system's matrix device; null while none is chosen.
    virtual IBaseDevice* GetDevice() const = 0;
};

/// A talkback member. Its id is its block id in the matrix's member vector; keys and mixers
/// name it by that id, which never changes while the member lives.
class TTalkbackMember : public TQVObject,
                        public TSignalProvidingObject,
                        public ITalkbackMember,
                        public Bo_ns::IItemIDProviding,
                        public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TTalkbackMember")

    static constexpr std::uint32_t MaxLabel = 16;
    static constexpr std::uint32_t MaxLabelLCD = 18;
    /// The number of the item-id scheme "Talk Member".
    static constexpr std::uint32_t SchemeNumber = 22;
    static constexpr std::uint8_t SourceKind = 20;
    static constexpr std::uint8_t DestinationKind = 21;
    static constexpr std::uint32_t AudioKind = 17;

    explicit TTalkbackMember(Bo_ns::IBlockObject* parent);
    ~TTalkbackMember() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Talk\\back\\"; }
    /// Sets "Label", then "LabelLCD" to the same text; true when either changed.
    bool SetLabel(Platform::UStringView label) override;
    /// A member just put into the vector: a cell row and column of its own, the lowest free
    /// id from 1.
    void SetDefaults() override;
    /// A member leaving the vector: its row and column go, and so do the references to it.
    void Reset() override;

    /// The matrix device, where the member's signals are, rather than a parent device.
    IBaseDevice* GetDevice() const override;
    /// The audio set of the provider's own device: a member's range may still sit on the
    /// device it is leaving while the member already answers the new one.
    IAudioIDProvider* GetDeviceProviderPart(const IAudioIDProvider* provider) const override;
    /// Keeps the member-id provider at the block id, so keys and mixers follow a renumbering.
    void OnIDChanged(std::uint32_t oldID, std::uint32_t newID) override;

    ISignalProvidingObject* AsSignalProvider() override { return this; }
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FMemberIDProvider.get(); }
    /// Two, destination and source, while the member has a device; none without.
    std::int32_t GetLogicProviderCount(bool flag) override;
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;

    /// Moves the signals to the device: fresh ones, or (not fresh) the member's own moved
    /// and re-registered there; without device they are given back.
    void AttachToDevice(bool fresh, IBaseDevice* device);
    TLogicProviderID& GetDestinationProvider() { return *FDestProvider; }
    TLogicProviderID& GetSourceProvider() { return *FSrcProvider; }

    /// The text of "Label".
    Platform::UString GetLabelText() const;

private:
    void AddFixedProperties();
    TTalkbackMatrix* Matrix() const;

    std::unique_ptr<Bo_ns::TItemIDProvider> FMemberIDProvider;
    std::unique_ptr<TLogicProviderID> FDestProvider;
    std::unique_ptr<TLogicProviderID> FSrcProvider;
    Bo_ns::TBVarString2 FLabelLCD;
};

}  // namespace Qvd_ns
