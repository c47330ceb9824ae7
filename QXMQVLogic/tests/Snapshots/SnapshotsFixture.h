#pragma once

// The project of the controller fixture with an editor container that hands out an edit
// clipboard, a scope that replaces the program's constants, and a controller that counts
// how often its element list is filled.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/TestSupport/ConstantsScope.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace Testing {

/// The controller, counting the fills of its element list.
template <class TController>
class TFillCounting : public TController
{
public:
    using TController::TController;

    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override
    {
        ++Fills;
        TController::FillElementList(list, parent, level);
    }

    std::int32_t Fills = 0;
};

class SnapshotsFixture : public TControllerFixture
{
protected:
    SnapshotsFixture() { Owner.Clipboard = &Clipboard; }

    /// A controller in the container, editing, on what it makes of the object the project
    /// tree shows.
    template <class TController>
    std::unique_ptr<TFillCounting<TController>> Make(Bo_ns::IBlockObject* shown)
    {
        auto controller = std::make_unique<TFillCounting<TController>>(&Owner, &Init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Bo_ns::IBlockObject* before = App.FakeNavigator.Node;
        App.FakeNavigator.Node = shown;
        controller->UpdateContext(nullptr);
        App.FakeNavigator.Node = before;
        return controller;
    }
    static bool Enabled(Qxm_ctrls::TQXMEditControllerBase& controller,
                        Qxm_ctrls::TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }
    static std::string
    Text(Qxm_ctrls::TQXMEditControllerBase& controller, std::int32_t row, std::int32_t column)
    {
        std::int32_t index = 0;
        return Platform::UStringToUtf8(
            controller.GetElementText(controller.GetElementObject(nullptr, row), column, index));
    }
    /// Exactly the rows are selected.
    static void SelectOnly(Qxm_ctrls::TQXMEditControllerBase& controller,
                           std::initializer_list<std::int32_t> rows)
    {
        (void)controller.ClearSelection(true);
        for (std::int32_t row : rows)
            (void)controller.SelectIndex(row);
        ASSERT_EQ(controller.GetSelectedCount(), rows.size());
    }
    static std::int32_t Rows(Qxm_ctrls::TQXMEditControllerBase& controller)
    {
        return controller.GetElementCount(nullptr, false, true);
    }

    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TRecordingECContainer Owner{"ECC-Snapshots"};
    const Bo_ns::TQXMEditCtrlBaseInit Init;
};

}  // namespace Testing
