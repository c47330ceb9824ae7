#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Ids/RegisteredValue.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// The reference to a pot or encoder, laid out as a logic id with the encoder address in
/// the address field. Only what the registry and the program-wide default need so far.
class TPotID : public Bo_ns::IQXMClass, public Bo_ns::THexNumRegistered<unsigned int>
{
public:
    QXM_CLASS_NAME("Qvd_ns::TPotID")

    /// An empty pot id without owner or register.
    TPotID();
    /// The registry's form: class parameter 0 the register, 1 the property name. Value 0.
    TPotID(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo* classInfo);
    /// An element of an id vector: value 0 in the vector's register.
    TPotID(Bo_ns::IBlockObject* owner, Bo_ns::TValueRegister* valueRegister);
    /// Id vectors copy their elements: the copy joins the original's register.
    TPotID(const TPotID& other);
    /// Takes the value and the registration of the other id.
    TPotID& operator=(const TPotID& other);
    ~TPotID() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// Set when the encoder address is not 0.
    bool IsSet() const { return (GetValue() & 0xFFFF) != 0; }
    const Platform::UString& GetName() const { return FName; }

private:
    Platform::UString FName;
};

}  // namespace Qvd_ns
