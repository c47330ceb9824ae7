/*
 * Shows one editing control per parameter of the selected DSP plug-ins and passes each user change
 * on to the editor interface. Rebuild is the centre: it checks that the list holds a single
 * plug-in kind, drops the old controls, walks the kind's parameter table and stacks new controls
 * downwards in Panel5. Every control carries a tag, which SendParameter hands to FEditor with the
 * new value. FControls and FRememberedTag are shared by Rebuild, the event filter and the cleanup,
 * so that the focus can return to the same parameter after a rebuild.
 */
#include "DSPPluginCfgFrm.h"

#include "DSPPot.h"

#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtText.h>
#include <QXMDSPData/DSPParamInfo.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVLogic/Dsp/DSPPluginEditor.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <set>

namespace Quorvel_ns {

using Qxmdspinfo_ns::TDSPParamInfo;

namespace {

constexpr int TopPanelHeight = 41;
constexpr int PanelBorder = 5;
constexpr int CfgLeft = 5;
constexpr int CfgFirstTop = 10;
constexpr int CfgCheckWidth = 130;
constexpr int ListBoxWidth = 250;
constexpr int ListBoxHeight = 45;
constexpr std::uint32_t BitsPerInstance = 32;
constexpr std::uint32_t BitColumns = 4;

// Gives null for an element whose edit object is not a plug-in. Rebuild then counts no kind for
// it, and if it is the first element the controls start from the table's defaults.
Qvd_ns::IDSPPlugin* PluginOf(const Bo_ns::TListObject& element)
{
    return dynamic_cast<Qvd_ns::IDSPPlugin*>(element.GetEditObject());
}

}  // namespace

const Qvd_ns::TQVFrameClass FrameClass_TDSPPluginCfgFrm{u"TDSPPluginCfgFrm", nullptr};

TDSPPluginCfgFrm::TDSPPluginCfgFrm(QWidget* owner, Qvlogic_ns::IQXMDSPPluginEditor* editor)
    : TBaseFrame(owner, FrameClass_TDSPPluginCfgFrm)
    , FEditor(editor)
{
    setObjectName(QStringLiteral("DSPPluginCfgFrm"));
    resize(469, 427);
    // A QWidget accepts one layout, so an align layout that is already there is reused.
    auto* layout = PlatformQt::TAlignLayout::Of(this);
    if (!layout)
        layout = new PlatformQt::TAlignLayout(this);
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->resize(width(), TopPanelHeight);
    layout->SetAlign(Panel3, PlatformQt::TAlign::alTop);
    Button1 = new QPushButton(QStringLiteral("Reset parameters to firmware default"), Panel3);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 10, 257, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, PanelBorder);
    layout->SetAlign(Panel5, PlatformQt::TAlign::alClient);
}

// Frees the controls while FControls still exists; Qt would delete the children later, in the base
// destructor, after the members are gone.
TDSPPluginCfgFrm::~TDSPPluginCfgFrm()
{
    FreeControls();
}

// Changes no control here; the frame shows other values once its host calls Rebuild.
void TDSPPluginCfgFrm::Button1Click()
{
    if (FEditor)
        (void)FEditor->ResetToDefault();
}

void TDSPPluginCfgFrm::SendParameter(std::int32_t tag, std::int32_t value)
{
    if (FEditor)
        (void)FEditor->SetParameter(static_cast<std::uint32_t>(tag), value);
}

// The event filter has to come off before the delete: for a list parameter FocusTarget is the
// combo box inside the group box in Control, so it dies with Control. The entries are cleared last
// because they hold dangling pointers from then on.
void TDSPPluginCfgFrm::FreeControls()
{
    for (const TBuiltControl& built : FControls) {
        built.FocusTarget->removeEventFilter(this);
        delete built.Control;
    }
    FControls.clear();
}

void TDSPPluginCfgFrm::Add(QWidget* control,
                           QWidget* focusTarget,
                           std::int32_t tag,
                           bool recordsFocus)
{
    if (recordsFocus)
        focusTarget->installEventFilter(this);
    control->show();
    FControls.push_back({control, focusTarget, tag});
}

// Remembers the tag of the control that last took the focus and passes the event on, so the
// control still handles it.
bool TDSPPluginCfgFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (const TBuiltControl& built : FControls) {
            if (built.FocusTarget == watched)
                FRememberedTag = built.Tag;
        }
    }
    return TBaseFrame::eventFilter(watched, event);
}

void TDSPPluginCfgFrm::Rebuild(const Bo_ns::TObjectsList& list)
{
    // Plug-ins of the same kind collapse to one entry here. Two or more entries, or none, leave
    // the parameter table unset and Panel5 empty.
    std::set<std::uint32_t> kinds;
    for (const Bo_ns::TListObject& element : list) {
        if (Qvd_ns::IDSPPlugin* plugin = PluginOf(element))
            kinds.insert(plugin->GetPluginID() & 0xFFFF);
    }
    Qvd_ns::IDSPPlugin* source = nullptr;
    const Qxmdspinfo_ns::TDSPPlugInfo* entry = nullptr;
    std::int32_t firstID = 0;
    if (!list.Empty()) {
        const Bo_ns::TListObject& first = *list.begin();
        source = PluginOf(first);
        firstID = first.GetID();
        if (kinds.size() == 1)
            entry = Qxmdspinfo_ns::FindDSPPlugInfo(firstID >> 8);
        // The focus is noted before Panel5 is hidden, because hiding it takes the focus away from
        // the controls inside.
        const QWidget* focused = window()->focusWidget();
        for (const TBuiltControl& built : FControls) {
            if (focused && built.FocusTarget == focused)
                FRememberedTag = built.Tag;
        }
    }
    Panel5->hide();
    FreeControls();
    if (entry) {
        const std::int32_t onOff = Qxmdspinfo_ns::GetDSPOnOffIndex(*entry);
        const int width = Panel5->contentsRect().width();
        int top = CfgFirstTop;
        for (std::size_t i = 0; i < entry->Params.size(); ++i) {
            const TDSPParamInfo& param = entry->Params[i];
            const auto index = static_cast<std::int32_t>(i);
            // The index fills the low 8 bits, so a first ID of 0x0301 and index 2 give 0x030102.
            // Tags stay distinct as long as a kind has at most 256 parameters.
            const std::int32_t tag = firstID * 256 + index;
            const auto value = [&] {
                return source ? source->GetParm(static_cast<std::uint32_t>(i)) : param.Default;
            };
            const auto position = [&] {
                return source ? Qxmdspinfo_ns::DSPParamRawToPosition(param, value())
                              : param.Default;
            };
            switch (param.Kind) {
            case 4: {
                auto* bits =
                    Basecontrol::TQXMBaseControl::Create<BitFieldEdit::TQXMBitFieldEdit>(Panel5);
                bits->BeginUpdate();
                const std::uint32_t stored =
                    source ? source->GetParamLong(0) : static_cast<std::uint32_t>(param.Default);
                bits->SetDataBits(stored, 0);
                bits->SetColumns(BitColumns);
                // The low byte of the first ID counts instances from 1, each covering 32 names: 1
                // gives base 0 and PGM1 to PGM32, 2 gives base 32 and PGM33 to PGM64. Adding 256
                // keeps the remainder from going negative for an ID of 0 or less.
                const std::uint32_t base =
                    static_cast<std::uint32_t>(((firstID - 1) % 256 + 256) % 256) * BitsPerInstance;
                for (std::uint32_t bit = 0; bit < BitsPerInstance; ++bit)
                    bits->SetBitName(static_cast<int>(bit),
                                     Platform::Format(u"PGM%u", base + bit + 1));
                const std::uint32_t buses = FEditor ? FEditor->GetMaxBuses() : 0;
                if (buses > base)
                    bits->SetUsedBits(std::min(buses - base, BitsPerInstance));
                bits->EndUpdate();
                // Four columns with all 32 bits used make 8 rows, so the height is 8 * 35 + 30 =
                // 310.
                const int height = static_cast<int>(bits->GetUsedBits() / BitColumns) * 35 + 30;
                bits->setGeometry(CfgLeft, top, width - CfgLeft, height);
                bits->OnBitChanged = [this, tag](BitFieldEdit::TQXMBitFieldEdit* sender, int) {
                    SendParameter(tag, static_cast<std::int32_t>(
                                           static_cast<std::uint32_t>(sender->GetDataBits())));
                };
                top += height + 10;
                Add(bits, bits, tag, false);
                break;
            }
            case 2: {
                auto* box = new QCheckBox(index == onOff ? QStringLiteral("Enabled")
                                                         : PlatformQt::ToQString(param.Name),
                                          Panel5);
                box->setGeometry(CfgLeft, top, CfgCheckWidth, 17);
                box->setChecked(value() != 0);
                // clicked comes from the user and not from setChecked above, so filling in the
                // stored value sends nothing back. The combo box uses activated for the same
                // reason.
                connect(box, &QCheckBox::clicked, this,
                        [this, tag](bool checked) { SendParameter(tag, checked ? 1 : 0); });
                top += box->height() + 10;
                Add(box, box, tag, true);
                break;
            }
            case 3: {
                auto* group = new QGroupBox(Panel5);
                group->setGeometry(CfgLeft, top, ListBoxWidth, ListBoxHeight);
                auto* label = new QLabel(PlatformQt::ToQString(param.Name), group);
                label->move(5, 18);
                auto* combo = new QComboBox(group);
                combo->setGeometry(130, 15, 100, 21);
                for (std::int32_t item = param.Min; item < param.Max; ++item) {
                    if (item >= 0 && static_cast<std::size_t>(item) < param.Texts.size())
                        combo->addItem(PlatformQt::ToQString(param.Texts[item]));
                }
                combo->setCurrentIndex(position());
                connect(combo, &QComboBox::activated, this,
                        [this, tag](int item) { SendParameter(tag, item); });
                top += ListBoxHeight + 5;
                Add(group, combo, tag, true);
                break;
            }
            case 1: {
                Qxmpotctrl::TQXMPotCtrl* pot = CreateDSPPot(Panel5, CfgLeft, top, param.Name);
                // For a parameter with a text or value list Max is one past the last position, as
                // in the combo box loop: Min 0 and Max 4 give positions 0 to 3. Without a list Max
                // itself can be reached.
                const bool listed = !param.Texts.empty() || !param.Values.empty();
                pot->SetMin(param.Min);
                pot->SetMax(listed ? param.Max - 1 : param.Max);
                pot->SetPosition(position());
                // Points into the parameter table, so the table entry must outlive the pot. The
                // two callbacks are set after the position, which keeps the set-up from sending a
                // change.
                const TDSPParamInfo* described = &param;
                pot->OnGetValueStr = [described](Qxmpotctrl::TQXMPotCtrl* sender,
                                                 Platform::UString& text) {
                    text = Qxmdspinfo_ns::FormatDSPParamValue(*described, sender->Position(), false,
                                                              true);
                };
                pot->OnChange = [this, tag](Qxmpotctrl::TQXMPotCtrl* sender) {
                    SendParameter(tag, sender->Position());
                };
                top += pot->height() + 5;
                Add(pot, pot, tag, true);
                break;
            }
            // An unknown kind gets no control and takes no room, but its index still counts, so
            // later tags keep matching the table.
            default:
                break;
            }
        }
    }
    Panel5->show();
    // The tag contains the first list ID, so the focus returns only when the new selection starts
    // with the same plug-in ID and the parameter still has a control that can take it.
    for (const TBuiltControl& built : FControls) {
        if (built.Tag == FRememberedTag && built.FocusTarget->focusPolicy() != Qt::NoFocus
            && built.FocusTarget->isEnabled()) {
            built.FocusTarget->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    // Setting the focus can run the event filter and store the tag again, so the reset comes last.
    FRememberedTag = -1;
}

}  // namespace Quorvel_ns
