#include "EditObjectIBBC.h"

#include <QXMData/Core/ContainerInterfaces.h>

namespace Bo_ns {

TQXMEditObjectIBBC::TQXMEditObjectIBBC(IBBaseContainer* container)
    : FContainer(container)
{}

Platform::UString TQXMEditObjectIBBC::GetLabel() const
{
    const char16_t* name = FContainer ? FContainer->GetElemName() : nullptr;
    return name ? Platform::UString(name) : Platform::UString();
}

}  // namespace Bo_ns
