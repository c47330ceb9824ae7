/*
 * Gives object vectors a shorter way to make elements while a data set is being filled, and adds
 * single elements to an objects list. CreateElement asks the thread's current TDataSetFilling for
 * a maker and otherwise leaves the work to the base class.
 */
#include "HWDBObjectVector.h"

#include <HWDB/XMLParser/Core/DataSetFilling.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Base/Exception.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

namespace Hwinfo_ns {

THWDBObjectVector::THWDBObjectVector(const Bo_ns::TQXMClassID* elementClassID,
                                     Bo_ns::IBlockObject* parent,
                                     std::uint32_t id,
                                     const char16_t* elemName,
                                     std::uint8_t options)
    : TBaseObjectVector<Bo_ns::IHWInfo>(elementClassID, parent, id, elemName, options)
{}

Bo_ns::IBlockObject* THWDBObjectVector::CreateElement()
{
    TDataSetFilling* filling = TDataSetFilling::Current();
    const THWInfoMakeFunction make = filling ? filling->MakerOf(GetClassID()) : nullptr;
    // Null covers both cases: no filling on this thread, or a filling that has no maker for the
    // class.
    if (!make)
        return TBaseObjectVector::CreateElement();
    Bo_ns::IBlockObject* element = nullptr;
    // Only a Platform::Exception becomes a null answer; others pass on to the caller.
    try {
        element = make(this);
    } catch (const Platform::Exception&) {
        // As through the registry: whoever wanted the element reports that there is none.
        return nullptr;
    }
    element->SetParent(this);
    return element;
}

bool THWDBObjectVector::AddToObjectsList(Bo_ns::TObjectsList* list, std::uint32_t index) const
{
    // Held from the range check until the element has been added.
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    if (!list || index >= Size())
        return false;
    // A null element is still listed, with id 0 and an empty name.
    Bo_ns::IBlockObject* element = GetByIndex(index);
    const auto* node = dynamic_cast<const Bo_ns::TBlockObject*>(element);
    list->Add(Bo_ns::TListObject(dynamic_cast<Bo_ns::IHWInfo*>(element),
                                 static_cast<std::int32_t>(element ? element->GetID() : 0),
                                 node ? node->GetUniqueName() : Platform::UString(), 0));
    return true;
}

}  // namespace Hwinfo_ns
