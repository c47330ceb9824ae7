/*
 * Provides a tree node that owns no data and looks its children up in the project on every
 * request. GetTreeChild goes through the project to the documentation data or, by way of the
 * global data, to the fonts and palettes. Any missing link on that path ends in null.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/DocuData.h>
#include <QXMQVData/ProjectData/GeneralData.h>
#include <QXMQVData/ProjectData/GlobalData.h>

namespace Qvd_ns {

using namespace Bo_ns;

const TQXMClassID ClassID_TGeneralData{
    0x0C601171, 0x1DB5, 0x4A6E, {0x8D, 0xD8, 0x4D, 0x4F, 0x1D, 0xA7, 0x80, 0xE7}};

TGeneralData::TGeneralData(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, booUniqueName)
{
    SetClassID(&ClassID_TGeneralData, TQXMVarParam());
    SetElemName(u"General");
}

TGeneralData::~TGeneralData() = default;

Platform::UString TGeneralData::GetInfoText() const
{
    return u"General";
}

IBlockObject* TGeneralData::GetTreeChild(std::int32_t index) const
{
    IQVProject* project = GetProject();
    if (!project)
        return nullptr;
    if (index == 0) {
        IDocuData* docuData = project->GetDocuData();
        return docuData ? docuData->AsQVO()->AsBO() : nullptr;
    }
    IGlobalData* global = project->GetGlobalData();
    if (!global)
        return nullptr;
    IBOBaseVector* vector = nullptr;
    if (index == 1) {
        vector = global->GetFonts();
    } else if (index == 2) {
        IColorPalettes* palettes = global->GetColorPalettes();
        vector = palettes ? palettes->AsBOBaseVector() : nullptr;
    }
    // The vector interface is cast across to the block object behind it; a vector still null, as
    // for index 3, stays null.
    return dynamic_cast<IBlockObject*>(vector);
}

}  // namespace Qvd_ns
