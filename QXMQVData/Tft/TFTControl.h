#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace Bo_ns {
class IBlockObject;
class IItemIDProvider;
class IQXMXMLDefined;
class TItemIDProvider;
}  // namespace Bo_ns

namespace Qvd_ns {

class IKey;
class ILogicProviderID;
class IPotProviderID;
class IQVObject;
class ITFTImportExportControl;
class ITFTView;

/// A rectangle of raster cells of a TFT view; right and bottom lie just outside it.
struct TTFTRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(std::int32_t x, std::int32_t y) const
    {
        return Left <= x && x < Right && Top <= y && y < Bottom;
    }
    friend bool operator==(const TTFTRect&, const TTFTRect&) = default;
};

/// A raster cell of a TFT view.
struct TTFTPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TTFTPoint&, const TTFTPoint&) = default;
};

/// A size in raster cells.
struct TTFTSize
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const TTFTSize&, const TTFTSize&) = default;
};

/// A control on a TFT view. As a key carrier it may hold a key list and shows one key.
/// The layout operations answer as a control without a place on the raster would, for the
/// controls that have none.
class ITFTControl
{
public:
    virtual ~ITFTControl() = default;

    virtual ILogicIDProviding* AsLogicIDProviding() { return nullptr; }
    /// The part whose XML class gives the control its properties; null without one.
    virtual Bo_ns::IQXMXMLDefined* AsXMLDefined() { return nullptr; }
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() { return nullptr; }
    virtual IQVObject* AsQVO() { return nullptr; }
    virtual const IQVObject* AsQVO() const { return nullptr; }
    virtual IKeyCarrier* AsKeyCarrier() { return nullptr; }
    virtual IPotIDProviding* AsPotIDProviding() { return nullptr; }
    /// True when the element type was written and changed.
    virtual bool SetElemType(std::uint16_t /*type*/) { return false; }
    /// The element type ("ElemType"): 7 an automatic display, 14 an up/down element, 19 a
    /// button list, 4, 22 and 23 the meters, and so on.
    virtual std::uint32_t GetElemType() const = 0;
    /// The control's rectangle; kinds 0 and 1 answer the place the designer shows while it
    /// holds one.
    virtual TTFTRect GetRect(std::int32_t /*kind*/) const { return {}; }
    /// The key the control carries; null without one.
    virtual IKey* GetKey() { return nullptr; }
    /// Whether both the top-left and the bottom-right corner lie in the rectangle.
    virtual bool IsInsideRect(const TTFTRect& /*rect*/) const { return false; }
    virtual bool IntersectsRect(const TTFTRect& /*rect*/) const { return false; }
    virtual TTFTPoint GetPosition() const { return {}; }
    /// True when the position changed.
    virtual bool SetPosition(std::int32_t /*left*/, std::int32_t /*top*/) { return false; }
    virtual TTFTSize GetSize() const { return {}; }
    /// True when the size changed.
    virtual bool SetSize(std::int32_t /*width*/, std::int32_t /*height*/) { return false; }
    /// Whether the element type's size limits leave room to resize it.
    virtual bool IsResizable() const { return false; }
    /// True when the rectangle changed.
    virtual bool ScaleRect(std::int32_t /*oldWidth*/,
                           std::int32_t /*newWidth*/,
                           std::int32_t /*oldHeight*/,
                           std::int32_t /*newHeight*/,
                           bool /*always*/,
                           bool /*scaleFarEdges*/)
    {
        return false;
    }
    /// Whether the control fits a raster scaled from the old to the new sizes; the flags
    /// are cleared by a control that does not fit or whose size would be invalid.
    virtual bool CanScale(std::int32_t /*oldWidth*/,
                          std::int32_t /*newWidth*/,
                          std::int32_t /*oldHeight*/,
                          std::int32_t /*newHeight*/,
                          bool& /*fits*/,
                          bool& /*sizeValid*/)
    {
        return true;
    }
    /// The label, or the default label when it is empty.
    virtual Platform::UString GetLabel() const { return {}; }
    /// The list of views the control's view is in; null without one.
    virtual Bo_ns::IBlockObject* GetScheme() { return nullptr; }
    /// True when the position or the size changed.
    virtual bool SetRect(const TTFTRect& /*rect*/) { return false; }
    /// The item of the element type, which carries the type's static data; null without.
    virtual IQVObject* GetTypeInfo() { return nullptr; }
    /// The colour index kept beside the named colour property; 1 without one.
    virtual std::int32_t GetColorIndex(Platform::UStringView /*name*/) { return 1; }
    /// The view the control belongs to; null when it is on none.
    virtual ITFTView* GetView() = 0;
    /// Takes over the button of data older than 7.99, whose logic addresses start at base.
    virtual void AssignButton(std::uint16_t /*base*/) {}
    /// Takes over an exported control under the decisions of the import run; while the run
    /// analyses, the control only records its elements there.
    virtual void ImportFrom(ITFTControl& /*source*/, ITFTImportExportControl& /*decisions*/) {}
    /// The count of the view's controls minus the control's place among them.
    virtual std::int32_t GetStackIndex() { return 0; }
    /// The place the designer shows the control at while it drags or resizes it.
    virtual void SetDisplayRect(std::int32_t /*left*/,
                                std::int32_t /*top*/,
                                std::int32_t /*right*/,
                                std::int32_t /*bottom*/)
    {}
    virtual void ClearDisplayRect() {}

    virtual bool HasKeyList() const = 0;
    /// The key list's entry for the key number; false when the list has none.
    virtual bool GetKeyListEntry(std::uint32_t keyNumber, std::uint32_t& entry) const = 0;
    /// The key the control shows; null when it shows none.
    virtual IKey* GetShownKey() = 0;
};

/// One element of a TFT view: a label, button, meter, up/down element, button list, picture
/// and the like. Which properties it has comes from the XML class of its element type; the
/// item of the type carries the type's name, size limits and default label. A button has a
/// key and a logic range and acts as its key's carrier; an up/down element has an encoder
/// range. The element's id within its view is its block id, held by its own id provider.
class TTFTControl : public TQVXMLObject,
                    public ITFTControl,
                    public IEncoder,
                    public IKeyCarrier,
                    public Bo_ns::IItemIDProviding,
                    public ILogicIDProviding,
                    public IPotIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TTFTControl")

    static constexpr char16_t GenericClassName[] = u"TFT_ELEMENT_TYPE.GENERIC";
    static constexpr char16_t ElemTypeGroup[] = u"TFT_ELEMENT_TYPE";
    static constexpr std::uint16_t TypeGeneric = 0;
    static constexpr std::uint16_t TypeTransparent = 1;
    static constexpr std::uint16_t TypeButton = 2;
    static constexpr std::uint16_t TypePPM = 4;
    static constexpr std::uint16_t TypeUpDown = 14;
    static constexpr std::uint16_t TypeLoudnessMeter = 22;
    static constexpr std::uint16_t TypePPM51 = 23;
    static constexpr std::uint16_t TypeButtonList2 = 24;
    static constexpr std::uint16_t TypePicture = 27;
    /// The first key id of a TFT button, which its key shows as its panel type.
    static constexpr std::uint32_t ButtonKeyIDBase = 4015;
    /// "PFaderSel" of an element that follows no fader.
    static constexpr std::uint16_t NoFaderSelection = 0x40FF;

    explicit TTFTControl(Bo_ns::IBlockObject* parent);
    ~TTFTControl() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    // The project object.
    /// The XML-defined values, then the up/down element of data older than 7.99 takes its
    /// old fader selection as its encoder range.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The "Label" property's text when the class has one, else the object's own label.
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    /// Through the "Label" property when the class has one.
    bool SetLabel(Platform::UStringView label) override;
    /// The label text, else the default label; the object's and the control's label alike.
    Platform::UString GetLabel() const override;
    Platform::UString GetTypeText() const override { return u"Element"; }
    /// The default label: the label text; else the type's "DefaultLabel"; a button's is
    /// "Key <id>", or its key's label when it has a key.
    Platform::UString GetName() const override;
    /// "<view label>.<control label>".
    Platform::UString GetInfoText() const override;
    /// Paste of a copied control; false, changing nothing, for anything else.
    bool AssignFromEditObject(const Bo_ns::IQXMEditObject& source);
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override
    {
        (void)AssignFromEditObject(source);
    }
    /// Deletes the up/down element's encoder.
    void RemoveEncoders();
    /// Makes the up/down element's encoder again, labelled as the control.
    void RestoreEncoders();
    /// The property that selects the XML class.
    Platform::UString GetClassPropertyName() const { return u"ElemType"; }

    // The XML-defined part.
    /// The class of the element type's define, "TFT_ELEMENT_TYPE.GENERIC" without a type or
    /// for a type the database does not define.
    void ReapplyClass() override;
    /// The actions of the class's properties: event 3 when a property was created, 2 when
    /// one was written; false lets the XML-defined part run the text itself.
    bool OnPropertyEvent(Bo_ns::IQXMProperty* property,
                         std::int32_t event,
                         Platform::UStringView text,
                         const Bo_ns::TQXMPropertyData& oldValue,
                         const Bo_ns::TQXMPropertyData& newValue) override;

    /// A new element id by the id schema's rule.
    void AssignNewID();
    /// Gives back the button's view key, the up/down element's encoder and the element id.
    void ReleaseIDs();
    /// Counts the columns and rows of a button list's buttons into "buttoncount_x" and
    /// "buttoncount_y"; true when either changed.
    bool UpdateButtonGrid();

    // ITFTControl
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    Bo_ns::IQXMXMLDefined* AsXMLDefined() override { return this; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    IQVObject* AsQVO() override { return this; }
    const IQVObject* AsQVO() const override { return this; }
    IKeyCarrier* AsKeyCarrier() override { return this; }
    IPotIDProviding* AsPotIDProviding() override { return this; }
    bool SetElemType(std::uint16_t type) override;
    std::uint32_t GetElemType() const override;
    TTFTRect GetRect(std::int32_t kind) const override;
    /// A button's "KeyData"; null for the other types.
    IKey* GetKey() override;
    bool IsInsideRect(const TTFTRect& rect) const override;
    bool IntersectsRect(const TTFTRect& rect) const override;
    TTFTPoint GetPosition() const override;
    bool SetPosition(std::int32_t left, std::int32_t top) override;
    TTFTSize GetSize() const override;
    bool SetSize(std::int32_t width, std::int32_t height) override;
    bool IsResizable() const override;
    /// An old size of 0 scales nothing.
    bool ScaleRect(std::int32_t oldWidth,
                   std::int32_t newWidth,
                   std::int32_t oldHeight,
                   std::int32_t newHeight,
                   bool always,
                   bool scaleFarEdges) override;
    /// An old size of 0 answers false and clears both flags.
    bool CanScale(std::int32_t oldWidth,
                  std::int32_t newWidth,
                  std::int32_t oldHeight,
                  std::int32_t newHeight,
                  bool& fits,
                  bool& sizeValid) override;
    Bo_ns::IBlockObject* GetScheme() override;
    bool SetRect(const TTFTRect& rect) override;
    IQVObject* GetTypeInfo() override;
    std::int32_t GetColorIndex(Platform::UStringView name) override;
    ITFTView* GetView() override;
    void AssignButton(std::uint16_t base) override;
    void ImportFrom(ITFTControl& source, ITFTImportExportControl& decisions) override;
    std::int32_t GetStackIndex() override;
    void SetDisplayRect(std::int32_t left,
                        std::int32_t top,
                        std::int32_t right,
                        std::int32_t bottom) override;
    void ClearDisplayRect() override;
    /// A control keeps no key list of its own.
    bool HasKeyList() const override { return false; }
    bool GetKeyListEntry(std::uint32_t /*keyNumber*/, std::uint32_t& /*entry*/) const override
    {
        return false;
    }
    IKey* GetShownKey() override { return GetKey(); }

    // IEncoder
    Platform::UString GetEncoderLabel(bool /*withSide*/) const override { return GetLabel(); }
    std::uint16_t GetProviderOffset() const override { return 0; }
    std::uint32_t GetLocalNumber(std::uint32_t /*encoderType*/) override { return 0; }
    Bo_ns::IBlockObject* GetOwnerUnit(bool /*resolveHost*/) override { return nullptr; }
    /// The "PotProviderID" range; null when the class has none.
    IPotProviderID* GetPotProvider() override;
    /// The kind of the encoder range; 0 without one.
    std::uint32_t GetEncoderType() const override;

    // IPotIDProviding: an up/down element has one range.
    std::uint32_t GetPotProviderCount(std::int32_t selector) override;
    IPotProviderID* GetPotProvider(std::uint32_t index, std::int32_t selector) override;

    // ILogicIDProviding: a button has one range.
    std::int32_t GetLogicProviderCount(bool flag) override;
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;

    // Bo_ns::IItemIDProviding
    Bo_ns::IItemIDProvider* GetItemIDProvider() override;

    // IKeyCarrier: a button carries its one key.
    ILogicProviderID* GetKeysProviderID() override { return GetLogicProvider(0, false); }
    std::int32_t GetKeyLogicBase(std::int32_t /*layer*/) override { return -4; }
    /// Gives the key the block id 4; that call's answer.
    std::uint32_t GetKeysLogicAddress() override;
    IKey* GetKeyByNumber(std::uint32_t /*number*/) override { return GetKey(); }
    IKey* GetKeyAt(std::int32_t /*index*/) override { return GetKey(); }
    std::int32_t IndexOfKey(const IKey* key) override;
    std::int32_t GetKeyCount() override { return GetLogicProviderCount(false); }
    IKey* InsertKey(std::uint32_t /*number*/, bool /*flag*/) override { return GetKey(); }
    void DeleteKeyRef(IKey*& /*key*/) override {}
    bool CanDeleteKey(const IKey* /*key*/) override { return false; }
    bool DeleteKey(IKey*& /*key*/) override { return false; }
    bool IsIndependentKey(const IKey* /*key*/) override { return true; }
    IKey* InsertIndependentKey(std::uint32_t /*number*/) override { return nullptr; }
    std::int32_t GetIndependentKeyCount() override { return 0; }
    bool DeleteIndependentKey(IKey*& /*key*/) override { return false; }
    bool CanKeyTakeFunction(std::uint32_t number, std::uint16_t functionID) override;
    bool UsesSharedKeys() override { return false; }
    std::int32_t GetFaderLayerCount() override { return 1; }
    /// 2 on a fader view, else 1.
    std::int32_t GetKeyLogicMode() override;
    IQVObjectVec* GetKeyVec() override { return nullptr; }
    const IQVObjectVec* GetKeyVec() const override { return nullptr; }
    std::uint32_t GetKeyIDBase() override { return ButtonKeyIDBase; }
    /// "<view label>.Key <block id>".
    Platform::UString GetKeyName(IKey& key, std::int32_t layer) override;

private:
    /// A number the class's property holds; the fallback when the class lacks it.
    std::int32_t Number(Platform::UStringView name, std::int32_t fallback) const;
    /// Writes the number when the class has the property; true when it changed.
    bool WriteByte(Platform::UStringView name, std::uint8_t value);
    bool WriteWord(Platform::UStringView name, std::uint16_t value);
    bool Has(Platform::UStringView name) const;
    /// A number of the element type's static data; none without type data.
    std::optional<std::int32_t> TypeNumber(Platform::UStringView name) const;
    Platform::UString TypeText(Platform::UStringView name) const;
    /// The "viewtype" of the control's view; 0 without a view.
    std::uint32_t ViewTypeValue() const;
    ILogicProviderID* FindLogicProvider() const;
    IPotProviderID* FindPotProvider() const;
    /// Reading data whose version word is below the version.
    bool ReadsBelow(std::uint32_t version) const;

    void AddFixedProperties();
    Platform::UString TypeString() const;
    Platform::UString SizeInfo() const;
    std::int32_t PPMSourceType() const;
    static bool ReadTypeString(std::uintptr_t self,
                               Bo_ns::TQXMPropertyData& value,
                               const Bo_ns::TQXMVarParam& params);
    static bool ReadSizeInfo(std::uintptr_t self,
                             Bo_ns::TQXMPropertyData& value,
                             const Bo_ns::TQXMVarParam& params);
    static bool ReadPPMSourceType(std::uintptr_t self,
                                  Bo_ns::TQXMPropertyData& value,
                                  const Bo_ns::TQXMVarParam& params);

    void OnPropertyCreated(Platform::UStringView name);
    bool OnPropertyWritten(Platform::UStringView name, Platform::UStringView text);
    void ApplySizeLimits(Platform::UStringView name);
    /// Holds Width or Height between the type's limits; without a maximum the view's size.
    void LimitExtent(const char16_t* extent,
                     const char16_t* minimum,
                     const char16_t* maximum,
                     std::int32_t viewExtent);
    void ApplyModeChange();
    /// The scaled rectangle of step two of the scaling; all edges when always.
    TTFTRect Scaled(const TTFTRect& rect,
                    std::int32_t oldWidth,
                    std::int32_t newWidth,
                    std::int32_t oldHeight,
                    std::int32_t newHeight,
                    bool scaleFarEdges) const;
    void DeduplicateRanges();

    std::unique_ptr<Bo_ns::TItemIDProvider> FIDProvider;
    std::optional<TTFTRect> FDisplayRect;
};

}  // namespace Qvd_ns
