/*
 * Finds the fitter above a fit object by walking up its parents, and remembers the hit so that
 * later calls skip the walk.
 */
#include "HWInfoFitObj.h"

#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>
#include <QXMUtil/Sync/SyncObject.h>

namespace Hwinfo_ns {

IHWFitter* THWInfoFitObj::GetActiveFitter()
{
    Bo_ns::IHWInfo* info = AsHWInfo();
    Bo_ns::IBlockObject* object = info ? info->AsBlockObject() : nullptr;
    const Qxmutil_ns::TBAutoLock lock(dynamic_cast<Qxmutil_ns::IQXMSyncObject*>(object), true,
                                      QXM_LOCATION);
    // The kept pair is used only while its block object passes the liveness test.
    if (FFitter && Bo_ns::IBlockObject::IsBlockObject(FFitterObject, QXM_LOCATION))
        return FFitter;
    // Both fields go together, so a walk without a hit answers null and the next call walks again.
    FFitter = nullptr;
    FFitterObject = nullptr;
    // A parent that is gone ends the walk: it is never looked into.
    for (Bo_ns::IBlockObject* parent = object ? object->GetParent() : nullptr;
         parent && Bo_ns::IBlockObject::IsBlockObject(parent, QXM_LOCATION);
         parent = parent->GetParent()) {
        // The nearest fitter wins; the object itself is not tried.
        if (auto* fitter = dynamic_cast<IHWFitter*>(parent)) {
            FFitter = fitter;
            FFitterObject = parent;
            break;
        }
    }
    return FFitter;
}

}  // namespace Hwinfo_ns
