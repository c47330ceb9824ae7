#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

#include <algorithm>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t ValuesID = 1;

}  // namespace

std::int32_t IColorPalette::GetFreeColorEntries()
{
    const IBOBaseVector* colors = GetColors();
    const auto used = colors ? static_cast<std::int32_t>(colors->Size()) : 0;
    return std::max(OwnColorEntries - used, 0);
}

std::uint32_t IColorPalettes::GetPaletteCount()
{
    const IBOBaseVector* palettes = AsBOBaseVector();
    return palettes ? palettes->Size() : 0;
}

IColorPalette* IColorPalettes::GetFirstPalette()
{
    IBOBaseVector* palettes = AsBOBaseVector();
    if (!palettes || palettes->Size() == 0)
        return nullptr;
    return dynamic_cast<IColorPalette*>(palettes->GetByIndex(0));
}

bool IColorPalettes::ImportPalettes(IColorPalettes& exported, ITFTImportExportControl& control)
{
    IBOBaseVector* from = exported.AsBOBaseVector();
    IBOBaseVector* own = AsBOBaseVector();
    if (!from)
        return true;
    const bool importing = control.GetPhase() != ITFTImportExportControl::PhaseAnalyse;
    for (std::uint32_t index = 0; index < from->Size(); ++index) {
        const IBlockObject* palette = from->GetByIndex(index);
        if (!palette)
            continue;
        const std::uint32_t id = palette->GetID();
        // A decision made before stays.
        if (std::int32_t action = 0;
            !control.GetElem(ITFTImportExportControl::RefTypeColorPalette, id, action))
            (void)control.SetElem(ITFTImportExportControl::RefTypeColorPalette, id,
                                  ITFTImportExportControl::ActionMerge);
        if (!importing)
            continue;
        auto* same = own ? dynamic_cast<IQVObject*>(own->GetByID(id)) : nullptr;
        (void)control.SetResult(ITFTImportExportControl::RefTypeColorPalette, id,
                                ITFTImportExportControl::ActionMerge, same);
    }
    return true;
}

TColorPalette::TColorPalette(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TColorPalette, TQXMVarParam());
    TQXMPropertyInfoTypesEx info(u"ExportID", ttypString127(), tstorProperty(), taccReadWrite(),
                                 tpresDefault());
    (void)AddProperty(info, FixedGroupName);
}

TColorPalette::~TColorPalette() = default;

std::unique_ptr<IQXMClass> TColorPalette::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TColorPalette>(parent);
}

void TColorPalette::DoIOObject(TBlockFilter*& filter)
{
    if (filter->GetIOState() == ioRead && filter->PeekBlockID() != ValuesID)
        return;
    const TBlockIOScope values(*this, filter, ValuesElemName, ValuesID, 0);
    (void)filter->DoIO(u"ObjectLabel", dynamic_cast<IBlockValue&>(*GetLabelValue()), nullptr);
    (void)filter->DoIOPropertyList(*this);
}

Platform::UString TColorPalette::GetTypeText() const
{
    return u"Color Scheme";
}

TColorPalettes::TColorPalettes(IBlockObject* parent)
    : TQVObjectVec(&ClassID_TColorPalette, parent, ChildID, u"ColorPalette", 0)
{
    SetClassID(&ClassID_TColorPalettes, TQXMVarParam());
}

TColorPalettes::~TColorPalettes() = default;

std::unique_ptr<IQXMClass> TColorPalettes::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TColorPalettes>(parent);
}

}  // namespace Qvd_ns
