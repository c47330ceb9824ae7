/*
 * Sends presses, drags, wheel turns and keys to a painter and checks what they do to selection,
 * highlight, view position and zoom; other tests cover the information box, hit testing and the
 * link to the edit controller. A test first calls ShowPart for a size, a zoom and a first frame,
 * then adds commands and redraws so that the mouse can find them. The painter's callbacks count
 * into fixture members, which tests set back to zero before the step they measure. The last test
 * shows a project unit instead of a part.
 */
#include "PainterFixture.h"

#include <Components/Controls/BaseControl/CellActionTypes.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPainterModes.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/VirtualKeys.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>
#include <QXMQVLogic/QVControls/UnitsEditViewIntf.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace PainterInputTesting {

using Qvd_ns::TPaintCmd;
using Qvd_ns::TQXMUnitPainter;
using Qvd_ns::TUnitItemIdent;

// The desk contains a panel as its item 2, which the information box tests look up and highlight.
constexpr std::uint32_t InputDeskType = 24;
constexpr std::uint32_t InputPanelType = 62;

/// The unit edit controller as a view sees it, recording what the view asks.
class TRecordingUnitsController : public Qvlogic_ns::TQXMUnitsEditViewCBInterf
{
public:
    void OnEditCB(Qvlogic_ns::TQXMUnitDragCtrlObj*, bool*) override {}
    std::int32_t QueryEditAccept(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
    {
        // This and the answers below are refusals, zeros or empty values, so that the controller
        // never steers the painter by itself.
        return Qvlogic_ns::uer_NotAccepted;
    }
    void OnViewNotify(Qvlogic_ns::TQXMUnitsEditViewInterf*, std::int32_t, std::int32_t) override {}
    void OnViewSelectionChanged(Qvlogic_ns::TQXMUnitsEditViewInterf* view) override
    {
        Changed.push_back(view);
    }
    void ListCompatibleUnits(const TUnitItemIdent&, std::vector<TUnitItemIdent>&, bool) override {}
    std::int32_t
    ListCompatibleUnitObjects(const TUnitItemIdent&, Bo_ns::TObjectsList&, bool) override
    {
        return 0;
    }
    void ListCompatibleUnitsForPort(Qvd_ns::IIOUnit*,
                                    std::uint16_t,
                                    std::vector<TUnitItemIdent>&) override
    {}
    std::int32_t RegisterView(Qvlogic_ns::TQXMUnitsEditViewInterf* view) override
    {
        Registered.push_back(view);
        // A value that is easy to recognise: SetEditController must hand it back unchanged.
        return 7;
    }
    void UnregisterView(Qvlogic_ns::TQXMUnitsEditViewInterf* view) override
    {
        Unregistered.push_back(view);
    }
    std::int32_t GetUnitCount() override { return 0; }
    Qvd_ns::IIOUnit* GetUnit(std::int32_t) override { return nullptr; }
    Qvd_ns::IIOUnit* GetUnitByNumber(std::uint32_t) override { return nullptr; }
    TUnitItemIdent GetSelectedPortPeer(bool) override { return {}; }
    std::uint16_t GetSelectedIdentKind() override { return 0; }
    bool IsSelectedUnitPortConnected(std::uint16_t) override { return false; }
    bool IsSelectedPortConnected() override { return false; }
    Qvd_ns::IIOUnit* GetSelectedUnit() override { return nullptr; }
    const Qvd_ns::TBUnitItemIdent& GetSelectedIdent() override { return FSelected; }
    std::int32_t ConnectSelectedPort(const TUnitItemIdent&) override { return 0; }
    std::int32_t ReconnectSelectedPort(const TUnitItemIdent&) override { return 0; }
    std::int32_t DisconnectSelectedPort() override { return 0; }
    std::int32_t GetLastEditResult() override { return 0; }

    // The views are kept for comparing addresses. The controller neither owns nor dereferences
    // them.
    std::vector<Qvlogic_ns::TQXMUnitsEditViewInterf*> Registered;
    std::vector<Qvlogic_ns::TQXMUnitsEditViewInterf*> Unregistered;
    std::vector<Qvlogic_ns::TQXMUnitsEditViewInterf*> Changed;

private:
    // GetSelectedIdent returns a reference, so the empty ident has to live as long as the
    // controller.
    Qvd_ns::TBUnitItemIdent FSelected;
};

/// A painter on a shown host, drawing a fixture part, driven by the mouse and keys the way
/// the window system would deliver them.
class UnitPainterInputTest : public PainterTesting::PainterFixture
{
protected:
    // Sets up everything that does not depend on the part. Fitting and centring are off, so zoom
    // and view position change only through what a test does. Nothing is shown yet, because each
    // test picks its own part, zoom and size in ShowPart.
    UnitPainterInputTest()
        : Painter(Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>())
    {
        // The zoom anchors at the mouse only when it is over the control.
        QCursor::setPos(5000, 5000);
        Host.resize(400, 300);
        Painter->setParent(&Host);
        if (DataSet)
            (void)Database->SelectDataSet(DataSet->GetID());
        Painter->SetDataBase(Database.get());
        Painter->SetBackgroundColor(0xFFFFFF);
        Painter->SetFitToView(false);
        Painter->SetCenterViewOn(false);
        // The callbacks capture the fixture, whose counters a test can reset and read at any step.
        Painter->OnSelect = [this](TQXMUnitPainter*) { ++Selects; };
        Painter->OnHighlight = [this](TQXMUnitPainter*) { ++Highlights; };
        Painter->OnDelete = [this](TQXMUnitPainter*) { ++Deletes; };
        Painter->OnInsert = [this](TQXMUnitPainter*) { ++Inserts; };
    }

    // Sets the size first, then the part, and shows the host before the first frame is drawn. A
    // failing ASSERT leaves only this function; the calling test goes on without a part.
    void ShowPart(std::uint32_t type, float zoom, int width, int height)
    {
        Painter->setGeometry(0, 0, width, height);
        ASSERT_TRUE(Painter->SetPartView(nullptr, PartOf(type), false, {0, 0}, zoom, 1));
        Host.show();
        Redraw();
    }

    /// A new frame with new hit areas.
    void Redraw()
    {
        // The request for hit areas has to come before the repaint, and the wait makes sure that
        // the areas exist on return.
        Painter->SetRegisterActions(true);
        Painter->DoRepaint();
        Painter->WaitForFrame();
    }

    float Scale() const { return Painter->GetScreenScale() * Painter->GetZoom(); }
    // Turns a length in drawing units into whole pixels at the current zoom: 100 units at a scale
    // of 0.6 give 60 pixels.
    int Pixel(float units) const { return static_cast<int>(std::lround(units * Scale())); }

    /// A rectangle command on top of the drawing, in drawing units.
    TPaintCmd* AddCmd(std::int32_t x, std::int32_t y, std::int16_t item, std::uint32_t iaType)
    {
        // Frames are drawn from the same storage, so the lock is held while the command goes in.
        // Unit and first ident part are zero, so item 51 gets the ident {0, 0, 51}.
        Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
        return Painter->AddRectCmd(Painter->GetMainStorage(), {x, y, x + 100, y + 100}, 0xFFFF0000,
                                   {}, 0, 0, 1000 + item, {0, 0, item}, iaType, 0xFF000000);
    }
    /// A rectangle command keeps its width and height in X2 and Y2.
    QPoint CentreOf(const TPaintCmd& cmd) const
    {
        // A command at (600, 0) that is 100 wide and high has its centre at (650, 50) before
        // scaling. The view position is not taken into account, so this is right only while the
        // view stands at (0, 0).
        return {Pixel(cmd.X1 + cmd.X2 / 2), Pixel(cmd.Y1 + cmd.Y2 / 2)};
    }

    QWidget* Surface() { return Painter->viewport(); }
    void Press(QPoint at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        // The pressed button is both the cause and the set of held buttons, as no other button is
        // down.
        QMouseEvent event(QEvent::MouseButtonPress, at, Surface()->mapToGlobal(at), button, button,
                          modifiers);
        QApplication::sendEvent(Surface(), &event);
    }
    void Release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, at, Surface()->mapToGlobal(at),
                          Qt::LeftButton, Qt::NoButton, modifiers);
        QApplication::sendEvent(Surface(), &event);
    }
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Press(at, modifiers);
        Release(at, modifiers);
    }
    /// A move with the left button held.
    void Drag(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(QEvent::MouseMove, at, Surface()->mapToGlobal(at), Qt::NoButton,
                          Qt::LeftButton, modifiers);
        QApplication::sendEvent(Surface(), &event);
    }
    // Turns the wheel at a fixed point in the viewport. Qt counts 120 for one notch of an ordinary
    // wheel, so 240 is two notches in one message.
    void Wheel(int delta)
    {
        const QPoint at(10, 10);
        QWheelEvent event(at, Surface()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Surface(), &event);
    }
    // Keys go to the painter itself, while mouse and wheel events go to its viewport. Printable
    // keys need their text as well, since the painter is to receive the character's code.
    void Key(int key, const QString& text = QString())
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(Painter.get(), &event);
    }

    // Sorted, so that the expected lists do not depend on the order in which the painter keeps its
    // selected commands.
    std::vector<std::int16_t> SelectedItems()
    {
        std::vector<std::int16_t> items;
        for (const TPaintCmd* cmd : Painter->GetSelectedCmds())
            items.push_back(cmd->ElemID.Item);
        std::sort(items.begin(), items.end());
        return items;
    }

    // Declared before the painter and so destroyed after it. Otherwise the host would delete its
    // child while the unique_ptr still owns it.
    QWidget Host;
    std::unique_ptr<TQXMUnitPainter> Painter;
    int Selects = 0;
    int Highlights = 0;
    int Deletes = 0;
    int Inserts = 0;
};

// The steps build on one another and must keep their order: the selection goes from {51} to {51,
// 52}, then to {52}, and back to {51}.
TEST_F(UnitPainterInputTest, PressesSelectAndCtrlShiftTogglesTheSelection)
{
    ShowPart(InputPanelType, 1.0f, 380, 260);
    const TPaintCmd* a = AddCmd(600, 0, 51, Qvd_ns::ipaKey);
    const TPaintCmd* b = AddCmd(800, 0, 52, Qvd_ns::ipaKey);
    Redraw();
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    struct TStep
    {
        const char* Name;
        const TPaintCmd* On;
        Qt::KeyboardModifiers Modifiers;
        std::vector<std::int16_t> Selected;
    } steps[] = {
        {"plain press selects", a, Qt::NoModifier, {51}},
        {"ctrl+shift adds", b, both, {51, 52}},
        {"ctrl+shift on a selected one removes it", a, both, {52}},
        {"plain press replaces", a, Qt::NoModifier, {51}},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        Click(CentreOf(*step.On), step.Modifiers);
        EXPECT_EQ(SelectedItems(), step.Selected);
        // Multi-selection lasts for the one click.
        EXPECT_EQ(Painter->GetActivePainterModes() & Qvd_ns::upeMultiSelect, 0u);
    }
}

// A frame drawn during a pan must not replace the registered hit areas, although Redraw asks for
// new ones. If it did, a press that has just started the pan would find nothing to select.
TEST_F(UnitPainterInputTest, AFrameDrawnWhileAPanLastsKeepsTheHitAreasOfThePress)
{
    ShowPart(InputPanelType, 1.0f, 380, 260);
    const TPaintCmd* key = AddCmd(600, 0, 51, Qvd_ns::ipaKey);
    Redraw();
    // A press starts the pan before it hit-tests; the drawing thread may draw in between.
    ASSERT_TRUE(Painter->StartPanning());
    Redraw();
    Qvd_ns::TUPCellAction found;
    EXPECT_TRUE(Painter->FindBestAction(CentreOf(*key).x(), CentreOf(*key).y(), found,
                                        Basecontrol::caClick));
    Click(CentreOf(*key));
    EXPECT_EQ(SelectedItems(), (std::vector<std::int16_t>{51}));
    // The release inside Click ends the pan that StartPanning began.
    EXPECT_FALSE(Painter->GetIsPanning());
    // The frame after the pan has the areas again.
    Redraw();
    EXPECT_TRUE(Painter->FindBestAction(CentreOf(*key).x(), CentreOf(*key).y(), found,
                                        Basecontrol::caClick));
}

// The same click on an empty spot is made under two sets of selectable kinds, and the set alone
// decides whether the selection goes or stays.
TEST_F(UnitPainterInputTest, APressOnNothingEmptiesTheSelectionWhileTheEmptyAreaIsSelectable)
{
    ShowPart(InputPanelType, 1.0f, 380, 260);
    const TPaintCmd* a = AddCmd(600, 0, 51, Qvd_ns::ipaKey);
    Redraw();
    const QPoint nothing(375, 255);
    Qvd_ns::TUPCellAction action;
    // Makes sure that the chosen point really hits nothing; otherwise the clicks below would prove
    // nothing.
    ASSERT_FALSE(Painter->FindBestAction(nothing.x(), nothing.y(), action, Basecontrol::caClick));

    struct TCase
    {
        const char* Name;
        std::uint32_t Selectable;
        std::vector<std::int16_t> After;
        int Selects;
    } cases[] = {
        {"empty area selectable", Qvd_ns::ipaDefaultSelectable, {}, 1},
        {"nothing selectable", 0, {51}, 0},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Back to the default first, so that the press on the key can select it whatever the row
        // before has set.
        Painter->SetSelectableTypes(Qvd_ns::ipaDefaultSelectable);
        Click(CentreOf(*a));
        ASSERT_EQ(SelectedItems(), (std::vector<std::int16_t>{51}));
        Painter->SetSelectableTypes(test.Selectable);
        // The click that selected the key may have counted too, so the counter starts anew before
        // the click on nothing.
        Selects = 0;
        Click(nothing);
        EXPECT_EQ(SelectedItems(), test.After);
        // Emptying the selection is reported once, and a selection left alone is not reported.
        EXPECT_EQ(Selects, test.Selects);
    }
}

// Three pixels on both axes leave the view where it was. Four pixels move it by the full distance,
// not just by the one pixel beyond the limit.
TEST_F(UnitPainterInputTest, ALeftDragPansOnlyBeyondThreePixels)
{
    ShowPart(InputDeskType, 1.0f, 200, 150);
    Painter->SetPanOn(true);
    const Controls::TPoint start = Painter->GetViewPos();
    const QPoint down(100, 75);
    Press(down);
    Drag(down - QPoint(3, 3));
    EXPECT_EQ(Painter->GetViewPos(), start);
    Drag(down - QPoint(4, 4));
    // The pixels are divided by the scale to get drawing units: four pixels up and left are -8
    // units on each axis at a scale of 0.5.
    const Controls::TPoint moved{start.X + static_cast<std::int32_t>(std::lround(-4 / Scale())),
                                 start.Y + static_cast<std::int32_t>(std::lround(-4 / Scale()))};
    EXPECT_EQ(Painter->GetViewPos(), moved);
    Release(down - QPoint(4, 4));
    // The release ends the pan and adds no movement of its own.
    EXPECT_EQ(Painter->GetViewPos(), moved);
}

// The size of the turn does not matter beyond a full notch: 240 in one message gives 1.05 and not
// 1.10, while 60 is half a notch and changes nothing.
TEST_F(UnitPainterInputTest, TheWheelZoomsOneStepPerMessageWhileZoomIsEnabled)
{
    ShowPart(InputPanelType, 1.0f, 380, 260);
    struct TCase
    {
        const char* Name;
        bool Enabled;
        int Delta;
        float Zoom;
    } cases[] = {
        {"two notches, one step", true, 240, 1.05f},
        {"less than a notch", true, 60, 1.0f},
        {"back", true, -120, 0.95f},
        {"zoom not enabled", false, 240, 1.0f},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each row starts from zoom 1, so the expected values do not add up.
        Painter->SetZoom(1.0f);
        Painter->SetZoomEnabled(test.Enabled);
        Wheel(test.Delta);
        EXPECT_FLOAT_EQ(Painter->GetZoom(), test.Zoom);
    }
}

// The keys step by 0.1, so from 0.5 the asterisk leads to 0.6 and the underscore to 0.4. Z goes
// straight to 1.
TEST_F(UnitPainterInputTest, TheZoomKeysStepResetAndAreIgnoredWithoutZoom)
{
    ShowPart(InputPanelType, 1.0f, 380, 260);
    struct TCase
    {
        const char* Name;
        bool Enabled;
        std::uint16_t Key;
        float Zoom;
        // The handler takes the key by reference and sets it to 0 when it has used it up. Z does
        // so while zoom is enabled; the stepping keys leave their code in place.
        std::uint16_t KeyAfter;
    } cases[] = {
        {"asterisk", true, 0x2A, 0.6f, 0x2A},
        {"underscore", true, 0x5F, 0.4f, 0x5F},
        {"Z", true, 0x5A, 1.0f, 0},
        {"Z without zoom", false, 0x5A, 0.5f, 0x5A},
        {"asterisk without zoom", false, 0x2A, 0.5f, 0x2A},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Painter->SetZoom(0.5f);
        Painter->SetZoomEnabled(test.Enabled);
        // A copy, because the handler may change it and the table row should stay as it is.
        std::uint16_t key = test.Key;
        Painter->DoHandleKeyDown(key, 0);
        EXPECT_FLOAT_EQ(Painter->GetZoom(), test.Zoom);
        EXPECT_EQ(key, test.KeyAfter);
    }
    // Through the window system: the characters reach the painter as their codes.
    Painter->SetZoomEnabled(true);
    Painter->SetZoom(0.5f);
    Key(Qt::Key_Asterisk, QStringLiteral("*"));
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 0.6f);
}

// Delete is reported for the connector and the key but not for the empty area or the connection;
// Insert is reported for ipaLink but not for the key.
TEST_F(UnitPainterInputTest, DeleteAndInsertReportOnlyForTheirKinds)
{
    ShowPart(InputPanelType, 1.0f, 380, 260);
    Painter->SetSelectableTypes(0xFF);
    struct TCase
    {
        const char* Name;
        std::uint32_t Type;
        std::uint16_t Key;
        int Deletes;
        int Inserts;
    } cases[] = {
        {"delete on the empty area", Qvd_ns::ipaEmptyArea, Platform::Ui::VK_DELETE, 0, 0},
        {"delete on a connection", Qvd_ns::ipaConnection, Platform::Ui::VK_DELETE, 0, 0},
        {"delete on a connector", Qvd_ns::ipaConnector, Platform::Ui::VK_DELETE, 1, 0},
        {"delete on a key", Qvd_ns::ipaKey, Platform::Ui::VK_DELETE, 1, 0},
        {"insert on a key", Qvd_ns::ipaKey, Platform::Ui::VK_INSERT, 0, 0},
        {"insert on a unit", Qvd_ns::ipaLink, Platform::Ui::VK_INSERT, 0, 1},
    };
    std::int16_t item = 60;
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Deletes = Inserts = 0;
        // No command in the storage stands for the empty area, so the shared empty command is
        // selected in its place. The other rows get a command with a new item number.
        const TPaintCmd* cmd = test.Type == Qvd_ns::ipaEmptyArea ? &Qvd_ns::EmptyPaintCmd()
                                                                 : AddCmd(0, 0, ++item, test.Type);
        (void)Painter->DoSelect(*cmd, false);
        // Confirms that the selection took effect, since a count of zero would otherwise also pass
        // when nothing had been selected.
        ASSERT_EQ(Painter->GetSelectedType(), test.Type);
        std::uint16_t key = test.Key;
        Painter->DoHandleKeyDown(key, 0);
        EXPECT_EQ(Deletes, test.Deletes);
        EXPECT_EQ(Inserts, test.Inserts);
    }
    // The window system's keys.
    Deletes = 0;
    (void)Painter->DoSelect(*AddCmd(0, 0, 90, Qvd_ns::ipaConnector), false);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Deletes, 1);
}

// The highlight belongs to an element and its kind, not to one command: both commands share item
// 51, so they are marked and cleared together.
TEST_F(UnitPainterInputTest, LeavingTheControlClearsTheHighlightOnce)
{
    ShowPart(InputPanelType, 1.0f, 380, 260);
    TPaintCmd* key = AddCmd(600, 0, 51, Qvd_ns::ipaKey);
    TPaintCmd* twin = AddCmd(700, 0, 51, Qvd_ns::ipaKey);
    ASSERT_TRUE(Painter->SetHighlightedCmd(*key));
    EXPECT_NE(twin->StateFlags & Qvd_ns::upsHighlighted, 0u);
    // The same element and kind again changes nothing.
    EXPECT_FALSE(Painter->SetHighlightedCmd(*twin));
    // Setting the highlight above may have counted already; from here on only the leaving counts.
    Highlights = 0;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Painter.get(), &leave);
    // Having no highlight is expressed by the shared empty command, so its address is compared.
    EXPECT_EQ(&Painter->GetHighlightedCmd(), &Qvd_ns::EmptyPaintCmd());
    EXPECT_EQ(key->StateFlags & Qvd_ns::upsHighlighted, 0u);
    EXPECT_EQ(twin->StateFlags & Qvd_ns::upsHighlighted, 0u);
    // Two commands lose their mark, but the change is reported once.
    EXPECT_EQ(Highlights, 1);
    // A kind that is not selectable is never highlighted.
    Painter->SetSelectableTypes(Qvd_ns::ipaLink);
    EXPECT_FALSE(Painter->SetHighlightedCmd(*key));
}

// Highlights the panel on the desk, switches the information mode on and reads the box that the
// next frame adds to the tool commands.
TEST_F(UnitPainterInputTest, TheInformationBoxNamesThePartAndThePort)
{
    ShowPart(InputDeskType, 0.3f, 400, 200);
    const TPaintCmd* panel = nullptr;
    {
        // The lock covers the walk through the commands and ends with the block. It must be free
        // again before Redraw, which waits for a frame that needs it.
        Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
        for (const TPaintCmd& cmd : Painter->GetMainStorage().GetPaintCmds())
            if (cmd.IAType == Qvd_ns::ipaLink && cmd.ElemID.Item == 2)
                panel = &cmd;
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Painter->SetHighlightedCmd(*panel));
    Painter->SetActivePainterMode(Qvd_ns::upeShowCmdInfo, true, true);
    Redraw();
    // Held to the end of the test, because the references below point into the storage that a
    // frame rebuilds.
    Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
    const auto& tools = Painter->GetMainStorage().GetToolCmds();
    ASSERT_EQ(tools.size(), 1u);
    const TPaintCmd& info = tools.front();
    EXPECT_EQ(info.Type, 21u);
    // The first line names the part by its type number and name, the second the highlighted port.
    EXPECT_EQ(info.DefaultText, u"24/TestDesk - \n- Panel 2");
    EXPECT_EQ(info.PColor, 0xFF000000u);
    EXPECT_EQ(info.BColor, 0xFFFFFF99u);
    EXPECT_FLOAT_EQ(info.Y2, 11.0f);
    // The box takes its corner from the highlighted command.
    EXPECT_FLOAT_EQ(info.X1, panel->X1);
    EXPECT_FLOAT_EQ(info.Y1, panel->Y1);
}

TEST_F(UnitPainterInputTest, TheInformationBoxOverTheDesk)
{
    // Centred in a taller control, so the box above the panel has room.
    ShowPart(InputDeskType, 0.6f, 340, 160);
    // Called by hand, since the fixture has switched automatic centring off.
    Painter->CenterView();
    const TPaintCmd* panel = nullptr;
    {
        // As in the test before, the lock ends with the block so that the redraw below can get it.
        Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
        for (const TPaintCmd& cmd : Painter->GetMainStorage().GetPaintCmds())
            if (cmd.IAType == Qvd_ns::ipaLink && cmd.ElemID.Item == 2)
                panel = &cmd;
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Painter->SetHighlightedCmd(*panel));
    Painter->SetActivePainterMode(Qvd_ns::upeShowCmdInfo, true, true);
    Redraw();
    Testing::ExpectMatchesGolden(Painter->grab().toImage(), "painter_desk_info_box");
}

// For a connector the hit test turns the mouse point back around the connection point and compares
// it with the flat band. The test builds the action by hand, so no frame or registered area is
// involved.
TEST_F(UnitPainterInputTest, AConnectorIsHitAlongItsTurnedLeadOnly)
{
    ShowPart(InputPanelType, 1.0f, 380, 260);
    TPaintCmd connector;
    connector.SetType(Qvd_ns::upcConnector);
    Qvd_ns::TUPConnectionPoint point;
    // The lead rises at 45 degrees from (100, 100); its band lies flat to the right.
    point.Angle = -45;
    point.ScreenPoint = {100, 100};
    connector.ConnPoints.assign(1, point);
    Qvd_ns::TUPCellAction action;
    action.Cmd = &connector;
    action.Param1 = 0;
    action.Rect = {100, 96, 140, 104};
    // A screen point at the given distance along the lead. Y grows downwards, so rising means
    // subtracting: a distance of 20 gives (114, 86).
    const auto at = [](float distance) {
        return QPoint(
            static_cast<int>(std::lround(100 + distance * std::cos(std::numbers::pi / 4))),
            static_cast<int>(std::lround(100 - distance * std::sin(std::numbers::pi / 4))));
    };
    const QPoint onLead = at(20);
    EXPECT_TRUE(Painter->HitTestCellAction(action, onLead.x(), onLead.y()));
    // The point comes back turned into the flat band: (114, 86) becomes roughly (120, 100). The
    // tolerance of one pixel covers the rounding to whole pixels.
    EXPECT_NEAR(action.Point.Y, 100, 1.0);
    EXPECT_NEAR(action.Point.X, 120, 1.0);
    // Inside the flat box, but beside the turned lead.
    EXPECT_FALSE(Painter->HitTestCellAction(action, 130, 100));
    // Any other command's box is its plain rectangle, edges included.
    TPaintCmd key;
    action.Cmd = &key;
    // The right and bottom edges belong to the box: 140 still hits and 141 does not.
    EXPECT_TRUE(Painter->HitTestCellAction(action, 140, 104));
    EXPECT_FALSE(Painter->HitTestCellAction(action, 141, 104));
}

// GetSelectedIdent returns the ident of the command as it is, while GetSelectedID can drop the
// item: the link {0, 3, 8} is reported as {0, 3, 0}.
TEST_F(UnitPainterInputTest, TheViewInterfaceAnswersForTheSelection)
{
    ShowPart(InputPanelType, 1.0f, 380, 260);
    Painter->SetSelectableTypes(0xFF);
    TPaintCmd* display = AddCmd(0, 0, 7, Qvd_ns::ipaDisplay);
    TPaintCmd* link = AddCmd(200, 0, 8, Qvd_ns::ipaLink);
    // AddCmd gives its commands unit 0, so the unit is filled in here.
    display->ElemID.Unit = link->ElemID.Unit = 3;
    (void)Painter->DoSelect(*display, false);
    EXPECT_EQ(Painter->GetSelectedIdent(), (TUnitItemIdent{0, 3, 7}));
    EXPECT_EQ(Painter->GetSelectedType(), Qvd_ns::ipaDisplay);
    EXPECT_EQ(Painter->GetSelectedID(), (TUnitItemIdent{0, 3, 7}));
    (void)Painter->DoSelect(*link, false);
    // Only embedded commands and keys, displays and encoders name their item.
    EXPECT_EQ(Painter->GetSelectedID(), (TUnitItemIdent{0, 3, 0}));
    // Making the selected command embedded changes the answer at once, without selecting it again.
    link->OptionsAll |= 0x80000000u;
    EXPECT_EQ(Painter->GetSelectedID(), (TUnitItemIdent{0, 3, 8}));
}

// Setting a controller registers the painter with it, and setting null unregisters the painter and
// empties the view.
TEST_F(UnitPainterInputTest, TheEditControllerRegistersTheViewAndHearsOfUnitSelectionsOnly)
{
    ShowPart(InputPanelType, 1.0f, 380, 260);
    // Lives in the test body and so ends before the fixture's painter. The painter has to let go
    // of it before the test returns.
    TRecordingUnitsController controller;
    // The controller knows the painter by this base class, so the addresses are compared through
    // the same type.
    Qvlogic_ns::TQXMUnitsEditViewInterf* view = Painter.get();
    EXPECT_EQ(Painter->SetEditController(&controller), 7);
    EXPECT_EQ(controller.Registered, (std::vector<Qvlogic_ns::TQXMUnitsEditViewInterf*>{view}));
    // A part's drawing is no unit of the controller's device.
    (void)Painter->DoSelect(*AddCmd(0, 0, 40, Qvd_ns::ipaKey), true);
    EXPECT_TRUE(controller.Changed.empty());
    // The controller's selection reaches the painter by element.
    TPaintCmd* other = AddCmd(200, 0, 41, Qvd_ns::ipaKey);
    Painter->OnSelectedUnitPortChanged(other->ElemID);
    EXPECT_EQ(Painter->GetSelectedIdent(), other->ElemID);
    // Without a controller the painter shows nothing.
    EXPECT_EQ(Painter->SetEditController(nullptr), 0);
    EXPECT_EQ(controller.Unregistered, (std::vector<Qvlogic_ns::TQXMUnitsEditViewInterf*>{view}));
    EXPECT_EQ(Painter->GetViewSourceKind(), Qvd_ns::upvNothing);
    EXPECT_EQ(Painter->GetDrawPartInfo(), nullptr);
    EXPECT_EQ(Painter->GetEditController(), nullptr);
}

// The painter's lock is held from BeginDeleteUnit to EndDeleteUnit, so the two calls must come in
// pairs, and waiting for a frame between them could block.
TEST_F(UnitPainterInputTest, ADeletionHoldsTheLockUntilItEnds)
{
    ShowPart(InputPanelType, 1.0f, 380, 260);
    Painter->BeginDeleteUnit();
    EXPECT_TRUE(Painter->GetDeletePending());
    Painter->EndDeleteUnit();
    EXPECT_FALSE(Painter->GetDeletePending());
    // The lock is free again: a frame can be drawn.
    Redraw();
}

TEST_F(UnitPainterInputTest, MoveModesHaveTheirNames)
{
    const std::pair<std::int32_t, const char16_t*> names[] = {
        {0, u"Unknown"},         {1, u"SingleCmdMove"},  {2, u"ViewCmdMove"},
        {3, u"ViewEmbdCmdMove"}, {4, u"BaseGrpCmdMove"}, {5, u"UserGrpCmdMove"},
        {6, u"INVALID"},         {-1, u"INVALID"},
    };
    for (const auto& [mode, name] : names)
        EXPECT_EQ(Qvd_ns::UPCmdMoveModeName(mode), name) << mode;
    // The public setter changes both the current mode and the default.
    Painter->SetCmdsMoveMode(3);
    EXPECT_EQ(Painter->GetCmdsMoveMode(), 3);
    EXPECT_EQ(Painter->GetDefaultCmdsMoveMode(), 3);
    // The internal setter changes the current mode alone, so the default stays at 3.
    Painter->SetCmdsMoveModeIntern(1);
    EXPECT_EQ(Painter->GetCmdsMoveMode(), 1);
    EXPECT_EQ(Painter->GetDefaultCmdsMoveMode(), 3);
}

/// A project unit as the painter shows it, with the controllers' fixture database.
class UnitPainterUnitInfoTest : public Testing::TControllerFixture
{};

// For a unit the box takes its text from the unit's label and number, not from the part's type and
// name. The painter has no host here; the test adds the box by a direct call instead of drawing a
// frame.
TEST_F(UnitPainterUnitInfoTest, TheInformationBoxNamesTheUnitAndItsPort)
{
    std::unique_ptr<TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>());
    painter->SetDataBase(Database);
    (void)Host->SetLabel(u"TestDesk");
    (void)painter->SetPartView(Host->AsQVO()->AsBO(), nullptr, false, {0, 0}, 1.0f, 1);
    ASSERT_EQ(painter->GetViewSourceKind(), Qvd_ns::upvUnit);
    // The command's ident must carry the number of the shown unit, so that the painter can find
    // the unit the text is about.
    const auto number = static_cast<std::uint16_t>(Host->GetID());
    struct TCase
    {
        const char* Name;
        std::int16_t Item;
        // Item 0 means the unit itself and gives the label alone. A port adds the unit's number
        // and, on a second line, the port's name.
        std::u16string Text;
    } cases[] = {
        {"a port", static_cast<std::int16_t>(MountPort),
         u"TestDesk - " + Platform::UString(Platform::Format(u"%u", number)) + u"\n-Mount"},
        {"the unit itself", 0, u"TestDesk"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Held for the whole row, because the command, the highlight and the tool commands must
        // not change under a frame drawn meanwhile.
        Qxmutil_ns::TBAutoLock lock(&painter->GetPainterLock(), true, QXM_LOCATION);
        TPaintCmd* cmd =
            painter->AddRectCmd(painter->GetMainStorage(), {0, 0, 100, 100}, 0xFF00FF00, {}, 0, 0,
                                1, {0, number, test.Item}, Qvd_ns::ipaLink, 0xFF000000);
        ASSERT_TRUE(painter->SetHighlightedCmd(*cmd));
        // Removes the box of the row before, so that exactly one is expected.
        painter->GetMainStorage().ClearTools();
        painter->AddCmdInfoText(painter->GetMainListContext());
        ASSERT_EQ(painter->GetMainStorage().GetToolCmds().size(), 1u);
        EXPECT_EQ(painter->GetMainStorage().GetToolCmds().front().DefaultText, test.Text);
    }
}

}  // namespace PainterInputTesting
