/*
 * Labels a part row with its hardware part's name, empty without a part, and copies part and mode
 * only from another such row.
 */
#include "PartsBrowseViewIntf.h"

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>

namespace Qvlogic_ns {

Platform::UString TCtrlHWPartData::GetLabel() const
{
    return FPart ? Platform::UString(FPart->GetPartName()) : Platform::UString();
}

void TCtrlHWPartData::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    if (const auto* other = dynamic_cast<const TCtrlHWPartData*>(&source)) {
        FPart = other->FPart;
        FMode = other->FMode;
    }
}

}  // namespace Qvlogic_ns
