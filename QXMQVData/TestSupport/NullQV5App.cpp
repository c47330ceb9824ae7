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

}  // namespace Testing
