#pragma once

// The logic editor frames on the function frames' project: the device's logic container
// with logic functions and their sources made to order, and the properties the frames write.

#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>

#include <cstdint>
#include <initializer_list>

namespace Bo_ns {
class IBOBaseVector;
class IBlockObject;
}  // namespace Bo_ns

namespace Qvd_ns {
class ILogic;
class IQVObject;
class TLogicFct;
}  // namespace Qvd_ns

namespace Testing {

class LogicFramesFixture : public FunctionFrameFixture
{
protected:
    LogicFramesFixture();

    Qvd_ns::ILogic& Logic();
    static Bo_ns::IBlockObject* Vector(Bo_ns::IBOBaseVector* vector);
    /// A new logic function with the sources, numbered from 1 in list order.
    Qvd_ns::TLogicFct& AddFct(std::initializer_list<std::uint32_t> sources);
    Qvd_ns::TLogicFct& Function(std::uint32_t index);
    /// The system function's logic id at the offset, with the flank.
    std::uint32_t SystemLogic(std::uint32_t offset, std::uint32_t flank = 0);
    static std::uint32_t Flank(Qvd_ns::TLogicFct& function, std::uint32_t index);
    /// A new element at the end of the vector, numbered from 1 in list order.
    static Qvd_ns::IQVObject* AddElement(Bo_ns::IBOBaseVector* vector);
    /// Writes the property past every controller.
    static void Store(Qvd_ns::IQVObject* object, const char16_t* name, std::int32_t value);
    static bool Bool(Qvd_ns::IQVObject* object, const char16_t* name);
    static std::int32_t Int(Qvd_ns::IQVObject* object, const char16_t* name);
    static bool Bool(Qvd_ns::TLogicFct& function, const char16_t* name);
    static std::int32_t Int(Qvd_ns::TLogicFct& function, const char16_t* name);
    /// Exactly the rows of the indices become the selection.
    static void SelectOnly(Qxm_ctrls::TQXMEditControllerBase& controller,
                           std::initializer_list<std::int32_t> indices);

    /// The controllers' messages need a formatter to register with.
    TCapturedFormatter Formatter{{}};
};

}  // namespace Testing
