#pragma once

#include <Platform/Ui/DragObject.h>
#include <QXMQVLogic/QVControls/AudioLinkIntf.h>

#include <QLineEdit>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

namespace Bo_ns {
class ICharFilter;
}

namespace Qvd_ns {
class IAudioID;
class TAudioID;
}  // namespace Qvd_ns

namespace Qxmaudiofrm {

class TQXMAudioFrm;

/// A one-line edit that shows the audio source assigned to a property: an audio id's name or
/// a stream name. A dropped id is reported through OnIDChange and kept as the pending id
/// until the owner shows the applied value again with SetAudioID. Stream names can be typed;
/// the stream name's own checker decides which characters pass.
class TQXMAudioLink : public QLineEdit, public Qvlogic_ns::IQXMAudioLink
{
public:
    explicit TQXMAudioLink(QWidget* parent = nullptr);
    ~TQXMAudioLink() override;

    /// The shown id; the shared unassigned id when none.
    Qvd_ns::IAudioID* GetAudioID() const { return FAssignedID; }
    /// Shows the id (null: the shared unassigned id) and forgets the pending one. Only a
    /// stream name can be typed into.
    void SetAudioID(Qvd_ns::IAudioID* id) override;
    /// The id dropped and not yet confirmed by SetAudioID; null after SetAudioID.
    Qvd_ns::IAudioID* PendingID() const override { return FPendingID; }
    void SetShowStereo(bool on);
    bool ShowStereo() const { return FShowStereo; }
    void SetShowDevice(bool on);
    bool ShowDevice() const { return FShowDevice; }
    /// Whether typed text waits to be committed.
    bool IsEdited() const { return FEdited; }
    /// Takes a dropped id: with fire set, or for another value than the shown one, the id
    /// becomes the pending id and the owner hears of it. The frame that knows this link takes
    /// it as its destination again in every case.
    void ChangeAudioID(Qvd_ns::IAudioID* id, bool fire);

    /// Whether a drop of the source would be taken: a drag object of a controller with
    /// exactly one source object, an audio id the shown id accepts.
    bool DragOver(QObject* sender, Platform::Ui::TDragControlObject* source, QPoint position);
    void DragDrop(QObject* sender, Platform::Ui::TDragControlObject* source, QPoint position);

    /// The frame that last took this link as its destination; set by that frame.
    void SetFrame(TQXMAudioFrm* frame);
    TQXMAudioFrm* Frame() const;

    /// The controller that lists the link's sources takes its drops: the handler replaces
    /// OnIDChange.
    void SetOnIDChange(TIDChangeEvent event) override;

    /// A drop was taken; the sender is the link.
    std::function<void(TQXMAudioLink*)> OnIDChange;
    /// The shown text changed or typed text was committed; the sender is the link.
    std::function<void(TQXMAudioLink*)> OnTextChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// The dragged id when the source carries exactly one audio id; else null.
    static Qvd_ns::IAudioID* DraggedID(Platform::Ui::TDragControlObject* source);
    void RefreshText();
    void MarkEdited();
    void Commit();
    void SetBaseColor(bool window);
    bool IsStreamName() const { return FChecker != nullptr || FStreamName; }

    Qvd_ns::IAudioID* FAssignedID = nullptr;
    Qvd_ns::IAudioID* FPendingID = nullptr;
    /// The dropped id's copy while it is pending: the source tree may rebuild meanwhile.
    std::unique_ptr<Qvd_ns::TAudioID> FPendingCopy;
    /// The former pending copy when the owner showed it as the assigned id.
    std::unique_ptr<Qvd_ns::TAudioID> FAssignedCopy;
    bool FShowStereo = false;
    bool FShowDevice = false;
    bool FEdited = false;
    const Bo_ns::ICharFilter* FChecker = nullptr;
    bool FStreamName = false;
    QPointer<TQXMAudioFrm> FFrame;
};

}  // namespace Qxmaudiofrm
