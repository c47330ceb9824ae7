#pragma once

#include <HWDB/XMLParser/HWDefines.h>
#include <HWDB/XMLParser/HWInfoObject.h>
#include <HWDB/XMLParser/HWInfoRootIntf.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace HWDBTesting {

/// A fixture whose tests run with the framework started and the database classes entered.
class THWDBTest : public Testing::TQXMDataTest
{
protected:
    THWDBTest();
    ~THWDBTest() override;
};

/// A data set with nothing but its global defines ("Const", block id 3).
class TTestDataSet : public Hwinfo_ns::THWInfo, public Hwinfo_ns::IHWInfoRoot
{
public:
    QXM_BLOCK_CLASS_NAME("HWDBTest_ns::TTestDataSet")

    explicit TTestDataSet(Bo_ns::IBlockObject* parent = nullptr);

    Bo_ns::THWConstValue GetDefineByID(std::uint32_t id) override;
    bool HasDefine(Platform::UStringView name) override;
    Hwinfo_ns::IHWDefines* GetDefines() override { return &Defines; }

    Hwinfo_ns::THWDefines Defines;
};

/// Appends a define through the collection, as the import does, and builds the namespace
/// index anew.
void AddDefines(Hwinfo_ns::THWDefines& defines,
                std::initializer_list<std::pair<const char16_t*, std::uint32_t>> entries);

}  // namespace HWDBTesting
