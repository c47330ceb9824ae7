#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
class IQXMClass;
class IQXMEditObject;
class IQXMTaggableObject;
class IValidateData;
class TQXMEditObject;
class TQXMPropertyManager;
}  // namespace Bo_ns

namespace Qvd_ns {

class IAllocProvider;
class IAudioIDProvider;
class IBaseDevice;
class IIOUnit;
class IQVProject;
struct TUnitItemIdent;

/// The face of a project object that the rest of the program uses: where it lives (device,
/// project), its other views, its texts and constants.
class IQVObject
{
public:
    QXM_CLASS_NAME("Qvd_ns::IQVObject")

    virtual ~IQVObject() = default;

    virtual IBaseDevice* GetDevice() const = 0;
    /// The owning device as the provider of ids; null outside a device.
    virtual IAllocProvider* GetAllocProvider() const = 0;
    virtual IIOUnit* GetIOUnit() const = 0;
    /// The unit the ident names, through the project; null outside a project.
    virtual IIOUnit* FindUnit(const TUnitItemIdent& ident) const = 0;
    virtual IQVProject* GetProject() const = 0;
    /// The constant of that name for the object (this object when null), or the default.
    virtual std::int32_t
    GetConst(Platform::UStringView name, Bo_ns::IQXMClass* object, std::uint32_t defaultValue) = 0;
    virtual Bo_ns::IBlockObject* AsBO() = 0;
    virtual const Bo_ns::IBlockObject* AsBO() const = 0;
    virtual Bo_ns::TQXMEditObject* AsEditObject() = 0;
    virtual const Bo_ns::TQXMEditObject* AsEditObject() const = 0;
    virtual Bo_ns::TQXMPropertyManager* AsPropertyManager() = 0;
    virtual const Bo_ns::TQXMPropertyManager* AsPropertyManager() const = 0;
    virtual Bo_ns::IQXMClass* AsCO() = 0;
    virtual const Bo_ns::IQXMClass* AsCO() const = 0;
    virtual Bo_ns::IQXMTaggableObject* AsTaggable() = 0;
    virtual Bo_ns::IValidateData* AsValidateData() = 0;
    /// Brings the object's values from one data version to another; true when it did.
    virtual bool UpgradeDataVersion(std::uint32_t from, std::uint32_t to) = 0;
    virtual Platform::UString GetInfoText() const = 0;
    /// The text that names the object in configuration texts; a device answers its name.
    /// Qualified, a class may put the names of its owners before its own.
    virtual Platform::UString GetConfigPartName(bool qualified = false) const = 0;
    /// The owning device's allocator for the provider: its output allocator for an output
    /// range, else its input allocator; null outside a device or without provider.
    virtual IAudioIDProvider* GetDeviceProviderPart(const IAudioIDProvider* provider) const = 0;
    virtual Platform::UString GetTypeText() const = 0;
    /// The id the named item-id property refers to; 0 when there is no such property.
    virtual std::uint32_t GetItemIDValue(Platform::UStringView name) = 0;
    /// True when validation of the object's tree found nothing.
    virtual bool ValidData() = 0;
};

}  // namespace Qvd_ns
