#pragma once

// The contract every filter keeps with block objects and values, as a suite a filter's own
// test file runs with one line:
//   INSTANTIATE_TEST_SUITE_P(BinaryFilter, FilterContractTest, testing::Values(<factory>));
// The cases compare what round trips and results show, never a filter's bytes.

#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/TestSupport/ByteImages.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Testing {

/// One filter the suite runs with. The factory makes filters that both write and read: the
/// core asks the one installed factory for both, so the suite installs it for each case.
struct TFilterContractFactory
{
    // Defined beside the cases: a test file that makes a factory to instantiate the suite
    // links the object file that registers them.
    TFilterContractFactory(std::string name,
                           Bo_ns::TBlockFilterFactory make,
                           Bo_ns::TFilterType type = Bo_ns::TFilterType::ftBinary32,
                           std::uint16_t flags = Bo_ns::bffNoHeader,
                           bool readsByName = false);

    std::string Name;  // as the report shows the factory
    Bo_ns::TBlockFilterFactory Make;
    Bo_ns::TFilterType Type;  // the type the cases ask for when they make a filter themselves
    std::uint16_t Flags;      // the flag word of those filters
    // Values are found by their names, so values a reader does not ask for are no finding.
    bool ReadsByName;
};

/// The factory's name, for the test report.
void PrintTo(const TFilterContractFactory& factory, std::ostream* out);

}  // namespace Testing

/// Runs with the block-object framework started and the factory installed.
class FilterContractTest : public testing::TestWithParam<Testing::TFilterContractFactory>
{
protected:
    FilterContractTest();
    ~FilterContractTest() override;

    /// Makes a filter of the factory with its flag word and the extra flags.
    Testing::TFilterMaker Maker(std::uint16_t extraFlags = 0) const;
};
