#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// An authorisation group (user group) that rights in the devices are granted to.
class IAuthGroup
{
public:
    virtual ~IAuthGroup() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IItemIDProviding* GetItemIDProviding() = 0;
    /// A group with an empty label is not defined.
    virtual bool IsDefined() const = 0;
};

/// A user group: its label and its item id, which is its block id.
class TAuthGroup : public TQVObject, public IAuthGroup, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TAuthGroup")

    static constexpr std::uint32_t SchemeNumber = 88;

    explicit TAuthGroup(Bo_ns::IBlockObject* parent);
    ~TAuthGroup() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    IQVObject* AsQVO() override { return this; }
    void AssignNewItemID();
    void ClearItemIDReferences();
    /// A deleted entry gives its id back and the references to it leave the project.
    void Reset() override;
    bool IsDefined() const override;
    Bo_ns::IItemIDProviding* GetItemIDProviding() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }

    /// "ObjectLabel" alone.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"User Group"; }
    /// The label alone: a group has no default label.
    Platform::UString GetLabel() const override;

private:
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
};

}  // namespace Qvd_ns
