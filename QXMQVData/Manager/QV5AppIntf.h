#pragma once

#include <Platform/Base/Guid.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
class IQXMEditClipboard;
}  // namespace Bo_ns

namespace Qxmutil_ns {
class IQXMAppService;
}  // namespace Qxmutil_ns

namespace Qxmcc_ns {
class IQXMCommunicationClient;
}  // namespace Qxmcc_ns

namespace Qvd_ns {

class IBaseDevice;
class IQVConfig;
class IQXMQVAppBase;
/// The frame class of an editor frame: defined by the shell, which alone makes frames.
class TQVFrameClass;

/// One entry of the application's frame registry: the editor frame of a data class and the
/// caption the program shows for objects of it.
struct TQVFrameInfo
{
    const TQVFrameClass* FrameClass = nullptr;
    Platform::UString Caption;
};

/// The program's main window as the application reaches it: the window that its private
/// messages go to. The shell implements it.
class IQVMainForm
{
public:
    virtual ~IQVMainForm() = default;
    /// 0 while the window has no message window.
    virtual Platform::HWND GetMessageHandle() const = 0;
};

/// The class id under which the editor's application offers IQxmQV5App.
extern const Platform::TGUID ClassID_TQV5App;

/// The project tree's navigation as the application and the project controllers reach it.
class IQXMAppNavigate
{
public:
    virtual ~IQXMAppNavigate() = default;

    /// Selects the object in the project tree; false while a navigation runs already.
    virtual bool Navigate(Bo_ns::IBlockObject* object) = 0;
    /// The object of the tree's navigation action: null for another action id, and with
    /// onlyWhileRunning while that action does not run. treeNode picks the node that shows the
    /// object (it or its nearest listed parent) instead of the object being selected.
    virtual Bo_ns::IBlockObject*
    GetNavigationObject(std::uint32_t actionID, bool onlyWhileRunning, bool treeNode) = 0;
};

/// The editor's application as the project data and the controllers see it; the shell
/// implements it.
class IQxmQV5App
{
public:
    virtual ~IQxmQV5App() = default;

    virtual Qxmutil_ns::IQXMAppService* AsAppService() = 0;
    /// The data application: project manager, active project, undo manager.
    virtual IQXMQVAppBase* AsQVBase() = 0;
    /// The application's edit clipboard; null while it has none.
    virtual Bo_ns::IQXMEditClipboard* GetEditClipboard() = 0;
    /// The program settings; null while they are not loaded.
    virtual IQVConfig* GetConfig() = 0;
    /// Null before the application's start.
    virtual Qxmcc_ns::IQXMCommunicationClient* GetCommunicationClient() = 0;
    /// Asks the project tree: with nodeOfSelection the tree node that shows the current
    /// selection, else the object last handed to its selection. Null without a project tree.
    virtual Bo_ns::IBlockObject* GetTreeSelection(bool nodeOfSelection) = 0;
    /// Selects the object in the project tree; false without a project tree or when the tree
    /// did not take it.
    virtual bool SelectInTree(Bo_ns::IBlockObject* object) = 0;
    /// The project tree's navigation; null while the application has no project tree.
    virtual IQXMAppNavigate* GetNavigator() = 0;
    /// The frame registry's entry of the data class; an empty entry when it has none.
    virtual const TQVFrameInfo& GetGUIEditorInfo(const Platform::TGUID& classID) = 0;
    /// Inserts or replaces the registry's entry of the class id, which must outlive the
    /// registry (a static id in practice).
    virtual void RegisterFrameInfo(const Platform::TGUID* classID, const TQVFrameInfo& info) = 0;
    /// The device that owns the project tree's current element or one of its parents; null
    /// without a project tree or when none of them belongs to a device.
    virtual IBaseDevice* GetSelectedObjectDevice() = 0;
    /// Whether the action (controller type id << 16 | action id) changes the fitting; a
    /// property change (58) only for the property named in the parameters.
    virtual bool IsDSPUpdateFittingAction(std::uint32_t key,
                                          Platform::UStringView propertyName) = 0;
    /// The main window; null before it installed itself.
    virtual IQVMainForm* GetMainForm() = 0;
    /// Set while the main window creates or opens a project, so that the project tree's
    /// selection survives the change.
    virtual void SetRestoreTreeSelection(bool on) = 0;
};

/// The editor's application of the process; null before the shell made it and after it went.
IQxmQV5App* GetQV5App();
/// Installs the application, or with null takes it away. Not owned.
void SetQV5App(IQxmQV5App* app);

}  // namespace Qvd_ns
