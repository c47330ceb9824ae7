#pragma once

#include <Components/Controls/ActionMgr/QXMGraphicalActionMgr.h>
#include <Components/Controls/BaseControl/BaseControl.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <QFont>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace Controls {
class TCanvas;
}

namespace BitFieldEdit {

/// A set of up to 64 flags as the control holds it.
class IQXMBitFieldEdit
{
public:
    virtual std::uint32_t GetUsedBits() = 0;
    virtual std::uint64_t GetDataBits() = 0;

protected:
    ~IQXMBitFieldEdit() = default;
};

/// Bit index to name.
using TBitName = std::map<int, Platform::UString>;

/// What the render thread reads: every field behind the data lock.
struct TQXMBitFieldEditData
{
    Qxmutil_ns::TQXMSyncObject Lock;
    TBitName Names;
    // The control's font and state as the main thread last set them; the render thread never
    // asks the widget.
    QFont Font;
    bool Enabled = true;
};

/// Edits the flags of a 64-bit value as a grid of check boxes, each followed by its bit's
/// name, in a given number of columns; the control sizes itself to the grid and toggles a bit
/// when its cell is clicked. Drawn on its render thread; the cells of each frame are the hit
/// regions the next click is looked up in.
class TQXMBitFieldEdit : public Basecontrol::TQXMBaseControl, public IQXMBitFieldEdit
{
public:
    using TBitChanged = std::function<void(TQXMBitFieldEdit* sender, int bit)>;
    using TPainter = std::function<void(TQXMBitFieldEdit* control, Controls::TCanvas& canvas)>;

    /// The action id of a cell click.
    static constexpr std::int32_t CellActionId = 6;

    explicit TQXMBitFieldEdit(QWidget* owner = nullptr);
    ~TQXMBitFieldEdit() override;

    std::uint32_t GetUsedBits() override { return FUsedBits; }
    std::uint64_t GetDataBits() override { return FValue; }

    void SetDataBits(std::uint32_t low, std::uint32_t high);
    /// 1 to 64; other counts change nothing.
    void SetUsedBits(std::uint32_t count);
    /// A count of 0 is taken as 1.
    void SetColumns(std::uint32_t columns);
    std::uint32_t GetColumns() const { return FColumns; }
    void SetTextColor(Platform::Ui::TColor color);
    /// Stored scaled; no layout and no repaint follow.
    void SetSpacing(int pixels);
    /// Indexes of 64 and up are ignored.
    void SetBitName(const int& bit, Platform::UStringView name);
    /// "(unknown)" above 63; "" for a bit without a name.
    Platform::UString GetBitName(int bit);
    void ClearBitNames();
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    void SetBorder(bool border);
    void SetBackgroundColor(Platform::Ui::TColor color);
    /// Replaces the cell painter; null brings back the grid painter.
    void SetPainter(TPainter painter);
    /// The text the last click left: the toggled bit's name.
    const Platform::UString& GetText() const { return FText; }

    TBitChanged OnBitChanged;

    Platform::UString GetControlID() override;
    void DoRender(Basecontrol::IQXMBaseControlRender* renderer) override;
    void DoHandleResize() override;
    void
    DoHandleMouseDown(Basecontrol::TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void
    DoHandleMouseUp(Basecontrol::TMouseButton Button, TShiftState Shift, int X, int Y) override;

protected:
    virtual void Rescale();
    /// Computes the column widths and sizes the control to the grid; main thread.
    virtual void Layout();
    /// The default painter: every shown bit's cell, each registered as a hit region.
    void PaintGrid(Controls::TCanvas& canvas);
    /// Flips the bit, as a click on its cell does.
    void Toggle(int bit);
    void changeEvent(QEvent* event) override;

private:
    bool IsShown(int bit) const;
    /// Stores a new value under the data lock and repaints when not updating.
    template <class T>
    void StoreAndRepaint(T& field, T value);

    std::unique_ptr<TQXMBitFieldEditData> FData;
    std::uint64_t FValue = 0;
    std::uint32_t FUsedBits = 0;
    std::uint32_t FColumns = 1;
    Platform::Ui::TColor FBackgroundColor = Platform::Ui::clBtnFace;
    Platform::Ui::TColor FTextColor = Platform::Ui::clWindowText;
    bool FBorder = false;
    int FMargin = 3;
    int FSpacing = 3;
    int FDefaultColumnWidth = 1;
    int FCheckSize = 1;
    int FTextGap = 5;
    TPainter FPainter;
    Qxmgraphicalactionmgr::TQXMActionMgr FActionMgr;
    int FUpdateCount = 0;
    std::map<int, int> FColumnWidths;
    double FScale = 1.0;
    Platform::UString FText;
    // Set while Layout sizes the control, whose resize then needs no second layout.
    bool FLayingOut = false;
};

}  // namespace BitFieldEdit
