/*
 * Checks the controller that lists a project's result messages and, after them, the fitting
 * messages of its devices. Each test puts results or fitting entries into the fixture's project,
 * builds a controller and reads back its rows, check states, drawing calls, history or navigation
 * target. The rows are held from the last fill, so data added later shows up only after
 * UpdateObjectsList or one of the application's messages. Ticks live on the results as archive
 * flags and decide what a move to the history takes; fitting messages have no such flag. The later
 * tests cover which object a fitting message stands for and when the controller registers for
 * messages.
 */
#include "MessagesFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingCellCanvas.h>
#include <HWDB/XMLParser/Fitting/HWFitPart.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Platform::UString;
using Qvlogic_ns::TEditControllerMessages;

// The time in the expected lines is 24 characters wide. The test of a unit's message skips exactly
// that width, so a change of the format has to be made there too.
constexpr char TimeText[] = "Tue Dec 29 09:05:31 2026";

std::string Utf8(const UString& text)
{
    return Platform::UStringToUtf8(text);
}

// FormatMessageLine is static and fills its first argument, so a line can be checked without
// building a controller.
std::string LineOf(Bo_ns::TQXMResultInfo& result)
{
    UString text;
    TEditControllerMessages::FormatMessageLine(text, result);
    return Utf8(text);
}

// Goes straight to the controller's window and returns once the message is handled, so its effect
// can be checked on the next line. App.DispatchMsg differs: it reaches a controller only through
// its registration.
Platform::LRESULT
Send(TEditControllerMessages& controller, Platform::UINT message, Platform::WPARAM wParam)
{
    return Platform::SendMessage(controller.GetWindowHandle(), message, wParam, 0);
}

class EditControllerMessagesTest : public MessagesFixture
{};

TEST_F(EditControllerMessagesTest, MessageIdsKeepTheirValues)
{
    // The offsets are written out as numbers so that renumbering a constant fails here instead of
    // silently changing the message that is sent.
    EXPECT_EQ(Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, Platform::WM_USER + 303);
    EXPECT_EQ(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED, Platform::WM_USER + 400);
    EXPECT_EQ(TEditControllerMessages(nullptr, nullptr).GetControllerTypeID(), 0x01120072u);
}

TEST_F(EditControllerMessagesTest, LineStartsWithLevelWordAndTimeWithoutLineFeed)
{
    TGainItem& item = AddItem(u"Mic", u"0");
    Bo_ns::TQXMResultInfo& result = AddResult(&item, 3, 2, u"Gain", u"too loud");
    const std::string line = LineOf(result);
    const std::string device = Utf8(Device.GetInfoText());
    // The property Gain is missing from the expected text on purpose: a result of type 2 that has
    // an object names only the device and the item. The level word is padded to six characters
    // before the separating blank.
    EXPECT_EQ(line, std::string("WARN  ") + " " + TimeText + " " + device + "."
                        + Utf8(item.GetInfoText()) + " - too loud");
    // The formatted line brings no line end of its own, so whoever joins several lines has to add
    // one.
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(EditControllerMessagesTest, LevelWordFollowsTheSeverity)
{
    // Severities 0 to 4 have a word each, and from 5 up all of the tested ones share DEBUG. Every
    // word fills six characters, which keeps the times that follow aligned.
    const struct
    {
        std::int32_t Severity;
        const char* Word;
    } rows[] = {{0, "COMMON"}, {1, "CRIT  "}, {2, "ERROR "}, {3, "WARN  "}, {4, "INFO  "},
                {5, "DEBUG "}, {6, "DEBUG "}, {7, "DEBUG "}, {8, "DEBUG "}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Severity);
        // Without an object and without a property name the whole object part drops out, including
        // the " - ", and the message follows the time directly.
        Bo_ns::TQXMResultInfo& result = AddResult(nullptr, row.Severity, 1, u"", u"m");
        EXPECT_EQ(LineOf(result), std::string(row.Word) + " " + TimeText + " m");
    }
}

TEST_F(EditControllerMessagesTest, LineWithoutObjectOrOfTypeZeroNamesTheProperty)
{
    // A property name is enough to bring the object part back: the missing object is replaced by a
    // placeholder, and the raw name Gain follows it.
    Bo_ns::TQXMResultInfo& orphan = AddResult(nullptr, 2, 5, u"Gain", u"lost");
    EXPECT_EQ(LineOf(orphan), std::string("ERROR  ") + TimeText + " <NO DataObject>.Gain - lost");

    TGainItem& item = AddItem(u"Mic", u"0");
    // Captions are looked up by class and property name joined with "::". Type 0 adds the property
    // to the line even though the object is known, and then the caption stands in place of the raw
    // name.
    App.Provider.PropertyCaptions[u"TGainItem::Gain"] = u"Input gain";
    Bo_ns::TQXMResultInfo& fixed = AddResult(&item, 4, 0, u"Gain", u"set to 0");
    EXPECT_EQ(LineOf(fixed), std::string("INFO   ") + TimeText + " " + Utf8(Device.GetInfoText())
                                 + "." + Utf8(item.GetInfoText()) + ".Input gain - set to 0");
}

TEST_F(EditControllerMessagesTest, RowHeightsCountTheLines)
{
    // A line takes the text height, but at least 13, plus 4; a text of more than one line gets 5
    // more in total. Three lines of height 15 give 3 * 19 + 5 = 62, and two lines of height 9 give
    // 2 * 17 + 5 = 39.
    const struct
    {
        const char16_t* Text;
        std::int32_t TextHeight;
        std::int32_t Height;
    } rows[] = {
        {u"one", 15, 15 + 4},
        {u"one\ntwo\nthree", 15, 3 * (15 + 4) + 5},
        // Never lower than the menu's check mark.
        {u"one", 9, 13 + 4},
        {u"one\ntwo", 9, 2 * (13 + 4) + 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.Text));
        EXPECT_EQ(TEditControllerMessages::MessageRowHeight(row.Text, row.TextHeight), row.Height);
    }
}

TEST_F(EditControllerMessagesTest, ResultRowsAreMeasuredAndDrawnLineByLine)
{
    AddResult(nullptr, 1, 1, u"", u"first\nsecond");
    auto controller = MakeMessages();
    Bo_ns::IQXMEditObject* row = controller->GetElementObject(nullptr, 0);
    TRecordingCellCanvas canvas;
    // Starts at a value that no row can have, so the expected height can only come from
    // MeasureElement.
    std::int32_t height = 1;
    controller->MeasureElement(row, &canvas, height);
    EXPECT_EQ(height, 2 * (TRecordingCellCanvas::TextHeightOf + 4) + 5);

    bool defaultDraw = true;
    // The text drawn is the argument "a\nb", not the row's own message. Each line gets a strip 17
    // high, from 20 to 37 and from 37 to 54, with the text 2 below the top of its strip.
    controller->DrawElementText(row, &canvas, 1, u"a\nb", Platform::Ui::TRect{10, 20, 110, 60},
                                defaultDraw);
    // Coming back false, the flag tells the caller that the text is already drawn and must not be
    // drawn a second time.
    EXPECT_FALSE(defaultDraw);
    // The brush is cleared before the first line and set back to solid after the last, because the
    // canvas is shared with whatever is drawn next.
    EXPECT_EQ(canvas.Calls,
              (std::vector<std::string>{
                  "BrushStyle(clear)", "TextRect(10,20,110,37) 10,22 \"a\" font=000000",
                  "TextRect(10,37,110,54) 10,39 \"b\" font=000000", "BrushStyle(solid)"}));
}

TEST_F(EditControllerMessagesTest, ListsResultsThenFittingMessagesOfEachDevice)
{
    TGainItem& item = AddItem(u"Mic", u"0");
    AddResult(&item, 2, 2, u"Gain", u"first");
    AddResult(nullptr, 3, 1, u"", u"second");
    // Two devices are added but only the first gets fitting messages, so the total of four rows
    // also shows that a device without messages adds none.
    TFittedDevice* fitted = &AddDevice();
    (void)AddDevice();
    // An entry holds text, value and code in that order; the 4 and 2 of the second one are read
    // back below as two separate properties.
    fitted->Fitting = {{u"no room", 13, 0x101}, {u"too far", 4, 2}};
    auto controller = MakeMessages();

    const std::vector<std::string> rows = Rows(*controller);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_NE(rows[0].find(" - first"), std::string::npos);
    EXPECT_EQ(rows[2].rfind("ERROR  ", 0), 0u) << rows[2];
    EXPECT_NE(rows[2].find(Utf8(fitted->GetInfoText()) + " - no room"), std::string::npos)
        << rows[2];
    for (std::int32_t index = 0; index < 4; ++index) {
        Bo_ns::IQXMEditObject* row = controller->GetElementObject(nullptr, index);
        // Type 2 gives the row a check box and 0 gives it none. Only the project's results, rows 0
        // and 1, can be ticked.
        EXPECT_EQ(controller->GetCheckType(row), index < 2 ? 2 : 0) << index;
        EXPECT_EQ(controller->GetCheckState(row), 0) << index;
    }
    auto* fitting = dynamic_cast<Bo_ns::IQXMResultInfo*>(controller->GetElementObject(nullptr, 3));
    ASSERT_NE(fitting, nullptr);
    // The entry names neither a type nor a severity. The controller gives its fitting rows 16 and
    // 2, which is why their lines start with ERROR.
    EXPECT_EQ(fitting->GetDataOpType(), 16);
    EXPECT_EQ(fitting->GetSeverity(), 2);
    EXPECT_EQ(fitting->GetPropertyManager()->GetPropValue<unsigned int>(u"MSGS_HWFIT_RESULT_VALUE",
                                                                        false),
              4u);
    EXPECT_EQ(
        fitting->GetPropertyManager()->GetPropValue<unsigned int>(u"MSGS_HWFIT_RESULT_CODE", false),
        2u);
    EXPECT_EQ(fitting->GetReference()->GetObject(), static_cast<Bo_ns::IBlockObject*>(fitted));
    // The count covers the project's results only: four rows are listed, but two are counted. With
    // true it is limited to the ticked ones.
    EXPECT_EQ(controller->GetMessageCount(false), 2);
}

TEST_F(EditControllerMessagesTest, TicksCountAndTheNextFillRecounts)
{
    AddResult(nullptr, 3, 1, u"", u"a");
    AddResult(nullptr, 3, 1, u"", u"b");
    auto controller = MakeMessages();
    EXPECT_EQ(controller->GetMessageCount(true), 0);
    Qxm_ctrls::TQXMEditControllerAction move = TEditControllerMessages::MoveToArchiveAction;
    EXPECT_FALSE(controller->IsActionEnabled(move, nullptr));

    // The check message applies its state, 2 for ticked and 0 for unticked, to the selected rows,
    // so the rows have to be selected before it is sent.
    SelectRows(*controller, {0, 1});
    (void)Send(*controller, Qxm_ctrls::QXM_WM_EC_CHECK_CHANGED, 2);
    EXPECT_EQ(controller->GetMessageCount(true), 2);
    EXPECT_TRUE(controller->IsActionEnabled(move, nullptr));

    SelectRows(*controller, {1});
    (void)Send(*controller, Qxm_ctrls::QXM_WM_EC_CHECK_CHANGED, 0);
    EXPECT_EQ(controller->GetMessageCount(true), 1);
    // Row 0 was not selected for the second message and keeps its tick.
    EXPECT_EQ(controller->GetCheckState(controller->GetElementObject(nullptr, 0)), 2);
    EXPECT_EQ(controller->GetCheckState(controller->GetElementObject(nullptr, 1)), 0);

    // The refill counts the flags again, and the tick survives because it is stored with the
    // result and not with the row.
    controller->UpdateObjectsList();
    EXPECT_EQ(controller->GetMessageCount(true), 1);
    // The return value tells whether any flag changed: the first call ticks the second result,
    // while the repeated call finds nothing left to do.
    EXPECT_TRUE(controller->SetAllArchiveFlags(true));
    EXPECT_EQ(controller->GetMessageCount(true), 2);
    EXPECT_FALSE(controller->SetAllArchiveFlags(true));
}

TEST_F(EditControllerMessagesTest, MoveTakesTickedResultsToTheHistoryAndUndoBringsThemBack)
{
    AddResult(nullptr, 3, 1, u"", u"keep");
    AddResult(nullptr, 3, 1, u"", u"archive me");
    TFittedDevice* fitted = &AddDevice();
    fitted->Fitting = {{u"fit", 1, 1}};
    auto controller = MakeMessages();
    // Taken before the move, because the history has to receive exactly the line the list showed.
    const std::string archived = Rows(*controller)[1];
    // Every row ticked: the fitting message has no flag and stays.
    SelectRows(*controller, {0, 1, 2});
    (void)Send(*controller, Qxm_ctrls::QXM_WM_EC_CHECK_CHANGED, 2);
    // Row 0 loses its tick again, which leaves "archive me" as the one flagged result.
    SelectRows(*controller, {0});
    (void)Send(*controller, Qxm_ctrls::QXM_WM_EC_CHECK_CHANGED, 0);

    (void)controller->ClearSelection(true);
    // The selection has been cleared and no parameters are passed, so the ticks alone decide what
    // is moved.
    ASSERT_TRUE(controller->PerformAction(TEditControllerMessages::MoveToArchiveAction, nullptr));

    EXPECT_EQ(ResultCount(), 1u);
    // No refresh is requested here: the move itself has to refill the list.
    const std::vector<std::string> rows = Rows(*controller);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("keep"), std::string::npos);
    EXPECT_NE(rows[1].find("fit"), std::string::npos);
    ASSERT_EQ(Project.History.size(), 1u);
    EXPECT_EQ(Utf8(Project.History[0].first), archived);
    EXPECT_FALSE(Project.History[0].second);
    EXPECT_EQ(LastStepText(), "Move message to archive Element");

    // One undo step has to bring the result back into the project; the rows are read only after a
    // refresh.
    Project.Undo.Undo();
    EXPECT_EQ(ResultCount(), 2u);
    controller->UpdateObjectsList();
    EXPECT_EQ(Rows(*controller).size(), 3u);
}

TEST_F(EditControllerMessagesTest, MoveOfResultsNoLongerListedOnlyWritesTheHistory)
{
    AddResult(nullptr, 3, 1, u"", u"gone");
    auto controller = MakeMessages();
    // This result was never added to the project, so it stands for one that disappeared between
    // the start of the action and its execution.
    Bo_ns::TQXMResultInfo stray(nullptr);
    (void)stray.SetResult(1, u"stray");
    (void)stray.SetDataOpType(1);
    Qxm_ctrls::TQXMEditCtrlDragObject* params = controller->CreateActionParams(
        TEditControllerMessages::MoveToArchiveAction, Platform::Ui::TControlHandle(), false, false);
    params->AddSrcObject(&stray, false);
    // The objects in the parameters are moved whether they are listed or not. As the stray one has
    // no place in the project, nothing is removed there, yet its line reaches the history. Null
    // parameters are refused.
    EXPECT_TRUE(controller->MoveToArchive(params));
    EXPECT_EQ(ResultCount(), 1u);
    ASSERT_EQ(Project.History.size(), 1u);
    EXPECT_NE(Utf8(Project.History[0].first).find("stray"), std::string::npos);
    EXPECT_FALSE(controller->MoveToArchive(nullptr));
}

TEST_F(EditControllerMessagesTest, ResultsOnWizardDevicesAreHidden)
{
    TGainItem& item = AddItem(u"Mic", u"0");
    auto controller = MakeMessages();
    AddResult(&item, 3, 2, u"Gain", u"x");
    controller->UpdateObjectsList();
    Bo_ns::IQXMEditObject* row = controller->GetElementObject(nullptr, 0);
    EXPECT_TRUE(controller->IsElementVisible(row));

    // A WizType other than 0 marks the device. The result belongs to an item of it, so the check
    // has to climb from the item to the device. It is made on every call: the same row turns
    // invisible without a refill.
    Bo_ns::TQXMPropertyInfoTypesEx info(u"WizType", Bo_ns::ttypUInt8(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    (void)Device.AddProperty(info, u"__FIXED_PROP__");
    (void)Device.SetPropValue(u"WizType", static_cast<unsigned char>(1));
    EXPECT_FALSE(controller->IsElementVisible(row));
    EXPECT_TRUE(controller->IsElementVisible(nullptr));
}

TEST_F(EditControllerMessagesTest, DoubleClickOnAFittingMessageSelectsItsObject)
{
    TFittedDevice* fitted = &AddDevice();
    // The entry names no fitted part, so the double click leads to the device that reported it,
    // although value and code are those of a mode message.
    fitted->Fitting = {{u"mode", 13, 0x101}};
    auto controller = MakeMessages();
    SelectRows(*controller, {0});
    controller->DoDblClick(0, 1);
    EXPECT_EQ(App.FakeNavigator.Navigated, static_cast<Bo_ns::IBlockObject*>(fitted));
}

// A fitting message about one unit of a device: the unit is a project object inside the
// device's I/O units (the vector with id 23) or inside its item list (id 7).
class FittedUnitMessagesTest : public EditControllerMessagesTest
{
protected:
    FittedUnitMessagesTest()
        : Units(Device.GetIOUnits())
    {
        auto* unit = new TGainItem(&Units);
        (void)unit->SetID(1, 0);
        (void)unit->SetLabel(u"Unit");
        (void)Units.InsertElem(0, unit, true);
        // Kept for comparison only. The element sits in the device's vector by now, and this class
        // never deletes it.
        Unit = unit;
    }

    /// The fitting element for the object, as the fitter makes one per unit.
    Bo_ns::IHWInfo* FitPartOf(Qvd_ns::TQVObject& object)
    {
        // The entries hold plain pointers to the parts, so these must outlive the controller under
        // test. Owning them through unique_ptr keeps their addresses stable when the vector grows.
        FitParts.push_back(std::make_unique<Hwinfo_ns::THWFitPart>(nullptr));
        FitParts.back()->Assign(&object);
        return FitParts.back()->AsHWInfo();
    }

    Qvd_ns::TQVObjectVec& Units;
    TGainItem* Unit = nullptr;
    std::vector<std::unique_ptr<Hwinfo_ns::THWFitPart>> FitParts;
};

TEST_F(FittedUnitMessagesTest, AMessageAboutAUnitSpeaksOfTheUnit)
{
    TFittedDevice& fitted = AddDevice();
    // The message is reported by the newly added device, but its part belongs to a unit of the
    // fixture's Device. The line must therefore name Device and not fitted.
    fitted.Fitting = {{u"no slot", 4, 2, FitPartOf(*Unit)}};
    auto controller = MakeMessages();
    auto* row = dynamic_cast<Bo_ns::IQXMResultInfo*>(controller->GetElementObject(nullptr, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetReference()->GetObject(), static_cast<Bo_ns::IBlockObject*>(Unit));
    // The line names the unit below its own device, as a project result would.
    const std::string line = Rows(*controller)[0];
    // Level word, blank, the 24 characters of the time, blank.
    constexpr std::size_t objectPart = 6 + 1 + 24 + 1;
    // An ASSERT, because substr throws when its start lies beyond the end of the line.
    ASSERT_GT(line.size(), objectPart);
    EXPECT_EQ(line.substr(0, 7), "ERROR  ");
    EXPECT_EQ(line.substr(objectPart),
              Utf8(Device.GetInfoText()) + "." + Utf8(Unit->GetInfoText()) + " - no slot");
}

TEST_F(FittedUnitMessagesTest, DoubleClickLeadsAModeMessageToTheUnitsVector)
{
    TGainItem& item = AddItem(u"Loose", u"0");
    // The vector is the target only if the object lies inside it, the value is 13 and the low byte
    // of the code is 1. So 0x101 and 0x201 match, while 0x102 has the low byte 2 and leads to the
    // object itself.
    const struct
    {
        const char* Name;
        bool InUnits;
        std::int32_t Value;
        std::int32_t Code;
        bool ToVector;
    } rows[] = {
        {"mode message of a unit in the vector", true, 13, 0x101, true},
        {"only the low byte of the code counts", true, 13, 0x201, true},
        {"another code", true, 13, 0x102, false},
        {"another value", true, 12, 0x101, false},
        {"no vector 23 above the object", false, 13, 0x101, false},
    };
    TFittedDevice& fitted = AddDevice();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Qvd_ns::TQVObject& object = row.InUnits ? static_cast<Qvd_ns::TQVObject&>(*Unit) : item;
        // Replaced before the controller is made, since the rows are filled at that point.
        fitted.Fitting = {{u"mode", row.Value, row.Code, FitPartOf(object)}};
        auto controller = MakeMessages();
        // Reset so that the target of the previous case cannot pass for the result of this one.
        App.FakeNavigator.Navigated = nullptr;
        SelectRows(*controller, {0});
        controller->DoDblClick(0, 1);
        Bo_ns::IBlockObject* expected = row.ToVector ? static_cast<Bo_ns::IBlockObject*>(&Units)
                                                     : static_cast<Bo_ns::IBlockObject*>(&object);
        EXPECT_EQ(App.FakeNavigator.Navigated, expected);
    }
}

TEST_F(EditControllerMessagesTest, ProjectChangeWhileOffWaitsForTheSwitchOn)
{
    AddResult(nullptr, 3, 1, u"", u"a");
    // Built without owner and init, the controller starts switched off, yet it is already
    // registered for project changes.
    TEditControllerMessages controller(nullptr, nullptr);
    ASSERT_EQ(controller.GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmOff);
    (void)Send(controller, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 3);
    // Code 3 does not switch the controller on, so it takes no context and lists nothing. Code 4
    // below does both.
    EXPECT_EQ(controller.GetContext(), nullptr);
    EXPECT_TRUE(Rows(controller).empty());

    // The application forwards the project's change to the registered window.
    EXPECT_TRUE(App.DispatchMsg(Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 4, 0));
    EXPECT_EQ(controller.GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_EQ(controller.GetContext(), static_cast<Bo_ns::IBlockObject*>(&Project));
    EXPECT_EQ(Rows(controller).size(), 1u);
    EXPECT_EQ(Send(controller, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 4), 50);

    (void)Send(controller, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 1);
    // Code 1 takes the project away and also ends the registration for fittings, so a controller
    // without a project is not called for them.
    EXPECT_EQ(controller.GetContext(), nullptr);
    EXPECT_FALSE(App.HasMessageDispatching(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED));
}

TEST_F(EditControllerMessagesTest, FollowsFinishedFittingsAndResultChanges)
{
    auto controller = MakeMessages();
    EXPECT_TRUE(App.HasMessageDispatching(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED));
    EXPECT_TRUE(App.HasMessageDispatching(Qvd_ns::QXM_WM_RESULTINFOS_CHANGED));
    AddResult(nullptr, 3, 1, u"", u"new");
    // The message passes a pointer to two numbers, and the second is the state: 3 leaves the rows
    // as they are, 4 refills them. The array only has to live until the dispatch returns.
    std::uint32_t started[2] = {0, 3};
    (void)App.DispatchMsg(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED,
                          reinterpret_cast<Platform::WPARAM>(started), 0);
    EXPECT_TRUE(Rows(*controller).empty());
    std::uint32_t finished[2] = {0, 4};
    (void)App.DispatchMsg(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED,
                          reinterpret_cast<Platform::WPARAM>(finished), 0);
    EXPECT_EQ(Rows(*controller).size(), 1u);
    AddResult(nullptr, 3, 1, u"", u"newer");
    (void)App.DispatchMsg(Qvd_ns::QXM_WM_RESULTINFOS_CHANGED, 0, 0);
    EXPECT_EQ(Rows(*controller).size(), 2u);

    // The destructor has to end every registration; otherwise the application would go on sending
    // to a window that no longer exists.
    controller.reset();
    EXPECT_FALSE(App.HasMessageDispatching(Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL));
    EXPECT_FALSE(App.HasMessageDispatching(Qvd_ns::QXM_WM_RESULTINFOS_CHANGED));
}

TEST_F(EditControllerMessagesTest, ActionTexts)
{
    auto controller = MakeMessages();
    EXPECT_EQ(Utf8(controller->GetActionTypeText(100)), "Move message to archive");
    // An action the controller does not name itself, unlike 100, still gets its general text.
    EXPECT_EQ(Utf8(controller->GetActionTypeText(7)), "Delete");
    std::int32_t column = 0;
    // An element that is no result message gets a placeholder text and no check box, so foreign
    // rows are tolerated.
    Bo_ns::TQXMEditObjectDummy dummy(u"x", 0, 0);
    EXPECT_EQ(Utf8(controller->GetElementText(&dummy, 1, column)), "<NO message data>");
    EXPECT_EQ(controller->GetCheckType(&dummy), 0);
}

}  // namespace
}  // namespace Testing
