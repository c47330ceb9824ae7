#include "HWDBTest.h"

#include <HWDB/XMLParser/XMLImport.h>

#include <gtest/gtest.h>

namespace {

using HWDBTesting::THWDBTest;

}  // namespace
