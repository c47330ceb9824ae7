#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Qvd_ns {

class TColorCode;

/// One built-in colour: its id, export name, ARGB value and the preferred flag a new colour
/// code of it gets.
struct TBuiltInColor
{
    std::uint32_t ID;
    const char16_t* Name;
    std::uint32_t ARGB;
    std::uint32_t Preferred;
};

/// The 27 built-in colours: the key colours 1 to 10 and 15 (their values from the default
/// colours of their indices) and the TFT colours 16 to 31.
const std::array<TBuiltInColor, 27>& BuiltInColorTable();

/// A colour palette. Its colour codes keep the ids of the default palette's; the default
/// palette (id 0) is built from the built-in colours, any other palette copies the default
/// palette's colours when it is made.
class TColorPalette : public TQVXMLObject, public IColorPalette, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TColorPalette")

    static constexpr std::uint32_t SchemeNumber = 35;
    static constexpr std::uint32_t ColorsID = 2;
    /// The schema's default: "(Don't Change)".
    static constexpr std::uint32_t NoPaletteID = 255;

    /// The parent is the palettes vector.
    explicit TColorPalette(Bo_ns::IBlockObject* parent);
    ~TColorPalette() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }
    void AssignNewItemID();
    void ClearItemIDReferences();
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProviding* GetItemIDProviding() override { return this; }
    Bo_ns::IBOBaseVector* GetColors() override { return &FColors; }
    const Bo_ns::IBOBaseVector* GetColors() const override { return &FColors; }
    bool SetColor(std::uint32_t id, std::uint32_t argb) override;
    std::uint32_t GetColor(std::uint32_t id) const override;
    bool HasUserColors() const override;
    bool IsBuiltInColorID(std::uint32_t id) const override;
    std::uint32_t GetExportHash() override;
    bool MergeColors(IColorPalette& source, ITFTImportExportControl& control) override;
    std::uint32_t CountUserColors() const override;
    std::uint32_t GetFreeUserColorCount() const override;

    /// The colour code with the id; null for none and for id 0.
    TColorCode* FindColor(std::uint32_t id) const;
    /// Fills in what the palette lacks: the default palette's colours in any other palette,
    /// the built-in colours in the default palette, whose fixed values, names and export ids
    /// it restores.
    void ImportColorScheme();

    void SetDefaults() override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Color Scheme"; }
    /// A newer data version repairs the colours; true.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;

private:
    void AddFixedProperties();
    TColorCode* AddColorCode(std::uint32_t id);
    void ImportDefaultColors(TColorPalette& defaultPalette);
    void ImportBuiltInColors();
    static bool ReadQXMMode(std::uintptr_t self,
                            Bo_ns::TQXMPropertyData& value,
                            const Bo_ns::TQXMVarParam& params);

    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    TQVObjectVec FColors;
};

/// The palettes of the global data, its child 16.
class TColorPalettes : public TQVObjectVec, public IColorPalettes
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TColorPalettes")

    static constexpr std::uint32_t ChildID = 16;

    explicit TColorPalettes(Bo_ns::IBlockObject* parent);
    ~TColorPalettes() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    Bo_ns::IBOBaseVector* AsBOBaseVector() override { return this; }
    const Bo_ns::IBOBaseVector* AsBOBaseVector() const override { return this; }
    IQVObjectVec* AsQVObjectVec() override { return this; }
    void EnsureDefaultPalette() override;
    IColorCode* AddColor() override;
    bool DeleteColor(std::uint32_t id) override;
    IColorPalette* GetDefaultPalette() override;
    const IColorPalette* GetDefaultPalette() const override;
    void SelectPalette(Bo_ns::IItemIDProvider* provider) override;
    bool ImportPalettes(IColorPalettes& source, ITFTImportExportControl& control) override;
};

}  // namespace Qvd_ns
