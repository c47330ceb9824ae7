#pragma once

#include <gtest/gtest.h>

namespace Testing {

/// A fixture whose tests run with the block-object framework started, and stopped after.
class TQXMDataTest : public testing::Test
{
protected:
    TQXMDataTest();
    ~TQXMDataTest() override;
};

}  // namespace Testing
