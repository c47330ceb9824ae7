/*
 * Enters the database classes before each test and removes them afterwards, and fills define
 * collections for tests.
 */
#include "HWDBTest.h"

#include <HWDB/XMLParser/HWDefine.h>
#include <HWDB/XMLParser/HWInfoTypes.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/TestSupport/TestFilter.h>

namespace HWDBTesting {

THWDBTest::THWDBTest()
{
    Hwinfo_ns::RegisterHWInfoTypes();
}

THWDBTest::~THWDBTest()
{
    Hwinfo_ns::UnregisterHWInfoTypes();
}

void AddDefines(Hwinfo_ns::THWDefines& defines,
                std::initializer_list<std::pair<const char16_t*, std::uint32_t>> entries)
{
    for (const auto& [name, value] : entries) {
        // Insert returns a more general type, so the cast is needed to set name and value.
        auto* define = dynamic_cast<Hwinfo_ns::THWDefine*>(defines.Insert(Bo_ns::END));
        define->SetValName(name);
        define->SetValue(value);
    }
    // UpgradeData requires a filter, here over an empty stream; it runs after the loop to cover
    // all new entries.
    Platform::TMemoryStream stream;
    Testing::TTestFilter filter(stream, 0);
    defines.UpgradeData(filter);
}

}  // namespace HWDBTesting
