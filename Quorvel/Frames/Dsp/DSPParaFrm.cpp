/*
 * Builds a modal dialog that edits up to ten parameter words of a fixed-processing function. The
 * constructor creates the layout, then the kind panels, then loads the function: its kind picks
 * the panels to show, and its words go into a working copy the panels' loaders read from. A flag
 * marks the loading, so that handlers can tell it from input by the user. OK copies the words
 * back, while Cancel and Escape just close and drop the copy. ConfigureFixedProcFct is the way in
 * for callers.
 */
#include "DSPParaFrm.h"

#include <PlatformQt/QtText.h>
#include <QXMDSPData/DSPParamInfo.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/FixedProcFct.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginsavail.h>

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>

namespace Quorvel_ns {

namespace {

constexpr int ClientWidth = 351;
constexpr int ClientHeight = 345;
constexpr int ButtonPanelHeight = 46;
constexpr int KindPanelLeft = 3;
constexpr int KindPanelTop = 4;
constexpr int KindPanelWidth = 337;
constexpr int KindPanelHeight = 283;
// The key code FormKeyDown expects. It is not Qt's own value for Escape, so keyPressEvent
// translates between the two.
constexpr int EscapeKey = 27;

Platform::UString
LabelOf(Qvd_ns::IFixedProcFct& function, std::uint8_t kind, const Qxmdspinfo_ns::TDSPPlugInfo& desc)
{
    Qvd_ns::IQVObject* object = function.AsQVO();
    const std::uint32_t variant = Qvlogic_ns::TEditControllerDSPPluginsAvail::PluginMaskOf(
        object ? object->GetDevice() : nullptr);
    // The function table is asked only with a nonzero variant. If it has no entry for this kind
    // and variant, the name from the parameter table is used as well.
    if (variant != 0) {
        if (const Dspfunctions_ns::TDSPFunction* entry =
                Dspfunctions_ns::TDSPFunctionsInfo::GetFunctionPtr(kind, variant))
            return entry->GetLabel();
    }
    // Outside a device the table's own name stands for the label.
    return desc.Name;
}

}  // namespace

// The order is fixed: the kind panels are children of the frame made by CreateLayout, and
// LoadFunction can show only panels that are already registered.
TDSPParaFrm::TDSPParaFrm(QWidget* owner, Qvd_ns::IFixedProcFct* function)
    : QDialog(owner)
    , FFunction(function)
{
    setObjectName(QStringLiteral("DSPParaFrm"));
    setWindowTitle(QStringLiteral("DSPParaFrm"));
    setModal(true);
    CreateLayout();
    CreateKindPanels();
    LoadFunction();
}

TDSPParaFrm::~TDSPParaFrm() = default;

void TDSPParaFrm::CreateLayout()
{
    setFixedSize(ClientWidth, ClientHeight);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, ClientWidth, ClientHeight - ButtonPanelHeight);
    TabControl1 = new QFrame(Panel1);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setFrameShape(QFrame::StyledPanel);
    // The frame is the kind panel plus its margin on both sides: 337 + 2 * 3 = 343 wide and 283 +
    // 2 * 4 = 291 high. Placed at 4, 4 it ends at 347 and 295, inside the 351 by 299 of Panel1.
    TabControl1->setGeometry(4, 4, KindPanelWidth + 2 * KindPanelLeft,
                             KindPanelHeight + 2 * KindPanelTop);
    NoOptionPanel = new QLabel(QStringLiteral("This DSP-function has no options."), TabControl1);
    NoOptionPanel->setObjectName(QStringLiteral("NoOptionPanel"));
    NoOptionPanel->setAlignment(Qt::AlignCenter);
    NoOptionPanel->setGeometry(KindPanelLeft, KindPanelTop, KindPanelWidth, KindPanelHeight);

    Panel7 = new QWidget(this);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setGeometry(0, ClientHeight - ButtonPanelHeight, ClientWidth, ButtonPanelHeight);
    Button1 = new QPushButton(QStringLiteral("OK"), Panel7);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(ClientWidth - 170, 10, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), Panel7);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(ClientWidth - 85, 10, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

// The returned reference stays valid when more panels are added: each entry has its own heap
// allocation, and a growing vector moves only the pointers. The widget itself belongs to
// TabControl1, not to the entry.
TDSPParaFrm::TKindPanel& TDSPParaFrm::AddPanel(const char* name,
                                               std::initializer_list<std::uint8_t> kinds)
{
    auto entry = std::make_unique<TKindPanel>();
    entry->Panel = new QWidget(TabControl1);
    entry->Panel->setObjectName(QString::fromLatin1(name));
    entry->Panel->setGeometry(KindPanelLeft, KindPanelTop, KindPanelWidth, KindPanelHeight);
    // The panel covers the no-options text where it shows.
    entry->Panel->setAutoFillBackground(true);
    // LoadFunction decides later whether the panel shows.
    entry->Panel->hide();
    entry->Kinds = kinds;
    FPanels.push_back(std::move(entry));
    return *FPanels.back();
}

std::vector<QWidget*> TDSPParaFrm::GetKindPanels() const
{
    std::vector<QWidget*> panels;
    for (const auto& entry : FPanels)
        panels.push_back(entry->Panel);
    return panels;
}

// Gives 0 when there is no function, no object behind it or no readable property. Higher bits are
// cut off: a stored 0x0112 gives kind 0x12.
std::uint8_t TDSPParaFrm::ReadKind() const
{
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(
        FFunction && FFunction->AsQVO() ? FFunction->AsQVO()->AsBO() : nullptr);
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(Qvd_ns::TFixedProcFct::TypeName, value))
        return 0;
    return static_cast<std::uint8_t>(value.AsUInt() & 0xFF);
}

bool TDSPParaFrm::CanWrite(bool visibleOnly) const
{
    return !FLoading && (!visibleOnly || isVisible());
}

void TDSPParaFrm::LoadFunction()
{
    // Loaders set control values, which can trigger the same handlers as user input; CanWrite
    // refuses those writes meanwhile. The guard resets the flag on each way out, exceptions
    // included.
    FLoading = true;
    const auto clear = qScopeGuard([this] { FLoading = false; });
    const std::uint8_t kind = ReadKind();
    FParamDesc = Qxmdspinfo_ns::FindDSPPlugInfo(kind);
    Bo_ns::TBVVector<unsigned int>* params = FFunction ? FFunction->GetParams() : nullptr;
    const std::uint32_t count = params ? params->Size() : 0;
    // Words the function lacks become 0 in the copy: with four parameters, words 0 to 3 are copied
    // and 4 to 9 cleared. Parameters past the tenth are not loaded.
    for (std::uint32_t i = 0; i < WordCount; ++i)
        FWords[i] = i < count ? (*params)[i] : 0u;
    // The text is always shown but put at the bottom, so it is seen only when no kind panel is
    // raised over it.
    NoOptionPanel->show();
    NoOptionPanel->lower();
    if (FParamDesc) {
        setWindowTitle(PlatformQt::ToQString(LabelOf(*FFunction, kind, *FParamDesc))
                       + QStringLiteral(" Parameters"));
    }
    // Without a table entry for the kind no panel matches, and the no-options text remains. A
    // matching panel is filled by its loaders in the order they were added.
    for (const auto& entry : FPanels) {
        const bool matches =
            FParamDesc
            && std::find(entry->Kinds.begin(), entry->Kinds.end(), kind) != entry->Kinds.end();
        entry->Panel->setVisible(matches);
        if (!matches)
            continue;
        entry->Panel->raise();
        for (const auto& load : entry->Loaders)
            load(kind);
    }
}

void TDSPParaFrm::Button1Click()
{
    if (Bo_ns::TBVVector<unsigned int>* params = FFunction ? FFunction->GetParams() : nullptr) {
        // The size is read afresh, and the smaller count wins. Of twelve parameters the first ten
        // are written and the last two keep their values; of four, just those four are written.
        const std::uint32_t count = std::min<std::uint32_t>(params->Size(), WordCount);
        for (std::uint32_t i = 0; i < count; ++i)
            (*params)[i] = FWords[i];
    }
    accept();
}

void TDSPParaFrm::FormKeyDown(int key)
{
    if (key == EscapeKey)
        reject();
}

void TDSPParaFrm::keyPressEvent(QKeyEvent* event)
{
    // Escape ends here and does not reach QDialog. Other keys go on to it, which is how Enter
    // presses the default button.
    if (event->key() == Qt::Key_Escape) {
        FormKeyDown(EscapeKey);
        return;
    }
    QDialog::keyPressEvent(event);
}

void ConfigureFixedProcFct(Qvd_ns::IFixedProcFct* function)
{
    if (!function)
        return;
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    // The owner is null without an application or when its main form is not a widget; the dialog
    // then has no parent.
    auto* owner = dynamic_cast<QWidget*>(app ? app->GetMainForm() : nullptr);
    // The dialog lives on the stack while exec blocks. Its result is not needed, because OK has
    // already written the words by then.
    TDSPParaFrm dialog(owner, function);
    (void)dialog.exec();
}

}  // namespace Quorvel_ns
