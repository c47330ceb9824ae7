#include "FontList.h"

#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

namespace Qvd_ns {

TFontList::TFontList(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TQVObjectVec(&ClassID_TFontInfo, parent, id, u"Font", 0)
{}

TFontList::~TFontList() = default;

bool TFontList::ImportFonts(IFontList& exported, ITFTImportExportControl& control)
{
    Bo_ns::IBOBaseVector* from = exported.AsBOBaseVector();
    if (!from)
        return true;
    const bool importing = control.GetPhase() != ITFTImportExportControl::PhaseAnalyse;
    for (std::uint32_t index = 0; index < from->Size(); ++index) {
        const Bo_ns::IBlockObject* font = from->GetByIndex(index);
        if (!font)
            continue;
        const std::uint32_t id = font->GetID();
        // A decision made before stays.
        if (std::int32_t action = 0;
            !control.GetElem(ITFTImportExportControl::RefTypeFont, id, action))
            (void)control.SetElem(ITFTImportExportControl::RefTypeFont, id,
                                  ITFTImportExportControl::ActionMerge);
        if (importing)
            (void)control.SetResult(ITFTImportExportControl::RefTypeFont, id,
                                    ITFTImportExportControl::ActionMerge,
                                    dynamic_cast<IQVObject*>(GetByID(id)));
    }
    return true;
}

}  // namespace Qvd_ns
