#include "TFTFilters.h"

#include "ObjectFilterTests.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t ViewGroupOfViews = 255;
constexpr std::uint32_t ViewGroupOfKeys = 254;
constexpr std::uint32_t DefaultFaderStrips = 4;

IBaseDevice* ContextDevice(const IQXMClass* context)
{
    IQVObject* object = ContextAs<IQVObject>(context);
    return object ? object->GetDevice() : nullptr;
}

/// The "viewtype" text of a TFT view context; empty for any other context.
Platform::UString ContextViewTypeText(const IQXMClass* context)
{
    return ContextAs<ITFTView>(context) ? PropertyText(ContextAs<IQVObject>(context), u"viewtype")
                                        : Platform::UString();
}

/// Whether the view with the candidate's id in the context's device, when there is one, is
/// a fader view (its "viewtype" is 0) as asked.
bool ViewIsOfKind(const IQXMClass* context, const IItemIDProvider* candidate, bool faderView)
{
    IBaseDevice* device = ContextDevice(context);
    IBlockObject* view = device ? device->GetTFTView(candidate->GetIDValue()) : nullptr;
    const auto* tftView = dynamic_cast<const ITFTView*>(view);
    if (!tftView)
        return true;
    return tftView->GetViewType() != faderView;
}

/// The view a context belongs to: a TFT control's own view, else the nearest TFT view above.
const void* ViewOfContext(const IQXMClass* context)
{
    if (auto* control = ContextAs<ITFTControl>(context)) {
        ITFTView* view = control->GetView();
        return view ? dynamic_cast<const void*>(view) : nullptr;
    }
    const IQVObject* view = FindParentOfClass(ContextAs<IBlockObject>(context), ClassID_TTFTView);
    return view ? dynamic_cast<const void*>(view) : nullptr;
}

}  // namespace

bool TFilterTFTControlTypes::Accept(const IQXMClass* context,
                                    const IItemIDProvider* candidate,
                                    const TObjectIDSchema& /*schema*/) const
{
    if (!ContextAs<ITFTView>(context))
        return true;
    auto* type = OwnerAs<IQVObject>(candidate);
    TQXMPropertyManager* properties = type ? type->AsPropertyManager() : nullptr;
    if (!properties || !properties->HasProperty(u"ViewTypes", false))
        return true;
    return TextHolds(PropertyText(type, u"ViewTypes"), ContextViewTypeText(context));
}

bool TFilterProjectTFTViews::Accept(const IQXMClass* context,
                                    const IItemIDProvider* candidate,
                                    const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    IQVObject* object = ContextAs<IQVObject>(context);
    IBaseDevice* device = object ? object->GetDevice() : nullptr;
    IQVProject* project = object ? object->GetProject() : nullptr;
    IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
    if (!device || !devices || !device->AsQVO())
        return false;
    const IBlockObject* first = devices->GetByIndex(0);
    return first && first == device->AsQVO()->AsBO();
}

bool TFilterFaderTFTViews::Accept(const IQXMClass* context,
                                  const IItemIDProvider* candidate,
                                  const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    return IsSameDevice(context, candidate) && ViewIsOfKind(context, candidate, true);
}

bool TFilterMasterTFTViews::Accept(const IQXMClass* context,
                                   const IItemIDProvider* candidate,
                                   const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    return IsSameDevice(context, candidate) && ViewIsOfKind(context, candidate, false);
}

TFilterMasterDfltTFTViews::TFilterMasterDfltTFTViews()
    : FMainViews(u"OL_PROVFLTR_MAINVIEWS", nullptr)
{}

void TFilterMasterDfltTFTViews::Clear() const
{
    FMainViews.Clear();
    FLoaded = false;
}

bool TFilterMasterDfltTFTViews::Accept(const IQXMClass* context,
                                       const IItemIDProvider* candidate,
                                       const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    if (!TFilterMasterTFTViews::Accept(context, candidate, schema))
        return false;
    IBaseDevice* device = ContextDevice(context);
    if (!device || device->GetWizType() == 0)
        return true;
    if (!FLoaded) {
        QXM_ASSERT_MAIN_THREAD();
        FLoaded = LoadHWList(u"WIZARD_MAINVIEWS", FMainViews);
    }
    return FMainViews.ContainsId(static_cast<std::int32_t>(candidate->GetIDValue()));
}

bool TFilterTFTPreviews::Accept(const IQXMClass* context,
                                const IItemIDProvider* candidate,
                                const TObjectIDSchema& /*schema*/) const
{
    return TextHolds(PropertyText(OwnerAs<IQVObject>(candidate), u"ApplicapleTo"),
                     ContextViewTypeText(context));
}

bool TFilterTFTViewGroups::Accept(const IQXMClass* context,
                                  const IItemIDProvider* candidate,
                                  const TObjectIDSchema& /*schema*/) const
{
    if (!candidate)
        return false;
    const bool key = ContextAs<IKey>(context) != nullptr;
    switch (candidate->GetIDValue()) {
    case ViewGroupOfViews:
        return !key;
    case ViewGroupOfKeys:
        return key;
    default:
        return true;
    }
}

bool TFilterTFTElemType::Accept(const IQXMClass* context,
                                const IItemIDProvider* candidate,
                                const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    auto* control = OwnerAs<ITFTControl>(candidate);
    if (!control || !IsSameDevice(context, candidate))
        return false;
    const void* view = ViewOfContext(context);
    ITFTView* controlView = control->GetView();
    return view && controlView && dynamic_cast<const void*>(controlView) == view
           && control->GetElemType() == FElemType;
}

Platform::UString TFilterTFTElemType::GetDescription() const
{
    return Platform::Format(u"Filtering TFT elements for those of having element type %d",
                            static_cast<int>(FElemType));
}

bool TFilterTFTViewStrips::Accept(const IQXMClass* context,
                                  const IItemIDProvider* candidate,
                                  const TObjectIDSchema& /*schema*/) const
{
    if (!candidate)
        return false;
    if (candidate->GetIDValue() == DefaultFaderStrips)
        return true;
    if (!ContextAs<IIOUnit>(context))
        return false;
    IBaseDevice* device = ContextDevice(context);
    IIOUnit* core = device ? device->GetIOUnit(1) : nullptr;
    auto* coreObject = dynamic_cast<IQVObject*>(core);
    return coreObject
           && coreObject->GetConst(u"RESOURCE.ENABLE_VARIABLE_TFT_FADER_STRIPS", nullptr, 0) == 1;
}

}  // namespace Qvd_ns
