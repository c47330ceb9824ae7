/*
 * Fills a combo box from a controller's elements and carries the selection both ways. In a refresh
 * DoClearView runs first, saving the paint state and emptying the box; DoUpdateView then adds the
 * items and FinishUpdate restores selection and painting. A user's choice goes through
 * OnComboSelect to the controller. The box may be destroyed before the visualizer, which is why
 * the methods test the guarded pointer before they use it.
 */
#include "CBVisualizer.h"

#include "FocusInHook.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>

#include <QLineEdit>
#include <QVariant>

namespace Qxm_ctrls {

namespace {

// The items keep their element's edit object as a plain pointer in the item data.
QVariant CBItemData(Bo_ns::IQXMEditObject* object)
{
    // The void pointer is made from exactly IQXMEditObject*, the type CBItemObject casts back to.
    // One made from a derived class could hold a different address and read back wrongly.
    return QVariant::fromValue(static_cast<void*>(object));
}

Bo_ns::IQXMEditObject* CBItemObject(const QComboBox& combo, int index)
{
    return static_cast<Bo_ns::IQXMEditObject*>(combo.itemData(index).value<void*>());
}

}  // namespace

TCBVisualizer::TCBVisualizer(TQXMEditControllerBase* controller, QComboBox* comboBox)
    : TVisualizerBase(controller)
    , FComboBox(comboBox)
{
    if (!FComboBox)
        return;
    // Only the user's choice is passed on; items the view sets itself are not.
    FSelectConnection = QObject::connect(FComboBox, &QComboBox::activated, FComboBox,
                                         [this](int /*index*/) { OnComboSelect(); });
    FFocusHook = std::make_unique<TFocusInHook>(FComboBox, [this] { NotifyFocusedObject(); });
}

TCBVisualizer::~TCBVisualizer()
{
    // Both handlers capture this and the combo box may live on, so they must be gone before the
    // members are.
    Unhook();
}

void TCBVisualizer::DetachController()
{
    Unhook();
    TVisualizerBase::DetachController();
}

void TCBVisualizer::Unhook()
{
    // Can run twice, from DetachController and then the destructor: disconnecting a dead or never
    // made connection does nothing, and neither does resetting an empty hook.
    QObject::disconnect(FSelectConnection);
    FFocusHook.reset();
}

void TCBVisualizer::DoClearView(TQXMEditControllerBase* /*controller*/)
{
    if (!FComboBox)
        return;
    // Only the outermost level saves the state. A nested one would read the false set here, and
    // the box would stay frozen after the update.
    if (FUpdateCount == 1) {
        FUpdatesWereEnabled = FComboBox->updatesEnabled();
        FComboBox->setUpdatesEnabled(false);
    }
    FComboBox->clear();
}

void TCBVisualizer::DoUpdateView(TQXMEditControllerBase* controller)
{
    if (!FComboBox)
        return;
    // FinishUpdate has to run on failure as well, or painting would stay switched off; the items
    // added so far remain.
    try {
        const std::int32_t count =
            controller ? controller->GetElementCount(controller->GetRootListObject(), false, false)
                       : 0;
        for (std::int32_t i = 0; i < count; ++i) {
            Bo_ns::IQXMEditObject* object = controller->GetElementObject(nullptr, i);
            // Elements without an object get no item, so item and element indexes can differ: of
            // A, null and C, C is element 2 but item 1. That is why selections are matched by
            // object and not by index.
            if (object)
                FComboBox->addItem(PlatformQt::ToQString(object->GetLabel()), CBItemData(object));
        }
    } catch (...) {
        FinishUpdate();
        throw;
    }
    FinishUpdate();
}

void TCBVisualizer::FinishUpdate()
{
    Bo_ns::IQXMEditObject* selected = FEC ? FEC->GetFirstSelected() : nullptr;
    // Stays -1, which shows no item, when nothing is selected or the selected object has no item.
    int index = -1;
    for (int i = 0; selected && i < FComboBox->count() && index < 0; ++i) {
        if (CBItemObject(*FComboBox, i) == selected)
            index = i;
    }
    FComboBox->setCurrentIndex(index);
    FComboBox->setEnabled(FComboBox->count() > 0);
    AdjustGC_DropWidth(FComboBox);
    if (FUpdateCount == 1)
        FComboBox->setUpdatesEnabled(FUpdatesWereEnabled);
}

std::uint32_t TCBVisualizer::GetViewElementCount()
{
    return FComboBox ? static_cast<std::uint32_t>(FComboBox->count()) : 0;
}

Platform::Ui::TControlHandle TCBVisualizer::GetControl() const
{
    return PlatformQt::ToControlHandle(FComboBox.data());
}

void TCBVisualizer::OnComboSelect()
{
    if (!FComboBox)
        return;
    const int index = FComboBox->currentIndex();
    // Only an editable combo box has a line edit; for others the pointer is null.
    if (index < 0) {
        if (QLineEdit* edit = FComboBox->lineEdit())
            edit->deselect();
    } else if (FEC) {
        (void)FEC->Select(CBItemObject(*FComboBox, index), true);
    }
    NotifyFocusedObject();
}

}  // namespace Qxm_ctrls
