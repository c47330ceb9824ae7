#include "EditObjectIQVRD.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Objects/QVRedirector.h>

#include <string_view>

namespace Qvd_ns {

TQXMEditObjectIQVRD::TQXMEditObjectIQVRD(IQVRedirector* redirector)
    : FRedirector(redirector)
{}

Platform::UString TQXMEditObjectIQVRD::GetLabel() const
{
    // The type is named by the class's own literal, so the text is the same on every build.
    const std::string_view qualified = StaticClassName();
    const std::size_t separator = qualified.find("::");
    const std::string_view type =
        separator == std::string_view::npos ? qualified : qualified.substr(separator + 2);
    const Bo_ns::IBlockObject* target = FRedirector ? FRedirector->GetTarget() : nullptr;
    const Platform::UString mapped = target ? target->GetClassName() : u"NO Mapped BO";
    return Platform::Format(u"%s - \"%s\"", Platform::Cp1252ToUString(type), mapped);
}

}  // namespace Qvd_ns
