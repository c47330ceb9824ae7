/*
 * Asks the key itself about the function id and ignores the carrier.
 */
#include "KeyFunctionCheck.h"

#include <QXMQVData/Keys/Key.h>

namespace Qvd_ns {

bool CanKeyRunFunction(std::uint16_t functionID, IKeyCarrier& /*carrier*/, IKey& key)
{
    return key.CanAssignFunction(functionID);
}

}  // namespace Qvd_ns
