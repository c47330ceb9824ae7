#include <QXMQVData/IdTypes/ConverterOwners.h>
#include <QXMQVData/IdTypes/GetViewText.h>

#include <optional>

namespace Qvd_ns {

namespace {

/// The key functions that show a view chosen by the console unless the key names one.
bool ShowsDefaultView(std::uint32_t function)
{
    return function == 0xA001 || function == 0xA003 || function == 0xA005 || function == 0xA007;
}

}  // namespace

Platform::UString TGetViewText::GetText(std::uint32_t value, Bo_ns::IBlockObject* owner) const
{
    const std::optional<std::uint32_t> function = KeyFunctionOf(owner);
    if (value == 0 && function && ShowsDefaultView(*function))
        return u"(Default)";
    return TGetObjectIDText::GetText(value, owner);
}

}  // namespace Qvd_ns
