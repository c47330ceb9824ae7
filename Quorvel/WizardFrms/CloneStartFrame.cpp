/*
 * Asks in a fixed-size dialog for the settings of new clones and hands the answers to the caller
 * as action parameters. The constructor builds the widgets, a configuration object for the active
 * project and the editors inside Panel4. Showing the dialog puts that object into the controller,
 * so that the editors work on FConfig, and FillActionParams later reads the values back from it.
 * The buttons and reject end the dialog with its own result codes. Without an active project there
 * is no configuration object, and both showing and filling skip their work.
 */
#include "CloneStartFrame.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/CloneConfigHelper.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <Quorvel/Util/QVUtil.h>

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr char16_t CloneStartGUI[] = u"GUI_ADDCLONEDEVICES";
constexpr char16_t NumberOfDevicesName[] = u"NumberOfDevices";
constexpr char16_t DraftName[] = u"Draft";
constexpr int EditorPanelHeight = 141;
constexpr int ButtonPanelBorder = 15;
constexpr int PictureMargin = 6;

/// Our own picture of a device and its copies.
QPixmap ClonesPicture()
{
    QPixmap picture(200, 120);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Counts down so that copy 0, the darker device in front, is painted last and covers the
    // others. Copy 2 is shifted by 32 pixels and ends at x 172 and y 112, still inside the 200 by
    // 120 picture.
    for (int copy = 2; copy >= 0; --copy) {
        const int offset = copy * 16;
        painter.setPen(QColor(0x40, 0x48, 0x58));
        painter.setBrush(copy == 0 ? QColor(0xC8, 0xD4, 0xE6) : QColor(0xE6, 0xEA, 0xF0));
        painter.drawRoundedRect(30 + offset, 20 + offset, 110, 60, 5, 5);
        for (int key = 0; key < 4; ++key)
            painter.fillRect(42 + offset + key * 24, 34 + offset, 14, 8, QColor(0x50, 0x50, 0x50));
    }
    return picture;
}

Bo_ns::IBlockObject* ActiveProjectObject()
{
    // Null is passed on at each step, so a missing project ends in a null result and not in a call
    // on nothing.
    Qvd_ns::IQVProject* project = Qvlogic_ns::TEditControllerQVBOBase::GetActiveProject();
    Qvd_ns::IQVObject* object = project ? project->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

}  // namespace

// Panel4 is created here and not in CreateControls because FEditors takes it as its parent. The
// members rely on their declaration order: FController takes the address of FECContainer, and
// FEditors takes that of FController.
TCloneStartFrm::TCloneStartFrm(QWidget* owner)
    : QDialog(owner)
    , Panel4(new QWidget(this))
    , FECContainer(u"TCloneStartFrm", u"CloneStartFrame")
    , FController(&FECContainer, nullptr)
    , FEditors(Qvlogic_ns::TEditControllerPropMan::ControllerTypeID,
               Panel4,
               &FController,
               AppEditorProvider())
{
    setObjectName(QStringLiteral("CloneStartFrame"));
    setWindowTitle(QStringLiteral("Add cloned devices"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), font().pointSize()));
    CreateControls();
    // FConfig stays empty without a project, which is why FormShow and FillActionParams test it.
    if (Bo_ns::IBlockObject* project = ActiveProjectObject())
        FConfig = std::make_unique<Qvd_ns::TCloneConfigHelper>(project);
    FEditors.SetFrameName(CloneStartGUI);
    // CreateControls must have run by now, since it gives Panel4 the layout that is used here.
    if (QWidget* host = FEditors.GetHostControl())
        Panel4->layout()->addWidget(host);
    FController.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    (void)FEditors.SetActive(FController.GetControllerMode()
                             == Qxm_ctrls::TQXMControllerMode::cmEdit);
    // The size is fixed before the move because the move uses rect(): at 385 by 393 its centre is
    // (192, 196), and that point is laid on the centre of the owner's window.
    setFixedSize(ClientWidth, ClientHeight);
    if (QWidget* main = owner ? owner->window() : nullptr)
        move(main->geometry().center() - rect().center());
    // The controller is complete: the application may know it now.
    (void)FECContainer.AddController(nullptr);
}

TCloneStartFrm::~TCloneStartFrm()
{
    // Editing ends first, then the controller and the editors are withdrawn. The context is
    // cleared before FConfig is destroyed, because FormShow gave the controller a plain pointer to
    // that object.
    FController.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    (void)FEditors.SetActive(false);
    FECContainer.WithdrawAndReleaseAll();
    FEditors.Release();
    FController.SetContext(nullptr, true, nullptr);
    FConfig.reset();
}

void TCloneStartFrm::CreateControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* middle = new QVBoxLayout(Panel2);
    middle->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QWidget(Panel2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* pictureLayout = new QVBoxLayout(Panel1);
    pictureLayout->setContentsMargins(PictureMargin, PictureMargin, PictureMargin, PictureMargin);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(ClonesPicture());
    pictureLayout->addWidget(Image1);
    middle->addWidget(Panel1, 1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(EditorPanelHeight);
    auto* editors = new QVBoxLayout(Panel4);
    editors->setContentsMargins(0, 0, 0, 0);
    // Panel4 was created as a child of the dialog; adding it to this layout moves it under Panel2.
    middle->addWidget(Panel4);
    column->addWidget(Panel2, 1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* buttons = new QHBoxLayout(Panel3);
    buttons->setContentsMargins(ButtonPanelBorder, ButtonPanelBorder, ButtonPanelBorder,
                                ButtonPanelBorder);
    buttons->addStretch(1);
    btnContinue = new QPushButton(QStringLiteral("Continue"), Panel3);
    btnContinue->setObjectName(QStringLiteral("btnContinue"));
    btnContinue->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), Panel3);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnContinue);
    buttons->addWidget(btnCancel);
    connect(btnContinue, &QPushButton::clicked, this, [this] { done(ModalResultOK); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });
    column->addWidget(Panel3);
}

void TCloneStartFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TCloneStartFrm::FormShow()
{
    if (!FConfig)
        return;
    // The context comes before the selection inside it, and the editors are updated last, when
    // both are in place.
    FController.SetContext(FConfig.get(), true, nullptr);
    (void)FController.Select(FConfig->AsEditObject(), true);
    FController.UpdateObjectGUI();
}

// The values come from FConfig and not from the editor widgets. Without FConfig the parameters
// stay as the caller passed them.
void TCloneStartFrm::FillActionParams(Qxm_ctrls::TQXMEditCtrlDragObject& params)
{
    if (!FConfig)
        return;
    (void)params.SetParam<std::uint32_t>(
        NumberOfDevicesName, FConfig->GetPropValue<std::uint32_t>(NumberOfDevicesName, false));
    (void)params.SetParam<std::uint32_t>(DraftName,
                                         FConfig->GetPropValue<std::uint32_t>(DraftName, false));
}

// Escape and the close box arrive here. QDialog's own reject would end with 0, so the override
// gives them the same code, 2, as the Cancel button.
void TCloneStartFrm::reject()
{
    done(ModalResultCancel);
}

}  // namespace Quorvel_ns
