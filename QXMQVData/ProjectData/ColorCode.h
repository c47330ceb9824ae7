#pragma once

#include <Platform/Ui/PixelImage.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class TQXMPropertyData;
class TQXMVarParam;
}  // namespace Bo_ns

namespace Qvd_ns {

class IColorPalette;

/// One named colour of a palette.
class IColorCode
{
public:
    virtual ~IColorCode() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual const IQVObject* AsQVO() const = 0;
    virtual Bo_ns::IItemIDProviding* GetItemIDProviding() = 0;
    /// The 16 x 16 swatch of the colour.
    virtual const Platform::Ui::TPixelImage& GetBitmap() = 0;
    /// What a palette import compares colours by.
    virtual std::uint32_t GetExportHash() = 0;
};

/// A colour code: an ARGB value with label, preferred flag and export id. Only the default
/// palette's codes (the masters) keep label, flag and export id; a code of another palette
/// reads and writes them through the master of its id and stores its value alone.
class TColorCode : public TQVXMLObject, public IColorCode, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TColorCode")

    static constexpr std::uint32_t SchemeNumber = 34;
    static constexpr std::uint32_t DefaultRGBValue = 0xFF000000;
    static constexpr std::uint32_t PreferredBit = 0x01;
    static constexpr std::int32_t BitmapSize = 16;

    /// The parent is the colour vector of a palette.
    explicit TColorCode(Bo_ns::IBlockObject* parent);
    ~TColorCode() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    void AssignNewItemID();
    void ClearItemIDReferences();
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }
    IQVObject* AsQVO() override { return this; }
    const IQVObject* AsQVO() const override { return this; }
    Bo_ns::IItemIDProviding* GetItemIDProviding() override { return this; }
    const Platform::Ui::TPixelImage& GetBitmap() override;
    /// The default palette's code of the same id: itself in the default palette or outside
    /// a palette list; null when the default palette lacks the id.
    TColorCode* GetMaster();
    std::uint32_t GetExportHash() override;

    /// "RGBValue".
    std::uint32_t GetRGBValue() const;
    /// The palette the code belongs to; null outside one.
    IColorPalette* GetPalette() const;
    /// The options word; bit 0 is the preferred flag.
    std::uint32_t GetOptionsWord() const { return FOptions; }

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    void SetDefaults() override;
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    Platform::UString GetTypeText() const override { return u"Color"; }
    bool SetLabel(Platform::UStringView label) override;
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    /// Draws the swatch from "RGBValue": a transparent frame at the top and left, the colour
    /// darkened by 10 %, a dark edge at the right and bottom and a light one at the top and
    /// left.
    void UpdateBitmap();

private:
    void AddFixedProperties();
    bool IsInDefaultPalette() const;

    static TColorCode& Self(std::uintptr_t self) { return *reinterpret_cast<TColorCode*>(self); }
    static bool ReadLabel(std::uintptr_t self,
                          Bo_ns::TQXMPropertyData& value,
                          const Bo_ns::TQXMVarParam& params);
    static bool WriteLabel(std::uintptr_t self,
                           Bo_ns::TQXMPropertyData& value,
                           const Bo_ns::TQXMVarParam& params);
    static bool ReadIsFixName(std::uintptr_t self,
                              Bo_ns::TQXMPropertyData& value,
                              const Bo_ns::TQXMVarParam& params);
    static bool ReadIsFixColor(std::uintptr_t self,
                               Bo_ns::TQXMPropertyData& value,
                               const Bo_ns::TQXMVarParam& params);
    static bool ReadQXMMode(std::uintptr_t self,
                            Bo_ns::TQXMPropertyData& value,
                            const Bo_ns::TQXMVarParam& params);
    static bool ReadPreferred(std::uintptr_t self,
                              Bo_ns::TQXMPropertyData& value,
                              const Bo_ns::TQXMVarParam& params);
    static bool WritePreferred(std::uintptr_t self,
                               Bo_ns::TQXMPropertyData& value,
                               const Bo_ns::TQXMVarParam& params);
    static bool ReadFunctionTag(std::uintptr_t self,
                                Bo_ns::TQXMPropertyData& value,
                                const Bo_ns::TQXMVarParam& params);
    static bool WriteFunctionTag(std::uintptr_t self,
                                 Bo_ns::TQXMPropertyData& value,
                                 const Bo_ns::TQXMVarParam& params);
    static void RGBChanged(std::uintptr_t self,
                           Bo_ns::IQXMProperty* property,
                           const Bo_ns::TQXMPropertyData& oldValue,
                           const Bo_ns::TQXMPropertyData& newValue,
                           std::int32_t phase);

    std::uint32_t FOptions = 0;
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    std::unique_ptr<Platform::Ui::TPixelImage> FBitmap;
};

/// The application's user level is above 0; false without an application.
bool IsQXMModeOn();

}  // namespace Qvd_ns
