#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/Graphics/DrawHelpers.h>
#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <QEvent>
#include <QFontMetrics>

namespace BitFieldEdit {

using Platform::UString;
using Qxmutil_ns::TBAutoLock;

namespace {

constexpr int MaxBits = 64;
constexpr const char16_t* UnknownBitName = u"(unknown)";

int Truncate(double value)
{
    return static_cast<int>(value);
}

}  // namespace

TQXMBitFieldEdit::TQXMBitFieldEdit(QWidget* owner)
    : TQXMBaseControl(owner)
    , FData(std::make_unique<TQXMBitFieldEditData>())
{
    FData->Font = font();
    FData->Enabled = isEnabled();
    FPainter = [](TQXMBitFieldEdit* control, Controls::TCanvas& canvas) {
        control->PaintGrid(canvas);
    };
}

TQXMBitFieldEdit::~TQXMBitFieldEdit()
{
    // No frame may draw from the data once it goes.
    if (Basecontrol::IQXMBaseControlRender* renderer = GetRenderer())
        renderer->StopPainter();
}

UString TQXMBitFieldEdit::GetControlID()
{
    const QString name = objectName();
    return name.isEmpty() ? UString(u"QXMBITFLDEDT") : name.toStdU16String();
}

template <class T>
void TQXMBitFieldEdit::StoreAndRepaint(T& field, T value)
{
    {
        const TBAutoLock lock(&FData->Lock, true);
        if (field == value)
            return;
        field = value;
    }
    if (FUpdateCount == 0)
        DoRepaint();
}

void TQXMBitFieldEdit::SetDataBits(std::uint32_t low, std::uint32_t high)
{
    StoreAndRepaint(FValue, (static_cast<std::uint64_t>(high) << 32) | low);
}

void TQXMBitFieldEdit::SetUsedBits(std::uint32_t count)
{
    const TBAutoLock lock(&FData->Lock, true);
    if (count == FUsedBits || count == 0 || count > MaxBits)
        return;
    FUsedBits = count;
    Rescale();
}

void TQXMBitFieldEdit::SetColumns(std::uint32_t columns)
{
    // The grid divides by the count: none is one column.
    if (columns == 0)
        columns = 1;
    const TBAutoLock lock(&FData->Lock, true);
    if (columns == FColumns)
        return;
    FColumns = columns;
    Rescale();
}

void TQXMBitFieldEdit::SetTextColor(Platform::Ui::TColor value)
{
    StoreAndRepaint(FTextColor, value);
}

void TQXMBitFieldEdit::SetSpacing(int pixels)
{
    const int spacing = Truncate(pixels * FScale);
    const TBAutoLock lock(&FData->Lock, true);
    if (spacing != FSpacing)
        FSpacing = spacing;
}

void TQXMBitFieldEdit::SetBorder(bool value)
{
    StoreAndRepaint(FBorder, value);
}

void TQXMBitFieldEdit::SetBackgroundColor(Platform::Ui::TColor value)
{
    StoreAndRepaint(FBackgroundColor, value);
}

void TQXMBitFieldEdit::SetPainter(TPainter painter)
{
    const TBAutoLock lock(&FData->Lock, true);
    if (painter)
        FPainter = std::move(painter);
    else
        FPainter = [](TQXMBitFieldEdit* control, Controls::TCanvas& canvas) {
            control->PaintGrid(canvas);
        };
}

void TQXMBitFieldEdit::SetBitName(const int& bit, Platform::UStringView name)
{
    if (bit < 0 || bit >= MaxBits)
        return;
    {
        const TBAutoLock lock(&FData->Lock, true);
        FData->Names[bit] = UString(name);
        if (FUpdateCount == 0)
            Layout();
    }
    if (FUpdateCount == 0)
        DoRepaint();
}

UString TQXMBitFieldEdit::GetBitName(int bit)
{
    if (bit < 0 || bit >= MaxBits)
        return UnknownBitName;
    // A read leaves the names as they are: an entered empty name would change which bits
    // the layout shows.
    const TBAutoLock lock(&FData->Lock, true);
    const auto found = FData->Names.find(bit);
    return found == FData->Names.end() ? UString() : found->second;
}

void TQXMBitFieldEdit::ClearBitNames()
{
    {
        const TBAutoLock lock(&FData->Lock, true);
        FData->Names.clear();
    }
    if (FUpdateCount == 0)
        DoRepaint();
}

void TQXMBitFieldEdit::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount != 0)
        return;
    {
        const TBAutoLock lock(&FData->Lock, true);
        Layout();
    }
    DoRepaint();
}

void TQXMBitFieldEdit::Rescale()
{
    if (FColumns == 0)
        return;
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp())
        FScale = app->GetScaleFactor();
    FCheckSize = Truncate(13 * FScale + 0.5);
    FTextGap = Truncate(5 * FScale + 0.5);
    FDefaultColumnWidth = Truncate((width() - 2 * FMargin * FScale) / FColumns + 0.5);
    if (FUpdateCount != 0)
        return;
    if (!FLayingOut)
        Layout();
    DoRepaint();
}

bool TQXMBitFieldEdit::IsShown(int bit) const
{
    if (static_cast<std::size_t>(bit) >= FData->Names.size())
        return false;
    const auto found = FData->Names.find(bit);
    return found != FData->Names.end() && !found->second.empty();
}

void TQXMBitFieldEdit::Layout()
{
    const TBAutoLock lock(&FData->Lock, true);
    FColumnWidths.clear();
    // Measured with the font the frames draw with.
    const QFontMetrics metrics(FData->Font);
    int shown = 0;
    for (int bit = 0; bit < static_cast<int>(FUsedBits); ++bit) {
        if (!IsShown(bit))
            continue;
        const int column = shown % static_cast<int>(FColumns);
        const int cell = Truncate(
            metrics.horizontalAdvance(QString::fromStdU16String(FData->Names[bit])) * FScale
            + FTextGap + FCheckSize);
        int& widest = FColumnWidths[column];
        widest = std::max(widest, cell);
        ++shown;
    }
    int sum = 0;
    for (const auto& [column, columnWidth] : FColumnWidths)
        sum += columnWidth;
    const int contentWidth =
        sum == 0 ? 0
                 : Truncate(sum + 2 * FMargin * FScale
                            + (static_cast<int>(FColumns) - 1) * static_cast<double>(FSpacing));
    const int rows = (shown + static_cast<int>(FColumns) - 1) / static_cast<int>(FColumns);
    const int contentHeight = shown == 0 ? 0
                                         : Truncate((rows - 1) * static_cast<double>(FSpacing)
                                                    + rows * FCheckSize + 2 * FMargin * FScale);
    FLayingOut = true;
    setGeometry(x(), y(), contentWidth, contentHeight);
    FLayingOut = false;
}

void TQXMBitFieldEdit::DoRender(Basecontrol::IQXMBaseControlRender* renderer)
{
    Controls::TCanvas* canvas = renderer->GetCanvas();
    if (!canvas)
        return;
    const TBAutoLock lock(&FData->Lock, true);
    const QImage& layer = renderer->GetDrawBuffer()->Image;
    const Controls::TRect client{0, 0, layer.width(), layer.height()};
    canvas->SetBrush(FBackgroundColor);
    canvas->SetPen(FBackgroundColor);
    canvas->FillRect(client);
    if (FBorder)
        Controls::DrawSunkenEdge(*canvas, client);
    canvas->SetFont(FData->Font);
    canvas->SetFontColor(FData->Enabled ? FTextColor : Platform::Ui::clGrayText);
    if (FPainter)
        FPainter(this, *canvas);
}

void TQXMBitFieldEdit::PaintGrid(Controls::TCanvas& canvas)
{
    FActionMgr.Clear();
    int x = 0;
    int y = 0;
    int previousWidth = 0;
    int shown = 0;
    const int columns = static_cast<int>(FColumns);
    for (int bit = 0; bit < static_cast<int>(FUsedBits); ++bit) {
        if (!IsShown(bit))
            continue;
        const int column = shown % columns;
        const auto known = FColumnWidths.find(column);
        const int cellWidth = known == FColumnWidths.end() ? FDefaultColumnWidth : known->second;
        if (column == 0)
            x = Truncate(FMargin * FScale);
        else
            x = x + FSpacing + previousWidth;
        if (shown < columns)
            y = Truncate(FMargin * FScale);
        else if (column == 0)
            y = y + FSpacing + FCheckSize;
        canvas.TextOut(x + FCheckSize + FTextGap, y, FData->Names[bit]);
        Controls::DrawCheckBox(canvas, {x, y, x + FCheckSize, y + FCheckSize}, (FValue >> bit) & 1,
                               !FData->Enabled);
        FActionMgr.AddAction(
            bit, 0, {x, y, x + cellWidth, y + FCheckSize},
            [this](std::int32_t index, std::int32_t) { Toggle(index); }, CellActionId, 0);
        previousWidth = cellWidth;
        ++shown;
    }
}

void TQXMBitFieldEdit::Toggle(int bit)
{
    if (bit < 0 || bit >= MaxBits)
        return;
    {
        const TBAutoLock lock(&FData->Lock, true);
        FValue ^= std::uint64_t{1} << bit;
    }
    if (FUpdateCount == 0)
        DoRepaint();
    if (OnBitChanged)
        OnBitChanged(this, bit);
    FText = GetBitName(bit);
}

void TQXMBitFieldEdit::DoHandleResize()
{
    const TBAutoLock lock(&FData->Lock, true);
    Rescale();
}

void TQXMBitFieldEdit::DoHandleMouseDown(Basecontrol::TMouseButton, TShiftState, int, int)
{
    if (focusPolicy() != Qt::NoFocus && isEnabled())
        setFocus(Qt::MouseFocusReason);
}

void TQXMBitFieldEdit::DoHandleMouseUp(Basecontrol::TMouseButton, TShiftState, int X, int Y)
{
    (void)FActionMgr.ExecuteAction(X, Y, CellActionId);
}

void TQXMBitFieldEdit::changeEvent(QEvent* event)
{
    TQXMBaseControl::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        {
            const TBAutoLock lock(&FData->Lock, true);
            FData->Font = font();
            if (FUpdateCount == 0)
                Layout();
        }
        DoRepaint();
    } else if (event->type() == QEvent::EnabledChange) {
        {
            const TBAutoLock lock(&FData->Lock, true);
            FData->Enabled = isEnabled();
        }
        DoRepaint();
    }
}

}  // namespace BitFieldEdit
