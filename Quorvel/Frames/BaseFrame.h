#pragma once

#include <Components/Controls/Popup/PopupBaseFrame.h>
#include <HWDB/XMLParser/Parts/ConfigurableControl.h>
#include <Platform/Loop/LoopTimer.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtPublishedProps.h>
#include <Quorvel/App/QV5ECContainer.h>
#include <Quorvel/Frames/FrameClass.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

class QGroupBox;
class QLabel;
class QScrollArea;

namespace Bo_ns {
class IBlockObject;
class IHWConfigControlAction;
class TObjectsList;
}  // namespace Bo_ns

namespace Platform::Ui {
class TImageList;
}  // namespace Platform::Ui

namespace Qxmcslib_ns {
class IUDPMsgV6;
}  // namespace Qxmcslib_ns

namespace Quorvel_ns {

class TSubFrameList;
class TSubFrameManager;

/// What the frame keeps of its optional panels and its state.
struct TBaseFrameData
{
    /// The registered sub-panels, each once, in the order of their addresses.
    std::set<QWidget*> SubPanels;
    /// Between EnableFrame and DisableFrame.
    bool Initialized = false;
    /// While LayoutSubPanels runs.
    bool LayingOut = false;
};

/// The base of every editor frame and of most panes: its place in the main window's frame
/// switching, the container its own edit controllers live in, the common look and stored view
/// state of its trees and splitters, the folded objects-modified notice to the main window,
/// the optional sub-panels the hardware database chooses, and the image mask list.
///
/// How a frame kind is built: its constructor runs this one, then creates its edit controllers
/// with GetContainer() as their owner (usually with a TQXMEditCtrlBaseInit naming the tree
/// that shows the controller's list), creates its property-editor container as a slave of its
/// main controller, parented to a panel of the frame, client-aligned and given the name of its
/// GUI definition ("GENERIC_GUI_FRAME"), binds its Add and Remove buttons and menu items to
/// the controller's actions 1 and 7, sets the font of its trees and their headers to the
/// frame's font, and, with tabs, constructs its TSubFrameManager. Its destructor unbinds the
/// menu items and destroys its editor container, controllers and sub-frame manager. The kind
/// defines its frame class beside it (extern const TQVFrameClass FrameClass_TMyFrm, made
/// with CreateFrameOf<TMyFrm>), and frames are made only through that class or
/// CreateFrameOf: the steps that need the kind's virtual operations, the controllers'
/// announcement and the styling after the construction, the view state, disabling and the
/// controllers' withdrawal before the destruction, run around the kind there.
///
/// Main thread only.
class TBaseFrame : public Popupbase::TPopupBaseFrame, public Hwinfo_ns::IQXMConfigurableControl
{
public:
    TBaseFrame(QWidget* owner, const Qvd_ns::TQVFrameClass& frameClass);
    ~TBaseFrame() override;
    TBaseFrame(const TBaseFrame&) = delete;
    TBaseFrame& operator=(const TBaseFrame&) = delete;

    /// The record the frame was made by.
    const Qvd_ns::TQVFrameClass& GetFrameClass() const { return FFrameClass; }
    Platform::UString GetClassName() const { return Platform::UString(FFrameClass.ClassName); }

    // The operations a frame kind may override, in their order.
    /// Whether the main window may switch to another frame.
    virtual bool CanLeave();
    virtual void DevicesChanged();
    /// A message the communication client delivered, while the frame is shown.
    virtual void OnDeviceMessage(Qxmcslib_ns::IUDPMsgV6* message);
    /// After the frame is shown.
    virtual void SelectObject(Bo_ns::IBlockObject* object);
    virtual Platform::UString GetCaption();
    /// Stores a new caption and tells the main window; false for the current one.
    virtual bool SetCaption(Platform::UStringView caption);
    /// The name the view state is stored under: the class name.
    virtual Platform::UString GetFrameName();
    /// Hook of DisableFrame (without a sub-frame manager).
    virtual void ExitFrame();
    /// Hook of EnableFrame.
    virtual void InitFrame();
    /// Hook of LayoutSubPanels for each panel it places, before the panel is positioned.
    virtual void ShowSubPanel(QWidget* panel);
    /// Hook of LayoutSubPanels for every registered panel.
    virtual void SubPanelVisibilityChanged(QWidget* panel, bool visible);
    /// Appends one entry per tab of the frame's sub-frame manager.
    virtual void FillSubFrameList(TSubFrameList& list);
    /// The label that shows control hints; none.
    virtual QLabel* GetHintDisplay();
    /// The sender's tool tip into the hint display.
    virtual void ShowControlHint(QObject* sender);
    /// Empties the hint display when the sender has a hint.
    virtual void ClearControlHint(QObject* sender);

    // IQXMConfigurableControl: no part of the editor links a frame, but a frame can be linked
    // as any configurable control.
    void SetControlOwner(Bo_ns::IHWConfigControlAction* action) override;
    /// Forgets the owner before it tells it to forget the frame.
    void ReleaseControlOwner() override;
    /// DoQueryControlOwner.
    void RefreshFromAction() override;
    /// DoSetSourceList.
    void SetListItems(const Bo_ns::TObjectsList& list) override;
    /// The frame itself.
    Hwinfo_ns::TControlComponent GetControlComponent() override;
    Bo_ns::IHWConfigControlAction* GetControlOwner() const { return FControlOwner; }

    /// The frame's sub-frame manager; none.
    virtual TSubFrameManager* GetSubFrameManager();

    void SetActionLinkName(Platform::UStringView name) override;
    Platform::UString GetActionLinkName() const override;
    /// Ignored.
    void SetActionProperty(Platform::UStringView name) override;
    /// Empty.
    Platform::UString GetActionProperty() const override;
    /// 0.
    std::int32_t GetValue() const override;
    /// Ignored.
    void SetValue(std::int32_t value) override;
    virtual void SetFrameValue(std::int32_t value);
    std::int32_t GetFrameValue() const { return FFrameValue; }

    /// Puts the independent controllers into edit mode (a controller already editing takes
    /// its context again), runs InitFrame and enables the active sub-frame.
    void EnableFrame();
    /// Switches the independent controllers off, then disables the active sub-frame, or runs
    /// ExitFrame without a sub-frame manager.
    void DisableFrame();
    bool IsInitialized() const { return FData->Initialized; }

    /// Keeps the object as the one the main window hears of; with notify the notice goes out
    /// 100 ms after the last call of a burst.
    void NotifyModified(Bo_ns::IBlockObject* object, bool notify);
    void NotifyChanged(bool notify) { NotifyModified(nullptr, notify); }
    Bo_ns::IBlockObject* GetPendingObject() const { return FPendingObject; }
    Platform::TLoopTimer& GetNotifyTimer() { return FNotifyTimer; }

    /// Registers an optional panel and hides it.
    void HideSubPanel(QWidget* panel);
    /// Stacks the registered panels the list's captions name ("PREFIX.NAME" or "Name", case
    /// ignored), in list order, and hides the others.
    void LayoutSubPanels(const Bo_ns::TObjectsList& list);
    bool IsLayingOut() const { return FData->LayingOut; }
    const TBaseFrameData& GetFrameData() const { return *FData; }

    /// The mask list of a list of 16-pixel icons: each picture with its bottom row white, and
    /// white transparent.
    static void BuildMaskList(const Platform::Ui::TImageList& source,
                              Platform::Ui::TImageList& target);

    /// The colour of the frames' splitters: the inactive-border colour 20 % darker when it is
    /// light, else 20 % brighter.
    static Platform::Ui::TColor SplitterColor(Platform::Ui::TColor inactiveBorder);

    /// The owner of the frame's own edit controllers.
    TQXMECContainerQV5BF& GetContainer() { return FContainer; }
    /// The frame's window for private messages.
    Platform::HWND Handle() const { return FMessageWindow->Handle(); }

protected:
    /// The scrolled pane the optional panels stand in: a captioned group box filling the
    /// frame with a scroll box inside, whose content (named when a name is given) has the
    /// size given. Answers the content.
    QWidget* CreateOptionsPane(const QString& caption,
                               const char* contentName,
                               QSize contentSize,
                               QGroupBox*& group,
                               QScrollArea*& scroll);
    virtual void DoSetSourceList(const Bo_ns::TObjectsList& list);
    /// Asks the control owner (which must be set) to update the frame.
    virtual void DoQueryControlOwner();
    /// The frame window's procedure; kinds that handle messages of their own call this one
    /// for the rest.
    virtual void WndProc(Platform::TMessage& message);
    /// The main window's window; 0 without one.
    static Platform::HWND MainFormHandle();

private:
    template <class TKind>
    friend class TFrameInstance;

    /// After the kind's construction: the controllers are announced, the controls styled.
    void AfterConstruction();
    /// Before the kind's destruction.
    void BeforeDestruction();
    void BindSourceLinks();
    void StyleComponents();
    void SaveViewState();
    void ModifiedTimerElapsed();

    const Qvd_ns::TQVFrameClass& FFrameClass;
    std::unique_ptr<TBaseFrameData> FData;
    Platform::TLoopTimer FNotifyTimer;
    Bo_ns::IBlockObject* FPendingObject = nullptr;
    std::int32_t FFrameValue = 0;
    TQXMECContainerQV5BF FContainer;
    Platform::UString FCaption;
    Platform::UString FActionLinkName;
    Bo_ns::IHWConfigControlAction* FControlOwner = nullptr;
    PlatformQt::TQtPublishedProps FProps;
    std::unique_ptr<Platform::TMessageWindow> FMessageWindow;
    bool FDestructionPrepared = false;
};

/// The complete frame of a kind: it runs the base's after-construction step once the kind is
/// built and its before-destruction step while the kind still exists, so both see the kind's
/// virtual operations, whether the frame is deleted directly or with its parent.
template <class TKind>
class TFrameInstance final : public TKind
{
public:
    /// Arguments after the owner go to the kind's constructor.
    template <class... TArgs>
    explicit TFrameInstance(QWidget* owner, TArgs&&... args)
        : TKind(owner, std::forward<TArgs>(args)...)
    {
        this->AfterConstruction();
    }
    ~TFrameInstance() override { this->BeforeDestruction(); }
};

/// The creator of a frame class: a complete frame of the kind.
template <class TKind>
TBaseFrame* CreateFrameOf(QWidget* owner)
{
    return new TFrameInstance<TKind>(owner);
}

}  // namespace Quorvel_ns
