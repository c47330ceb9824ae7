#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// One font type of the project's font table.
class IFontInfo
{
public:
    virtual ~IFontInfo() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual const IQVObject* AsQVO() const = 0;
    virtual Bo_ns::IItemIDProviding* GetItemIDProviding() = 0;
};

/// A font type: label, points, typeface, bold and italic bits and the flags that tell screen
/// fonts from key-cap fonts, all from the database class; others refer to it by item id.
class TFontInfo : public TQVXMLObject, public IFontInfo, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TFontInfo")

    static constexpr std::uint32_t SchemeNumber = 36;

    /// The parent is the font vector of the global data.
    explicit TFontInfo(Bo_ns::IBlockObject* parent);
    ~TFontInfo() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    void AssignNewItemID();
    void ClearItemIDReferences();
    /// A deleted entry gives its id back and the references to it leave the project.
    void Reset() override;
    IQVObject* AsQVO() override { return this; }
    const IQVObject* AsQVO() const override { return this; }
    Bo_ns::IItemIDProviding* GetItemIDProviding() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }

    /// A new font takes the next free id.
    void SetDefaults() override;
    /// The value of "Label"; the object's own label while the class has none.
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    Platform::UString GetTypeText() const override { return u"Font Type"; }
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// Takes the stored properties of another font; anything else leaves it unchanged. True.
    virtual bool AssignFrom(const Bo_ns::IQXMClass& source);
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

private:
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
};

/// The text by which two font types are the same font: "Pts(<points>)_Type(<typeface>)_
/// Opt(<option bits>)".
Platform::UString FontContentKey(TFontInfo& font);
/// The CRC-32 of the content key's UTF-16 code units.
std::uint32_t FontContentHash(TFontInfo& font);

}  // namespace Qvd_ns
