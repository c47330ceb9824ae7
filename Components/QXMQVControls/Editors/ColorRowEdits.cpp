/*
 * Reads and writes the colour and flash values of a colour list row and opens a drop-down over a
 * cell to choose a colour. Reads go straight to the row's properties, while the flash write goes
 * through the edit controller under a name built from the row's. The drop-down reports the chosen
 * number to its callback and writes nothing itself.
 */
#include "ColorRowEdits.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/Editors/QXMEditColors.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <QComboBox>

#include <algorithm>

namespace Qxm_ctrls {

namespace {

constexpr char16_t RowFlashSuffix[] = u".flash";

}  // namespace

std::uint32_t RowColourOf(const TColorNodeData* record)
{
    if (!record || !record->Properties)
        return 0;
    return record->Properties->GetPropValue<std::uint32_t>(u"__color_idx", false);
}

std::uint32_t RowFlashOf(const TColorNodeData* record)
{
    if (!record || !record->Properties)
        return 0;
    return record->Properties->GetPropValue<std::uint32_t>(u"flash", false);
}

void WriteRowFlash(TQXMEditControllerBase* dataSource,
                   const TColorNodeData& record,
                   Qvd_ns::IQVProject* project,
                   std::uint32_t number,
                   QObject* sender)
{
    // Each lookup depends on the one before: without properties, a flash property, an item
    // reference or a project, item stays null and the write falls back to the plain number.
    Bo_ns::IQXMProperty* flash =
        record.Properties ? record.Properties->FindProperty(u"flash", false) : nullptr;
    Bo_ns::IItemIDRefBase* reference = flash ? PropertyItemReference(*flash) : nullptr;
    Bo_ns::IQXMClass* item =
        reference && project ? FindReferenceItem(project->AsIR(), *reference, number) : nullptr;
    const Platform::UString name = record.PropertyName + RowFlashSuffix;
    if (item)
        (void)ECChangeProperty<Bo_ns::IQXMClass*>(dataSource, item, name,
                                                  PlatformQt::ToControlHandle(sender));
    else
        (void)ECChangeProperty<std::uint32_t>(dataSource, number, name,
                                              PlatformQt::ToControlHandle(sender));
}

void ShowMoreColoursList(const QComboBox& colours,
                         Virtualtrees::TVirtualStringTree& tree,
                         Virtualtrees::PVirtualNode node,
                         Virtualtrees::TColumnIndex column,
                         std::uint32_t current,
                         std::int32_t minWidth,
                         std::function<void(std::uint32_t)> chosen)
{
    // The list stands in for the cell while the user chooses.
    auto* box = new QComboBox(tree.viewport());
    box->setIconSize(colours.iconSize());
    for (int item = 0; item < colours.count(); ++item)
        box->addItem(colours.itemIcon(item), colours.itemText(item), colours.itemData(item));
    // findData answers -1 when the current colour is not in the list; the maximum turns that into
    // 0, the first entry.
    box->setCurrentIndex(std::max(box->findData(QVariant::fromValue(current)), 0));
    const QRect cell = tree.CellRect(node, column);
    // A cell 20 wide with a minWidth of 120 gets a box 120 wide, which may reach past its column.
    box->setGeometry(cell.left(), cell.top(), std::max(cell.width(), minWidth), cell.height());
    // With the box as context object the connection ends with the box. The tree is held by
    // reference; the box is a child of its viewport and so does not outlive it.
    QObject::connect(box, qOverload<int>(&QComboBox::activated), box,
                     [box, &tree, chosen = std::move(chosen)](int item) {
                         const std::uint32_t number = box->itemData(item).toUInt();
                         box->hide();
                         // Deletion waits for the event loop because this runs inside the box's
                         // own signal; deleting at once would destroy the lambda and its captures
                         // while they are in use.
                         box->deleteLater();
                         chosen(number);
                         tree.viewport()->update();
                     });
    box->show();
    box->showPopup();
}

}  // namespace Qxm_ctrls
