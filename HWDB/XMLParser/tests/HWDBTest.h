#pragma once

#include <HWDB/XMLParser/HWDefines.h>
#include <HWDB/XMLParser/HWInfoRoot.h>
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

/// Appends a define through the collection, as the import does, and builds the namespace
/// index anew.
void AddDefines(Hwinfo_ns::THWDefines& defines,
                std::initializer_list<std::pair<const char16_t*, std::uint32_t>> entries);

}  // namespace HWDBTesting
