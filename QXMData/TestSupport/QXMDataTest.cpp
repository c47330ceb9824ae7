#include "QXMDataTest.h"

#include <QXMData/Class/QXMDataInit.h>

namespace Testing {

TQXMDataTest::TQXMDataTest()
{
    Bo_ns::InitQXMData();
}

TQXMDataTest::~TQXMDataTest()
{
    Bo_ns::DeinitQXMData();
}

}  // namespace Testing
