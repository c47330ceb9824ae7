#pragma once

// The fixture device's rotary selectors, selector source lists with items and selector logics
// made to order, and the four selector controllers switched on with their contexts.

#include "../Logic/LogicFixture.h"

#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVLogic/TestSupport/RecordingAudioPicker.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBlockObject;
class TBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class TSelSource;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TEditControllerSelLogic;
class TEditControllerSelector;
class TEditControllerSelSourceItems;
class TEditControllerSelSrcList;
}  // namespace Qvlogic_ns

namespace Testing {

class TSelectorsFixture : public TLogicFixture
{
protected:
    TSelectorsFixture();
    ~TSelectorsFixture() override;

    Bo_ns::TBOBaseVector& Selectors();
    Bo_ns::TBOBaseVector& Lists();
    Bo_ns::TBOBaseVector& SelectorLogics();
    /// The items of the list at the position.
    Bo_ns::TBOBaseVector& Items(std::uint32_t list);
    /// A new rotary selector with the id.
    Bo_ns::IBlockObject& AddSelector(std::uint32_t id);
    /// A new source list with that many items, numbered from 0.
    Bo_ns::IBlockObject& AddList(std::uint32_t items);
    Qvd_ns::TSelSource& Item(std::uint32_t list, std::uint32_t index);
    /// An audio id of the device: the channel at the address.
    static Qvd_ns::TAudioID AudioIDOf(std::uint32_t address);

    std::unique_ptr<Qvlogic_ns::TEditControllerSelLogic> MakeSelLogic();
    std::unique_ptr<Qvlogic_ns::TEditControllerSelector> MakeSelector();
    std::unique_ptr<Qvlogic_ns::TEditControllerSelSrcList> MakeSrcList();
    std::unique_ptr<Qvlogic_ns::TEditControllerSelSourceItems> MakeItems(std::uint32_t list);

    TRecordingAudioPicker Picker;
    /// The frame's left and right link controls as the selector logic record names them.
    int LeftLinkControl = 0;
    int RightLinkControl = 0;
};

}  // namespace Testing
