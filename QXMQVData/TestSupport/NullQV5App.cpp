#include "NullQV5App.h"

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
    return Navigator && Navigator->Navigate(object);
}

const Qvd_ns::TQVFrameInfo& TNullQV5App::GetGUIEditorInfo(const Platform::TGUID& classID)
{
    static const Qvd_ns::TQVFrameInfo empty;
    for (const auto& [id, info] : FrameInfos) {
        if (id == classID)
            return info;
    }
    return empty;
}

}  // namespace Testing
