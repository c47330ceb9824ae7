#include <QXMQVData/TestSupport/TestDevice.h>

namespace Testing {

TTestDevice::TTestDevice(std::uint32_t number, std::int32_t kind)
    : TQVObject(nullptr, number, false, 0)
    , Kind(kind)
{}

Qvd_ns::IIOUnit* TTestDevice::GetUnit(std::uint32_t number)
{
    return number == 1 ? FirstUnit : nullptr;
}

TTestProject::TTestProject(std::uint32_t id)
    : TQVObject(nullptr, id, false, 0)
    , Undo(this)
{}

Qvd_ns::IIOUnit* TTestProject::FindUnit(const Qvd_ns::TUnitItemIdent& ident)
{
    AskedIdent = ident;
    return Unit;
}

Bo_ns::TValueRegister* TTestProject::GetRegisteredValues(std::uint32_t kind)
{
    return kind >= 1 && kind <= 3 ? &Registered[kind - 1] : nullptr;
}

}  // namespace Testing
