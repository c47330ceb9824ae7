/*
 * Builds and reads the data that the logic frame tests work on, straight on the device's objects
 * and past the frames' controllers. Logic() is the way in: AddFct, Function and SystemLogic start
 * from it, and AddElement fills whichever of its vectors a test passes. An ID is taken from the
 * list's size after the insertion, so the IDs count from 1. Most helpers throw when an object,
 * property or row is missing, which ends the test there instead of handing on a null.
 */
#include "LogicFramesFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>

namespace Testing {

// Members are initialised before this body runs, so Formatter already exists when the messages
// register.
LogicFramesFixture::LogicFramesFixture()
{
    (void)Qvlogic_ns::RegisterQVLogicMessages();
}

Qvd_ns::ILogic& LogicFramesFixture::Logic()
{
    Qvd_ns::ILogic* logic = Device->GetLogic();
    if (!logic)
        throw std::runtime_error("no logic container");
    return *logic;
}

// A cast across interfaces; a null vector gives null.
Bo_ns::IBlockObject* LogicFramesFixture::Vector(Bo_ns::IBOBaseVector* vector)
{
    return dynamic_cast<Bo_ns::IBlockObject*>(vector);
}

Qvd_ns::TLogicFct& LogicFramesFixture::AddFct(std::initializer_list<std::uint32_t> sources)
{
    Bo_ns::IBOBaseVector* functions = Logic().GetLogicFcts();
    auto* function = dynamic_cast<Qvd_ns::TLogicFct*>(functions->Insert(Bo_ns::END));
    if (!function)
        throw std::runtime_error("no logic function");
    // Each function's objects need a UID of their own for the undo to find.
    (void)function->SetID(functions->Size(), 0);
    for (const std::uint32_t value : sources) {
        auto* source = dynamic_cast<Qvd_ns::TLogicID*>(function->Sources().InsertNew(Bo_ns::END));
        if (!source)
            throw std::runtime_error("no source");
        // The value carries both the logic id and its flank bits, as SystemLogic packs them.
        source->ReInit(value);
    }
    return *function;
}

Qvd_ns::TLogicFct& LogicFramesFixture::Function(std::uint32_t index)
{
    auto* function = dynamic_cast<Qvd_ns::TLogicFct*>(Logic().GetLogicFcts()->GetByIndex(index));
    if (!function)
        throw std::runtime_error("no logic function " + std::to_string(index));
    return *function;
}

// The flank sits in the bits above the id: SystemLogic(3, 2) is the range's id + 3 with 2 in the
// flank bits. The id with its offset must stay below those bits, as the two parts are joined with
// OR.
std::uint32_t LogicFramesFixture::SystemLogic(std::uint32_t offset, std::uint32_t flank)
{
    auto* logic = dynamic_cast<Qvd_ns::TLogic*>(&Logic());
    if (!logic)
        throw std::runtime_error("no logic container");
    return (logic->GetSystemFctsRange().GetLogicID() + offset)
           | (flank << Qvd_ns::TLogicID::FlankShift);
}

std::uint32_t LogicFramesFixture::Flank(Qvd_ns::TLogicFct& function, std::uint32_t index)
{
    // The shift binds tighter than &, so the flank bits are moved down first and the mask then
    // keeps two of them, giving 0 to 3.
    return function.GetSources()->GetUInt(index) >> Qvd_ns::TLogicID::FlankShift & 3;
}

Qvd_ns::IQVObject* LogicFramesFixture::AddElement(Bo_ns::IBOBaseVector* vector)
{
    Bo_ns::IBlockObject* element = vector->Insert(Bo_ns::END);
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(element);
    if (!object)
        throw std::runtime_error("no element");
    (void)element->SetID(vector->Size(), 0);
    return object;
}

// A negative result is recorded as a failure, but the test runs on, unlike the helpers that throw.
void LogicFramesFixture::Store(Qvd_ns::IQVObject* object, const char16_t* name, std::int32_t value)
{
    // 0 is an unchanged value.
    EXPECT_GE(object->AsPropertyManager()->SetPropValue(name, value), 0)
        << Platform::UStringToUtf8(name);
}

// A property that cannot be read throws, so a misspelled name does not pass as false.
bool LogicFramesFixture::Bool(Qvd_ns::IQVObject* object, const char16_t* name)
{
    Bo_ns::TQXMPropertyData value;
    if (!object->AsPropertyManager()->GetPropertyValue(name, value))
        throw std::runtime_error("no property");
    return value.AsBool();
}

std::int32_t LogicFramesFixture::Int(Qvd_ns::IQVObject* object, const char16_t* name)
{
    Bo_ns::TQXMPropertyData value;
    if (!object->AsPropertyManager()->GetPropertyValue(name, value))
        throw std::runtime_error("no property");
    return value.AsInt();
}

bool LogicFramesFixture::Bool(Qvd_ns::TLogicFct& function, const char16_t* name)
{
    return Bool(function.AsQVO(), name);
}

std::int32_t LogicFramesFixture::Int(Qvd_ns::TLogicFct& function, const char16_t* name)
{
    return Int(function.AsQVO(), name);
}

void LogicFramesFixture::SelectOnly(Qxm_ctrls::TQXMEditControllerBase& controller,
                                    std::initializer_list<std::int32_t> indices)
{
    (void)controller.ClearSelection(true);
    // The old selection is gone by now, so an empty list leaves nothing selected. A row that
    // cannot be selected throws and names its index.
    for (const std::int32_t index : indices) {
        if (!controller.SelectIndex(index))
            throw std::runtime_error("no row " + std::to_string(index));
    }
}

}  // namespace Testing
