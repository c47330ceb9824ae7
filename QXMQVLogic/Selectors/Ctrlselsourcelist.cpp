/*
 * Supplies the selector-source-list specifics to TEditControllerElementList, which does the
 * general list work. The constructor hands the base one shared table of members, and the overrides
 * change just the reorder rule, the text of column 2 and the add step. Adding runs from
 * GetAddHandler to AddList, which tests the vector and the limit before it performs ecaAdd.
 */
#include "Ctrlselsourcelist.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction SelSrcListSupportedActions[] = {1, 3, 4, 5, 7, 50, 52, 53, 54};

const TElementListMembers& SelSrcListMembers()
{
    // Built once on the first call and kept until the program ends, so a reference to it stays
    // valid for the whole life of a controller.
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerSelSrcList,
        .SupportedActions = SelSrcListSupportedActions,
        .LimitName = u"RESOURCE.MAX_SEL_SOURCE_LISTS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Selector Source List",
        .ClipboardClass = &Qvd_ns::ClassID_TSelSourceList,
        .PastesOwnCut = true,
    };
    return members;
}

}  // namespace

TEditControllerSelSrcList::TEditControllerSelSrcList(IQXMEC_Container* owner,
                                                     const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, SelSrcListMembers())
{}

TEditControllerSelSrcList::~TEditControllerSelSrcList() = default;

bool TEditControllerSelSrcList::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                TQXMEditCtrlDragObject* params)
{
    // Reordering depends on the selection alone; the base is not asked about it.
    if (actionID == ecaReorder)
        return GetSelectedCount() > 0;
    return TEditControllerElementList::IsActionEnabled(actionID, params);
}

UString TEditControllerSelSrcList::GetElementText(Bo_ns::IQXMEditObject* object,
                                                  std::int32_t column,
                                                  std::int32_t& index)
{
    if (column != 2)
        return TEditControllerElementList::GetElementText(object, column, index);
    auto* list = dynamic_cast<Qvd_ns::ISelSourceList*>(object);
    // An object of another class, or a list without a vector, gives an empty text, while an
    // existing but empty vector gives "0 Entries".
    Qvd_ns::IQVObjectVec* sources = list ? list->GetSources() : nullptr;
    if (!sources)
        return UString();
    const std::uint32_t count = sources->AsVector()->Size();
    return count == 1 ? UString(u"1 Entry") : Platform::Format(u"%u Entries", count);
}

TEditControllerElementList::TActionHandler TEditControllerSelSrcList::GetAddHandler()
{
    // The handler captures this, so it must not be called after the controller is destroyed.
    return [this] { AddList(); };
}

void TEditControllerSelSrcList::AddList()
{
    // Without a vector the call ends silently; the message is kept for a vector at its limit.
    if (!GetVector())
        return;
    if (!BelowLimit()) {
        (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_SELECTOR_SOURCES, u"");
        return;
    }
    (void)PerformAction(ecaAdd, nullptr);
}

}  // namespace Qvlogic_ns
