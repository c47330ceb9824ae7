#pragma once

#include <QWidget>

class QEventLoop;

namespace Qxmaudiofrm {
class TQXMAudioFrm;
}  // namespace Qxmaudiofrm

namespace Qxmfunctionframe {
class TQXMFunctionFrm;
}  // namespace Qxmfunctionframe

namespace Qxmlogicfrm {
class TQXMLogicFrame;
}  // namespace Qxmlogicfrm

namespace Qxmportsframe {
class TQXMPortsFrm;
}  // namespace Qxmportsframe

namespace Qxmpotfrm {
class TQXMPotFrm;
}  // namespace Qxmpotfrm

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// What the five floating source pickers share: one frame over the whole client area, the
/// sizeable tool-window border, the placement kept in the program settings, Escape ending the
/// tree's search before it hides the window, and the frame let go when the window closes.
/// Each window exists once; the main window makes them hidden at the program's start.
class TSourceToolWindow : public QWidget
{
public:
    /// The placement's defaults when the settings hold none.
    static constexpr int PlacementWidth = 250;
    static constexpr int PlacementHeight = 450;
    static constexpr int PlacementLeft = 100;
    static constexpr int PlacementTop = 100;

    ~TSourceToolWindow() override;

    /// Brings a window that lies on no monitor back into view, then lets the window re-read
    /// what it follows. Runs when the window becomes the active one.
    void FormActivate();
    /// Always true; the window first lets its frame's destination go.
    bool FormCloseQuery();
    /// The boolean program setting of the name ("AutoSelectNext", "HideUnlabeled"); false
    /// without settings.
    static bool Setting(const char16_t* name);

protected:
    struct TLook
    {
        const char* ObjectName;
        const char* Caption;
        int ClientWidth;
        int ClientHeight;
        /// The window sees the keys before its controls (Escape).
        bool KeyPreview;
        bool StayOnTop;
        /// The stored placement is taken at creation.
        bool PlacedAtCreation;
        /// Activation checks the screen; hiding stores the placement, showing restores it.
        bool KeepsPlacement;
    };

    explicit TSourceToolWindow(const TLook& look);

    /// Puts the frame over the whole client area with its minimum size (none when empty).
    void PlaceFrame(QWidget* frame, QSize minimum);
    virtual Vtfilterablestringtree::TVTFilterableStringTree* FrameTree() const = 0;
    virtual void Activated() {}
    /// After the placement was restored on showing.
    virtual void Shown() {}
    virtual void BeforeClose() {}

    void LoadPlacement();
    void SavePlacement();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// Escape: the search ends, else the window hides; whether the key was taken.
    bool EscapePressed();

    TLook FLook;
};

/// "Audio Sources": the program's audio picker.
class TQXMAudioSources : public TSourceToolWindow
{
public:
    explicit TQXMAudioSources();
    ~TQXMAudioSources() override;

    Qxmaudiofrm::TQXMAudioFrm* QXMAudioFrm = nullptr;

protected:
    Vtfilterablestringtree::TVTFilterableStringTree* FrameTree() const override;
    void Activated() override;
    void BeforeClose() override;
};

/// "Key Functions": the key-function picker.
class TQXMFctForm : public TSourceToolWindow
{
public:
    explicit TQXMFctForm();
    ~TQXMFctForm() override;

    Qxmfunctionframe::TQXMFunctionFrm* FunctionFrm = nullptr;

protected:
    Vtfilterablestringtree::TVTFilterableStringTree* FrameTree() const override;
};

/// "Logic Sources": the program's logic picker; its tree is built in the background, which
/// showing and activating only start.
class TQXMLogicSources : public TSourceToolWindow
{
public:
    explicit TQXMLogicSources();
    ~TQXMLogicSources() override;

    Qxmlogicfrm::TQXMLogicFrame* QXMLogicFrame = nullptr;

protected:
    Vtfilterablestringtree::TVTFilterableStringTree* FrameTree() const override;
    void Activated() override;
    void Shown() override;
    void BeforeClose() override;
};

/// "Select link source": the program's ports picker, shown modally by the device link frame,
/// which also sets its caption.
class TQXMPorts : public TSourceToolWindow
{
public:
    explicit TQXMPorts();
    ~TQXMPorts() override;

    /// Shows the window modal to the whole program until it hides (Select, Cancel or its
    /// close button); answers how the frame ended it, 0 when it was just closed.
    int ShowModal();

    Qxmportsframe::TQXMPortsFrm* QXMPortsFrm = nullptr;

protected:
    Vtfilterablestringtree::TVTFilterableStringTree* FrameTree() const override;
    void hideEvent(QHideEvent* event) override;

private:
    QEventLoop* FModalLoop = nullptr;
};

/// "Potentiometers/Encoders": the pot picker, neither on top nor placed at its creation.
class TQXMPotSourceFrm : public TSourceToolWindow
{
public:
    explicit TQXMPotSourceFrm();
    ~TQXMPotSourceFrm() override;

    Qxmpotfrm::TQXMPotFrm* PotFrm = nullptr;

protected:
    Vtfilterablestringtree::TVTFilterableStringTree* FrameTree() const override;
    void BeforeClose() override;
};

}  // namespace Quorvel_ns
