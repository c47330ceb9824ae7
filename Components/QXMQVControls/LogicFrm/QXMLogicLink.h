#pragma once

#include <Platform/Ui/DragObject.h>

#include <QLineEdit>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

namespace Qvd_ns {
class ILogicID;
class TLogicID;
}  // namespace Qvd_ns

namespace Qxmlogicfrm {

class TQXMLogicFrame;

/// A read-only one-line edit that shows the logic source assigned to a property. A dropped id
/// is reported through OnIDChange and kept as the pending id; the owner applies it and shows
/// the applied value with SetLogicID.
class TQXMLogicLink : public QLineEdit
{
public:
    explicit TQXMLogicLink(QWidget* parent = nullptr);
    ~TQXMLogicLink() override;

    /// The shown id; the shared unassigned id when none.
    virtual Qvd_ns::ILogicID* GetLogicID() const { return FAssignedID; }
    /// The shown text: the id's display name, with its device when that is not the device of
    /// the id's owner.
    virtual void UpdateText();

    /// Shows the id (null: the shared unassigned id); the pending id stays.
    void SetLogicID(Qvd_ns::ILogicID* id);
    /// Takes a dropped id: with fire, or for another value than the shown one, it becomes the
    /// pending id and the owner hears of it while the link shows a bound value. The frame that
    /// knows this link takes it as its destination again in every case.
    void AssignLogicID(Qvd_ns::ILogicID* id, bool fire);
    /// The last id dropped on the link.
    Qvd_ns::ILogicID* PendingID() const { return FPendingID; }

    /// Whether a drop would be taken: a controller's drag object with exactly one source
    /// object, a logic id the shown id accepts.
    bool DragOver(QObject* sender, Platform::Ui::TDragControlObject* source, QPoint position);
    void DragDrop(QObject* sender, Platform::Ui::TDragControlObject* source, QPoint position);

    void SetFrame(TQXMLogicFrame* frame);
    TQXMLogicFrame* Frame() const;

    /// A drop was taken; the sender is the link.
    std::function<void(TQXMLogicLink*)> OnIDChange;
    /// Only stored for the owner: the text decides by itself whether it shows the device.
    bool ShowDevice = false;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static Qvd_ns::ILogicID* DraggedID(Platform::Ui::TDragControlObject* source);

    Qvd_ns::ILogicID* FAssignedID = nullptr;
    Qvd_ns::ILogicID* FPendingID = nullptr;
    QPointer<TQXMLogicFrame> FFrame;
    /// The dropped id's copy: the picker's tree may be rebuilt while it is pending.
    std::unique_ptr<Qvd_ns::TLogicID> FPendingCopy;
};

}  // namespace Qxmlogicfrm
