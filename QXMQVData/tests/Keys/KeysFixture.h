#pragma once

// A family device of a test project that is its own logic address space, with two mixers it
// may be given, the project classes and value types registered and a database whose data
// set defines the classes of carriers and keys and a limit of two virtual keys.

#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/TestSupport/IDProvidersFixture.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Testing {

using TBytes = std::vector<std::uint8_t>;

class KeysFixture : public IDProvidersFixture
{
protected:
    static constexpr std::uint32_t DeviceNumber = 66;
    static constexpr std::uint32_t CarrierLimit = 2;

    KeysFixture();
    ~KeysFixture() override;

    /// A carrier made by the device's collection.
    Qvd_ns::TVirtualKeysCarrier& AddCarrier();
    /// Gives the device the mixers "Main" and "Sub" (ids 0 and 1).
    void AddMixers();
    /// The labels of the records of the undo step that the action makes.
    std::vector<std::string> UndoLabelsOf(const std::function<void()>& action);
    /// The object written by the 32-bit filter without a file header.
    static TBytes Write(Bo_ns::IBlockObject& object, std::uint16_t flags);
    static Bo_ns::TFilterResult
    Read(const TBytes& bytes, Bo_ns::IBlockObject& object, std::uint16_t flags = 0);

    TTestMixer Main{nullptr};
    TTestMixer Sub{nullptr};
    TTestDevice Device{DeviceNumber, Qvd_ns::IBaseDevice::KindFamily, &Project};
    Qvd_ns::TKeyCarrierCollector& Collector = *Device.GetKeyCarrierCollector();
    Qvd_ns::TQVObjectVec& Carriers = Device.GetVirtualKeyCarriers();
};

}  // namespace Testing
