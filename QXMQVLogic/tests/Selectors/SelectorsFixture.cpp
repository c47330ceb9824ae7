/*
 * Gives selector tests access to the fixture device's selectors, source lists, list items and
 * selector logics, and builds controllers that are ready to edit them. The accessors fetch their
 * vector from the device or the logic at the time of the call and hand out references into that
 * data, so the fixture keeps no copies. Test data is made first with AddSelector and AddList; a
 * Make function then passes a new controller through SwitchedOn with the matching vector as its
 * context. Lookups that fail in a cast end in a std::runtime_error.
 */
#include "SelectorsFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Selectors/Ctrllogicselector.h>
#include <QXMQVLogic/Selectors/Ctrlselector.h>
#include <QXMQVLogic/Selectors/Ctrlselsourceitems.h>
#include <QXMQVLogic/Selectors/Ctrlselsourcelist.h>

#include <stdexcept>

namespace Testing {

namespace {

// Takes ownership of the controller and gives it back once it is in edit mode and has its context.
// The mode is set first, so the context reaches a controller that is already in cmEdit.
template <class TController>
std::unique_ptr<TController> SwitchedOn(std::unique_ptr<TController> controller,
                                        Bo_ns::IBlockObject* context)
{
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller->SetContext(context, true, nullptr);
    return controller;
}

}  // namespace

TSelectorsFixture::TSelectorsFixture() = default;
TSelectorsFixture::~TSelectorsFixture() = default;

Bo_ns::TBOBaseVector& TSelectorsFixture::Selectors()
{
    return *Device->GetAudio()->GetSelectors()->AsVector();
}

Bo_ns::TBOBaseVector& TSelectorsFixture::Lists()
{
    return *Device->GetAudio()->GetSelSourceLists()->AsVector();
}

Bo_ns::TBOBaseVector& TSelectorsFixture::SelectorLogics()
{
    // GetSelectorLogics returns another type than the vector wanted here, so the cast is checked
    // before it is dereferenced.
    auto* vector = dynamic_cast<Bo_ns::TBOBaseVector*>(Logic().GetSelectorLogics());
    if (!vector)
        throw std::runtime_error("no selector logics");
    return *vector;
}

Bo_ns::TBOBaseVector& TSelectorsFixture::Items(std::uint32_t list)
{
    // The argument is a position counted from 0, not an id. A null from GetByIndex stays null
    // through dynamic_cast and ends in the throw too.
    auto* sourceList = dynamic_cast<Qvd_ns::ISelSourceList*>(Lists().GetByIndex(list));
    if (!sourceList)
        throw std::runtime_error("no source list");
    return *sourceList->GetSources()->AsVector();
}

Bo_ns::IBlockObject& TSelectorsFixture::AddSelector(std::uint32_t id)
{
    Bo_ns::IBlockObject* selector = Selectors().Insert(Bo_ns::END);
    if (!selector)
        throw std::runtime_error("no selector");
    (void)selector->SetID(id, 0);
    return *selector;
}

Bo_ns::IBlockObject& TSelectorsFixture::AddList(std::uint32_t items)
{
    Bo_ns::IBlockObject* list = Lists().Insert(Bo_ns::END);
    if (!list)
        throw std::runtime_error("no source list");
    (void)list->SetID(Lists().Size(), 0);
    // The list was inserted at the end, so its position is the size less one, while its id is the
    // size itself: the first list in an empty vector has id 1 and position 0. Its items get ids
    // equal to their positions.
    Bo_ns::TBOBaseVector& sources = Items(Lists().Size() - 1);
    for (std::uint32_t index = 0; index < items; ++index) {
        Bo_ns::IBlockObject* item = sources.Insert(Bo_ns::END);
        if (!item)
            throw std::runtime_error("no item");
        (void)item->SetID(index, 0);
    }
    return *list;
}

Qvd_ns::TSelSource& TSelectorsFixture::Item(std::uint32_t list, std::uint32_t index)
{
    auto* item = dynamic_cast<Qvd_ns::TSelSource*>(Items(list).GetByIndex(index));
    if (!item)
        throw std::runtime_error("no item");
    return *item;
}

Qvd_ns::TAudioID TSelectorsFixture::AudioIDOf(std::uint32_t address)
{
    // Puts device number 1 above the address bits. The address has to stay below 1 << DeviceShift,
    // or it would change the device part.
    return Qvd_ns::TAudioID((1u << Qvd_ns::TAudioID::DeviceShift) | address,
                            Qvd_ns::TAudioID::DefaultFlags);
}

std::unique_ptr<Qvlogic_ns::TEditControllerSelLogic> TSelectorsFixture::MakeSelLogic()
{
    // The record points at members of the fixture, so the fixture has to outlive the controller
    // that uses them.
    const Qvlogic_ns::TQXMEditCtrlInitSelLogic init{
        Platform::Ui::TControlHandle(), &Picker, Platform::Ui::TControlHandle(&LeftLinkControl),
        Platform::Ui::TControlHandle(&RightLinkControl)};
    return SwitchedOn(std::make_unique<Qvlogic_ns::TEditControllerSelLogic>(&Owner, &init),
                      &SelectorLogics());
}

std::unique_ptr<Qvlogic_ns::TEditControllerSelector> TSelectorsFixture::MakeSelector()
{
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    return SwitchedOn(std::make_unique<Qvlogic_ns::TEditControllerSelector>(&Owner, &init),
                      &Selectors());
}

std::unique_ptr<Qvlogic_ns::TEditControllerSelSrcList> TSelectorsFixture::MakeSrcList()
{
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    return SwitchedOn(std::make_unique<Qvlogic_ns::TEditControllerSelSrcList>(&Owner, &init),
                      &Lists());
}

std::unique_ptr<Qvlogic_ns::TEditControllerSelSourceItems>
TSelectorsFixture::MakeItems(std::uint32_t list)
{
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    // The context is the item vector of one list, so that list has to be added before this call.
    return SwitchedOn(std::make_unique<Qvlogic_ns::TEditControllerSelSourceItems>(&Owner, &init),
                      &Items(list));
}

}  // namespace Testing
