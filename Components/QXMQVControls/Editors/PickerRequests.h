#pragma once

#include <cstdint>

class QObject;

namespace Qxm_ctrls {

/// Tells the pickers of the kind that the link edit goes away, so that none drops onto it.
void ReleasePicker(QObject* link, std::int32_t pickerKind);
/// Sends the picker message for the link edit and the id the picker starts from; without
/// an application window there is nobody to tell.
void SendPickerRequest(std::uint32_t message, QObject* link, const void* id);

/// Lets the pickers go of a link edit that goes with the panel, so that none drops onto it.
template <class TLink>
void ReleaseLinkEdit(TLink* link, std::int32_t pickerKind)
{
    if (!link)
        return;
    link->OnIDChange = nullptr;
    ReleasePicker(link, pickerKind);
}

}  // namespace Qxm_ctrls
