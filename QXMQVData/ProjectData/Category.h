#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A named category of the project's resource files.
class ICategory
{
public:
    virtual ~ICategory() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual const IQVObject* AsQVO() const = 0;
    virtual Bo_ns::IItemIDProviding* GetItemIDProviding() = 0;
};

/// A category: its name is the database class's "Label"; other objects refer to it by its
/// item id.
class TCategory : public TQVXMLObject, public ICategory, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TCategory")

    static constexpr std::uint32_t SchemeNumber = 119;

    /// The parent is the category vector of the global data.
    explicit TCategory(Bo_ns::IBlockObject* parent);
    ~TCategory() override;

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

    /// A new category takes the next free id.
    void SetDefaults() override;
    /// The value of "Label"; the object's own label while the class has none.
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    Platform::UString GetTypeText() const override { return u"Cat"; }
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// Takes the "Label" of another category; anything else leaves it unchanged. True.
    virtual bool AssignFrom(const Bo_ns::IQXMClass& source);
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

private:
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
};

}  // namespace Qvd_ns
