/*
 * Installs itself as the global application on construction and puts the former one back on
 * destruction, so nested instances must end in reverse order. Tree queries go to the Navigator a
 * test sets, and editor frames live in a small list searched by class id.
 */
#include "NullQV5App.h"

#include <algorithm>

namespace Testing {

TNullQV5App::TNullQV5App()
    : FPrevious(Qvd_ns::GetQV5App())
{
    Qvd_ns::SetQV5App(this);
}

TNullQV5App::~TNullQV5App()
{
    Qvd_ns::SetQV5App(FPrevious);
}

Bo_ns::IBlockObject* TNullQV5App::GetTreeSelection(bool nodeOfSelection)
{
    return Navigator ? Navigator->GetNavigationObject(106, false, nodeOfSelection) : nullptr;
}

bool TNullQV5App::SelectInTree(Bo_ns::IBlockObject* object)
{
    // Without a navigator nothing is selected and the answer is false.
    return Navigator && Navigator->Navigate(object);
}

const Qvd_ns::TQVFrameInfo& TNullQV5App::GetGUIEditorInfo(const Platform::TGUID& classID)
{
    // Static, so the reference returned for an unknown class stays valid after the call.
    static const Qvd_ns::TQVFrameInfo empty;
    for (const auto& [id, info] : FrameInfos) {
        if (id == classID)
            return info;
    }
    return empty;
}

void TNullQV5App::RegisterFrameInfo(const Platform::TGUID* classID,
                                    const Qvd_ns::TQVFrameInfo& info)
{
    if (!classID)
        return;
    for (auto& [id, entry] : FrameInfos) {
        if (id == *classID) {
            entry = info;
            return;
        }
    }
    // Appending may move the entries, so references from GetGUIEditorInfo must not be kept across
    // a registration.
    FrameInfos.emplace_back(*classID, info);
}

bool TNullQV5App::IsDSPUpdateFittingAction(std::uint32_t key, Platform::UStringView)
{
    return std::find(FittingKeys.begin(), FittingKeys.end(), key) != FittingKeys.end();
}

}  // namespace Testing
