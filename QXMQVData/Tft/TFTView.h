#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Tft/TFTControl.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace Qvd_ns {

class IQVObject;
class TQXMBitmap;

/// A view of a TFT display, which holds TFT controls and keys.
class ITFTView
{
public:
    virtual ~ITFTView() = default;

    /// The control with that block id; null when there is none.
    virtual ITFTControl* GetControl(std::uint32_t id) = 0;
    virtual IQVObject* AsQVO() = 0;
    virtual const IQVObject* AsQVO() const = 0;
    virtual IKeyCarrier* AsKeyCarrier() = 0;
    /// A new control of the element type at the rectangle, inserted at the index (-1
    /// appends); the rectangle is not checked.
    virtual ITFTControl*
    AddControl(std::uint32_t elemType, const TTFTRect& rect, std::int32_t index) = 0;
    virtual TQVObjectVec& GetControls() = 0;
    virtual const TQVObjectVec& GetControls() const = 0;
    /// The parent, the device's list of views; null when the view is in none.
    virtual Bo_ns::IBlockObject* GetScheme() = 0;
    virtual std::int32_t GetWidth() const = 0;
    virtual std::int32_t GetHeight() const = 0;
    /// The control covering the cell; null outside 0 to 254 or on a free cell.
    virtual ITFTControl* GetControlAt(const TTFTPoint& point) = 0;
    virtual std::uint32_t CountControlsOfType(std::uint16_t elemType) const = 0;
    /// The number of controls intersecting the rectangle; found is the control when there
    /// is exactly one, else null.
    virtual std::uint32_t FindControlInRect(const TTFTRect& rect, ITFTControl*& found) = 0;
    /// Whether the rectangle, shortened by the controls that cover it along a whole side,
    /// is free of every control but the ignored one; the rectangle keeps its shortened form.
    virtual bool CanPlaceRect(TTFTRect& rect, const ITFTControl* ignored) = 0;
    virtual std::uint8_t MapKindCode(std::uint8_t code) const = 0;
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() = 0;
    virtual void UpdateViewMap() = 0;
    /// The map of 255 x 255 cells, each the block id of its control or 0xFFFF; made on
    /// first use, and then built when rebuild is true.
    virtual const std::uint16_t* GetViewMap(bool rebuild) = 0;
    virtual bool CanScaleControls(std::int32_t oldWidth,
                                  std::int32_t newWidth,
                                  std::int32_t oldHeight,
                                  std::int32_t newHeight,
                                  bool& fits,
                                  bool& sizeValid) = 0;
    /// True when any control changed.
    virtual bool ScaleControls(std::int32_t oldWidth,
                               std::int32_t newWidth,
                               std::int32_t oldHeight,
                               std::int32_t newHeight,
                               bool always,
                               bool scaleFarEdges) = 0;
    virtual std::uint16_t GetKeysProviderIDDummy() const = 0;
    virtual bool HasBGBitmap() const = 0;
    virtual TQXMBitmap* GetBGBitmap() = 0;
    virtual Bo_ns::IBlockObject* GetFlexKeyPosButtonRefs() = 0;

    /// The property "viewtype" as a truth value: false for a fader view.
    virtual bool GetViewType() const = 0;
};

/// One screen layout of a device's TFT displays: a raster whose size comes from the view's
/// type, its controls, and a map of which control covers each cell. The view collects its
/// controls as key carriers and carries, from data older than 7.99, keys of its own until
/// they are converted into control data.
class TTFTView : public TKeyCarrierCollector, public ITFTView, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TTFTView")

    static constexpr std::uint32_t ControlsID = 3;
    static constexpr std::uint32_t FlexKeyRefsID = 4;
    static constexpr std::int32_t MapSide = 255;
    static constexpr std::uint16_t FreeCell = 0xFFFF;

    explicit TTFTView(Bo_ns::IBlockObject* parent);
    ~TTFTView() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"View"; }
    /// A labelling write stores a view's default label as its label, so that the view keeps
    /// the name it showed.
    std::uint32_t GetEditFlags() const override { return 1; }
    /// Copies another view's label, type, design, background, controls and references;
    /// false, changing nothing, for an object that is no view.
    bool AssignFrom(const Bo_ns::IQXMEditObject& source);
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override
    {
        (void)AssignFrom(source);
    }
    /// The key of the control whose block id is the key id; null without one.
    IKey* GetKeyByID(std::uint32_t id);
    IKey* GetKeyByNumber(std::uint32_t number) override { return GetKeyByID(number); }
    void AssignNewViewID();
    /// Deletes every control and lets go of every reference to the view.
    void ReleaseView();
    /// The raster size and "MaxKeys" from the view type; true when the size changed.
    bool UpdateFromViewType();
    /// Gives the controls of data older than 7.99 their buttons and empties the own keys.
    void ConvertOldButtons();
    /// The sub-objects first; the view itself always goes on.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;

    // ITFTView
    ITFTControl* GetControl(std::uint32_t id) override;
    IQVObject* AsQVO() override { return this; }
    const IQVObject* AsQVO() const override { return this; }
    IKeyCarrier* AsKeyCarrier() override { return this; }
    ITFTControl*
    AddControl(std::uint32_t elemType, const TTFTRect& rect, std::int32_t index) override;
    TQVObjectVec& GetControls() override { return FControls; }
    const TQVObjectVec& GetControls() const override { return FControls; }
    Bo_ns::IBlockObject* GetScheme() override { return GetParent(); }
    std::int32_t GetWidth() const override { return FWidth; }
    std::int32_t GetHeight() const override { return FHeight; }
    ITFTControl* GetControlAt(const TTFTPoint& point) override;
    std::uint32_t CountControlsOfType(std::uint16_t elemType) const override;
    std::uint32_t FindControlInRect(const TTFTRect& rect, ITFTControl*& found) override;
    bool CanPlaceRect(TTFTRect& rect, const ITFTControl* ignored) override;
    std::uint8_t MapKindCode(std::uint8_t code) const override;
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    void UpdateViewMap() override;
    const std::uint16_t* GetViewMap(bool rebuild) override;
    bool CanScaleControls(std::int32_t oldWidth,
                          std::int32_t newWidth,
                          std::int32_t oldHeight,
                          std::int32_t newHeight,
                          bool& fits,
                          bool& sizeValid) override;
    bool ScaleControls(std::int32_t oldWidth,
                       std::int32_t newWidth,
                       std::int32_t oldHeight,
                       std::int32_t newHeight,
                       bool always,
                       bool scaleFarEdges) override;
    std::uint16_t GetKeysProviderIDDummy() const override { return FKeysProviderIDDummy; }
    bool HasBGBitmap() const override { return FBGBitmap.load() != nullptr; }
    TQXMBitmap* GetBGBitmap() override;
    Bo_ns::IBlockObject* GetFlexKeyPosButtonRefs() override { return FFlexKeyRefs.get(); }
    bool GetViewType() const override;

    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FIDProvider.get(); }
    std::uint8_t GetMaxKeys() const { return FMaxKeys; }
    std::uint32_t GetViewOptions() const { return FOptions; }

private:
    using TScaleKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

    void AddFixedProperties();
    /// The item of the value type with that id in the project's register; null without.
    Bo_ns::IItemIDProvider* FindItem(Platform::UStringView valueType, std::uint32_t id) const;
    /// The item-id reference of the named property; null without one.
    Bo_ns::IItemIDRefBase* FindReference(Platform::UStringView name) const;
    /// Points "DesignType" at the preview item of the id, when the register knows it.
    void SetDesignType(std::uint32_t previewID);
    ITFTControl* ControlAt(std::uint32_t index) const;
    static void ViewTypeChanged(std::uintptr_t self,
                                Bo_ns::IQXMProperty* property,
                                const Bo_ns::TQXMPropertyData& oldValue,
                                const Bo_ns::TQXMPropertyData& newValue,
                                std::int32_t phase);
    /// The project-wide preview palette of the global data, which every view shows and
    /// changes; nothing without a project.
    Bo_ns::IQXMProperty* ProjectPreviewPalette() const;
    static bool ReadPreviewPalette(std::uintptr_t self,
                                   Bo_ns::TQXMPropertyData& value,
                                   const Bo_ns::TQXMVarParam& params);
    static bool WritePreviewPalette(std::uintptr_t self,
                                    Bo_ns::TQXMPropertyData& value,
                                    const Bo_ns::TQXMVarParam& params);

    std::unique_ptr<Bo_ns::TItemIDProvider> FIDProvider;
    TQVObjectVec FControls;
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    std::uint8_t FMaxKeys = 0;
    std::uint32_t FOptions = 0;
    std::uint16_t FKeysProviderIDDummy = 0;
    std::unique_ptr<Bo_ns::IBlockObject> FFlexKeyRefs;
    std::unique_ptr<std::uint16_t[]> FViewMap;
    // The control of each block id as the element vector answered it when the map was last
    // built, one slot up so that a free cell reads the empty first slot; it holds while the
    // vector's change count is the one noted.
    std::vector<ITFTControl*> FCellControls;
    std::uint32_t FCellControlsChanges = 0;
    std::atomic<TQXMBitmap*> FBGBitmap{nullptr};
    std::map<TScaleKey, bool> FScaleCache;
};

}  // namespace Qvd_ns
