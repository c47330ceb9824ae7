#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/ColorPalette.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t ValuesID = 1;

}  // namespace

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

}  // namespace Qvd_ns
