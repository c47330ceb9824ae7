#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVHistory;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The controller of a project's history: the entries newest first, each a bold line with
/// time and user above its message; hidden entries only on request. The user note the
/// history keeps becomes the next entry, and setting or reverting it is an undoable property
/// change. Serves the history window and, with option 8, the project frame's last five
/// entries.
class TEditControllerHistoryEdit : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerHistoryEdit;
    /// Turns the user note into an entry.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SaveUserNoteAction = 100;
    /// The controller option that lists only the newest visible entries.
    static constexpr std::uint32_t LastEntriesOption = 8;
    static constexpr std::uint32_t LastEntriesCount = 5;

    TEditControllerHistoryEdit(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerHistoryEdit() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerHistoryEdit";
    }

    /// "History".
    Platform::UString GetElementTypeName() override;
    /// Add only in cmEdit.
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// The header line and the trimmed message, in every column.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Three lines more than the message has line feeds.
    void MeasureElement(Bo_ns::IQXMEditObject* object,
                        Qxm_ctrls::ICellCanvas* canvas,
                        std::int32_t& height) override;
    /// Line by line, the header bold.
    void DrawElementText(Bo_ns::IQXMEditObject* object,
                         Qxm_ctrls::ICellCanvas* canvas,
                         std::int32_t column,
                         const Platform::UString& text,
                         const Platform::Ui::TRect& rect,
                         bool& defaultDraw) override;
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    void InitActions() override;
    /// The element's project object, else the one that keeps the user note.
    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         Qxm_ctrls::TQXMEditControllerAction actionID) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    /// Renumbering from one only; nothing of the base's.
    void InitOptions() override;
    /// Whether the context vector changed; the history follows it.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// A project selected in the master gives its history.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    /// The view draws the rows and asks for their heights.
    void DoOnSetVisualizer(Qxm_ctrls::IVisualizer* visualizer, bool flag) override;
    std::uint32_t GetControllerTypeID() const override;

    /// 0 lists the entries that are not hidden, 1 all. A change refreshes the view in cmEdit.
    void SetShowHidden(std::uint8_t level);
    std::uint8_t GetShowHidden() const { return FShowHidden; }
    /// The history's user note; empty without history.
    Platform::UString GetUserNote() const;
    bool HasUserNote() const;
    /// Whether the note differs from the one kept when the last entry was made.
    bool IsUserNoteModified() const;
    /// Sets the note as one undoable change; false without history or when the note is
    /// the text already (then nothing is recorded), else whether the note changed.
    bool SetUserNote(const Platform::UString& text);
    /// Sets the note back to the one kept, undoable.
    void RevertText();
    /// Runs the action that turns the note into an entry; always 0.
    std::int32_t SaveUserNote();
    /// A new entry with the note as its message; the note is cleared inside the same step.
    bool AddHistoryEntry();
    /// The visible selected entries as text blocks, each closed by a line of asterisks, on
    /// the system clipboard (also for the copy action); true.
    bool CopyToClipboard() override;
    /// The note is kept as it is now.
    void KeepUserNote();
    const Platform::UString& GetKeptUserNote() const { return FKeptUserNote; }
    Qvd_ns::IQVHistory* GetHistory() const { return FHistory; }

    /// The header line and message of an entry: time stamp, user, the hidden mark, the
    /// message without its outer blanks and control characters.
    static Platform::UString FormatEntryText(Bo_ns::IBlockObject& entry);
    /// The text cut after each line feed; the pieces keep no line feed.
    static std::vector<Platform::UString> SplitLines(const Platform::UString& text);

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    /// The entry an element shows; null for anything else.
    Bo_ns::IBlockObject* EntryOf(Bo_ns::IQXMEditObject* object) const;
    bool IsEntryVisible(Bo_ns::IBlockObject& entry) const;
    /// The project object that keeps the note; null without history.
    Bo_ns::IBlockObject* GetNoteOwner() const;
    /// A parameter object of the controller's, out of the pool until it is released.
    Qxm_ctrls::TQXMEditCtrlDragObject*
    TakeActionParams(Qxm_ctrls::TQXMEditControllerAction actionID);
    /// The undoable change of the note, with the text its step shows.
    void ChangeUserNote(const Platform::UString& text, const char16_t* stepText);

    std::uint8_t FShowHidden = 0;
    Platform::UString FKeptUserNote;
    Bo_ns::IBOBaseVector* FContextVector = nullptr;
    Qvd_ns::IQVHistory* FHistory = nullptr;
};

}  // namespace Qvlogic_ns
