// The palette list of the colour-code frame: its context and limit, and that the default
// palette stays.

#include "CtrlPalettes.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Base/ElementTexts.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

TEditControllerPalettes::TEditControllerPalettes(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    FEnabledActions.Include(ecaAdd);
    FEnabledActions.Include(ecaDelete);
}

TEditControllerPalettes::~TEditControllerPalettes() = default;

std::uint32_t TEditControllerPalettes::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerPalettes::GetElementTypeName()
{
    return u"Color Palette";
}

bool TEditControllerPalettes::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* /*remote*/)
{
    Qvd_ns::IQVProject* project = GetActiveProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    Qvd_ns::IColorPalettes* palettes = global ? global->GetColorPalettes() : nullptr;
    Bo_ns::IBOBaseVector* vector = palettes ? palettes->AsBOBaseVector() : nullptr;
    context = vector ? vector->GetBlockObject() : nullptr;
    return context != FContext;
}

bool TEditControllerPalettes::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* palettes = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    Bo_ns::IBlockObject* block = palettes ? palettes->GetBlockObject() : nullptr;
    auto* owner = block ? dynamic_cast<Qvd_ns::IQVObject*>(block->GetParent()) : nullptr;
    const auto limit =
        owner ? static_cast<std::uint32_t>(owner->GetConst(LimitName, nullptr, 0)) : 1u;
    const bool changed = palettes != FPalettes || limit != FMaxPalettes;
    FPalettes = palettes;
    FMaxPalettes = limit;
    return changed;
}

void TEditControllerPalettes::InitOptions()
{}

bool TEditControllerPalettes::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return FPalettes && FPalettes->Size() < FMaxPalettes;
    case ecaDelete: {
        // The default palette (id 0) carries the names of every palette's colours.
        auto* first = dynamic_cast<Bo_ns::IBlockObject*>(GetFirstSelected());
        return first && first->GetID() != 0;
    }
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

UString TEditControllerPalettes::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column);
}

void TEditControllerPalettes::InitActions()
{
    (void)AddAction(ecaAdd, ECActionNameAdd, u"+", nullptr, 0, u"");
    (void)AddAction(ecaDelete, ECActionNameDelete, u"-", nullptr, 0, u"");
}

}  // namespace Qvlogic_ns
