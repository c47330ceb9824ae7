#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

class IFaderCh;
class ILayer;
class TLayer;

/// A fader of a mixer.
class IFader
{
public:
    virtual ~IFader() = default;

    virtual IQVObject* AsQVO() { return nullptr; }
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() { return nullptr; }
    virtual IVirtualMixerVirtualChild* AsVirtualMixerChild() = 0;
    virtual ISignalProvidingObject* AsSignalProvidingObject() { return nullptr; }
    virtual IQVObjectVec* GetLayers() { return nullptr; }
    /// The channel on the layer of that number; null without layer or channel.
    virtual IFaderCh* GetLayerFaderCh(std::uint32_t /*layer*/) { return nullptr; }
    /// Puts the channel on the layer (null: takes the layer away), with the processing of the
    /// source layer when one is given.
    virtual bool
    SetLayerFaderCh(std::uint32_t /*layer*/, IFaderCh* /*channel*/, ILayer* /*sourceLayer*/)
    {
        return false;
    }
    virtual Bo_ns::IItemIDProvider* GetItemIDProvider() { return nullptr; }
    virtual Bo_ns::IBlockObject* AsBO() = 0;
};

/// A fader strip of a mixer with up to four layers (A to D), each of which can carry one
/// fader channel with its processing. Its number is its item id of the scheme "PFader".
class TFader : public TQVObject,
               public TVirtualMixerVirtualChild,
               public TSignalProvidingObject,
               public IFader,
               public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TFader")

    static constexpr std::uint32_t LayersID = 4;
    static constexpr std::uint32_t PFaderSchemeNumber = 84;

    explicit TFader(Bo_ns::IBlockObject* owner);
    ~TFader() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with "MixerID", then "&Layers" unless the flags ask for the values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Fader"; }
    /// The label, then the letter of the layer asked about (" %C") or of the layer whose fixed
    /// insert it is (" %C Fixed Insert").
    Platform::UString GetInfoText(IQVObject* object) const;
    using TQVObject::GetInfoText;
    bool GetSearchProperties(Bo_ns::TObjectsList& /*list*/) override { return false; }
    /// A fader counts as one item of its own.
    std::int32_t GetOwnItemCount() const override { return 1; }

    /// The next free fader number.
    void SetDefaults() override;
    /// Gives the signals, the layers and the number back.
    void Reset() override;
    /// Remembers the first signal of every layer, so its users follow the new ids.
    void OnIDChanging(std::uint32_t oldID, std::uint32_t& newID) override;
    void OnIDChanged(std::uint32_t oldID, std::uint32_t newID) override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    ISignalProvidingObject* AsSignalProvidingObject() override { return this; }
    IQVObjectVec* GetLayers() override { return &FLayers; }
    IFaderCh* GetLayerFaderCh(std::uint32_t layer) override;
    bool SetLayerFaderCh(std::uint32_t layer, IFaderCh* channel, ILayer* sourceLayer) override;
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }
    Bo_ns::IBlockObject* AsBO() override { return this; }
    bool SetMixerID(std::uint8_t mixer) override;

private:
    /// The layer of that number when it is a valid block object.
    TLayer* FindLayer(std::uint32_t layer);

    TQVObjectVec FLayers;
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    /// Each layer's first signal as its users hold it, with the record of its range: a user
    /// is found by the range its id points into. Bound to no project, which would clear it
    /// with its range.
    std::vector<std::pair<TLayer*, TAudioID>> FRememberedIDs;
};

}  // namespace Qvd_ns
