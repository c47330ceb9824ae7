#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

namespace Testing {

void AddDefine(Hwinfo_ns::THWInfoRoot& dataSet, Platform::UStringView name, std::uint32_t value)
{
    Hwinfo_ns::THWDefines& defines = dataSet.GetConsts();
    auto* added = dynamic_cast<Hwinfo_ns::THWDefine*>(defines.Insert(Bo_ns::END));
    ASSERT_NE(added, nullptr);
    added->SetValName(name);
    added->SetValue(value);
    Platform::TMemoryStream stream;
    TTestFilter filter(stream, 0);
    defines.UpgradeData(filter);
}

}  // namespace Testing
