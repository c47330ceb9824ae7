#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/OLEDragDropIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <vector>

namespace Qvd_ns {
class IQVFileManager;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The resource files a project carries inside itself: added by name from the file dialog or
/// dropped from the desktop, removed, and one file's content replaced by another file's. Every
/// add is tested first, as a whole: the file manager must accept each file, and the container
/// keeps at most its number of files and its number of bytes.
class TEditControllerFiles : public TEditControllerQVBOBase,
                             public Qxm_ctrls::IEditControllerOLEDragDrop
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerFiles;
    /// Adds the files the parameters name, after the frame's dialog chose them.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SelectAddAction = 100;
    /// Rebuilds the list.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SelectPathAction = 101;
    /// Replaces the selected resource's content with the file the parameters name.
    static constexpr Qxm_ctrls::TQXMEditControllerAction ChangeFileAction = 102;
    /// The longest name a drop hands on; a longer one is cut.
    static constexpr std::size_t MaxDroppedNameLength = 259;

    TEditControllerFiles(Qxm_ctrls::IQXMEC_Container* owner,
                         const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerFiles() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerFiles";
    }

    /// "Files".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Column 0 the row number from 1, column 1 the resource's label.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    /// The element's resource; the file manager for its own object.
    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         Qxm_ctrls::TQXMEditControllerAction actionID) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    /// No options of its own.
    void InitOptions() override;
    /// Whether the file manager changed.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void DoHandleECMsg(Platform::TMessage& message) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    // Files dragged in from the desktop.
    std::int32_t DragOverData(const Platform::Ui::TDragDataObject* data,
                              std::int32_t shift,
                              std::int32_t x,
                              std::int32_t y,
                              std::uint32_t& effect) override;
    std::int32_t DropData(const Platform::Ui::TDragDataObject* data,
                          std::int32_t shift,
                          std::int32_t x,
                          std::int32_t y,
                          std::uint32_t& effect) override;

    /// The names the drop carries, each as a list object with its index; whether there was
    /// one.
    static bool ExtractFileNames(const Platform::Ui::TDragDataObject* data,
                                 Bo_ns::TObjectsList& list);
    /// Whether every file may join the container; with message a refusal is shown, naming
    /// the one file or "One of the files", with the text of the worst result.
    bool CheckFiles(const std::vector<Platform::UString>& names, bool withMessage);
    /// Replaces the one target resource's content with the one named file; false when either
    /// is missing, the file does not pass or cannot be read.
    bool ChangeFileContent(Qxm_ctrls::TQXMEditCtrlDragObject* params);

    Qvd_ns::IQVFileManager* GetFileManager() const { return FFileManager; }
    std::uint64_t GetStoredSize() const { return FStoredSize; }
    std::uint64_t GetMaxSize() const { return FMaxSize; }
    std::uint32_t GetMaxFiles() const { return FMaxFiles; }

protected:
    /// All or nothing: the files are checked first, then added one by one.
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;

private:
    /// The names the list objects carry as captions.
    static std::vector<Platform::UString> NamesOf(const Bo_ns::TObjectsList& list);
    bool CanAddFiles() const;
    /// Registers the window for the files notification, or removes it.
    void SetDispatching(bool on);
    /// Runs the add with the names; whether it did.
    bool AddFiles(const Bo_ns::TObjectsList& names);

    Qvd_ns::IQVFileManager* FFileManager = nullptr;
    /// 64 bits: a sum of 32-bit parts could pass a file of 4 GiB and more.
    std::uint64_t FStoredSize = 0;
    const std::uint64_t FMaxSize;
    const std::uint32_t FMaxFiles;
};

}  // namespace Qvlogic_ns
