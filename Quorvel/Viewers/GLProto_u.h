#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>
#include <QXMCSLib/UDPMsg.h>

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace Qxmcc_ns {
class TQXMCommunicationClient;
}  // namespace Qxmcc_ns

namespace Quorvel_ns {

/// A small painted rectangle with a brush and a pen colour; a hatched brush shows grey
/// diagonals over the window colour. Its hint is shown whenever the mouse rests on it.
class TShape : public QWidget
{
public:
    using TMouseDownEvent = std::function<void(TShape* sender, Qt::MouseButton button)>;

    explicit TShape(QWidget* parent);

    Platform::Ui::TColor GetBrushColor() const { return FBrush; }
    void SetBrushColor(Platform::Ui::TColor color);
    Platform::Ui::TColor GetPenColor() const { return FPen; }
    void SetPenColor(Platform::Ui::TColor color);
    void SetHatched(bool hatched);
    Platform::UString GetHint() const { return FHint; }
    void SetHint(const Platform::UString& hint);

    TMouseDownEvent OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Platform::Ui::TColor FBrush = Platform::Ui::clWhite;
    Platform::Ui::TColor FPen = Platform::Ui::clBlack;
    bool FHatched = false;
    Platform::UString FHint;
};

/// What the monitor last accepted for one global logic since its memory was reset.
struct TGLStateEntry
{
    std::int32_t LastSenderIP = -1;
    std::uint8_t LastValue = 255;
};

/// The stay-on-top tool window that shows what the devices broadcast about the first 200
/// global logics of the active project: a grid of shapes (red on, green off, grey unknown,
/// black not monitored, a yellow pen when two devices set one logic) with a log of the
/// changes. A left click switches a global logic on the network. It listens through a
/// communication client of its own, which polls on the main thread's timer while the window
/// exists; what arrives while it is hidden is dropped. Main thread only.
class TGLProtoForm : public QWidget
{
public:
    static constexpr int StateCount = 200;
    static constexpr int Columns = 20;
    static constexpr int Rows = 10;

    explicit TGLProtoForm(QWidget* owner);
    ~TGLProtoForm() override;
    TGLProtoForm(const TGLProtoForm&) = delete;
    TGLProtoForm& operator=(const TGLProtoForm&) = delete;

    void CreateStateShapes();
    void UpdateLogicState(std::uint32_t index, std::uint8_t value, std::uint32_t sender);

    void UDPBroadcastReceived(Qxmcc_ns::TQXMCommunicationClient* sender,
                              const Qxmcslib_ns::TUDPMsg& udpMsg);
    void FormShow();
    void FormResize();
    void Splitter1Moved();
    void ResetClick();
    void CloseBtnClick();
    void Memo1Change();
    void Shape1MouseDown(TShape* sender, Qt::MouseButton button);

    Qxmcc_ns::TQXMCommunicationClient& GetClient() { return *FClient; }
    const TGLStateEntry& GetStateEntry(int index) const { return FStates[index]; }
    TShape* GetShape(int index) const { return FShapes[index]; }
    /// The switch command for the logic, as the monitor sends it.
    static Qxmcslib_ns::TUDPMsg
    MakeSwitchCommand(std::uint32_t projectID, std::uint16_t index, std::uint8_t state);

    QFrame* Panel1 = nullptr;
    QPushButton* Reset = nullptr;
    QPushButton* CloseBtn = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel5 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QFrame* Panel3 = nullptr;
    QGroupBox* ShapePanel = nullptr;
    QFrame* Panel4 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateLegend();
    void AppendLine(const Platform::UString& line);

    std::unique_ptr<Qxmcc_ns::TQXMCommunicationClient> FClient;
    std::array<TGLStateEntry, StateCount> FStates{};
    std::array<TShape*, StateCount> FShapes{};
    bool FTrimming = false;
};

}  // namespace Quorvel_ns
