/*
 * Ties a named location to an id from the project's location vector and to a label that serves as
 * its name. The constructor creates the id provider and the "Label" property, so SetDefaults and
 * Reset can use the provider without a test. Creation alone allocates no id: SetDefaults does
 * that, and Reset gives the id back.
 */
#include "LocationName.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

IIDSpace* LocationIDSpace(IQVProject* project)
{
    // A missing project and a project without a location vector both end in null, which the
    // constructor hands on to the provider.
    IBOBaseVector* locations = project ? project->GetLocationNames() : nullptr;
    return locations ? locations->GetIDSpace() : nullptr;
}

}  // namespace

TLocationName::TLocationName(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TLocationName, TQXMVarParam());
    IQVProject* project = GetProject();
    FItemIDProvider =
        std::make_unique<TItemIDProvider>(this, nullptr, project ? project->AsIR() : nullptr,
                                          GetIDScheme(SchemeNumber), LocationIDSpace(project));
    // A location read from a file gets no new id, and units must find it all the same.
    FItemIDProvider->Activate();
    // The name is the label, so that the units' location references show it.
    TQXMPropertyInfoTypesEx info(u"Label", GetObjectLabelTypeOrPlain(),
                                 tstor(dynamic_cast<IQXMClass*>(GetLabelValue())), taccReadWrite(),
                                 tpresDefault());
    (void)AddProperty(info, FixedGroupName);
}

TLocationName::~TLocationName()
{
    // reset() clears the pointer before it deletes the provider, so GetItemIDProvider() already
    // answers null while the provider is being destroyed.
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TLocationName::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TLocationName>(parent);
}

void TLocationName::DoIOObject(TBlockFilter*& filter)
{
    // The scope needs a name: a temporary would end with this statement, before the label goes
    // through the filter.
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    if (IQXMProperty* label = FindProperty(u"Label", false))
        (void)filter->DoIOProperty(*label);
}

void TLocationName::SetDefaults()
{
    FItemIDProvider->AllocateID();
}

void TLocationName::Reset()
{
    // Only the id is given up. The provider object stays, so SetDefaults can allocate again.
    FItemIDProvider->Release();
}

}  // namespace Qvd_ns
