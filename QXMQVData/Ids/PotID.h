#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Values/BaseTypes.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IItemIDConverter;
}

namespace Qvd_ns {

/// What a pot-id value type says about its values: the provider kinds (0 to 25, one bit
/// each) a pot id of the type accepts and the converter of older data.
struct TPotIDDefData
{
    std::uint32_t AcceptedKinds = 0;
    const Bo_ns::IItemIDConverter* Converter = nullptr;
};

/// The value type of pot-id properties. Its data is handed to the ids by reference.
class TQXMPotIDDef final : public Bo_ns::TBaseQXMDataTypeDef
{
public:
    static constexpr std::int32_t PropertyType = 29;

    TQXMPotIDDef(std::uint32_t acceptedKinds, const Bo_ns::IItemIDConverter* converter);

    const TPotIDDefData& GetData() const { return FData; }

private:
    TPotIDDefData FData;
};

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
    /// The pot's text, with the device when asked; the flag selects the form. Until the
    /// providers of pots exist there is no pot to name, so the text is empty.
    virtual Platform::UString GetText(std::uint32_t /*flag*/, bool /*withDevice*/) const
    {
        return {};
    }

private:
    Platform::UString FName;
};

}  // namespace Qvd_ns
