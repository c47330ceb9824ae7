/*
 * Builds the page that lists a device's logic functions and edits the selected one together with
 * its sources. A selection in FFunctions reaches ShowFct, which fills the detail controls while
 * FUpdating is set; a click or a typed bus number goes back through ECChangeProperty to the
 * selected functions. FSources is linked to FFunctions, and its own selection drives the flank
 * menu through ShowFlank. FLogic, remembered whenever the function list changes its context, feeds
 * the line that counts used sources. Widgets and menu items have to exist before the controllers
 * are bound to them, and the destructor takes the callbacks off again.
 */
#include "LogicFctsFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/LogicIDIntf.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>

namespace Quorvel_ns {

namespace {

// ShowFct reads these three properties and the click and change handlers write them, so one
// spelling serves both directions.
constexpr char16_t AndProperty[] = u"And";
constexpr char16_t InterlockOnProperty[] = u"InterlockOn";
constexpr char16_t InterlockBusProperty[] = u"InterlockBus";
constexpr char16_t MaxSourcesConstant[] = u"RESOURCE.MAX_LOGIC_FUNCTION_SOURCES";
// The dynamic Qt property in which a flank menu item carries its flank number, 0 to 3.
constexpr char FlankTagProperty[] = "qxmTag";
constexpr int FlankColumnWidth = 24;

// Reads one property by name through the function's property manager. The result of the call is
// dropped, and a null function skips it, so in that case the caller gets a default-constructed
// value.
Bo_ns::TQXMPropertyData PropertyOf(Qvd_ns::ILogicFct* function, const char16_t* name)
{
    Bo_ns::TQXMPropertyData value;
    if (function)
        (void)function->AsQVO()->AsPropertyManager()->GetPropertyValue(name, value);
    return value;
}

/// A 16-pixel picture of a flank type on white, which the mask list makes clear.
QImage FlankPicture(int flank)
{
    // A new QImage holds uninitialised pixels, so the fill has to come before any drawing.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 2));
    // Image rows count downward, so the high level is the small y (3, near the top) and the low
    // level the large one (12).
    constexpr int high = 3;
    constexpr int low = 12;
    switch (flank) {
    case Qvlogic_ns::TEditControllerLogicFctSrc::ImageOn:
        painter.drawLine(2, high, 13, high);
        break;
    case Qvlogic_ns::TEditControllerLogicFctSrc::ImageOff:
        painter.drawLine(2, low, 13, low);
        break;
    case Qvlogic_ns::TEditControllerLogicFctSrc::ImageRaising:
        painter.drawPolyline(QPolygon({{1, low}, {7, low}, {7, high}, {14, high}}));
        break;
    // Any value other than the three above is drawn as a falling flank: high up to x 7, down to
    // the low level, then on to x 14.
    default:
        painter.drawPolyline(QPolygon({{1, high}, {7, high}, {7, low}, {14, low}}));
        break;
    }
    return image;
}

}  // namespace

// Both lists are created in the initialiser list because the init records need their control
// handles before the controllers are constructed. The body then creates the remaining widgets and
// menu items first, since the label registration and BindActions are handed pointers that are null
// until then.
TLogicFctsFrm::TLogicFctsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TLogicFctsFrm)
    , VSTLogicFcts(CreateElementList(this, "VSTLogicFcts", {u"#", u"Label", u"Conc.", u"IL Bus"}))
    , Srcs(CreateElementList(this, "Srcs", {u"#", u"", u"Logic Source"}))
    , FFunctionInit(PlatformQt::ToControlHandle(VSTLogicFcts))
    , FFunctions(&GetContainer(), &FFunctionInit)
    // The application's logic-source picker lands with its tool window; until then none.
    , FSourceInit(PlatformQt::ToControlHandle(Srcs), nullptr)
    , FSources(&GetContainer(), &FSourceInit)
{
    setObjectName(QStringLiteral("LogicFctsFrame"));
    CreateControls();
    CreateMenus();
    CreateImages();
    FFunctions.RegisterLabelEditControl(PlatformQt::ToControlHandle(FctLabel));
    FSources.SetECSelect(&FFunctions);
    FFunctions.SetNotifyAppOnFocus(true);
    FFunctions.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                       Bo_ns::TObjectsList& objects) { ShowFct(objects); });
    // The count belongs to the whole logic container and not to one function, so it is taken anew
    // when the list moves to another container. A null logic, or one without a QV object, clears
    // FLogic.
    FFunctions.SetOnContextChanged([this](Qxm_ctrls::TQXMEditControllerBase*) {
        Qvd_ns::ILogic* logic = FFunctions.GetLogic();
        FLogic = logic && logic->AsQVO() ? logic->AsQVO()->AsBO() : nullptr;
        RefreshSourceCount();
    });
    FSources.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                     Bo_ns::TObjectsList& objects) { ShowFlank(objects); });
    BindActions(FFunctions, {{Qxm_ctrls::ecaAdd, FctAddBtn},
                             {Qxm_ctrls::ecaAdd, ADD1},
                             {Qxm_ctrls::ecaDelete, FctRemoveBtn},
                             {Qxm_ctrls::ecaDelete, DEL1},
                             {Qxm_ctrls::ecaCut, CUT1},
                             {Qxm_ctrls::ecaCopy, COPY1},
                             {Qxm_ctrls::ecaPaste, PASTE1}});
    BindActions(FSources, {{Qvlogic_ns::TEditControllerLogicFctSrc::SourceSelectAction, SrcAddBtn},
                           {Qvlogic_ns::TEditControllerLogicFctSrc::SourceSelectAction, ADD2},
                           {Qxm_ctrls::ecaDelete, SrcRemoveBtn},
                           {Qxm_ctrls::ecaDelete, DEL2},
                           {Qxm_ctrls::ecaCut, CUT2},
                           {Qxm_ctrls::ecaCopy, COPY2},
                           {Qxm_ctrls::ecaPaste, PASTE2}});
    // Starts the page in its empty state through the same path that a cleared selection takes. The
    // flank menu is not touched by ShowFct and is disabled separately.
    ShowFct(Bo_ns::TObjectsList());
    FlankType1->setEnabled(false);
}

// The callbacks capture this, so they are removed while the frame is still whole; otherwise a
// controller reporting a change during its own destruction would call into a half-destroyed frame.
// The link between the lists and the registered label edit are released for the same reason.
TLogicFctsFrm::~TLogicFctsFrm()
{
    FSources.SetOnMultiSelect(nullptr);
    FFunctions.SetOnContextChanged(nullptr);
    FFunctions.SetOnMultiSelect(nullptr);
    FSources.SetECSelect(nullptr);
    FFunctions.RegisterLabelEditControl({});
}

void TLogicFctsFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Logic Functions");
    auto* functions = new QVBoxLayout(GroupBox1);
    // The list was created as a child of the frame, before this group existed, and moves into it
    // here.
    VSTLogicFcts->setParent(GroupBox1);
    functions->addWidget(VSTLogicFcts, 1);
    FctAddBtn = CreateActionButton(GroupBox1, "FctAddBtn", "Add");
    FctRemoveBtn = CreateActionButton(GroupBox1, "FctRemoveBtn", "Remove");
    AddButtonRow(functions, {FctAddBtn, FctRemoveBtn});

    PanelLFDetail = CreateGroup(splitter, "PanelLFDetail", "Edit Logic Function");
    auto* detail = new QVBoxLayout(PanelLFDetail);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Label:"), PanelLFDetail), 0, 0);
    FctLabel = new QLineEdit(PanelLFDetail);
    FctLabel->setObjectName(QStringLiteral("FctLabel"));
    FctLabel->setMaxLength(MaxLabelLength);
    grid->addWidget(FctLabel, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Logic Concatenation:"), PanelLFDetail), 1, 0);
    LC_And = new QRadioButton(QStringLiteral("AND"), PanelLFDetail);
    LC_And->setObjectName(QStringLiteral("LC_And"));
    LC_Or = new QRadioButton(QStringLiteral("OR"), PanelLFDetail);
    LC_Or->setObjectName(QStringLiteral("LC_Or"));
    grid->addWidget(LC_And, 1, 1);
    grid->addWidget(LC_Or, 1, 2);
    IL = new QCheckBox(QStringLiteral("Interlock Logic Bus Nr:"), PanelLFDetail);
    IL->setObjectName(QStringLiteral("IL"));
    grid->addWidget(IL, 2, 0);
    ILBusUpDown = new QSpinBox(PanelLFDetail);
    ILBusUpDown->setObjectName(QStringLiteral("ILBusUpDown"));
    ILBusUpDown->setRange(1, MaxInterlockBus);
    ILBusUpDown->setValue(1);
    // The spin box owns its line edit. Taking that edit out as ILBus lets ShowFct write the text
    // directly and lets ILBusChange see each keystroke.
    ILBus = ILBusUpDown->findChild<QLineEdit*>();
    ILBus->setObjectName(QStringLiteral("ILBus"));
    ILBus->setText(QStringLiteral("1"));
    grid->addWidget(ILBusUpDown, 2, 1);
    grid->setColumnStretch(3, 1);
    detail->addLayout(grid);

    // The flank picture needs no more than its own width.
    Srcs->SetColumn(1, u"", FlankColumnWidth, 0);
    Srcs->setParent(PanelLFDetail);
    detail->addWidget(Srcs, 1);
    auto* sourceRow = new QHBoxLayout();
    SrcAddBtn = CreateActionButton(PanelLFDetail, "SrcAddBtn", "Add/Edit...");
    SrcRemoveBtn = CreateActionButton(PanelLFDetail, "SrcRemoveBtn", "Remove");
    sourceRow->addWidget(SrcAddBtn);
    sourceRow->addWidget(SrcRemoveBtn);
    sourceRow->addStretch(1);
    OverallSrcCountLabel = new QLabel(PanelLFDetail);
    OverallSrcCountLabel->setObjectName(QStringLiteral("OverallSrcCountLabel"));
    sourceRow->addWidget(OverallSrcCountLabel);
    detail->addLayout(sourceRow);
    splitter->setStretchFactor(1, 1);

    // Both radio buttons share one handler, which only reads LC_And: they exclude each other as
    // siblings, so by the time clicked arrives LC_And is already off if "OR" was chosen. The
    // connections come last, so the initial values set above do not reach the handlers.
    QObject::connect(LC_And, &QRadioButton::clicked, this, [this] { LC_AndClick(); });
    QObject::connect(LC_Or, &QRadioButton::clicked, this, [this] { LC_AndClick(); });
    QObject::connect(IL, &QCheckBox::clicked, this, [this] { ILClick(); });
    QObject::connect(ILBus, &QLineEdit::textChanged, this, [this] { ILBusChange(); });
}

void TLogicFctsFrm::CreateMenus()
{
    PopupMenuFct = CreateMenu(this, "PopupMenuFct");
    ADD1 = CreateActionItem(PopupMenuFct, "ADD1", "Add");
    DEL1 = CreateActionItem(PopupMenuFct, "DEL1", "Remove");
    CUT1 = CreateActionItem(PopupMenuFct, "CUT1", "Cut");
    COPY1 = CreateActionItem(PopupMenuFct, "COPY1", "Copy");
    PASTE1 = CreateActionItem(PopupMenuFct, "PASTE1", "Paste");
    PopupMenuFct->addActions({ADD1, DEL1});
    PopupMenuFct->addSeparator();
    PopupMenuFct->addActions({CUT1, COPY1, PASTE1});
    PopUpOver(VSTLogicFcts, PopupMenuFct);

    PopupMenuSrc = CreateMenu(this, "PopupMenuSrc");
    ADD2 = CreateActionItem(PopupMenuSrc, "ADD2", "Add/Edit...");
    DEL2 = CreateActionItem(PopupMenuSrc, "DEL2", "Remove");
    FlankType1 = CreateMenu(PopupMenuSrc, "FlankType1");
    FlankType1->setTitle(QStringLiteral("Flank Type"));
    // Each row refers to the member that receives its action, so the loop below fills the
    // FLANKTYPE fields. The row order is significant: it yields the tags On 0, Off 1, activate 2
    // and deactivate 3, which SetFlankClick passes on as the flank type and ShowFlank compares
    // with GetFlank. Reordering the rows would change the stored values.
    const struct
    {
        QAction*& Item;
        const char* Name;
        const char* Caption;
    } flanks[] = {{FLANKTYPE_ON, "FLANKTYPE_ON", "On"},
                  {FLANKTYPE_OFF, "FLANKTYPE_OFF", "Off"},
                  {FLANKTYPE_ACTIVATE, "FLANKTYPE_ACTIVATE", "Pulse on activate"},
                  {FLANKTYPE_DEACTIVATE, "FLANKTYPE_DEACTIVATE", "Pulse on deactivate"}};
    int tag = 0;
    for (const auto& flank : flanks) {
        flank.Item = CreateActionItem(FlankType1, flank.Name, flank.Caption);
        flank.Item->setCheckable(true);
        flank.Item->setProperty(FlankTagProperty, tag++);
        FlankType1->addAction(flank.Item);
        // The lambda outlives this table, so it captures a copy of the action pointer and not the
        // row.
        QAction* item = flank.Item;
        QObject::connect(item, &QAction::triggered, this, [this, item] { SetFlankClick(item); });
    }
    CUT2 = CreateActionItem(PopupMenuSrc, "CUT2", "Cut");
    COPY2 = CreateActionItem(PopupMenuSrc, "COPY2", "Copy");
    PASTE2 = CreateActionItem(PopupMenuSrc, "PASTE2", "Paste");
    PopupMenuSrc->addActions({ADD2, DEL2});
    PopupMenuSrc->addMenu(FlankType1);
    PopupMenuSrc->addSeparator();
    PopupMenuSrc->addActions({CUT2, COPY2, PASTE2});
    PopUpOver(Srcs, PopupMenuSrc);
}

void TLogicFctsFrm::CreateImages()
{
    // The list position equals the flank number given to FlankPicture, so the four pictures must
    // be added in ascending order.
    for (int image = 0; image < 4; ++image)
        (void)LogicImages.Add(std::make_shared<PlatformQt::TQtBitmap>(FlankPicture(image)));
    BuildMaskList(LogicImages, MaskList);
    std::vector<QPixmap> pictures;
    for (std::int32_t index = 0; index < MaskList.Count(); ++index) {
        const auto* bitmap = dynamic_cast<const PlatformQt::TQtBitmap*>(MaskList.Get(index).get());
        // An entry that is no Qt bitmap still adds an empty pixmap; skipping it would shift the
        // pictures after it to the wrong flank.
        pictures.push_back(bitmap ? QPixmap::fromImage(bitmap->Image()) : QPixmap());
    }
    Srcs->Images = std::move(pictures);
}

// Tells whether the function controller is in edit mode. The handlers that store a property ask
// this first, so outside edit mode a click changes the control but not the data.
bool TLogicFctsFrm::Editing()
{
    return FFunctions.GetControllerMode() == Qxm_ctrls::TQXMControllerMode::cmEdit;
}

// Shows the first selected function, also when several are selected. Without one, every value
// falls back to a fixed default and the panel is disabled.
void TLogicFctsFrm::ShowFct(const Bo_ns::TObjectsList& objects)
{
    auto* function = FirstSelectedAs<Qvd_ns::ILogicFct>(objects);
    const bool shown = function != nullptr;
    // Writing the bus text below emits textChanged and so calls ILBusChange; the flag makes it
    // return instead of storing the value just read. The radio buttons and the check box are
    // connected through clicked, which setChecked does not emit.
    FUpdating = true;
    PanelLFDetail->setEnabled(shown);
    FctLabel->setText(shown ? PlatformQt::ToQString(function->AsQVO()->AsEditObject()->GetLabel())
                            : QString());
    const bool isAnd = shown && PropertyOf(function, AndProperty).AsBool();
    // Both calls are needed. A checked radio button in an exclusive set ignores setChecked(false),
    // so going from AND to OR it is the call on LC_Or that clears LC_And.
    LC_And->setChecked(isAnd);
    LC_Or->setChecked(!isAnd);
    IL->setChecked(shown && PropertyOf(function, InterlockOnProperty).AsBool());
    const int bus = shown ? PropertyOf(function, InterlockBusProperty).AsInt() : 1;
    // The spin box accepts 1 to 255 and would raise a stored 0 to 1. The text is written
    // separately from the stored number, so a 0 is still displayed as 0.
    ILBusUpDown->setValue(bus);
    ILBus->setText(QString::number(bus));
    for (QWidget* control :
         {static_cast<QWidget*>(FctLabel), static_cast<QWidget*>(LC_And),
          static_cast<QWidget*>(LC_Or), static_cast<QWidget*>(IL), static_cast<QWidget*>(Srcs)})
        control->setEnabled(shown);
    // The bus number is open only while the interlock itself is on; IL must already hold the new
    // state here.
    ILBusUpDown->setEnabled(shown && IL->isChecked());
    ILBusUpDown->update();
    FUpdating = false;
    RefreshSourceCount();
}

// Stores whether "AND" is the checked button, so a click on "OR" stores false.
void TLogicFctsFrm::LC_AndClick()
{
    if (FUpdating || !Editing())
        return;
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FFunctions, LC_And->isChecked(), AndProperty,
                                            PlatformQt::ToControlHandle(LC_And));
}

void TLogicFctsFrm::ILClick()
{
    // Runs before the guard, so the bus field follows the check mark even when nothing may be
    // stored.
    ILBusUpDown->setEnabled(PanelLFDetail->isEnabled() && IL->isChecked());
    if (FUpdating || !Editing())
        return;
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FFunctions, IL->isChecked(), InterlockOnProperty,
                                            PlatformQt::ToControlHandle(IL));
}

void TLogicFctsFrm::ILBusChange()
{
    if (FUpdating || !Editing())
        return;
    // Runs for each change of the text: typing "12" stores 1 and then 12. Empty text is no number
    // and leaves the property as it was, as does 256. The upper limit also keeps the cast to eight
    // bits free of loss.
    bool number = false;
    const int bus = ILBus->text().toInt(&number, 10);
    if (!number || bus < 0 || bus > MaxInterlockBus)
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(&FFunctions, static_cast<std::uint8_t>(bus),
                                                    InterlockBusProperty,
                                                    PlatformQt::ToControlHandle(ILBus));
}

void TLogicFctsFrm::ShowFlank(const Bo_ns::TObjectsList& objects)
{
    // The check marks describe a single flank type, so with two or more sources selected the menu
    // is disabled and its marks are cleared.
    auto* source = objects.Count() == 1 ? FirstSelectedAs<Qvd_ns::ILogicID>(objects) : nullptr;
    FlankType1->setEnabled(source != nullptr);
    // The items are in no action group, so this loop is what leaves at most one mark set.
    // setChecked does not emit triggered and therefore does not come back through SetFlankClick.
    for (QAction* item : FlankType1->actions())
        item->setChecked(source && item->property(FlankTagProperty).toUInt() == source->GetFlank());
    RefreshSourceCount();
}

void TLogicFctsFrm::SetFlankClick(QAction* item)
{
    if (!item)
        return;
    (void)FSources.SetFlankType(item->property(FlankTagProperty).toUInt());
}

// Takes both numbers from FLogic: with 12 sources used and a device maximum of 48 the label reads
// "Using 12 of 48 logic sources (36 free)". Without a usable container all three numbers are 0.
void TLogicFctsFrm::RefreshSourceCount()
{
    std::int32_t used = 0;
    std::int32_t maximum = 0;
    // FLogic is a plain pointer kept between calls, so it is checked before dynamic_cast reads the
    // object behind it.
    if (FLogic && Bo_ns::IBlockObject::IsBlockObject(FLogic)) {
        if (auto* logic = dynamic_cast<Qvd_ns::ILogic*>(FLogic); logic && logic->AsQVO()) {
            used = static_cast<std::int32_t>(logic->GetLogicFctSourceCount());
            maximum =
                static_cast<std::int32_t>(logic->AsQVO()->GetConst(MaxSourcesConstant, nullptr, 0));
        }
    }
    OverallSrcCountLabel->setText(PlatformQt::ToQString(Platform::Format(
        u"Using %d of %d logic sources (%d free)", used, maximum, maximum - used)));
}

// Anything but a logic function, null included, leaves the selection alone. Clearing first makes
// the function the sole selected element instead of adding it to the others.
void TLogicFctsFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    auto* function = dynamic_cast<Qvd_ns::ILogicFct*>(object);
    if (!function)
        return;
    (void)FFunctions.ClearSelection(true);
    (void)FFunctions.Select(function->AsQVO()->AsEditObject(), true);
}

void TLogicFctsFrm::UpdateFrame()
{
    (void)SetCaption(FFunctions.GetName());
}

void TLogicFctsFrm::InitFrame()
{
    UpdateFrame();
}

void TLogicFctsFrm::ExitFrame()
{
    // The container may go away while the page is not in use. The next context change of
    // FFunctions sets the pointer again.
    FLogic = nullptr;
}

// Ties the class name to the function that creates the frame; the constructor hands this same
// object to TBaseFrame.
const Qvd_ns::TQVFrameClass FrameClass_TLogicFctsFrm{u"TLogicFctsFrm",
                                                     &CreateFrameOf<TLogicFctsFrm>};

}  // namespace Quorvel_ns
