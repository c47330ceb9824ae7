/*
 * Implements a remote controller that lists objects handed over by a test, and helpers that build
 * a fader module and an item ident for it. Show stores the objects before it sets the context and
 * selects, and FillElementList reads that same vector whenever the list is filled. The message
 * handler counts key carrier queries and answers them from Answer, passing other messages to the
 * base class.
 */
#include "PanelControllerFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVLogic/Messages/PanelControllerMessages.h>

#include <stdexcept>

namespace Testing {

TRemoteController::TRemoteController(std::uint32_t typeID)
    : TEditControllerQVBOBase(nullptr, nullptr)
    , FTypeID(typeID)
{
    FEnabledActions.Include(52);
    FOptions.Exclude(Qxm_ctrls::ecoAutoSelectFirst);
}

bool TRemoteController::ResolveContext(Bo_ns::IBlockObject*& context,
                                       Qxm_ctrls::TQXMEditControllerBase* /*remote*/)
{
    context = GetContext();
    return true;
}

void TRemoteController::FillElementList(Bo_ns::TObjectsList* list,
                                        Bo_ns::TListObject* /*parent*/,
                                        std::int32_t /*level*/)
{
    if (!list)
        return;
    std::int32_t id = 0;
    for (Bo_ns::IQXMEditObject* object : Objects) {
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
        // Block objects keep their own ID; the others are numbered from 1 and blocks don't advance
        // that counter. A plain object, a block with ID 7 and another plain object get 1, 7 and 2.
        const std::int32_t own = block ? static_cast<std::int32_t>(block->GetID()) : ++id;
        list->Add(Bo_ns::TListObject(object, own, u"", 0));
    }
}

void TRemoteController::DoHandleECMsg(Platform::TMessage& message)
{
    if (message.Msg != Qxm_ctrls::QXM_WM_EC_GET_KEY_CARRIER) {
        TEditControllerQVBOBase::DoHandleECMsg(message);
        return;
    }
    ++Queries;
    auto* query = reinterpret_cast<Qvlogic_ns::TECKeyCarrierQuery*>(message.LParam);
    // The result is 1 only when both an answer and a query record exist. Queries has already been
    // raised by then, so unanswered queries count too.
    message.Result = Answer && query ? 1 : 0;
    if (Answer && query)
        query->Carrier = Answer;
}

void TRemoteController::Show(Bo_ns::IBlockObject* context,
                             std::vector<Bo_ns::IQXMEditObject*> objects)
{
    Objects = std::move(objects);
    SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    SetContext(context, true, nullptr);
    SelectAll();
}

PanelControllerFixture::PanelControllerFixture() = default;

Qvd_ns::TIOUnit& PanelControllerFixture::FaderModule()
{
    Qvd_ns::TIOUnit& unit = AddUnit(FaderPart);
    (void)unit.SetMixerID(0);
    (void)unit.SetPropValue(u"PFader", Strip);
    // The setters' results are discarded above, so reading both values back is what proves that
    // the module took the strip.
    if (unit.GetMixerID() != 0 || unit.GetPFader() != Strip)
        throw std::runtime_error("the module took no strip");
    return unit;
}

Qvd_ns::TBUnitItemIdent*
PanelControllerFixture::ItemIdent(Qvd_ns::TIOUnit& unit, std::uint16_t kind, std::int16_t item)
{
    auto ident = std::make_unique<Qvd_ns::TBUnitItemIdent>();
    (void)ident->SetUnit(static_cast<std::uint16_t>(unit.GetID()));
    (void)ident->SetItem(item, kind);
    ident->SetReferencedObject(&unit);
    return Keep(std::move(ident));
}

}  // namespace Testing
