/*
 * Implements a user group that consists of a label and an item id drawn from the id space of its
 * parent. The constructor binds the label to a "Label" property and activates the id provider;
 * Reset hands the id back before the base class clears the rest. An empty label marks a group as
 * undefined.
 */
#include "AuthGroup.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ItemIDRelease.h>

namespace Qvd_ns {

using namespace Bo_ns;

TAuthGroup::TAuthGroup(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TAuthGroup, TQXMVarParam());
    IQVProject* project = GetProject();
    // The parent serves as the id space; if it does not implement IIDSpace, the cast passes null.
    // A missing project likewise gives a null registry.
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, nullptr, project ? project->AsIR() : nullptr, GetIDScheme(SchemeNumber),
        dynamic_cast<IIDSpace*>(parent));
    // The property is stored in the label value object itself, so an edit of "Label" shows at once
    // in GetLabel and IsDefined.
    auto* label = dynamic_cast<IQXMClass*>(GetLabelValue());
    TQXMPropertyInfoTypesEx info(u"Label", GetObjectLabelTypeOrPlain(), tstor(label),
                                 taccReadWrite(), tpresDefault());
    (void)AddProperty(info, FixedGroupName);
    FItemIDProvider->Activate();
}

TAuthGroup::~TAuthGroup()
{
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TAuthGroup::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TAuthGroup>(parent);
}

void TAuthGroup::AssignNewItemID()
{
    FItemIDProvider->AllocateID();
}

void TAuthGroup::ClearItemIDReferences()
{
    ReleaseItemIDWithUndo(*FItemIDProvider, GetUndoManager());
}

void TAuthGroup::Reset()
{
    // The id is released first, while the group still has the state that the base Reset is about
    // to clear.
    ClearItemIDReferences();
    TQVObject::Reset();
}

bool TAuthGroup::IsDefined() const
{
    // Only the length counts: a label of one blank already makes the group defined.
    return !GetLabelValue()->GetText().empty();
}

void TAuthGroup::DoIOObject(TBlockFilter*& filter)
{
    (void)filter->DoIO(u"ObjectLabel", dynamic_cast<IBlockValue&>(*GetLabelValue()), nullptr);
}

Platform::UString TAuthGroup::GetLabel() const
{
    return GetLabelValue()->GetText();
}

}  // namespace Qvd_ns
