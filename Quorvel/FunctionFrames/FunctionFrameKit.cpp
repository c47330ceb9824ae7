/*
 * Supplies the building steps that the function frames share: named widgets, bindings from
 * controller actions to controls, lookups from the tree selection, and pictures for the lists. The
 * widget helpers give ownership to the Qt parent passed in, so callers keep plain pointers. The
 * tree helpers start at the application's current selection and climb through parents, giving null
 * when nothing fits. The context helpers wrap those lookups in handlers that search again at each
 * resolution.
 */
#include "FunctionFrameKit.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMUtil/App/QXMApp.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Util/QVUtil.h>

#include <QAction>
#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// Starting width of every column made by CreateElementList, until SetColumnWidths replaces it.
constexpr int ColumnWidth = 90;
constexpr char ActionProperty[] = "qxmAction";

}  // namespace

Vtfilterablestringtree::TVTFilterableStringTree*
CreateElementList(QWidget* parent, const char* name, std::initializer_list<const char16_t*> columns)
{
    auto* tree = new Vtfilterablestringtree::TVTFilterableStringTree(parent);
    tree->setObjectName(QString::fromLatin1(name));
    for (const char16_t* caption : columns)
        tree->AddColumn(Platform::UString(caption), ColumnWidth);
    return tree;
}

// Widths apply from the left: {150, 60} on a list with two columns changes both from 90. Surplus
// widths are ignored, and columns without a width keep theirs.
void SetColumnWidths(Vtfilterablestringtree::TVTFilterableStringTree& tree,
                     std::initializer_list<int> widths)
{
    int column = 0;
    for (int width : widths) {
        if (column >= tree.ColumnCount())
            break;
        // SetColumn takes text, width and options together, so the current text and options are
        // read back to leave them unchanged.
        tree.SetColumn(column, tree.ColumnText(column), width, tree.ColumnOptions(column));
        ++column;
    }
}

Qxmaudiofrm::TQXMAudioLink* CreateAudioLink(QWidget* parent, const char* name)
{
    auto* link = new Qxmaudiofrm::TQXMAudioLink(parent);
    link->setObjectName(QString::fromLatin1(name));
    return link;
}

QPushButton* CreateActionButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QAction* CreateActionItem(QObject* menu, const char* name, const char* caption)
{
    auto* item = new QAction(QString::fromLatin1(caption), menu);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// Controls must already exist, because each pointer is used without a check. QAction is not a
// QWidget, hence the two ways of assigning; an object that is neither gets the property and no
// assignment.
void BindActions(Qxm_ctrls::TQXMEditControllerBase& controller,
                 std::initializer_list<TActionBinding> bindings)
{
    for (const TActionBinding& binding : bindings) {
        binding.Control->setProperty(ActionProperty, binding.Action);
        if (auto* item = qobject_cast<QAction*>(binding.Control))
            (void)controller.AssignActionToMenuItem(binding.Action,
                                                    PlatformQt::ToControlHandle(item));
        else if (auto* control = qobject_cast<QWidget*>(binding.Control))
            (void)controller.AssignActionToControl(binding.Action,
                                                   PlatformQt::ToControlHandle(control));
    }
}

std::int32_t AppUserLevel()
{
    auto* app = dynamic_cast<Qxmutil_ns::TQXMAppBase*>(Qvd_ns::GetQV5App());
    // Level 0 also stands for a missing application object or one not derived from TQXMAppBase.
    return app ? app->GetUserLevel() : 0;
}

Bo_ns::IBlockObject* TreeObject()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app ? app->GetTreeSelection(true) : nullptr;
}

// Climbs from the selected element to the nearest audio system, counting the element itself. A
// selected function inside a processing therefore still finds the system above it.
Qvd_ns::IAudio* TreeAudio()
{
    Bo_ns::IBlockObject* node = TreeObject();
    // The tree hands the selected element itself when one below the audio system is chosen.
    for (; node; node = node->GetParent()) {
        if (auto* audio = dynamic_cast<Qvd_ns::IAudio*>(node))
            return audio;
    }
    return nullptr;
}

// Returns the node as a block object, which is what a controller context needs; the loop ends with
// null when no mixer lies above the selection.
Bo_ns::IBlockObject* TreeVirtualMixer()
{
    Bo_ns::IBlockObject* node = TreeObject();
    while (node && !dynamic_cast<Qvd_ns::IVirtualMixer*>(node))
        node = node->GetParent();
    return node;
}

void EditTreeVirtualMixer(Qxm_ctrls::TQXMEditControllerBase& controller)
{
    // The handler captures nothing and asks the tree anew each time, so it follows a changed
    // selection.
    controller.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                      Qxm_ctrls::IQXMEditController*,
                                      Bo_ns::IBlockObject*& context) {
        context = TreeVirtualMixer();
        return true;
    });
}

// The getter is a member function pointer, copied into the handler, that picks which vector of the
// audio system is listed. It must not be null, since it is called as soon as an audio system is
// found.
void ListTreeAudioVector(Qxm_ctrls::TQXMEditControllerBase& controller, TAudioVectorGetter getter)
{
    controller.SetOnResolveContext([getter](Qxm_ctrls::IQXMEditController*,
                                            Qxm_ctrls::IQXMEditController*,
                                            Bo_ns::IBlockObject*& context) {
        Qvd_ns::IAudio* audio = TreeAudio();
        Qvd_ns::IQVObjectVec* vector = audio ? (audio->*getter)() : nullptr;
        context = vector ? dynamic_cast<Bo_ns::IBlockObject*>(vector) : nullptr;
        return true;
    });
}

// Modes other than cmEdit deactivate the editors. The mode is read once per call, so callers have
// to repeat the call after a mode change.
void FollowEditMode(Qxm_ctrls::TQXMEditorContainer& editors,
                    Qxm_ctrls::TQXMEditControllerBase& controller)
{
    (void)editors.SetActive(controller.GetControllerMode()
                            == Qxm_ctrls::TQXMControllerMode::cmEdit);
}

QGroupBox* CreateGroup(QWidget* parent, const char* name, const char* caption)
{
    // With a QSplitter as parent the group becomes its next pane on creation, so the order of the
    // calls decides the order from left to right.
    auto* group = new QGroupBox(QString::fromLatin1(caption), parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

void AddButtonRow(QVBoxLayout* column, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    // The trailing stretch takes up the spare width and keeps the buttons together at their
    // natural size.
    row->addStretch(1);
    column->addLayout(row);
}

QMenu* CreateMenu(QWidget* parent, const char* name)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

void PopUpOver(Vtfilterablestringtree::TVTFilterableStringTree* list, QMenu* menu)
{
    // Under this policy the list emits a signal instead of handling the context menu itself. The
    // position arrives in widget coordinates, while popup expects screen coordinates. The menu is
    // the connection's context, so destroying it ends the connection.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, menu,
                     [list, menu](const QPoint& at) { menu->popup(list->mapToGlobal(at)); });
}

QVBoxLayout* HostLayout(QWidget* panel, const char* name)
{
    panel->setObjectName(QString::fromLatin1(name));
    auto* host = new QVBoxLayout(panel);
    host->setContentsMargins(0, 0, 0, 0);
    return host;
}

// The caller owns the returned container. The panel needs a layout beforehand, for example from
// HostLayout, because the host control is added to panel->layout() without a check.
std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> CreatePanelEditors(
    QWidget* panel, Qxm_ctrls::TQXMEditControllerBase& controller, Platform::UStringView frameName)
{
    auto editors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Qvlogic_ns::ECID_EditControllerPropMan, panel, &controller, AppEditorProvider());
    editors->SetFrameName(frameName);
    if (QWidget* host = editors->GetHostControl())
        panel->layout()->addWidget(host);
    return editors;
}

// Draws a placeholder tile whose colour depends on the icon number. The hue moves by 47 degrees
// per icon and wraps at 360: icon 7 gets 329, icon 8 gets 376 - 360 = 16. As 47 and 360 share no
// factor, the first 360 icons have different hues.
QImage DSPIconPicture(int icon)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the background must be filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((icon * 47) % 360, 160, 200));
    painter.drawRect(2, 3, 12, 10);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawLine(4, 10, 7, 6);
    painter.drawLine(7, 6, 12, 8);
    return image;
}

QToolButton* SpeedButton(QWidget* parent, const char* name, QStyle::StandardPixmap glyph)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(glyph));
    return button;
}

// Unlike BindActions, this does not record the action as a property on the button.
void BindSpeedButtons(
    Qxm_ctrls::TQXMEditControllerBase& controller,
    std::initializer_list<std::pair<Qxm_ctrls::TQXMEditControllerAction, QToolButton*>> buttons)
{
    for (const auto& [action, button] : buttons)
        (void)controller.AssignActionToSpeedButton(action, PlatformQt::ToControlHandle(button));
}

void SetPictures(Vtfilterablestringtree::TVTFilterableStringTree* list,
                 const Platform::Ui::TImageList& images)
{
    std::vector<QPixmap> pictures;
    for (std::int32_t index = 0; index < images.Count(); ++index) {
        const auto* bitmap = dynamic_cast<const PlatformQt::TQtBitmap*>(images.Get(index).get());
        // An entry that is not a TQtBitmap gets an empty pixmap instead of being skipped, so later
        // pictures keep their index.
        pictures.push_back(bitmap ? QPixmap::fromImage(bitmap->Image()) : QPixmap());
    }
    // The list receives its own set of pictures; changing the image list afterwards needs another
    // call.
    list->Images = std::move(pictures);
}

QVBoxLayout* CaptionedColumn(QWidget* panel, const char* caption)
{
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    // The caption goes in first, so widgets the caller adds later appear below it.
    column->addWidget(new QLabel(QString::fromLatin1(caption), panel));
    return column;
}

}  // namespace Quorvel_ns
