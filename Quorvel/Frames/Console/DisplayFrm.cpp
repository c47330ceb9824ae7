/*
 * Edits the displays of an IO unit: which display is selected, whether it is independent, its
 * lines, and its menu and mode settings. FDisplay is the shared state. Its context gives the unit
 * and its first selected object gives the display that fills the controls, while FLines follows
 * its selection to edit the line tree. A selection change goes through DisplaySelectChanged, which
 * either hands over to a linked control owner or lays out a fixed pair of panels. ShowSubPanel
 * reloads one panel from the selection, and FitToWidth then sizes what is visible. Clicks on the
 * two check boxes are written back through FDisplay.
 */
#include "DisplayFrm.h"

#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Display.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Keys/CtrlDisplayLine.h>

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>
#include <utility>

namespace Quorvel_ns {

namespace {

constexpr int DisplayPanelWidth = 400;
constexpr int DisplayEditLeft = 8;
// Lower bound for the content width. At 160 the label and the line tree still get 160 - 2 * 8 =
// 144 pixels; a narrower viewport does not shrink them further.
constexpr int DisplayMinimumWidth = 160;
constexpr int DisplayLineTreeTop = 26;
constexpr int DisplayLineTreeHeight = 112;

/// The line tree's columns: the line's number, then what the controller edits in place.
constexpr std::pair<const char16_t*, int> DisplayLineColumns[] = {
    {u"Line", 40}, {u"Display Content", 130}, {u"Parameter", 80}, {u"Follow Layer", 75}};

}  // namespace

TDisplayFrm::TDisplayFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDisplayFrm)
    , FDisplay(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("DisplayFrm"));
    auto* content = CreateOptionsPane(QStringLiteral("Display Options"), nullptr,
                                      QSize(DisplayPanelWidth, 200), GroupBox1, ScrollBox1);
    // The viewport is watched rather than the frame, because its width also changes when a scroll
    // bar comes or goes.
    ScrollBox1->viewport()->installEventFilter(this);

    DOP_DisplayInfo = new QWidget(content);
    DOP_DisplayInfo->setObjectName(QStringLiteral("DOP_DisplayInfo"));
    DOP_DisplayInfo->resize(DisplayPanelWidth, 24);
    lblDisplayInfo = new QLabel(DOP_DisplayInfo);
    lblDisplayInfo->setObjectName(QStringLiteral("lblDisplayInfo"));
    lblDisplayInfo->setGeometry(DisplayEditLeft, 4, DisplayPanelWidth - 2 * DisplayEditLeft, 16);
    DOP_FaderDisplay = new QWidget(content);
    DOP_FaderDisplay->setObjectName(QStringLiteral("DOP_FaderDisplay"));
    // The height is 26 + 112 + 4 = 142, so the panel ends just below the line tree. FitToWidth
    // changes widths only, which makes this height lasting.
    DOP_FaderDisplay->resize(DisplayPanelWidth, DisplayLineTreeTop + DisplayLineTreeHeight + 4);
    CBIndepDisplay = new QCheckBox(QStringLiteral("Independent Display (may differ from default)"),
                                   DOP_FaderDisplay);
    CBIndepDisplay->setObjectName(QStringLiteral("CBIndepDisplay"));
    // Right-to-left layout puts the box to the right of its caption; the size hint as width keeps
    // the two close together.
    CBIndepDisplay->setLayoutDirection(Qt::RightToLeft);
    CBIndepDisplay->setGeometry(DisplayEditLeft, 4, CBIndepDisplay->sizeHint().width(), 18);
    // clicked is emitted for user clicks and not for setChecked, so loading a display's state does
    // not run the handler.
    connect(CBIndepDisplay, &QCheckBox::clicked, this, [this] { CBIndepDisplayClick(); });
    VSTLineMode = new Vtfilterablestringtree::TVTFilterableStringTree(DOP_FaderDisplay);
    VSTLineMode->setObjectName(QStringLiteral("VSTLineMode"));
    VSTLineMode->BeginColumnsUpdate();
    for (const auto& [caption, width] : DisplayLineColumns)
        VSTLineMode->AddColumn(caption, width);
    VSTLineMode->EndColumnsUpdate();
    VSTLineMode->setGeometry(DisplayEditLeft, DisplayLineTreeTop,
                             DisplayPanelWidth - 2 * DisplayEditLeft, DisplayLineTreeHeight);
    DOP_CentralDisplay = new QWidget(content);
    DOP_CentralDisplay->setObjectName(QStringLiteral("DOP_CentralDisplay"));
    DOP_CentralDisplay->resize(DisplayPanelWidth, 56);
    FollowMenuBox = new QCheckBox(QStringLiteral("Display follows menu"), DOP_CentralDisplay);
    FollowMenuBox->setObjectName(QStringLiteral("FollowMenuBox"));
    FollowMenuBox->setLayoutDirection(Qt::RightToLeft);
    FollowMenuBox->setGeometry(DisplayEditLeft, 4, FollowMenuBox->sizeHint().width(), 18);
    connect(FollowMenuBox, &QCheckBox::clicked, this, [this] { FollowMenuBoxClick(); });
    auto* modeLabel = new QLabel(QStringLiteral("Display mode"), DOP_CentralDisplay);
    modeLabel->setGeometry(DisplayEditLeft, 30, 90, 16);
    DisplayModeBox = new Qxmconfigctrls::TQXMComboBox(DOP_CentralDisplay);
    DisplayModeBox->setObjectName(QStringLiteral("DisplayModeBox"));
    DisplayModeBox->setGeometry(DisplayEditLeft + 94, 28, 200, 22);
    DisplayModeBox->SetActionLinkName(u"PDM_DISPLAY_MODE");
    DisplayModeBox->SetActionProperty(u"DISPLAYMODE");
    // The line controller works on VSTLineMode through this init object, so the tree has to exist
    // before both of them.
    FLinesInit =
        std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(VSTLineMode));
    FLines =
        std::make_unique<Qvlogic_ns::TEditControllerDisplayLine>(&GetContainer(), FLinesInit.get());
    HideSubPanel(DOP_DisplayInfo);
    HideSubPanel(DOP_FaderDisplay);
    HideSubPanel(DOP_CentralDisplay);

    SetActionLinkName(u"FRAME_DISPLAY_EDIT");
    // Called before the select handler is connected, so the controls start out disabled and the
    // label has a text before the first selection arrives.
    ShowNoDisplay();
    FDisplay.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) {
        DisplaySelectChanged();
    });
    // The lines shown are those of the display selected; none selected, none shown.
    FLines->SetECSelect(&FDisplay);
}

TDisplayFrm::~TDisplayFrm()
{
    // The links are undone in the body, while the controls and controllers still exist. The
    // handler captures this, and FLines follows FDisplay, so both ties are cut before FLines is
    // destroyed.
    ReleaseControlOwner();
    FDisplay.SetOnMultiSelect(nullptr);
    FLines->SetECSelect(nullptr);
    FLines.reset();
}

void TDisplayFrm::DisplaySelectChanged()
{
    // A null context, or one that is not an IO unit, gives null here and is treated as no unit.
    auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(FDisplay.GetContext());
    auto* database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::GlobalHWInfoDB());
    // The link call is also made without a unit, then passing null, so it has to stay ahead of the
    // early return below.
    const bool linked =
        database && database->LinkConfigControl(this, unit ? unit->AsQVO()->AsCO() : nullptr);
    if (!unit) {
        ShowNoDisplay();
        return;
    }
    // Both conditions count: a successful link without a control owner still falls through to the
    // fixed panels.
    if (linked && GetControlOwner()) {
        DoQueryControlOwner();
        return;
    }
    // A database without the behaviour still shows which display is edited.
    Bo_ns::TObjectsList panels(u"DOP_List", nullptr);
    // The central display panel is left out of this fallback, so its menu and mode settings appear
    // only when a source list names it.
    panels.Add(Bo_ns::TListObject(u"DOP_DisplayInfo"));
    panels.Add(Bo_ns::TListObject(u"DOP_FaderDisplay"));
    LayoutSubPanels(panels);
    FitToWidth();
}

void TDisplayFrm::ShowNoDisplay()
{
    // Nothing to edit: the label says so and no control may write into a display that is gone.
    for (QWidget* panel : {DOP_DisplayInfo, DOP_FaderDisplay, DOP_CentralDisplay})
        ShowSubPanel(panel);
}

// Lays out the panels the list names. The fit has to come second, since the content height depends
// on which panels the layout left visible.
void TDisplayFrm::DoSetSourceList(const Bo_ns::TObjectsList& list)
{
    LayoutSubPanels(list);
    FitToWidth();
}

bool TDisplayFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize)
        FitToWidth();
    // The resize is only observed; the base class decides whether the event is consumed.
    return TBaseFrame::eventFilter(watched, event);
}

void TDisplayFrm::FitToWidth()
{
    // Beside a console drawing the pane is narrow: the panels and the line tree take its
    // width, and the content grows to the lowest panel shown, so none is cut off.
    const int width = std::max(DisplayMinimumWidth, ScrollBox1->viewport()->width());
    // With no panel visible this stays 0 and the content collapses to zero height.
    int bottom = 0;
    for (QWidget* panel : {DOP_DisplayInfo, DOP_FaderDisplay, DOP_CentralDisplay}) {
        panel->resize(width, panel->height());
        // isVisibleTo asks about visibility relative to the content widget, so the result is right
        // even while the frame itself is not on screen. QRect::bottom() is top + height - 1, hence
        // the + 1: a 142 high panel at y = 24 has bottom() 165 and needs 166 pixels.
        if (panel->isVisibleTo(ScrollBox1->widget()))
            bottom = std::max(bottom, panel->geometry().bottom() + 1);
    }
    lblDisplayInfo->resize(width - 2 * DisplayEditLeft, lblDisplayInfo->height());
    VSTLineMode->resize(width - 2 * DisplayEditLeft, VSTLineMode->height());
    ScrollBox1->widget()->resize(width, bottom);
}

// Loads the panel's controls from the first selected display and enables or disables them; the
// panel's own visibility is not changed here. A null display is valid and gives the <NODATA> text
// and disabled editors.
void TDisplayFrm::ShowSubPanel(QWidget* panel)
{
    auto* display = dynamic_cast<Qvd_ns::IDisplay*>(FDisplay.GetFirstSelected());
    if (panel == DOP_DisplayInfo) {
        // IDs count from 0 and the label from 1, so ID 0 reads "Display 1".
        lblDisplayInfo->setText(
            display ? PlatformQt::ToQString(Platform::Format(
                u"Display %d", std::int32_t(display->AsQVO()->AsBO()->GetID()) + 1))
                    : QStringLiteral("<NODATA>"));
    } else if (panel == DOP_FaderDisplay) {
        Qvd_ns::TIOUnit* unit = FDisplay.GetUnit();
        const QSignalBlocker quiet(CBIndepDisplay);
        // Checked means the unit itself holds the selected display. Without a display or a unit
        // the box is cleared.
        CBIndepDisplay->setChecked(display && unit && unit->HasDisplay(display->AsQVO()->AsBO()));
        Qvd_ns::IBaseDevice* device = unit ? Qvd_ns::OwnerDeviceOf(unit->AsQVO()->AsBO()) : nullptr;
        Bo_ns::IQXMPropertyManager* properties =
            device ? device->AsQVO()->AsPropertyManager() : nullptr;
        // The box is hidden only when the owning device reports WizType 1; with no device or no
        // property manager it stays visible.
        CBIndepDisplay->setVisible(
            !properties || properties->GetPropValue<std::int32_t>(u"WizType", false) != 1);
        CBIndepDisplay->setEnabled(display != nullptr);
        VSTLineMode->setEnabled(display != nullptr);
    } else if (panel == DOP_CentralDisplay) {
        if (display) {
            Bo_ns::IQXMPropertyManager* properties = display->AsQVO()->AsPropertyManager();
            const QSignalBlocker quiet(FollowMenuBox);
            // Only the low byte decides: 0x101 checks the box, 0x100 does not.
            FollowMenuBox->setChecked(
                (properties->GetPropValue<std::uint32_t>(u"FollowsMenu", false) & 0xFF) != 0);
            auto* database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::GlobalHWInfoDB());
            // The combo box is refreshed only after it was linked to this display, so a failed
            // link leaves its former content in place.
            if (database && database->LinkConfigControl(DisplayModeBox, display->AsQVO()->AsCO()))
                DisplayModeBox->RefreshFromAction();
        }
        FollowMenuBox->setEnabled(display != nullptr);
        DisplayModeBox->setEnabled(display != nullptr);
    }
}

// The box has already toggled when clicked arrives, so isChecked() is the state the user wants.
void TDisplayFrm::CBIndepDisplayClick()
{
    FDisplay.SetIndependentDisplay(CBIndepDisplay->isChecked());
}

// Writes the same FollowsMenu property that ShowSubPanel reads, going through FDisplay so that the
// change applies to the controller's selection.
void TDisplayFrm::FollowMenuBoxClick()
{
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FDisplay, FollowMenuBox->isChecked(), u"FollowsMenu");
}

const Qvd_ns::TQVFrameClass FrameClass_TDisplayFrm{u"TDisplayFrm", &CreateFrameOf<TDisplayFrm>};

}  // namespace Quorvel_ns
