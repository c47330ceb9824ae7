#pragma once

#include <cstdint>

namespace Qvd_ns {

class IKey;
class ITFTView;

/// A control on a TFT view. As a key carrier it may hold a key list and shows one key.
class ITFTControl
{
public:
    virtual ~ITFTControl() = default;

    /// The view the control belongs to; null when it is on none.
    virtual ITFTView* GetView() = 0;
    virtual bool HasKeyList() const = 0;
    /// The key list's entry for the key number; false when the list has none.
    virtual bool GetKeyListEntry(std::uint32_t keyNumber, std::uint32_t& entry) const = 0;
    /// The key the control shows; null when it shows none.
    virtual IKey* GetShownKey() = 0;
    /// The element type ("ElemType"): 7 an automatic display, 14 an up/down element, 19 a
    /// button list, 4, 22 and 23 the meters, and so on.
    virtual std::uint32_t GetElemType() const = 0;
};

}  // namespace Qvd_ns
