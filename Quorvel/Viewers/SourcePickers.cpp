/*
 * Keeps one process-wide record, made at the first call with no frames set.
 */
#include "SourcePickers.h"

namespace Quorvel_ns {

TSourcePickers& SourcePickers()
{
    static TSourcePickers pickers;
    return pickers;
}

}  // namespace Quorvel_ns
