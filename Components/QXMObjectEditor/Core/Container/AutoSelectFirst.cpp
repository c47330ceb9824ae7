#include "AutoSelectFirst.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/Format.h>
#include <QXMData/Ids/UID.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <map>

namespace Qxm_ctrls {

using Platform::UString;

/// The saved selection of each context, by the hash of the context's UID.
struct TAutoSelectFirstData
{
    std::map<std::uint32_t, TECIndexSet> Selections;
};

namespace {

/// The key of the controller's context; false without a context to key.
bool ContextKey(TQXMEditControllerBase* controller, std::uint32_t& key)
{
    if (!controller || !controller->GetContext())
        return false;
    const Bo_ns::TUID* uid = controller->GetSavedContextUID();
    if (!uid)
        return false;
    key = uid->GetHash();
    return true;
}

bool TakesAutoSelection(TQXMControllerMode mode)
{
    return mode == TQXMControllerMode::cmEdit || mode == TQXMControllerMode::cmRestore
           || mode == TQXMControllerMode::cmWakeUp;
}

}  // namespace

TAutoSelectFirst::TAutoSelectFirst()
    : FData(std::make_unique<TAutoSelectFirstData>())
{}

TAutoSelectFirst::~TAutoSelectFirst() = default;

void TAutoSelectFirst::PerformSelect(TQXMEditControllerBase* controller,
                                     const TECIndexSet* indices,
                                     TQXMEditControllerAction& actionID)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TAutoSelectFirst::PerformSelect", TraceNameOf(controller));
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    if (!controller)
        return;
    const TQXMControllerMode mode = controller->GetControllerMode();
    if (!TakesAutoSelection(mode) || controller->GetSelectedCount() != 0)
        return;
    const std::int32_t count =
        controller->GetElementCount(controller->GetRootListObject(), false, false);

    if (actionID == ecaDelete && count > 0) {
        // The smallest removed index is where the next element moved up to.
        auto index =
            static_cast<std::int32_t>(indices && !indices->empty() ? *indices->begin() : 0);
        if (index < 0)
            index = FindSelectableIndex(controller, 0, 0, count, 1);
        else if (index >= count)
            index = FindSelectableIndex(controller, count - 1, 0, count, -1);
        if (index == -1)
            (void)controller->ClearSelection(true);
        else
            (void)controller->Select(controller->GetElementObject(nullptr, index), false);
    }
    if (actionID == ecaAdd && indices && !indices->empty()) {
        (void)controller->Select(
            controller->GetElementObject(nullptr, static_cast<std::int32_t>(*indices->begin())),
            false);
        return;
    }
    if (controller->GetSelectedCount() != 0 || count <= 0)
        return;

    TECIndexSet chosen;
    if (mode == TQXMControllerMode::cmRestore || mode == TQXMControllerMode::cmWakeUp) {
        TECIndexSet saved;
        if (mode == TQXMControllerMode::cmRestore && controller->GetAutoSelectIndex(chosen, true))
            (void)controller->SelectIndices(chosen, false, false);
        else if (GetSelectionInfos(controller, saved))
            (void)controller->SelectIndices(saved, false, false);
    }
    if (controller->GetSelectedCount() != 0
        || !controller->GetOptions()->Contains(ecoAutoSelectFirst))
        return;
    const std::int32_t all =
        controller->GetElementCount(controller->GetRootListObject(), true, false);
    if (!controller->GetAutoSelectIndex(chosen, true)) {
        for (std::int32_t index = 0; index < all && chosen.empty(); ++index) {
            Bo_ns::IQXMEditObject* element = controller->GetElementObject(nullptr, index);
            if (element && controller->DoCanSelect(element))
                chosen.insert(static_cast<std::uint32_t>(index));
        }
    }
    if (!chosen.empty())
        (void)controller->SelectIndices(chosen, false, false);
}

std::int32_t TAutoSelectFirst::FindSelectableIndex(TQXMEditControllerBase* controller,
                                                   std::int32_t start,
                                                   std::int32_t min,
                                                   std::int32_t end,
                                                   std::int32_t step)
{
    if (!controller)
        return -1;
    for (std::int32_t index = start; index >= min && index < end; index += step) {
        Bo_ns::IQXMEditObject* element = controller->GetElementObject(nullptr, index);
        if (element && controller->DoCanSelect(element))
            return index;
        // Without a step the walk would never leave the range.
        if (step == 0)
            break;
    }
    return -1;
}

void TAutoSelectFirst::SaveSelectionInfos(TQXMEditControllerBase* controller)
{
    std::uint32_t key = 0;
    if (!ContextKey(controller, key))
        return;
    TECIndexSet selected;
    if (controller->GetSelectionIndices(selected) == 0)
        FData->Selections.erase(key);
    else
        FData->Selections[key] = std::move(selected);
}

bool TAutoSelectFirst::GetSelectionInfos(TQXMEditControllerBase* controller, TECIndexSet& indices)
{
    std::uint32_t key = 0;
    if (!ContextKey(controller, key))
        return false;
    const auto found = FData->Selections.find(key);
    if (found == FData->Selections.end())
        return false;
    indices = found->second;
    return true;
}

void TAutoSelectFirst::ClearSelectionInfos()
{
    FData->Selections.clear();
}

bool TAutoSelectFirst::GetSelectionInfosOfUID(const Bo_ns::TUID& uid, TECIndexSet& indices)
{
    const auto found = FData->Selections.find(uid.GetHash());
    if (found == FData->Selections.end())
        return false;
    indices = found->second;
    return true;
}

}  // namespace Qxm_ctrls
