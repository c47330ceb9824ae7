/*
 * Turns a list of part types into menu items below a parent, taking names, modes and function
 * block bits from the global hardware database. An entry whose part or part name is missing there
 * keeps the caption of the list.
 */
#include "PartsMenu.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <Platform/Text/Format.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

namespace Qvlogic_ns {

void QXMBuildPartsMenu(TPartsMenuParent& parent,
                       const TPartsMenuEvent& event,
                       const std::function<void(TPartsMenuItem& item)>& callback,
                       const Bo_ns::TObjectsList* types)
{
    if (!types)
        return;
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    for (const Bo_ns::TListObject& entry : *types) {
        const auto typeID = static_cast<std::uint32_t>(entry.GetID());
        TPartsMenuItem item;
        // With the parent name "Parts", type 0x1A2B gives "Parts_00001A2B"; a type listed twice
        // gives the same name twice.
        item.Name = Platform::Format(u"%s_%08X", parent.Name, typeID);
        item.Tag = entry;
        if (typeID == PartsMenuSeparatorID) {
            item.Caption = u"-";
        } else {
            Hwinfo_ns::IHWPartInfo* part = database ? database->GetPart(typeID) : nullptr;
            item.Caption = part && part->GetPartName() ? Platform::UString(part->GetPartName())
                                                       : entry.GetCaption();
            if (part) {
                // The database is not null here, since the part came from it.
                auto* mode = dynamic_cast<Hwinfo_ns::THWPartMode*>(
                    database->GetPartMode(part, static_cast<std::uint32_t>(entry.GetData())));
                const Platform::UString modeName = mode ? mode->GetName() : Platform::UString();
                if (!modeName.empty())
                    item.Caption += u" " + modeName;
                item.FctBlockBits =
                    mode ? mode->GetActiveFctBlockBits() : part->GetDefaultFctBlockBits();
            }
            item.OnClick = event;
        }
        // The callback runs before the item is moved into the parent, so what it changes is kept;
        // the reference it gets ends with this pass.
        if (callback)
            callback(item);
        parent.Items.push_back(std::move(item));
    }
}

}  // namespace Qvlogic_ns
