#pragma once

#include <Components/QXMObjectEditor/Core/Controller/EditControllerIntf.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QObject;
class QWidget;

namespace Bo_ns {
class IBlockObject;
class IQXMClass;
}  // namespace Bo_ns

namespace Testing {
class TEditorContainerTestAccess;
}

namespace Qxm_ctrls {

class IQXMEC_Container;
class IQXMEditController;
class IQXMEditorContainerProvider;
class TQXMEditControllerBase;
class TQXMEditorBase;
class TQXMEditorGUIFrame;
class TQXMEditorGUIFrameXML;

/// The container's frames by key; the container owns them.
using TEditorFrameHashMap = std::map<std::uint32_t, std::unique_ptr<TQXMEditorGUIFrame>>;

/// Shows the property editors of whatever its master controller has selected, in one editor
/// frame at a time on a host control of its own. A slave of that master: selection, context
/// and mode changes choose the frame anew.
class TQXMEditorContainer : public IQXMEditControllerSlave
{
public:
    /// Called with the container before and after each update.
    using TContainerEvent = std::function<void(TQXMEditorContainer& container)>;
    /// Supplies the host the container shall use by storing it into the reference.
    using TCreateHostEvent = std::function<void(TQXMEditorContainer& container, QWidget*& host)>;

    static constexpr std::uint32_t DefaultHintOptions = 3;

    static constexpr std::uint32_t SelectHint = 0x1;
    static constexpr std::uint32_t AddHint = 0x2;

    TQXMEditorContainer(std::uint32_t infoControllerType,
                        QWidget* parentControl,
                        TQXMEditControllerBase* master,
                        IQXMEditorContainerProvider* provider,
                        TCreateHostEvent onCreateHost = {});
    TQXMEditorContainer(const TQXMEditorContainer&) = delete;
    TQXMEditorContainer& operator=(const TQXMEditorContainer&) = delete;
    ~TQXMEditorContainer() override;

    /// Attaches the container to another master; the frames of the old one go.
    bool SetController(TQXMEditControllerBase* master);
    /// Whether the control changed; the host moves onto the new one and the frame is chosen
    /// again.
    bool SetParentControl(QWidget* control);
    bool SetParentContainer(TQXMEditorContainer* container);
    /// The name is kept in upper case; another one chooses the frame again.
    void SetFrameName(Platform::UStringView name);
    /// Whether the state changed; activation fails while no frame can be chosen.
    bool SetActive(bool value);
    /// Deactivates and lets go of every frame and of the info object.
    void Release();
    /// Chooses and builds the frame for the master's selection; answers whether it is valid.
    bool Setup();
    /// Updates the current frame; answers whether there is one.
    bool Update();
    void DataSource_HandleSelect();
    /// Shows the text in the info frame; nothing while inactive.
    void ShowInfoText(Platform::UStringView text);
    /// Sets all the bits when none is set, clears them all when any is set; whether the set
    /// changed.
    bool SetHintOptions(std::uint32_t bits, bool on);
    std::uint32_t GetHintOptions() const { return FHintOptions; }
    std::int32_t GetContentHeight();
    std::int32_t GetContentWidth();

    std::uint32_t GetUpdateReasons(TQXMEditControllerBase* master,
                                   TQXMEditControllerAction actionID) override;
    void OnUpdate(TQXMEditControllerBase* master, std::uint32_t reason) override;
    void DetachFromMaster(TQXMEditControllerBase* master) override;

    void SetOnBeforeUpdate(TContainerEvent event) { OnBeforeUpdate = std::move(event); }
    void SetOnAfterUpdate(TContainerEvent event) { OnAfterUpdate = std::move(event); }
    /// The control the frames lay their editors out on; null before it exists.
    QWidget* GetHostControl() const { return FHost; }
    /// The read-only editor frames show their messages in, made on first use; null while the
    /// factory has no read-only text editor.
    TQXMEditorBase* GetMessageEditor();
    /// The message editor when it exists, never making one.
    TQXMEditorBase* FindMessageEditor() const { return FMessageEditor.get(); }
    /// The trace name, "EDC_<parent control>(0x<address>)" or "EDC(0x<address>)".
    const Platform::UString& GetName();
    /// Lays the shown frame out again, or has the outermost container do it; the origin is the
    /// container that asked, which is not asked back.
    void RequestLayout(TQXMEditorContainer* origin);

    TQXMEditControllerBase* GetMaster() const { return FMaster; }
    IQXMEditorContainerProvider* GetProvider() const { return FProvider; }
    TQXMEditorContainer* GetParentContainer() const { return FParentContainer; }
    QWidget* GetParentControl() const { return FParentControl; }
    std::uint32_t GetInfoControllerType() const { return FInfoControllerType; }
    bool IsActive() const { return FActive; }
    bool IsFrameValid() const { return FFrameValid; }
    std::uint32_t GetCurrentKey() const { return FCurrentKey; }
    const TEditorFrameHashMap& GetFrames() const { return FFrames; }
    TQXMEditorGUIFrame* GetCurrentFrame() const { return FindFrame(FCurrentKey); }
    TQXMEditControllerBase* GetInfoController() const { return FInfoController; }
    Bo_ns::IQXMClass* GetInfoObject() const { return FInfoObject; }
    bool OwnsHost() const { return FOwnsHost; }
    const Platform::UString& GetFrameName() const { return FFrameName; }

private:
    friend class Testing::TEditorContainerTestAccess;

    void CreateHostControl();
    void FreeHostControl();
    void CreateInfoObjects();
    void DefineInfoProperties();
    void FreeInfoObject();
    /// The info controller's context: the info object.
    bool GetInfoContext(IQXMEditController* sender,
                        IQXMEditController* remote,
                        Bo_ns::IBlockObject*& context);
    TQXMEditorGUIFrame* FindFrame(std::uint32_t key) const;
    /// The frame of the class's GUI frame, made and filed on first use; null for a class
    /// without that frame.
    TQXMEditorGUIFrameXML* GetXMLFrame(Platform::UStringView className,
                                       Platform::UStringView frameName,
                                       TQXMEditControllerBase* dataSource);
    TQXMEditorGUIFrame* GetGenericFrame();
    /// Whether a parent container shows the frame of the class now (for an empty class name,
    /// the frame of that name over several classes, built for the same master): a container
    /// never shows it again inside it, so that a frame whose pages list the frame itself does
    /// not nest without end.
    bool IsShownByParent(Platform::UStringView className, Platform::UStringView frameName);
    TQXMEditorGUIFrameXML* GetInfoFrame();
    bool IsCurrentFrameValid();
    void HideCurrentFrame();
    void ClearFrames();
    void UpdateHostRanges();

    QWidget* FParentControl = nullptr;
    TQXMEditControllerBase* FMaster = nullptr;
    IQXMEC_Container* FECContainer = nullptr;
    Bo_ns::IQXMClass* FInfoObject = nullptr;
    TQXMEditControllerBase* FInfoController = nullptr;
    QWidget* FHost = nullptr;
    std::uint32_t FInfoControllerType = 0;
    IQXMEditorContainerProvider* FProvider = nullptr;
    Platform::UString FName;
    bool FActive = false;
    bool FFrameValid = false;
    bool FInLayout = false;
    std::uint32_t FCurrentKey = 0;
    TEditorFrameHashMap FFrames;
    std::unique_ptr<TQXMEditorBase> FMessageEditor;
    TContainerEvent OnBeforeUpdate;
    TContainerEvent OnAfterUpdate;
    TQXMEditorGUIFrame* FGenericFrame = nullptr;
    TQXMEditorGUIFrameXML* FInfoFrame = nullptr;
    Platform::UString FFrameName = u"GENERIC_GUI_FRAME";
    bool FOwnsHost = true;
    TCreateHostEvent OnCreateHost;
    TQXMEditorContainer* FParentContainer = nullptr;
    std::uint32_t FHintOptions = DefaultHintOptions;
    /// Watches the host's size changes, where the platform hooks the host's window procedure;
    /// removed again before the host goes.
    std::unique_ptr<QObject> FOldHostWindowProc;
};

}  // namespace Qxm_ctrls
