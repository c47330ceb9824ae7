// The font-type list: its context and limit, and which font types may go.

#include "CtrlFontTypes.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Base/ListEditActions.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

TEditControllerFontTypes::TEditControllerFontTypes(IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action :
         {ecaAdd, ecaCopy, ecaPaste, ecaCut, ecaDelete, ecaDeleteKey, ecaReorder, ecaViewDrag})
        FEnabledActions.Include(action);
}

TEditControllerFontTypes::~TEditControllerFontTypes() = default;

std::uint32_t TEditControllerFontTypes::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerFontTypes::GetCaption()
{
    return u"Font Type Configuration";
}

UString TEditControllerFontTypes::GetElementTypeName()
{
    return u"Font Type";
}

bool TEditControllerFontTypes::ResolveContext(Bo_ns::IBlockObject*& context,
                                              TQXMEditControllerBase* /*remote*/)
{
    Qvd_ns::IQVProject* project = GetActiveProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    Bo_ns::IBOBaseVector* fonts = global ? global->GetFonts() : nullptr;
    context = fonts ? fonts->GetBlockObject() : nullptr;
    return context != FContext;
}

bool TEditControllerFontTypes::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* fonts = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    Bo_ns::IBlockObject* block = fonts ? fonts->GetBlockObject() : nullptr;
    auto* owner = block ? dynamic_cast<Qvd_ns::IQVObject*>(block->GetParent()) : nullptr;
    const auto limit =
        owner ? static_cast<std::uint32_t>(owner->GetConst(LimitName, nullptr, 0)) : 0u;
    const bool changed = fonts != FFonts || limit != FMaxFontTypes;
    FFonts = fonts;
    FMaxFontTypes = limit;
    return changed;
}

void TEditControllerFontTypes::InitOptions()
{
    FOptions.Include(ecoAutoSelectFirst);
}

bool TEditControllerFontTypes::IsActionEnabled(TQXMEditControllerAction& actionID,
                                               TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return FFonts && FFonts->Size() < FMaxFontTypes;
    case ecaDelete: {
        if (GetSelectedCount() == 0)
            return false;
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(GetFirstSelected());
        return properties && properties->GetPropValue<std::int32_t>(u"Fixed", false) == 0;
    }
    case ecaDeleteKey:
    case ecaReorder:
    case ecaViewDrag:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

UString TEditControllerFontTypes::GetElementText(Bo_ns::IQXMEditObject* object,
                                                 std::int32_t column,
                                                 std::int32_t& /*index*/)
{
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
    if (!block)
        return UString();
    if (column == 0)
        return Platform::Format(u"%u", block->GetID());
    if (column == 1)
        return object->GetLabel();
    return UString();
}

bool TEditControllerFontTypes::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TFontInfo);
}

void TEditControllerFontTypes::InitActions()
{
    (void)AddAction(ecaAdd, ECActionNameAdd, u"Add", nullptr, 0, u"");
    (void)AddAction(ecaDelete, ECActionNameDelete, u"Remove", nullptr, 0, u"");
    (void)AddAction(ecaNone, ECActionNameDummy, u"-", nullptr, 0, u"");
}

}  // namespace Qvlogic_ns
