/*
 * Checks a collapsible splitter: TRivavuvSplitter attaches itself to the callbacks of a
 * TExtSplitter and shrinks or restores the pane beside it. The tests send mouse, enter and leave
 * events straight to the bar and read the result from the pane's size and the bar's height, colour
 * and cursor. A click toggles between the bar's minimum size of 30 and the size before the
 * collapse, while a drag sets a new size and must not toggle. The golden tests compare painted
 * bars with stored pictures.
 */
#include <Components/Controls/Splitter/RivavuvSplitter.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace {

using namespace Rivavuvsplitter;
using PlatformQt::TAlign;
using PlatformQt::TAlignLayout;

QImage Icon(int width, int height, QRgb color)
{
    QImage icon(width, height, QImage::Format_ARGB32);
    icon.fill(color);
    return icon;
}

// A window with a client area above a bottom pane of height 200 and its splitter.
class RivavuvSplitterTest : public testing::Test
{
protected:
    // The splitter goes in after the panel it is to resize, which FindControl then returns, and
    // the client area comes last to take what is left. The collapsible is made once the window is
    // shown, with the panel at its 200 pixels.
    void SetUp() override
    {
        FWindow = std::make_unique<QWidget>();
        FWindow->resize(400, 300);
        FLayout = new TAlignLayout(FWindow.get());
        FPanel = new QWidget(FWindow.get());
        FPanel->resize(400, 200);
        FLayout->SetAlign(FPanel, TAlign::alBottom);
        FSplitter = new TExtSplitter(FWindow.get(), TAlign::alBottom);
        FClient = new QWidget(FWindow.get());
        FLayout->SetAlign(FClient, TAlign::alClient);
        FWindow->show();
        FCollapsible = std::make_unique<TRivavuvSplitter>(FSplitter, FPanel);
    }

    // button is the one that changed and buttons are those held after the event: a press has left
    // in both, a drag move has none and left, a release has left and none. The global position is
    // taken from where the bar is at that moment.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), QPointF(FSplitter->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(FSplitter, &event);
    }
    void Click() { QTest::mouseClick(FSplitter, Qt::LeftButton, Qt::NoModifier, QPoint(10, 1)); }
    void Drag(int dy)
    {
        Send(QEvent::MouseButtonPress, {10, 1}, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, {10, 1 + dy}, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, {10, 1 + dy}, Qt::LeftButton, Qt::NoButton);
    }

    std::unique_ptr<QWidget> FWindow;
    TAlignLayout* FLayout = nullptr;
    QWidget* FPanel = nullptr;
    QWidget* FClient = nullptr;
    TExtSplitter* FSplitter = nullptr;
    // Declared after FWindow, so it is destroyed first, while the splitter and the panel it was
    // given still exist. The raw pointers above own nothing; the widgets go with the window.
    std::unique_ptr<TRivavuvSplitter> FCollapsible;
};

TEST_F(RivavuvSplitterTest, FieldsStartAsGiven)
{
    EXPECT_EQ(FSplitter->MinSize(), 30);
    EXPECT_EQ(FSplitter->FindControl(), FPanel);
    EXPECT_FALSE(FCollapsible->AutoRestore());
    EXPECT_EQ(FCollapsible->BitmapInterations(), 10);
    EXPECT_EQ(FCollapsible->HighlightColor(), 0xFFFFFFu);
    EXPECT_FALSE(FCollapsible->Minimized());
    EXPECT_EQ(FCollapsible->Control(), FSplitter);
    EXPECT_TRUE(FSplitter->OnClick && FSplitter->OnMoved && FSplitter->OnPaint
                && FSplitter->OnMouseEnter && FSplitter->OnMouseLeave && FSplitter->OnMouseMove);
}

TEST_F(RivavuvSplitterTest, ClickCollapsesAndTheNextRestores)
{
    Click();
    EXPECT_EQ(FPanel->height(), 30);
    EXPECT_TRUE(FCollapsible->Minimized());
    EXPECT_EQ(FPanel->geometry().bottom(), 299);  // the bottom edge stays
    EXPECT_EQ(FSplitter->geometry().bottom() + 1, FPanel->y());
    Click();
    EXPECT_EQ(FPanel->height(), 200);
    EXPECT_FALSE(FCollapsible->Minimized());
}

TEST_F(RivavuvSplitterTest, DraggedSizeIsTheOneToRestore)
{
    Drag(-60);
    EXPECT_EQ(FPanel->height(), 260);
    Click();
    EXPECT_EQ(FPanel->height(), 30);
    Click();
    EXPECT_EQ(FPanel->height(), 260);
}

TEST_F(RivavuvSplitterTest, ClickEndingADragKeepsTheSize)
{
    Drag(1);  // released on the bar: a click, but it ends a drag
    EXPECT_EQ(FPanel->height(), 199);
    EXPECT_FALSE(FCollapsible->Minimized());
}

TEST_F(RivavuvSplitterTest, MinimizeAndRestore)
{
    FCollapsible->Minimize();
    EXPECT_EQ(FPanel->height(), 30);
    // The second call must not store the collapsed 30 as the size to come back to, or Restore
    // would leave the pane at 30.
    FCollapsible->Minimize();  // already collapsed
    EXPECT_EQ(FPanel->height(), 30);
    FCollapsible->Restore();
    EXPECT_EQ(FPanel->height(), 200);
}

TEST_F(RivavuvSplitterTest, IconSetsTheBarHeightAndItsCursor)
{
    FCollapsible->SplitterSetMinimizeIcon(Icon(16, 16, qRgb(0, 0, 255)));
    // The bar is 2 pixels higher than the icon set last: 16 + 2 = 18 here, then 10 + 2 = 12,
    // although the pane isn't collapsed when the restore icon is set.
    EXPECT_EQ(FSplitter->height(), 18);
    EXPECT_EQ(FSplitter->geometry().bottom() + 1, FPanel->y());  // the layout followed
    FCollapsible->SplitterSetRestoreIcon(Icon(12, 10, qRgb(0, 255, 0)));
    EXPECT_EQ(FSplitter->height(), 12);
    // 5 pixels from the right end lies on the 12-pixel-wide icon, where the arrow shows; x = 100
    // is plain bar and shows the resize cursor.
    Send(QEvent::MouseMove, {FSplitter->width() - 5, 1}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(FSplitter->cursor().shape(), Qt::ArrowCursor);
    Send(QEvent::MouseMove, {100, 1}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(FSplitter->cursor().shape(), Qt::SplitVCursor);
}

TEST_F(RivavuvSplitterTest, HoverHighlightsAndAutoRestoreRestores)
{
    const Platform::Ui::TColor normal = FSplitter->Color();
    FCollapsible->Minimize();
    QEnterEvent enter(QPointF(5, 1), QPointF(5, 1), QPointF(5, 1));
    QApplication::sendEvent(FSplitter, &enter);
    EXPECT_EQ(FSplitter->Color(), 0xFFFFFFu);
    EXPECT_EQ(FPanel->height(), 30);  // no auto-restore yet
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(FSplitter, &leave);
    EXPECT_EQ(FSplitter->Color(), normal);
    FCollapsible->SetAutoRestore(true);
    QApplication::sendEvent(FSplitter, &enter);
    EXPECT_EQ(FPanel->height(), 200);
}

// --- pictures ----------------------------------------------------------------------------

// A window with one panel and its splitter bar on the given side, the bar in the colour.
struct TBarWindow
{
    TBarWindow(
        QSize size, TAlign align, QSize panelSize, int barThickness, Platform::Ui::TColor color)
    {
        Window.resize(size);
        auto* layout = new TAlignLayout(&Window);
        Panel = new QWidget(&Window);
        Panel->resize(panelSize);
        layout->SetAlign(Panel, align);
        Splitter = new TExtSplitter(&Window, align);
        // Only an upright bar takes barThickness, as its width; a horizontal one keeps the height
        // it was made with.
        if (align == TAlign::alLeft || align == TAlign::alRight)
            Splitter->resize(barThickness, Splitter->height());
        // The splitter may just have been resized directly, so the layout is asked to place the
        // widgets again around its new width.
        layout->Realign();
        Splitter->SetColor(color);
    }

    QWidget Window;
    QWidget* Panel = nullptr;
    TExtSplitter* Splitter = nullptr;
};

TEST(RivavuvSplitterGoldenTest, HorizontalBarWithCaptionAndIcon)
{
    TBarWindow bar({200, 80}, TAlign::alBottom, {200, 40}, 3, 0x808000);
    TRivavuvSplitter collapsible(bar.Splitter, bar.Panel);
    collapsible.SetCaption(u"Utilities");
    QImage restore = Icon(12, 12, qRgb(255, 255, 255));
    // Draws a black dash 8 pixels long, x from 2 to 9, in row 6 of the white icon. With its 12
    // rows the icon makes the bar 14 pixels high.
    for (int i = 2; i < 10; ++i)
        restore.setPixel(i, 6, qRgb(0, 0, 0));
    collapsible.SplitterSetRestoreIcon(restore);
    bar.Window.show();
    Testing::WaitForFrame(*bar.Splitter);
    Testing::ExpectMatchesGolden(*bar.Splitter, "splitter-horizontal");
}

TEST(RivavuvSplitterGoldenTest, VerticalBarWithGripWhileHovered)
{
    TBarWindow bar({120, 100}, TAlign::alLeft, {60, 100}, 8, 0xC08040);
    TRivavuvSplitter collapsible(bar.Splitter, bar.Panel);
    QImage grip = Icon(4, 3, qRgb(40, 40, 40));
    // The single white pixel in the lower left corner makes a mirrored or turned grip show up in
    // the picture.
    grip.setPixel(0, 2, qRgb(255, 255, 255));
    collapsible.SetBitmap(grip);
    bar.Window.show();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(bar.Splitter, &enter);
    Testing::WaitForFrame(*bar.Splitter);
    Testing::ExpectMatchesGolden(*bar.Splitter, "splitter-vertical-hovered");
}

}  // namespace
