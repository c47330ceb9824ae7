#pragma once

// The vectors of a family device's logic objects, which the device's logic container will
// hold, and the round trips of one object through the project filters.

#include "../Audio/AudioFixture.h"

#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

class LogicObjectsFixture : public AudioFixture
{
protected:
    LogicObjectsFixture();
    ~LogicObjectsFixture() override;

    Bo_ns::IBlockObject& DeviceNode() { return *Audio.GetDevice()->AsQVO()->AsBO(); }
    Qvd_ns::IBaseDevice& Device() { return *Audio.GetDevice(); }

    /// The logic container of the audio system's device.
    static Qvd_ns::TLogic& LogicOf(Qvd_ns::TAudio& audio)
    {
        auto* logic = dynamic_cast<Qvd_ns::TLogic*>(audio.GetDevice()->GetLogic());
        if (!logic)
            throw std::runtime_error("a family device without logic container");
        return *logic;
    }
    /// A new element of the container's vector, made as an editor makes it.
    template <class T>
    static T& Add(Bo_ns::IBOBaseVector* vector)
    {
        auto* element = dynamic_cast<T*>(vector->Insert(Bo_ns::END));
        if (!element)
            throw std::runtime_error("the vector made no element of the class");
        return *element;
    }

    /// A new element of the vector, made as an editor makes it.
    template <class T>
    static T& Add(Qvd_ns::TQVObjectVec& vector)
    {
        auto* element = dynamic_cast<T*>(vector.Insert(Bo_ns::END));
        if (!element)
            throw std::runtime_error("the vector made no element of the class");
        return *element;
    }

    /// Gives the XML class one on-off editor setting of the name, in both data sets.
    void DefineClass(const char16_t* className, const char16_t* propertyName);

    /// The names and kinds of what the object writes into its block with the flags.
    static std::vector<std::u16string> StoredNames(Bo_ns::IBlockObject& object,
                                                   std::uint16_t flags);
    /// Writes the object with the filter and reads it into the copy.
    static Bo_ns::TFilterResult
    RoundTrip(Bo_ns::TFilterType type, Bo_ns::IBlockObject& object, Bo_ns::IBlockObject& copy);

    std::vector<std::unique_ptr<TTestXMLAttributes>> Attributes;
    Qvd_ns::TQVObjectVec Functions{&Qvd_ns::ClassID_TLogicFct, &DeviceNode(), 1, u"LF", 0};
    Qvd_ns::TQVObjectVec Delays{&Qvd_ns::ClassID_TLogicDelay, &DeviceNode(), 3, u"LogicDelay", 0};
    Qvd_ns::TQVObjectVec Clocks{&Qvd_ns::ClassID_TClockLogic, &DeviceNode(), 6, u"ClockLogic", 0};
};

}  // namespace Testing
