/*
 * Edits the PGM routing rules of the mixer in the tree, with a rule list on the left and the
 * selected rule's name and denied buses on the right. Selecting a rule runs Refresh, which loads
 * its 64-bit deny mask into the bit field. Changing a bit runs DeniedBusesChange, which hands the
 * whole mask to the controller. The name takes another way, through the line edit registered with
 * the controller as its label editor.
 */
#include "PGMRoutingFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Mixers/PGMRoutingRule.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// Panel2 has no layout, so the bit field sits at fixed pixels: from 10 to 310 across and from 80
// to 380 down.
constexpr int DeniedBusesLeft = 10;
constexpr int DeniedBusesTop = 80;
constexpr int DeniedBusesSize = 300;
constexpr int RulesWidth = 220;
// Has to stay above 310, the right edge of the bit field, with room for the group's margins.
constexpr int EditGroupWidth = 360;

}  // namespace

// The bit field is not created here but in the body, because its parent Panel2 comes from
// CreateControls.
TPGMRoutingFrm::TPGMRoutingFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TPGMRoutingFrm)
    , VSTRules(CreateElementList(this, "VSTRules", {u"#", u"Rule Name"}))
    , FInit(PlatformQt::ToControlHandle(VSTRules))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("PGMRoutingFrm"));
    CreateControls();
    VSTRules->setFont(font());
    VSTRules->header()->setFont(font());
    // The page also shows for an object below the mixer; the rules are the mixer's.
    FController.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                       Qxm_ctrls::IQXMEditController*,
                                       Bo_ns::IBlockObject*& context) {
        // Resolved on each call, so the rules follow the tree. A missing mixer or rule vector
        // gives a null context, and the callback returns true all the same.
        auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(TreeVirtualMixer());
        Bo_ns::IBOBaseVector* rules = mixer ? mixer->GetPGMRules() : nullptr;
        context = rules ? dynamic_cast<Bo_ns::IBlockObject*>(rules) : nullptr;
        return true;
    });
    FDeniedBuses = Basecontrol::TQXMBaseControl::Create<BitFieldEdit::TQXMBitFieldEdit>(Panel2);
    FDeniedBuses->setGeometry(DeniedBusesLeft, DeniedBusesTop, DeniedBusesSize, DeniedBusesSize);
    // Brackets the column, bit count and name changes so that they count as one update.
    FDeniedBuses->BeginUpdate();
    FDeniedBuses->SetColumns(BitColumns);
    FDeniedBuses->SetUsedBits(PGMBusCount);
    // Bits count from 0 and names from 1: bit 0 is PGM1, and the last bit carries the number
    // PGMBusCount.
    for (int bit = 0; bit < static_cast<int>(PGMBusCount); ++bit)
        FDeniedBuses->SetBitName(bit, Platform::Format(u"PGM%d", bit + 1));
    FDeniedBuses->EndUpdate();
    // Attached after the setup, so configuring the field cannot reach the controller as an edit.
    FDeniedBuses->OnBitChanged = [this](BitFieldEdit::TQXMBitFieldEdit*, int) {
        DeniedBusesChange();
    };
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(EditRuleName));
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
    FController.SetNotifyAppOnFocus(true);
    BindActions(FController, {{Qxm_ctrls::ecaAdd, Button1},
                              {Qxm_ctrls::ecaAdd, AddRule1},
                              {Qxm_ctrls::ecaDelete, Button2},
                              {Qxm_ctrls::ecaDelete, RemoveRule1},
                              {Qxm_ctrls::ecaCut, Cut1},
                              {Qxm_ctrls::ecaCopy, Copy1},
                              {Qxm_ctrls::ecaPaste, Paste1}});
    // An empty list puts the page into its state without a rule: edit group disabled, name blank,
    // no bit set.
    Refresh(Bo_ns::TObjectsList());
}

TPGMRoutingFrm::~TPGMRoutingFrm()
{
    // Detached first so that nothing calls into the frame during the deletion. Deleting a child
    // also takes it off its parent's list, so Panel2 will not delete it a second time.
    FDeniedBuses->OnBitChanged = nullptr;
    // Its render thread stops while the frame is whole, not among the dying children.
    delete FDeniedBuses;
    // The controller outlives this body, and a late selection would run Refresh on the bit field
    // deleted above.
    FController.SetOnMultiSelect(nullptr);
    FController.RegisterLabelEditControl({});
}

void TPGMRoutingFrm::CreateControls()
{
    auto* outer = new QHBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", "PGM Routing Rules");
    GroupBox1->setFixedWidth(RulesWidth);
    auto* rules = new QVBoxLayout(GroupBox1);
    VSTRules->setParent(GroupBox1);
    rules->addWidget(VSTRules, 1);
    Button1 = CreateActionButton(GroupBox1, "Button1", "Add Rule");
    Button2 = CreateActionButton(GroupBox1, "Button2", "Remove Rule");
    AddButtonRow(rules, {Button1, Button2});
    outer->addWidget(GroupBox1);

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    AddRule1 = CreateActionItem(PopupMenu1, "AddRule1", "Add Rule");
    RemoveRule1 = CreateActionItem(PopupMenu1, "RemoveRule1", "Remove Rule");
    Cut1 = CreateActionItem(PopupMenu1, "Cut1", "Cut");
    Copy1 = CreateActionItem(PopupMenu1, "Copy1", "Copy");
    Paste1 = CreateActionItem(PopupMenu1, "Paste1", "Paste");
    PopupMenu1->addActions({AddRule1, RemoveRule1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Cut1, Copy1, Paste1});
    PopUpOver(VSTRules, PopupMenu1);

    GroupBox2 = CreateGroup(this, "GroupBox2", "Edit PGM Routing Rule");
    GroupBox2->setFixedWidth(EditGroupWidth);
    auto* edit = new QVBoxLayout(GroupBox2);
    // The bit-field edit sits at its place in the panel, below the name and the caption.
    Panel2 = new QWidget(GroupBox2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* name = new QLabel(QStringLiteral("Rule Name"), Panel2);
    name->move(DeniedBusesLeft, 8);
    EditRuleName = new QLineEdit(Panel2);
    EditRuleName->setObjectName(QStringLiteral("EditRuleName"));
    EditRuleName->setMaxLength(MaxLabelLength);
    EditRuleName->setGeometry(DeniedBusesLeft, 26, 200, 21);
    auto* caption = new QLabel(QStringLiteral("Select denied PGM bus routings"), Panel2);
    caption->move(DeniedBusesLeft, 58);
    // Without a layout the panel reports no size for its children; the minimum of 80 + 300 = 380
    // pixels keeps the bit field from being cut off at the bottom.
    Panel2->setMinimumHeight(DeniedBusesTop + DeniedBusesSize);
    edit->addWidget(Panel2, 1);
    outer->addWidget(GroupBox2);
    outer->addStretch(1);
}

// Shows the first selected rule. With none, the group is disabled and the controls are emptied, so
// no values of the previous rule stay visible.
void TPGMRoutingFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    auto* rule = FirstSelectedAs<Qvd_ns::IPGMRoutingRule>(objects);
    GroupBox2->setEnabled(rule != nullptr);
    EditRuleName->setText(rule ? PlatformQt::ToQString(rule->AsQVO()->AsEditObject()->GetLabel())
                               : QString());
    // The mask travels as two 32-bit halves, low half first: 0x100000002 is passed as 2 and 1, so
    // bit 32 of the mask is bit 0 of the second half.
    const std::uint64_t mask = rule ? rule->GetPGMDeny() : 0;
    FDeniedBuses->SetDataBits(static_cast<std::uint32_t>(mask),
                              static_cast<std::uint32_t>(mask >> 32));
}

// Ignores which bit changed and sends the complete mask, split in the same order as in Refresh.
// The rule to change is left to the controller, since the frame keeps no pointer to it.
void TPGMRoutingFrm::DeniedBusesChange()
{
    const std::uint64_t mask = FDeniedBuses->GetDataBits();
    (void)FController.SetDeniedRoutings(static_cast<std::uint32_t>(mask),
                                        static_cast<std::uint32_t>(mask >> 32));
}

const Qvd_ns::TQVFrameClass FrameClass_TPGMRoutingFrm{u"TPGMRoutingFrm",
                                                      &CreateFrameOf<TPGMRoutingFrm>};

}  // namespace Quorvel_ns
