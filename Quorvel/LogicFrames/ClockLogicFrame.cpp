/*
 * Edits clock logics: a list with add, remove and clipboard actions on one side, the label, times
 * and days of a selected logic on the other. A selection reaches Refresh through the controller's
 * multi-select callback, which loads the controls from the object's properties. Edits of times and
 * days travel back through TimeChange and DaysChange as property changes on the same controller.
 * FUpdating keeps the two directions apart, so that loading a logic is not taken for an edit.
 */
#include "ClockLogicFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Logic/ClockLogic.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// These names serve both for reading in Refresh and for writing in the change handlers. The
// properties say Stop where the controls say End.
constexpr char16_t StartTimeProperty[] = u"StartTime";
constexpr char16_t StartDaysProperty[] = u"StartDays";
constexpr char16_t StopTimeProperty[] = u"StopTime";
constexpr char16_t StopDaysProperty[] = u"StopDays";
// The index is the bit number in the days value: Monday is bit 0 and Sunday bit 6, so Saturday and
// Sunday together are 32 + 64 = 96.
constexpr const char16_t* DayNames[] = {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"};
constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;

// A null object and a failed read both give 0, which callers can't tell from a stored 0. Refresh
// relies on this to clear the days when nothing is selected.
std::uint32_t ValueOf(Qvd_ns::IQVObject* object, const char16_t* name)
{
    Bo_ns::TQXMPropertyData value;
    if (!object || !object->AsPropertyManager()->GetPropertyValue(name, value))
        return 0;
    return static_cast<std::uint32_t>(value.AsInt());
}

// Splits seconds since midnight: 45296 gives 12 hours, then 2096 / 60 = 34 minutes and 56 seconds,
// 12:34:56. The value must stay below 86400, as hour 24 makes an invalid QTime.
QTime TimeOf(std::uint32_t seconds)
{
    return QTime(static_cast<int>(seconds / SecondsPerHour),
                 static_cast<int>(seconds % SecondsPerHour / SecondsPerMinute),
                 static_cast<int>(seconds % SecondsPerMinute));
}

QTimeEdit* CreateTimePicker(QWidget* parent, const char* name)
{
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}

BitFieldEdit::TQXMBitFieldEdit* CreateDays(QWidget* panel)
{
    // The edit sizes itself to its grid of days; the panel takes that size.
    auto* days = Basecontrol::TQXMBaseControl::Create<BitFieldEdit::TQXMBitFieldEdit>(panel);
    days->SetColumns(Quorvel_ns::TClockLogicFrm::DayCount);
    days->SetUsedBits(Quorvel_ns::TClockLogicFrm::DayCount);
    for (int bit = 0; bit < static_cast<int>(std::size(DayNames)); ++bit)
        days->SetBitName(bit, DayNames[bit]);
    days->move(0, 0);
    // Read after the columns and bits are set, because a fixed panel would not follow a later
    // change of the edit's size.
    panel->setFixedSize(days->size());
    return days;
}

}  // namespace

// FInit wraps the handle of CLogics and FController keeps to FInit's address, so the list is
// created first, before the layout it will sit in exists.
TClockLogicFrm::TClockLogicFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TClockLogicFrm)
    , CLogics(CreateElementList(this, "CLogics", {u"#", u"Label"}))
    , FInit(PlatformQt::ToControlHandle(CLogics))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("ClockLogicFrm"));
    CreateControls();
    // Panel1 and Panel2 are created by CreateControls, so the day edits can only follow it.
    FStartDays = CreateDays(Panel1);
    FEndDays = CreateDays(Panel2);
    FStartDays->OnBitChanged = [this](BitFieldEdit::TQXMBitFieldEdit* edit, int) {
        DaysChange(edit);
    };
    FEndDays->OnBitChanged = [this](BitFieldEdit::TQXMBitFieldEdit* edit, int) {
        DaysChange(edit);
    };
    FController.SetNotifyAppOnFocus(true);
    BindControllerActions();
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(CLLabel));
    // timeChanged is also emitted when the code sets a time, not just on user input; TimeChange
    // filters those calls with FUpdating.
    QObject::connect(DTStart, &QTimeEdit::timeChanged, this, [this] { DTStartChange(); });
    QObject::connect(DTEnd, &QTimeEdit::timeChanged, this, [this] { DTEndChange(); });
    // Nothing is selected yet; Refresh enables the group once a clock logic is.
    GroupBox2->setEnabled(false);
}

// The handlers capture this, so they are detached before the edits are deleted. Deleting a child
// widget also takes it off its parent's list, so the parent does not delete it again.
TClockLogicFrm::~TClockLogicFrm()
{
    FStartDays->OnBitChanged = nullptr;
    FEndDays->OnBitChanged = nullptr;
    // Their render threads stop while the frame is whole, not among the dying children.
    delete FStartDays;
    delete FEndDays;
    // FController is a member and is destroyed only after this body, so the callback into the
    // frame and the label edit are taken from it here.
    FController.SetOnMultiSelect(nullptr);
    FController.RegisterLabelEditControl({});
}

void TClockLogicFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Clock Logics");
    auto* logics = new QVBoxLayout(GroupBox1);
    // The constructor made the list a child of the frame; it moves into the group now that the
    // group exists.
    CLogics->setParent(GroupBox1);
    logics->addWidget(CLogics, 1);
    btnAdd = CreateActionButton(GroupBox1, "btnAdd", "Add");
    btnRemove = CreateActionButton(GroupBox1, "btnRemove", "Remove");
    AddButtonRow(logics, {btnAdd, btnRemove});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    Add1 = CreateActionItem(PopupMenu1, "Add1", "Add");
    Remove1 = CreateActionItem(PopupMenu1, "Remove1", "Remove");
    Cut1 = CreateActionItem(PopupMenu1, "Cut1", "Cut");
    Copy1 = CreateActionItem(PopupMenu1, "Copy1", "Copy");
    Paste1 = CreateActionItem(PopupMenu1, "Paste1", "Paste");
    PopupMenu1->addActions({Add1, Remove1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Cut1, Copy1, Paste1});
    PopUpOver(CLogics, PopupMenu1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Clock Logic");
    auto* edit = new QVBoxLayout(GroupBox2);
    auto* grid = new QGridLayout();
    const auto label = [this](const char* text) {
        return new QLabel(QString::fromLatin1(text), GroupBox2);
    };
    grid->addWidget(label("Label:"), 0, 0);
    CLLabel = new QLineEdit(GroupBox2);
    CLLabel->setObjectName(QStringLiteral("CLLabel"));
    CLLabel->setMaxLength(MaxLabelLength);
    grid->addWidget(CLLabel, 0, 1);
    grid->addWidget(label("Start time"), 1, 0);
    DTStart = CreateTimePicker(GroupBox2, "DTStart");
    grid->addWidget(DTStart, 1, 1, Qt::AlignLeft);
    grid->addWidget(label("Start days"), 2, 0);
    // Left empty here; the constructor places the edit for the start days in it and fixes its
    // size. Panel2 does the same for the end days.
    Panel1 = new QWidget(GroupBox2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    grid->addWidget(Panel1, 2, 1, Qt::AlignLeft);
    grid->addWidget(label("End time"), 3, 0);
    DTEnd = CreateTimePicker(GroupBox2, "DTEnd");
    grid->addWidget(DTEnd, 3, 1, Qt::AlignLeft);
    grid->addWidget(label("End days"), 4, 0);
    Panel2 = new QWidget(GroupBox2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    grid->addWidget(Panel2, 4, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    edit->addLayout(grid);
    edit->addStretch(1);
    splitter->setStretchFactor(1, 1);
}

// A button and a menu item can share one action, as with Add and Remove. This runs in the
// constructor and again after each UpdateContext in UpdateFrame, so the same widgets are bound
// repeatedly.
void TClockLogicFrm::BindControllerActions()
{
    BindActions(FController, {{Qxm_ctrls::ecaAdd, btnAdd},
                              {Qxm_ctrls::ecaDelete, btnRemove},
                              {Qxm_ctrls::ecaAdd, Add1},
                              {Qxm_ctrls::ecaDelete, Remove1},
                              {Qxm_ctrls::ecaCut, Cut1},
                              {Qxm_ctrls::ecaCopy, Copy1},
                              {Qxm_ctrls::ecaPaste, Paste1}});
}

void TClockLogicFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    auto* logic = FirstSelectedAs<Qvd_ns::IClockLogic>(objects);
    Qvd_ns::IQVObject* object = logic ? logic->AsQVO() : nullptr;
    // Stays set until the last control is filled. Without it, setTime would signal a change and
    // TimeChange would write the loaded value back as if the user had entered it.
    FUpdating = true;
    GroupBox2->setEnabled(object != nullptr);
    CLLabel->setText(object ? PlatformQt::ToQString(object->AsEditObject()->GetLabel())
                            : QString());
    FStartDays->SetDataBits(ValueOf(object, StartDaysProperty), 0);
    FEndDays->SetDataBits(ValueOf(object, StopDaysProperty), 0);
    // With no logic selected the pickers keep their last times in the disabled group, whereas the
    // label and days are cleared.
    if (object) {
        DTStart->setTime(TimeOf(ValueOf(object, StartTimeProperty)));
        DTEnd->setTime(TimeOf(ValueOf(object, StopTimeProperty)));
    }
    FUpdating = false;
}

// Shared by both pickers; the inverse of TimeOf. 12:34:56 becomes 43200 + 2040 + 56 = 45296, and
// the largest result is 86399 for 23:59:59. Changes made during a refresh or before the frame is
// initialised are dropped.
void TClockLogicFrm::TimeChange(QTimeEdit* picker, const char16_t* property)
{
    if (FUpdating || !IsInitialized())
        return;
    const QTime time = picker->time();
    const std::int32_t seconds =
        time.hour() * SecondsPerHour + time.minute() * SecondsPerMinute + time.second();
    (void)Qxm_ctrls::ECChangeProperty<std::int32_t>(&FController, seconds, property,
                                                    PlatformQt::ToControlHandle(picker));
}

void TClockLogicFrm::DTStartChange()
{
    TimeChange(DTStart, StartTimeProperty);
}

void TClockLogicFrm::DTEndChange()
{
    TimeChange(DTEnd, StopTimeProperty);
}

// Serves both day edits and picks the property by comparing the pointer with FStartDays; any other
// edit counts as the end days.
void TClockLogicFrm::DaysChange(BitFieldEdit::TQXMBitFieldEdit* edit)
{
    if (!edit || FUpdating || !IsInitialized())
        return;
    // The seven day bits fit in one byte, the type the property is written with. Monday, Wednesday
    // and Friday give 1 + 4 + 16 = 21.
    const auto days = static_cast<std::uint8_t>(edit->GetDataBits() & 0xFF);
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(
        &FController, days, edit == FStartDays ? StartDaysProperty : StopDaysProperty,
        PlatformQt::ToControlHandle(edit));
}

void TClockLogicFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    auto* logic = dynamic_cast<Qvd_ns::IClockLogic*>(object);
    // An object of another kind, or null, leaves the current selection as it is. For a clock logic
    // the old selection is cleared first, so that it ends up as the only one selected.
    if (!logic)
        return;
    (void)FController.ClearSelection(true);
    (void)FController.Select(logic->AsQVO()->AsEditObject(), true);
}

// The context is updated first, because the actions are then bound again and the caption is read
// from the controller's name.
void TClockLogicFrm::UpdateFrame()
{
    // Resolved from the tree's object, so an element shown in the tree lists its vector.
    FController.UpdateContext(nullptr);
    BindControllerActions();
    (void)SetCaption(FController.GetName());
}

void TClockLogicFrm::InitFrame()
{
    UpdateFrame();
}

const Qvd_ns::TQVFrameClass FrameClass_TClockLogicFrm{u"TClockLogicFrm",
                                                      &CreateFrameOf<TClockLogicFrm>};

}  // namespace Quorvel_ns
