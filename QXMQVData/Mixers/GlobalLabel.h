#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/ItemIDsInit.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IQXMProperty;
}

namespace Qvd_ns {

class IQVObject;

/// A label of the project's global data that the devices share; it names its master device
/// by an item-id reference to the device's id provider.
class IGlobalLabel
{
public:
    virtual ~IGlobalLabel() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual const IQVObject* AsQVO() const = 0;
};

/// The XML-defined part of a global label: every property comes from the database class.
class TGlobalLabelBase : public TQVXMLObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGlobalLabelBase")

    explicit TGlobalLabelBase(Bo_ns::IBlockObject* parent);
    ~TGlobalLabelBase() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    Platform::UString GetTypeText() const override { return u"GL"; }
};

/// A global label with its project-wide number (scheme "Global Label ID"), which it keeps.
class TGlobalLabel : public TGlobalLabelBase,
                     public IGlobalLabel,
                     public Bo_ns::IItemIDProviding,
                     public IItemIDsInit
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGlobalLabel")

    static constexpr std::uint32_t SchemeNumber = 106;
    /// The scheme whose global provider stands for "no selector".
    static constexpr std::uint32_t NoSelectorScheme = 75;

    explicit TGlobalLabel(Bo_ns::IBlockObject* parent);
    ~TGlobalLabel() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    Platform::UString GetTypeText() const override { return u"GlobalLabel"; }
    /// "Name", or the default label when it is empty.
    Platform::UString GetLabel() const override;
    /// The device "MasterDevice" names; null without one.
    IBaseDevice* GetDevice() const override;

    IQVObject* AsQVO() override { return this; }
    const IQVObject* AsQVO() const override { return this; }
    void InitIDs() override;
    void ReleaseIDs() override;
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }

    /// Carries out "ResetSelector" and "UpdateSelectorParent" on "Device"; false for any
    /// other property or action, which the expression parser then evaluates.
    virtual bool OnPropertyAction(Bo_ns::IQXMProperty* property,
                                  std::int32_t phase,
                                  Platform::UStringView action);
    /// The XML-defined part's event texts go to OnPropertyAction first.
    bool OnPropertyEvent(Bo_ns::IQXMProperty* property,
                         std::int32_t event,
                         Platform::UStringView text,
                         const Bo_ns::TQXMPropertyData& oldValue,
                         const Bo_ns::TQXMPropertyData& newValue) override;

private:
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
};

}  // namespace Qvd_ns
