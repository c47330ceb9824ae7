/*
 * Implements labels whose properties come from a database class, so the code reaches them by name
 * and copes with their absence. The constructor makes the item-id provider, while InitIDs and
 * ReleaseIDs take and return the number. Event texts arrive in OnPropertyEvent and go on to
 * OnPropertyAction, which keeps the "Selector" reference in step with "Device"; its result tells
 * whether the text was handled.
 */
#include "GlobalLabel.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Null when the property is missing or holds anything but an item-id reference.
IItemIDRefBase* LabelReference(const TQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!const_cast<TQVObject&>(object).GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<IItemIDRefBase*>(value.AsObject());
}

// Accepts null and gives null for an unassigned reference, so callers can chain it straight onto
// LabelReference.
IBlockObject* ReferencedObject(IItemIDRefBase* reference)
{
    if (!reference || !reference->IsAssigned())
        return nullptr;
    IItemIDProvider* provider = reference->GetProvider(nullptr);
    return provider ? provider->GetOwner() : nullptr;
}

IIDSpace* LabelSpace(IBlockObject* parent)
{
    auto* vector = dynamic_cast<TBOBaseVector*>(parent);
    return vector ? vector->GetIDSpace() : nullptr;
}

}  // namespace

TGlobalLabelBase::TGlobalLabelBase(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"GlobalLabel")
{
    SetClassID(&ClassID_TGlobalLabelBase, TQXMVarParam());
}

TGlobalLabelBase::~TGlobalLabelBase() = default;

std::unique_ptr<IQXMClass> TGlobalLabelBase::Create(IBlockObject* parent,
                                                    TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TGlobalLabelBase>(parent);
}

TGlobalLabel::TGlobalLabel(IBlockObject* parent)
    : TGlobalLabelBase(parent)
{
    // Replaces the class id that the base constructor has just set.
    SetClassID(&ClassID_TGlobalLabel, TQXMVarParam());
    IQVProject* project = GetProject();
    // No parent provider is passed, unlike for a fader, so the number is not bound to a device.
    FItemIDProvider =
        std::make_unique<TItemIDProvider>(this, nullptr, project ? project->AsIR() : nullptr,
                                          GetIDScheme(SchemeNumber), LabelSpace(parent));
}

TGlobalLabel::~TGlobalLabel()
{
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TGlobalLabel::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TGlobalLabel>(parent);
}

Platform::UString TGlobalLabel::GetLabel() const
{
    // Only the database class's own "Name", not a name the property manager makes up.
    TQXMPropertyData value;
    IQXMProperty* name = const_cast<TGlobalLabel*>(this)->FindProperty(u"Name", false);
    if (name && name->GetValue(value)) {
        if (Platform::UString text = value.ToString(); !text.empty())
            return text;
    }
    return TGlobalLabelBase::GetLabel();
}

IBaseDevice* TGlobalLabel::GetDevice() const
{
    return dynamic_cast<IBaseDevice*>(ReferencedObject(LabelReference(*this, u"MasterDevice")));
}

void TGlobalLabel::InitIDs()
{
    FItemIDProvider->AllocateID();
}

void TGlobalLabel::ReleaseIDs()
{
    FItemIDProvider->Release();
}

bool TGlobalLabel::OnPropertyEvent(IQXMProperty* property,
                                   std::int32_t event,
                                   Platform::UStringView text,
                                   const TQXMPropertyData& /*oldValue*/,
                                   const TQXMPropertyData& /*newValue*/)
{
    // The event number is passed on as the phase; the old and new values play no part in the
    // actions.
    return OnPropertyAction(property, event, text);
}

bool TGlobalLabel::OnPropertyAction(IQXMProperty* property,
                                    std::int32_t /*phase*/,
                                    Platform::UStringView action)
{
    // Compares the property itself and not its name. If the label has no "Device", the lookup
    // gives null and every property is turned away.
    if (!property || action.empty() || property != FindProperty(u"Device", false))
        return false;
    IItemIDRefBase* selector = LabelReference(*this, u"Selector");
    // The database hands its event texts over in capitals.
    const Platform::UString name = Platform::UpperCase(action);
    if (name == u"RESETSELECTOR") {
        // Without a device or a selector nothing is reset, yet the action still counts as handled.
        if (ReferencedObject(LabelReference(*this, u"Device")) && selector) {
            IQVProject* project = GetProject();
            IIDProviderCollection* providers = project ? project->GetIDProviders() : nullptr;
            // The selector takes the number of the provider that stands for no selector, or 0 when
            // there is no such provider.
            IItemIDProvider* none =
                providers ? providers->GetProviderForScheme(NoSelectorScheme) : nullptr;
            (void)selector->SetID(none ? none->GetIDValue() : 0, true);
        }
        return true;
    }
    // Makes the device's provider the context of the selector. With no device assigned the context
    // becomes null, so no former device stays behind; without a selector the action is reported as
    // not handled.
    if (name == u"UPDATESELECTORPARENT") {
        if (!selector)
            return false;
        IBlockObject* device = ReferencedObject(LabelReference(*this, u"Device"));
        auto* providing = dynamic_cast<IItemIDProviding*>(device);
        (void)selector->SetContext(providing ? providing->GetItemIDProvider() : nullptr);
        return true;
    }
    return false;
}

}  // namespace Qvd_ns
