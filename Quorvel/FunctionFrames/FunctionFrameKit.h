#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>

#include <QStyle>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

class QAction;
class QGroupBox;
class QImage;
class QMenu;
class QObject;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Platform::Ui {
class TImageList;
}  // namespace Platform::Ui

namespace Qvd_ns {
class IAudio;
class IQVObjectVec;
}  // namespace Qvd_ns

namespace Qxmaudiofrm {
class TQXMAudioLink;
}  // namespace Qxmaudiofrm

namespace Qxm_ctrls {
class TQXMEditControllerBase;
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

// What every function editor frame is made of, written once: its lists, its buttons and menu
// items bound to the controller's actions, the context taken from the project tree and the
// editors that follow the controller's edit mode.
namespace Quorvel_ns {

/// A list of the frame with its header captions, in column order.
Vtfilterablestringtree::TVTFilterableStringTree* CreateElementList(
    QWidget* parent, const char* name, std::initializer_list<const char16_t*> columns);

/// Gives the list's columns their widths, in column order; columns past the list keep theirs.
void SetColumnWidths(Vtfilterablestringtree::TVTFilterableStringTree& tree,
                     std::initializer_list<int> widths);

/// An audio link edit with its object name, for the source of the selected element.
Qxmaudiofrm::TQXMAudioLink* CreateAudioLink(QWidget* parent, const char* name);

/// A push button with its object name; its caption comes from the action it is bound to.
QPushButton* CreateActionButton(QWidget* parent, const char* name, const char* caption);

/// A menu item with its object name, holding its action id for BindActions.
QAction* CreateActionItem(QObject* menu, const char* name, const char* caption);

/// One control (push button or menu item) run by one of the controller's actions.
struct TActionBinding
{
    Qxm_ctrls::TQXMEditControllerAction Action;
    QObject* Control;
};

/// Binds each control to its action: buttons as controls, menu items as menu items.
void BindActions(Qxm_ctrls::TQXMEditControllerBase& controller,
                 std::initializer_list<TActionBinding> bindings);

/// The application's user level; 0 without the application.
std::int32_t AppUserLevel();

/// The object the project tree shows; none without the application.
Bo_ns::IBlockObject* TreeObject();

/// The audio system of the object the project tree shows (the object itself or the one it
/// lies below); none when it shows none.
Qvd_ns::IAudio* TreeAudio();

/// The block of the virtual mixer the project tree shows (the mixer itself or the one the
/// object lies below); none when it shows none.
Bo_ns::IBlockObject* TreeVirtualMixer();

/// Lets the controller edit the tree's virtual mixer, also while the tree shows an object
/// below it.
void EditTreeVirtualMixer(Qxm_ctrls::TQXMEditControllerBase& controller);

/// Which element vector of the audio system a list shows.
using TAudioVectorGetter = Qvd_ns::IQVObjectVec* (Qvd_ns::IAudio::*)();

/// Lets the controller list that vector of the tree's audio system; without an audio system
/// the controller has no context and its list stays empty.
void ListTreeAudioVector(Qxm_ctrls::TQXMEditControllerBase& controller, TAudioVectorGetter getter);

/// Makes the editors active exactly while the controller edits.
void FollowEditMode(Qxm_ctrls::TQXMEditorContainer& editors,
                    Qxm_ctrls::TQXMEditControllerBase& controller);

/// Element 0 of the selection as the interface; none for an empty selection or an element of
/// another kind.
template <class TElement>
TElement* FirstSelectedAs(const Bo_ns::TObjectsList& objects)
{
    if (objects.Count() == 0)
        return nullptr;
    auto* element = const_cast<Bo_ns::TListObject&>(objects.Front()).GetEditObject();
    return dynamic_cast<TElement*>(element);
}

/// A group box with its object name and caption.
QGroupBox* CreateGroup(QWidget* parent, const char* name, const char* caption);

/// The buttons in a row below the column's list, left-aligned.
void AddButtonRow(QVBoxLayout* column, std::initializer_list<QPushButton*> buttons);

/// A context menu with its object name.
QMenu* CreateMenu(QWidget* parent, const char* name);

/// Pops the menu up where the list asks for its context menu.
void PopUpOver(Vtfilterablestringtree::TVTFilterableStringTree* list, QMenu* menu);

/// Names the panel and gives it the margin-free layout its editors fill.
QVBoxLayout* HostLayout(QWidget* panel, const char* name);

/// How many DSP function icons the frames' image lists hold.
constexpr int DSPIconCount = 16;

/// A 16-pixel picture for a DSP function icon number, on white so the mask list clears it.
QImage DSPIconPicture(int icon);

/// The list draws its images from the image list.
void SetPictures(Vtfilterablestringtree::TVTFilterableStringTree* list,
                 const Platform::Ui::TImageList& images);

/// A flat button with an arrow glyph; bound to an action it keeps the glyph and no caption.
QToolButton* SpeedButton(QWidget* parent, const char* name, QStyle::StandardPixmap glyph);

void BindSpeedButtons(
    Qxm_ctrls::TQXMEditControllerBase& controller,
    std::initializer_list<std::pair<Qxm_ctrls::TQXMEditControllerAction, QToolButton*>> buttons);

/// A margin-free column of the panel under its caption.
QVBoxLayout* CaptionedColumn(QWidget* panel, const char* caption);

/// The property editors of the controller's selection, shown in the panel's layout under the
/// frame name that picks their make-up.
std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> CreatePanelEditors(
    QWidget* panel, Qxm_ctrls::TQXMEditControllerBase& controller, Platform::UStringView frameName);

}  // namespace Quorvel_ns
