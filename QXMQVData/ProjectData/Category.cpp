/*
 * Implements a named category whose name lives in the "Label" property of its XML database class
 * and whose item id comes from the parent's id space. Label access goes through GetLabelValue,
 * which AssignFrom uses on both sides to copy a name. Creating, resetting and destroying a
 * category steer the id provider.
 */
#include "Category.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ItemIDRelease.h>

namespace Qvd_ns {

using namespace Bo_ns;

TCategory::TCategory(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"CLASS_QV5_CATEGORY")
{
    SetClassID(&ClassID_TCategory, TQXMVarParam());
    IQVProject* project = GetProject();
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, nullptr, project ? project->AsIR() : nullptr, GetIDScheme(SchemeNumber),
        dynamic_cast<IIDSpace*>(parent));
    FItemIDProvider->Activate();
}

TCategory::~TCategory()
{
    // The provider holds a pointer to this category, so it is destroyed before any other part of
    // the object.
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TCategory::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TCategory>(parent);
}

void TCategory::AssignNewItemID()
{
    FItemIDProvider->AllocateID();
}

void TCategory::ClearItemIDReferences()
{
    ReleaseItemIDWithUndo(*FItemIDProvider, GetUndoManager());
}

void TCategory::Reset()
{
    ClearItemIDReferences();
    TQVXMLObject::Reset();
}

void TCategory::SetDefaults()
{
    AssignNewItemID();
}

TBBaseStringIntf* TCategory::GetLabelValue() const
{
    // The lookup is not const, hence the cast. If "Label" is missing or is no string object, the
    // base class's own label value is used, so a caller still has a text to read or set.
    TQXMPropertyData value;
    if (const_cast<TCategory*>(this)->GetPropertyValue(u"Label", value))
        if (auto* label = dynamic_cast<TBBaseStringIntf*>(value.AsObject()))
            return label;
    return TQVXMLObject::GetLabelValue();
}

bool TCategory::Assign(const IQXMClass& source)
{
    return AssignFrom(source);
}

bool TCategory::AssignFrom(const IQXMClass& source)
{
    const auto* other = dynamic_cast<const TCategory*>(&source);
    // Only the name is copied. The target keeps its item id, so references to either category stay
    // distinct.
    if (other && other != this)
        (void)GetLabelValue()->SetText(other->GetLabelValue()->GetText());
    return true;
}

bool TCategory::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(u"Label");
    return true;
}

}  // namespace Qvd_ns
