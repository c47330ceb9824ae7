#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Global/Ctrlglobalres.h>
#include <QXMQVLogic/Global/Ctrlglobalressub.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Controls {
class TRadioGroup;
}  // namespace Controls

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The project's global resources: resources that devices own, request, offer and release,
/// each with its master, default owner, take-over method, the texts of its six states and
/// the devices that subscribe to it.
class TGlobalResourcesFrm : public TBaseFrame
{
public:
    static constexpr int MaxTextLength = 16;
    static constexpr std::size_t StateTextCount = 6;

    explicit TGlobalResourcesFrm(QWidget* owner);
    ~TGlobalResourcesFrm() override;

    /// The page shows the project's resources, not the object selected.
    void SelectObject(Bo_ns::IBlockObject*) override {}

    Qvlogic_ns::TEditControllerGlobalRes& GetResources() { return FResources; }
    Qvlogic_ns::TEditControllerGlobalResSub& GetSubscribers() { return FSubscribers; }

    /// Shows element 0 of the resource selection; without one the details are cleared.
    void ShowResource(const Bo_ns::TObjectsList& selection);
    void ShowSubscriber(const Bo_ns::TObjectsList& selection);

    // The handlers of the form.
    void MasterChange();
    void DefaultChange();
    void TakeOverClick();
    void UseOfferBoxClick();
    void NoOwnerBoxClick();
    void DirectAccessBoxClick();
    /// Any of the six state-text edits: its tag is the text's index.
    void edtAvailableChange(QLineEdit* edit);

    QGroupBox* GroupBoxResources = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* GlobalResources = nullptr;
    QPushButton* FctAddBtn = nullptr;
    QPushButton* FctRemoveBtn = nullptr;
    QMenu* PopupMenuGR = nullptr;
    QAction* Add1 = nullptr;
    QAction* Remove1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QGroupBox* PanelGRDetail = nullptr;
    QWidget* PanelGREdit = nullptr;
    QLineEdit* GRLabel = nullptr;
    QComboBox* Master = nullptr;
    QComboBox* Default = nullptr;
    Controls::TRadioGroup* TakeOver = nullptr;
    QCheckBox* UseOfferBox = nullptr;
    QCheckBox* NoOwnerBox = nullptr;
    QCheckBox* DirectAccessBox = nullptr;
    QWidget* PanelSubscribers = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* SelSubscribers = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QMenu* PopupMenuSubs = nullptr;
    QAction* mnuAddSub = nullptr;
    QAction* mnuDelSub = nullptr;
    QLabel* LabelSubscriber = nullptr;
    QLineEdit* SubscriberEdit = nullptr;
    QWidget* PanelStatusText = nullptr;
    QLineEdit* edtAvailable = nullptr;
    QLineEdit* edtOwned = nullptr;
    QLineEdit* edtBusy = nullptr;
    QLineEdit* edtRequested = nullptr;
    QLineEdit* edtOffered = nullptr;
    QLineEdit* edtRequestOff = nullptr;

    /// The state-text edits by their tag.
    const std::array<QLineEdit*, StateTextCount>& StateTextEdits() const { return FStateEdits; }

private:
    void CreateControls();
    void CreateMenus();
    void ChangeResource(QCheckBox* box, const char16_t* property);

    Bo_ns::TQXMEditCtrlBaseInit FResourcesInit;
    Qvlogic_ns::TEditControllerGlobalRes FResources;
    Bo_ns::TQXMEditCtrlBaseInit FSubscribersInit;
    Qvlogic_ns::TEditControllerGlobalResSub FSubscribers;
    std::array<QLineEdit*, StateTextCount> FStateEdits{};
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TGlobalResourcesFrm;

}  // namespace Quorvel_ns
