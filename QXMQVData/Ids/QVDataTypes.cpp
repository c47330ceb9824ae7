#include <QXMQVData/Ids/QVDataTypes.h>

namespace Qvd_ns {

void RegisterDataTypeDefinitions()
{
    // The audio, logic and stream-name definitions and the item-id value types join here
    // with their classes; until then the project data defines none of its own.
}

}  // namespace Qvd_ns
