#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/ProjectData/EditControllerAuthGroup.h>
#include <QXMQVLogic/ProjectData/EditControllerUser.h>
#include <Quorvel/Frames/BaseFrame.h>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The users of the project's devices: each with a name, a personal PIN of four digits, an
/// automatic lock and whether the device shows the name, and the authorisation groups it is a
/// member of, ticked in the group list.
class TUserFrm : public TBaseFrame
{
public:
    /// What an emptied PIN edit takes.
    static constexpr char16_t DefaultPIN[] = u"0000";
    static constexpr int MaxNameLength = 16;
    static constexpr int PINLength = 4;

    explicit TUserFrm(QWidget* owner);
    ~TUserFrm() override;

    Qvlogic_ns::TEditControllerUser& GetUsers() { return FUsers; }
    Qvlogic_ns::TEditControllerAuthGroup& GetAuthGroups() { return FAuthGroups; }

    /// Shows element 0 of the selection as a user; without one the editors are cleared.
    void ShowUser(const Bo_ns::TObjectsList& selection);

    // The handlers of the form.
    void PINEditChange();
    /// Runs the typed character through the digits-only filter; the edit takes no key itself.
    void PINEditKeyPress(char16_t& key);
    void AuthAutolockSelect();
    void AuthDisplayClick();

    QGroupBox* GroupBoxUsers = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTUsers = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QMenu* PopupMenuUsers = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuDel = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QGroupBox* UserEditBox = nullptr;
    QLineEdit* NameEdit = nullptr;
    QLineEdit* PINEdit = nullptr;
    QComboBox* AuthAutolock = nullptr;
    QCheckBox* AuthDisplay = nullptr;
    QGroupBox* GroupBoxGroups = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTAuthGroups = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FUsersInit;
    Qvlogic_ns::TEditControllerUser FUsers;
    Bo_ns::TQXMEditCtrlBaseInit FGroupsInit;
    Qvlogic_ns::TEditControllerAuthGroup FAuthGroups;
    /// ShowUser sets the controls; their signals must not write back then.
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TUserFrm;

/// The value the PIN text stands for: its first four characters, blanks read as zeros, as a
/// hexadecimal number up to the first character that is none; the low 16 bits. 0 for a text
/// that does not start with a hexadecimal digit.
std::uint16_t PINValueOf(Platform::UStringView text);

/// The PIN as its four upper-case hexadecimal digits, leading zeros kept.
Platform::UString PINTextOf(std::uint16_t value);

}  // namespace Quorvel_ns
