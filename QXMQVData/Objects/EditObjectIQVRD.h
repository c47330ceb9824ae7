#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/EditObject.h>

namespace Qvd_ns {

class IQVRedirector;

/// The edit object of a redirector: it shows which object the redirector stands for and
/// keeps its label fixed. The redirector owns it; it does not own the redirector.
class TQXMEditObjectIQVRD : public Bo_ns::TQXMEditObject
{
public:
    QXM_CLASS_NAME("Qvd_ns::TQXMEditObjectIQVRD")

    explicit TQXMEditObjectIQVRD(IQVRedirector* redirector);

    /// "<own type> - "<mapped object's class>"", or "NO Mapped BO" in the quotes.
    Platform::UString GetLabel() const override;
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

    IQVRedirector* GetRedirector() const { return FRedirector; }

private:
    IQVRedirector* const FRedirector;
};

}  // namespace Qvd_ns
