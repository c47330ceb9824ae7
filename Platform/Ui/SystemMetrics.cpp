#include "SystemMetrics.h"

namespace Platform::Ui {

int GetSystemMetrics(int index)
{
    // Layouts are laid out in 96-DPI pixels and scaled as a whole, so the values are fixed.
    switch (index) {
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
        return 17;
    default:
        return 0;
    }
}

}  // namespace Platform::Ui
