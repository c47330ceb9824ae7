#pragma once

// Owners of every kind the converters of older data tell apart, on a device of number 66 in
// a project with an item register, and filters that read or write data of a version.

#include <Platform/Io/MemoryStream.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/IDProvidersFixture.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Bo_ns {
class IItemIDConverter;
}

namespace Testing {

enum class TOwner
{
    None,
    Plain,
    Key,
    ResourceKey,
    KeyOnFader,
    Button,
    Meter,
    DisplayAuto,
    UpDown,
    ButtonList,
    MeterLU,
    Meter51,
    Encoder,
    Pot,
    Talkback,
    GlobalResource,
    Selector,
    IOUnit,
    FaderCh,
};

/// Every kind above but None, in their order.
std::vector<TOwner> AllOwners();
bool IsKeyOwner(TOwner owner);
/// The converters of older data by their names without "V8_0_0_" ("TFTRasterX" and
/// "TFTRasterY" for the two axes); empty while the schemes do not exist.
std::map<std::string, const Bo_ns::IItemIDConverter*> OldDataConvertersByName();
const char* NameOf(TOwner owner);

/// A filter in the IO state the test gives it.
class TStateFilter : public TTestFilter
{
public:
    using TTestFilter::SetIOState;
    using TTestFilter::TTestFilter;
};

/// A device that answers whether it has a wide screen as the test says.
class TScreenDevice : public TTestDevice
{
public:
    using TTestDevice::TTestDevice;
    bool IsWidescreen() override { return Wide; }

    bool Wide = false;
};

class ConverterOwnersFixture : public IDProvidersFixture
{
protected:
    ConverterOwnersFixture();
    ~ConverterOwnersFixture() override;

    /// A new owner of the kind on the device; null for None.
    Bo_ns::IBlockObject* MakeOwner(TOwner kind);
    /// A key of the type and function on a panel.
    Bo_ns::IBlockObject* MakeKey(std::uint32_t keyType, std::uint32_t function);
    /// A filter that reads data of the version (0: none read).
    TStateFilter& Reading(std::uint32_t dataVersion);
    TStateFilter& Writing();

    TScreenDevice Device{66, Qvd_ns::IBaseDevice::KindFamily, &Project};

private:
    std::vector<std::unique_ptr<Qvd_ns::TQVObject>> FOwners;
    std::vector<std::unique_ptr<TStateFilter>> FFilters;
    Platform::TMemoryStream FStream;
};

}  // namespace Testing
