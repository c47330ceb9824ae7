#pragma once

#include <Platform/Ui/DragObject.h>

#include <QLineEdit>
#include <QPoint>

#include <functional>

namespace Qvd_ns {
class IPotID;
}  // namespace Qvd_ns

namespace Qxmpotfrm {

/// A read-only one-line edit that shows the pot assigned to a property and takes a new one by
/// drag and drop. A dropped pot is reported through OnIDChange as the pending id, which lives
/// only while the handler runs; the owner applies it and shows the applied pot with SetPotID.
class TQXMPotLink : public QLineEdit
{
public:
    static constexpr char16_t NotAssignedText[] = u"(not assigned)";
    static constexpr char16_t DisplayOnlySuffix[] = u" (Display Only)";

    explicit TQXMPotLink(QWidget* parent = nullptr);
    ~TQXMPotLink() override;

    /// The shown pot; the shared no-pot value when none.
    Qvd_ns::IPotID* GetPotID() const { return FAssignedID; }
    /// Shows the pot (null: the shared no-pot value).
    void SetPotID(Qvd_ns::IPotID* id);
    /// The pot just dropped; null outside OnIDChange.
    Qvd_ns::IPotID* PendingID() const { return FPendingID; }

    void SetShowStereo(bool on);
    void SetShowOwner(bool on);
    void SetShowDisplayOnly(bool on);
    bool GetShowStereo() const { return FShowStereo; }
    bool GetShowOwner() const { return FShowOwner; }
    bool GetShowDisplayOnly() const { return FShowDisplayOnly; }

    /// The text of the assigned pot, never of the pending one.
    void UpdateText();

    /// Whether a drop would be taken: a controller's drag object with exactly one source
    /// object, a pot id the shown pot accepts.
    bool DragOver(QObject* sender, Platform::Ui::TDragControlObject* source, QPoint position);
    /// Takes a copy of the one dropped pot, empties the drag object's lists and reports the
    /// copy; the copy is gone when this returns.
    void DragDrop(QObject* sender, Platform::Ui::TDragControlObject* source, QPoint position);

    /// A pot was dropped; the sender is the link.
    std::function<void(TQXMPotLink*)> OnIDChange;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// With notify the owner hears of the pot in any case; without, a pot of the shown value
    /// changes nothing.
    void SetPendingID(Qvd_ns::IPotID* id, bool notify);

    Qvd_ns::IPotID* FAssignedID = nullptr;
    Qvd_ns::IPotID* FPendingID = nullptr;
    bool FShowStereo = false;
    bool FShowOwner = false;
    bool FShowDisplayOnly = false;
};

}  // namespace Qxmpotfrm
