#include "ObjectListStrings.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

#include <cstdint>

namespace Qxm_ctrls {

void FillStringsFromObjectList(Platform::TStringList& strings,
                               const Bo_ns::TObjectsList& list,
                               std::int32_t numberOffset,
                               Platform::UStringView firstText,
                               void* firstObject)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    strings.BeginUpdate();
    // The bracket closes also when a translation throws, so the owner's list is told once.
    try {
        strings.Clear();
        if (!firstText.empty())
            (void)strings.Add(firstText, firstObject);
        for (const Bo_ns::TListObject& entry : list) {
            const Platform::UString text =
                database ? database->Translate(entry.GetCaption()) : entry.GetCaption();
            // The number rides in the object slot, as the lists of the toolkit keep it.
            const auto number = static_cast<std::intptr_t>(entry.GetID() + numberOffset);
            (void)strings.Add(text, reinterpret_cast<void*>(number));
        }
    } catch (...) {
        strings.EndUpdate();
        throw;
    }
    strings.EndUpdate();
}

std::int32_t NumberOfStringObject(const void* object)
{
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(object));
}

}  // namespace Qxm_ctrls
