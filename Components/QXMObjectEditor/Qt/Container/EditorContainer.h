#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QObject;
class QWidget;

namespace Bo_ns {
class IQXMClass;
}

namespace Testing {
class TEditorContainerTestAccess;
}

namespace Qxm_ctrls {

class IQXMEC_Container;
class IQXMEditorContainerProvider;
class TQXMEditControllerBase;
class TQXMEditorBase;
class TQXMEditorGUIFrame;
class TQXMEditorGUIFrameXML;

/// The container's frames by key; the container owns them.
using TEditorFrameHashMap = std::map<std::uint32_t, std::unique_ptr<TQXMEditorGUIFrame>>;

/// Shows the property editors of whatever its master controller has selected, in one editor
/// frame at a time on a host control of its own.
class TQXMEditorContainer
{
public:
    /// Called with the container before and after each update.
    using TContainerEvent = std::function<void(TQXMEditorContainer& container)>;
    /// Supplies the host the container shall use by storing it into the reference.
    using TCreateHostEvent = std::function<void(TQXMEditorContainer& container, QWidget*& host)>;

    static constexpr std::uint32_t DefaultHintOptions = 3;

    TQXMEditorContainer(std::uint32_t infoControllerType,
                        QWidget* parentControl,
                        IQXMEditorContainerProvider* provider,
                        TCreateHostEvent onCreateHost = {});
    TQXMEditorContainer(const TQXMEditorContainer&) = delete;
    TQXMEditorContainer& operator=(const TQXMEditorContainer&) = delete;
    ~TQXMEditorContainer();

    /// Whether the control changed; the host moves onto the new one.
    bool SetParentControl(QWidget* control);
    bool SetParentContainer(TQXMEditorContainer* container);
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
    bool OwnsHost() const { return FOwnsHost; }
    const Platform::UString& GetFrameName() const { return FFrameName; }

private:
    friend class Testing::TEditorContainerTestAccess;

    void CreateHostControl();
    void FreeHostControl();
    TQXMEditorGUIFrame* FindFrame(std::uint32_t key) const;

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
