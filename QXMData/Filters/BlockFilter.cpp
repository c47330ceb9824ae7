#include "BlockFilter.h"

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Filters/BlockMsg.h>

namespace Bo_ns {

std::uint32_t TBlockFilter::GetMessageCount()
{
    return GetMessages().Size();
}

}  // namespace Bo_ns
