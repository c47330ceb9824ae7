#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/Io/LocationName.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

TLocationName::TLocationName(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TLocationName, TQXMVarParam());
    TQXMPropertyInfoTypesEx info(u"Label", ttypString127(), tstorProperty(), taccReadWrite(),
                                 tpresDefault());
    (void)AddProperty(info, FixedGroupName);
}

TLocationName::~TLocationName() = default;

std::unique_ptr<IQXMClass> TLocationName::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TLocationName>(parent);
}

void TLocationName::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    (void)filter->DoIOPropertyList(*this);
}

}  // namespace Qvd_ns
