/*
 * Recognises a drag of one key function by the schema number of its item-id provider.
 */
#include "TFTCtrlDragIntf.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ObjectIDSchema.h>

namespace Qvlogic_ns {

bool IsSingleKeyFunctionOf(Qxm_ctrls::TQXMEditCtrlDragObject& object)
{
    Bo_ns::TObjectsList& sources = object.GetSrcObjects();
    // Checked before sources[0] is read, so an empty drag is refused as well as a multiple one.
    if (sources.Count() != 1)
        return false;
    const Bo_ns::IItemIDProvider* provider = sources[0].GetObject<Bo_ns::IItemIDProvider>();
    const Bo_ns::TObjectIDSchema* schema = provider ? provider->GetSchema() : nullptr;
    return schema && schema->Number == KeyFunctionSchema;
}

}  // namespace Qvlogic_ns
