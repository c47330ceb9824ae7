#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Ids/RegisteredValue.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVProject;

/// The id of a logic signal: bits 0-15 the logic address, bits 22-23 the flank, bits 24-31
/// the device id (0: the project's own address space). Only what the registry and the
/// program-wide defaults need so far.
class TLogicID : public Bo_ns::IQXMClass, public Bo_ns::THexNumRegistered<unsigned int>
{
public:
    QXM_CLASS_NAME("Qvd_ns::TLogicID")

    /// The registry's form: class parameter 0 the register, 1 the property name, 2 the flags
    /// (0 when absent). Value 0.
    TLogicID(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo* classInfo);
    /// A free id: no owner, register or project.
    TLogicID(std::uint32_t value, std::uint32_t flags);
    /// An element of an id vector: value 0 in the vector's register.
    TLogicID(Bo_ns::IBlockObject* owner, Bo_ns::TValueRegister* valueRegister);
    /// Id vectors copy their elements: the copy joins the original's register.
    TLogicID(const TLogicID& other);
    /// Takes the value and the registration of the other id.
    TLogicID& operator=(const TLogicID& other);
    ~TLogicID() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// Set when the address is not 0.
    bool IsSet() const { return (GetValue() & 0xFFFF) != 0; }
    std::uint32_t GetFlags() const { return FFlags; }
    const Platform::UString& GetName() const { return FName; }
    IQVProject* GetProject() const { return FProject; }
    /// A value other than 0 is stored as it is: no undo record, no notification.
    void ReInit(std::uint32_t value);

private:
    IQVProject* FProject = nullptr;
    Platform::UString FName;
    std::uint32_t FFlags;
};

}  // namespace Qvd_ns
