#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Ids/RegisteredValue.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVProject;

/// The id of an audio signal: bits 0-14 the address in the device, bit 15 output, bit 16 the
/// phase, bits 22-23 the channel format of the providing range, bits 24-31 the device
/// number; 0 is the empty id. Only what the registry and the program-wide defaults need so
/// far; the provider record comes with the providers.
class TAudioID : public Bo_ns::IQXMClass, public Bo_ns::THexNumRegistered<unsigned int>
{
public:
    QXM_CLASS_NAME("Qvd_ns::TAudioID")

    /// The registry's form: class parameter 0 the register, 1 the property name, 2 the
    /// preferred sub-channel (0 when absent), 3 the flags (1 when absent). Value 0.
    TAudioID(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo* classInfo);
    /// A free id: no owner, register or project.
    TAudioID(std::uint32_t value, std::uint32_t flags);
    /// An element of an id vector: value 0 in the vector's register.
    TAudioID(Bo_ns::IBlockObject* owner, Bo_ns::TValueRegister* valueRegister);
    /// Id vectors copy their elements: the copy joins the original's register.
    TAudioID(const TAudioID& other);
    /// Takes the value and the registration of the other id.
    TAudioID& operator=(const TAudioID& other);
    ~TAudioID() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    bool IsSet() const { return GetValue() != 0; }
    bool IsEmpty() const { return GetValue() == 0; }
    std::uint32_t GetFlags() const { return FFlags; }
    const Platform::UString& GetName() const { return FName; }
    std::uint32_t GetPreferredSubChannel() const { return FPreferredSubChannel; }
    IQVProject* GetProject() const { return FProject; }
    /// A value other than 0 is stored as it is: no undo record, no notification.
    void ReInit(std::uint32_t value);

private:
    IQVProject* FProject = nullptr;
    Platform::UString FName;
    std::uint32_t FPreferredSubChannel = 0;
    std::uint32_t FFlags;
};

}  // namespace Qvd_ns
