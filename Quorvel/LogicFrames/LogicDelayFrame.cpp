/*
 * Lists logic delays and edits the label, source, two times and a check box of the selected one. A
 * selection comes from the controller into ShowDelay, which fills the controls while FUpdating
 * silences the change handlers. In the other direction, keys typed in a time edit pass through
 * eventFilter and EditKeyPress, and leaving the edit or pressing Enter leads to StoreTime. That
 * parses the text into tenths of a second and writes the property through the controller; text it
 * refuses is not written but marked by a bit in FErrors, from which ChangeError shows the error
 * images.
 */
#include "LogicDelayFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LogicDelay.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/Text/StringUtils.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <string>

namespace Quorvel_ns {

// Used twice: EditKeyPress filters single keys by it, and ParseLogicDelayTime checks the whole
// text against it. The comma is absent because EditKeyPress turns it into a dot first.
const char16_t LogicDelayTimeChars[] = u"0123456789. s";

namespace {

constexpr char16_t DelayTriggerProperty[] = u"TriggerDelay";
constexpr char16_t DelayImpulseProperty[] = u"ImpulseLength";
constexpr char16_t DelaySourceProperty[] = u"Source";
constexpr char16_t DelayAndWithSourceProperty[] = u"AndWithSource";
constexpr char16_t DelayRangeFormat[] = u"%#.1f to %#.1f";
constexpr char16_t DelayBackspaceKey = 8;
constexpr char16_t DelayEnterKey = 13;
// The form lets these two through as well.
constexpr char16_t DelayPassingKeys[] = {37, 39};
constexpr int DelayErrorIconSize = 16;

// The image starts hidden and keeps its fixed size; ChangeError shows it when its edit holds a
// refused time.
QLabel* DelayErrorImage(QWidget* parent, const char* name)
{
    auto* image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setPixmap(parent->style()
                         ->standardIcon(QStyle::SP_MessageBoxCritical)
                         .pixmap(DelayErrorIconSize, DelayErrorIconSize));
    image->setFixedSize(DelayErrorIconSize, DelayErrorIconSize);
    image->setVisible(false);
    return image;
}

// The limits come from the property's type, which counts in tenths of a second. A type with
// minimum 1 and maximum 100 gives "0.1 to 10.0"; a missing property or type gives an empty text.
Platform::UString DelayRangeText(Bo_ns::TQXMPropertyManager& properties, const char16_t* name)
{
    Bo_ns::IQXMProperty* property = properties.FindProperty(name, false);
    const Bo_ns::ttyp* type = property ? property->GetInfo().GetType() : nullptr;
    if (!type)
        return {};
    return Platform::Format(DelayRangeFormat, type->GetMinimum() * 0.1, type->GetMaximum() * 0.1);
}

}  // namespace

// Turns a text in seconds into whole tenths, or gives no value if the text is blank, does not
// start with a number, holds a foreign character or is out of range. The limits are in tenths and
// both are inclusive.
std::optional<std::uint32_t>
ParseLogicDelayTime(Platform::UStringView text, std::uint32_t lowest, std::uint32_t highest)
{
    // The number is read as the form read it: blanks and a plus sign may lead.
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t c : text)
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    // from_chars skips no leading blanks, so the start is searched here; a text of nothing but
    // blanks ends at the test below.
    std::size_t start = narrow.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return std::nullopt;
    if (narrow[start] == '+')
        ++start;
    float seconds = 0.0F;
    const char* first = narrow.data() + start;
    const auto [end, error] = std::from_chars(first, narrow.data() + narrow.size(), seconds);
    if (error != std::errc() || end == first)
        return std::nullopt;
    // Tenths in single precision, as stored: "2.3" makes exactly 23.
    const float tenths = seconds * 10.0F;
    // from_chars stops at the first character it cannot use, so "2.3 s" yields 2.3 and the rest is
    // checked here against the allowed set. The set also keeps out "nan", which from_chars accepts
    // and which would pass both range comparisons, as they are false for it.
    if (!Qxmutil_ns::ContainsOnlyChars(text, LogicDelayTimeChars)
        || tenths < static_cast<float>(lowest) || tenths > static_cast<float>(highest))
        return std::nullopt;
    // Digits beyond the tenths are cut off, not rounded: "2.37" gives 23.7 and returns 23. The
    // range was tested before the cut, so with a highest value of 100 the text "10.05", which
    // makes 100.5, is refused.
    return static_cast<std::uint32_t>(std::trunc(tenths));
}

// The list and the source link are created among the initializers because FInit takes their
// handles, and FController in turn takes the address of FInit. Their declarations in the class
// have to keep that order.
TLogicDelayFrm::TLogicDelayFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TLogicDelayFrm)
    , Delays(CreateElementList(this, "Delays", {u"#", u"Label"}))
    , DelaySource(new Qxmlogicfrm::TQXMLogicLink(this))
    , FInit(PlatformQt::ToControlHandle(Delays),
            SourcePickers().Logic,
            PlatformQt::ToControlHandle(DelaySource),
            Platform::UString())
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("LogicDelayFrm"));
    CreateControls();
    CreateMenus();
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(DelayLabel));
    FController.SetNotifyAppOnFocus(true);
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { ShowDelay(objects); });
    // Needs the widgets of CreateControls and the actions of CreateMenus. Picking a source is an
    // action of the controller as well, so the button has no click handler here.
    BindActions(FController,
                {{Qxm_ctrls::ecaAdd, DelayAddButton},
                 {Qxm_ctrls::ecaAdd, Add1},
                 {Qxm_ctrls::ecaDelete, DelayRemoveButton},
                 {Qxm_ctrls::ecaDelete, Remove1},
                 {Qxm_ctrls::ecaCut, CUT1},
                 {Qxm_ctrls::ecaCopy, COPY1},
                 {Qxm_ctrls::ecaPaste, PASTE1},
                 {Qvlogic_ns::TEditControllerLogicDelay::SourceSelectAction, SourceSelect}});
    // An empty selection disables and empties the edit group until the controller reports a delay.
    ShowDelay(Bo_ns::TObjectsList());
}

TLogicDelayFrm::~TLogicDelayFrm()
{
    // The edits are child widgets and outlive this body. With the filter off, a focus loss from
    // here on no longer reaches StoreTime.
    TriggerEdit->removeEventFilter(this);
    ImpulseEdit->removeEventFilter(this);
    FController.SetOnMultiSelect(nullptr);
    FController.RegisterLabelEditControl({});
}

void TLogicDelayFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    auto* listPanel = new QWidget(splitter);
    listPanel->setObjectName(QStringLiteral("PanelList"));
    auto* list = new QVBoxLayout(listPanel);
    list->setContentsMargins(0, 0, 0, 0);
    Delays->setParent(listPanel);
    list->addWidget(Delays, 1);
    DelayAddButton = CreateActionButton(listPanel, "DelayAddButton", "Add");
    DelayRemoveButton = CreateActionButton(listPanel, "DelayRemoveButton", "Remove");
    AddButtonRow(list, {DelayAddButton, DelayRemoveButton});

    GroupBoxEdit = CreateGroup(splitter, "GroupBoxEdit", "Edit Logic Delay");
    auto* column = new QVBoxLayout(GroupBoxEdit);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Label:"), GroupBoxEdit), 0, 0);
    DelayLabel = new QLineEdit(GroupBoxEdit);
    DelayLabel->setObjectName(QStringLiteral("DelayLabel"));
    DelayLabel->setMaxLength(MaxLabelLength);
    grid->addWidget(DelayLabel, 0, 1, 1, 4);

    grid->addWidget(new QLabel(QStringLiteral("Source:"), GroupBoxEdit), 1, 0);
    DelaySource->setParent(GroupBoxEdit);
    DelaySource->setObjectName(QStringLiteral("DelaySource"));
    DelaySource->setFocusPolicy(Qt::NoFocus);
    DelaySource->setPlaceholderText(QStringLiteral("(not assigned)"));
    DelaySource->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { DelaySourceIDChange(); };
    grid->addWidget(DelaySource, 1, 1, 1, 3);
    SourceSelect = CreateActionButton(GroupBoxEdit, "SourceSelect", "Select ...");
    grid->addWidget(SourceSelect, 1, 4);

    // Builds one row of the grid and hands its edit, range label and error image back through the
    // reference parameters, which are the frame's members. The event filter installed here is what
    // brings keys and focus loss to the frame.
    const auto timeRow = [this, grid](int row, const char* caption, const char* editName,
                                      QLineEdit*& edit, const char* rangeName, QLabel*& range,
                                      const char* imageName, QLabel*& image) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), GroupBoxEdit), row, 0);
        edit = new QLineEdit(GroupBoxEdit);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->installEventFilter(this);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("sec"), GroupBoxEdit), row, 2);
        image = DelayErrorImage(GroupBoxEdit, imageName);
        grid->addWidget(image, row, 3);
        range = new QLabel(GroupBoxEdit);
        range->setObjectName(QString::fromLatin1(rangeName));
        grid->addWidget(range, row, 4);
    };
    timeRow(2, "Trigger Delay:", "TriggerEdit", TriggerEdit, "TriggerRangeLabel", TriggerRangeLabel,
            "TriggerErrorImg", TriggerErrorImg);
    timeRow(3, "Impuls Length:", "ImpulseEdit", ImpulseEdit, "ImpulseLengthLabel",
            ImpulseLengthLabel, "ImpulseErrorImg", ImpulseErrorImg);
    grid->setColumnStretch(4, 1);
    column->addLayout(grid);

    FollowFallingFlankBox =
        new QCheckBox(QStringLiteral("Reset on falling egde of Source"), GroupBoxEdit);
    FollowFallingFlankBox->setObjectName(QStringLiteral("FollowFallingFlankBox"));
    column->addWidget(FollowFallingFlankBox);
    // The signal clicked comes from the user's action and not from setChecked, so filling the box
    // in ShowDelay does not store anything.
    QObject::connect(FollowFallingFlankBox, &QCheckBox::clicked, this,
                     [this] { FollowFallingFlankBoxClick(); });

    ImgDescriptionPanel = new QWidget(GroupBoxEdit);
    ImgDescriptionPanel->setObjectName(QStringLiteral("ImgDescriptionPanel"));
    auto* description = new QHBoxLayout(ImgDescriptionPanel);
    description->setContentsMargins(0, 0, 0, 0);
    description->addWidget(DelayErrorImage(ImgDescriptionPanel, "DescriptionImg"));
    // DelayErrorImage hides what it creates. This one is switched on for good and appears together
    // with its panel.
    ImgDescriptionPanel->findChild<QLabel*>(QStringLiteral("DescriptionImg"))->setVisible(true);
    description->addWidget(
        new QLabel(QStringLiteral("Value is out of range or invalid. It will not be stored."),
                   ImgDescriptionPanel));
    description->addStretch(1);
    ImgDescriptionPanel->setVisible(false);
    column->addWidget(ImgDescriptionPanel);
    column->addStretch(1);
    splitter->setStretchFactor(1, 1);
}

void TLogicDelayFrm::CreateMenus()
{
    ListPopup = CreateMenu(this, "ListPopup");
    Add1 = CreateActionItem(ListPopup, "Add1", "Add");
    Remove1 = CreateActionItem(ListPopup, "Remove1", "Remove");
    CUT1 = CreateActionItem(ListPopup, "CUT1", "Cut");
    COPY1 = CreateActionItem(ListPopup, "COPY1", "Copy");
    PASTE1 = CreateActionItem(ListPopup, "PASTE1", "Paste");
    ListPopup->addActions({Add1, Remove1});
    ListPopup->addSeparator();
    ListPopup->addActions({CUT1, COPY1, PASTE1});
    PopUpOver(Delays, ListPopup);
}

// Null if nothing is selected or the first selected object is not a logic delay. The handlers test
// this before they write, so no property change is sent without a delay to receive it.
Bo_ns::IBlockObject* TLogicDelayFrm::ShownDelay()
{
    if (FController.GetSelectedCount() == 0)
        return nullptr;
    auto* delay = dynamic_cast<Qvd_ns::ILogicDelay*>(FController.GetFirstSelected());
    return delay ? delay->AsQVO()->AsBO() : nullptr;
}

// Fills the controls from the first selected delay. Without one the group is disabled and the
// edits, link and box are emptied, while the two range labels keep their last text.
void TLogicDelayFrm::ShowDelay(const Bo_ns::TObjectsList& objects)
{
    auto* delay = FirstSelectedAs<Qvd_ns::ILogicDelay>(objects);
    Bo_ns::TQXMPropertyManager* properties = delay ? delay->AsQVO()->AsPropertyManager() : nullptr;
    // Held until all controls are filled, so that a change reported by the source link is not
    // written back as an edit. A return added before the reset below would leave the time, source
    // and check box handlers silent.
    FUpdating = true;
    if (properties) {
        TriggerRangeLabel->setText(
            PlatformQt::ToQString(DelayRangeText(*properties, DelayTriggerProperty)));
        ImpulseLengthLabel->setText(
            PlatformQt::ToQString(DelayRangeText(*properties, DelayImpulseProperty)));
    }
    GroupBoxEdit->setEnabled(properties != nullptr);
    DelayLabel->setText(delay ? PlatformQt::ToQString(delay->AsQVO()->AsEditObject()->GetLabel())
                              : QString());
    // The link names the device only for a source of another device.
    DelaySource->SetLogicID(
        properties ? properties->GetPropValue<Qvd_ns::TLogicID>(DelaySourceProperty) : nullptr);
    if (!properties)
        DelaySource->clear();
    TriggerEdit->setText(properties ? PlatformQt::ToQString(
                             properties->GetPropertyText(DelayTriggerProperty, nullptr, u""))
                                    : QString());
    ImpulseEdit->setText(properties ? PlatformQt::ToQString(
                             properties->GetPropertyText(DelayImpulseProperty, nullptr, u""))
                                    : QString());
    Bo_ns::TQXMPropertyData flag;
    // The order matters: GetPropertyValue has to fill the flag before AsBool reads it. A delay
    // without this value shows an unchecked box.
    FollowFallingFlankBox->setChecked(
        properties && properties->GetPropertyValue(DelayAndWithSourceProperty, flag)
        && flag.AsBool());
    FUpdating = false;
}

// Returns the character the edit should receive, or 0 if the key is to be dropped. With "2" in the
// edit a comma comes back as a dot and makes "2."; a second comma or dot then gives 0.
char16_t TLogicDelayFrm::EditKeyPress(QLineEdit* edit, char16_t key)
{
    if (key == u',')
        key = u'.';
    // Has to come before the next test, which lets a dot through without looking at the text.
    if (key == u'.' && edit->text().contains(QLatin1Char('.')))
        return 0;
    if (key == DelayBackspaceKey || key == u'.' || key == DelayPassingKeys[0]
        || key == DelayPassingKeys[1])
        return key;
    if (key == DelayEnterKey) {
        // Read before the focus moves. If the edit had the focus and lost it, the focus-out event
        // has already stored the time, and storing again below would be a second write.
        const bool focused = edit->hasFocus();
        DelayLabel->setFocus();
        // Leaving the edit stores it; a window without the focus gets no leave, so store here.
        if (!focused || edit->hasFocus()) {
            if (edit == TriggerEdit)
                TriggerEditChange();
            else
                ImpulseEditChange();
        }
        return 0;
    }
    return Platform::UStringView(LogicDelayTimeChars).find(key) != Platform::UStringView::npos ? key
                                                                                               : 0;
}

// Common path of both time edits. A refused text stays in the edit with its error mark and the
// property keeps its former value; an accepted one clears the mark and is written.
void TLogicDelayFrm::StoreTime(QLineEdit* edit,
                               int bit,
                               std::uint32_t lowest,
                               const char16_t* property)
{
    if (FUpdating || !ShownDelay())
        return;
    // HighestTime has to fit into 16 bits, because the tenths are narrowed to that width when they
    // are written.
    const std::optional<std::uint32_t> tenths =
        ParseLogicDelayTime(PlatformQt::FromQString(edit->text()), lowest, HighestTime);
    // Done before the early return, so that the mark follows the text in both cases. The sign
    // selects between clearing and setting this edit's bit and leaves the other edit's bit alone.
    ChangeError(tenths ? -bit : bit);
    if (!tenths)
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::uint16_t>(&FController,
                                                     static_cast<std::uint16_t>(*tenths), property,
                                                     PlatformQt::ToControlHandle(edit));
}

void TLogicDelayFrm::TriggerEditChange()
{
    StoreTime(TriggerEdit, TriggerError, LowestTrigger, DelayTriggerProperty);
}

void TLogicDelayFrm::ImpulseEditChange()
{
    StoreTime(ImpulseEdit, ImpulseError, LowestImpulse, DelayImpulseProperty);
}

// A positive n sets its bits, a negative one clears them and zero clears all. With bits 1 and 2
// both set, FErrors is 3; n = -1 leaves 2, so one image goes while the other and the description
// panel stay. The two error constants therefore have to be positive and share no bit.
void TLogicDelayFrm::ChangeError(int n)
{
    if (n < 0)
        FErrors &= ~(-n);
    else if (n > 0)
        FErrors |= n;
    else
        FErrors = 0;
    TriggerErrorImg->setVisible((FErrors & TriggerError) != 0);
    ImpulseErrorImg->setVisible((FErrors & ImpulseError) != 0);
    ImgDescriptionPanel->setVisible(FErrors != 0);
}

void TLogicDelayFrm::DelaySourceIDChange()
{
    // A link without a pending ID of this type gives null and nothing is written, so emptying the
    // link does not remove the stored source.
    auto* id = dynamic_cast<Bo_ns::IQXMClass*>(DelaySource->PendingID());
    if (FUpdating || !id || !ShownDelay())
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FController, id, DelaySourceProperty,
                                                         PlatformQt::ToControlHandle(DelaySource));
}

void TLogicDelayFrm::FollowFallingFlankBoxClick()
{
    // By the time clicked arrives the box has already switched, so isChecked gives the new state.
    if (FUpdating)
        return;
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FController, FollowFallingFlankBox->isChecked(),
                                            DelayAndWithSourceProperty,
                                            PlatformQt::ToControlHandle(FollowFallingFlankBox));
}

// Watches the two time edits. Focus loss stores the time and then goes on to the base class, while
// a key press is consumed here if EditKeyPress changed or dropped the character.
bool TLogicDelayFrm::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && (edit == TriggerEdit || edit == ImpulseEdit)) {
        if (event->type() == QEvent::FocusOut) {
            if (edit == TriggerEdit)
                TriggerEditChange();
            else
                ImpulseEditChange();
        } else if (event->type() == QEvent::KeyPress) {
            auto* press = static_cast<QKeyEvent*>(event);
            // Both Enter keys are recognized by key code and passed on as one character, whatever
            // text the event carries.
            const bool enter = press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter;
            const QString text = press->text();
            // Keys without a character (arrows, Home, Delete) are the edit's own.
            if (!enter && text.size() != 1)
                return TBaseFrame::eventFilter(watched, event);
            const char16_t typed = enter ? DelayEnterKey : text.at(0).unicode();
            const char16_t taken = EditKeyPress(edit, typed);
            // Three outcomes: "5" comes back unchanged and the edit handles the event itself; a
            // comma comes back as a dot, which is inserted here; "x" comes back as 0 and
            // disappears. In the last two cases the event must not go on, or the original key
            // would be entered too.
            if (taken == typed)
                return TBaseFrame::eventFilter(watched, event);
            if (taken != 0)
                edit->insert(QString(QChar(taken)));
            return true;
        }
    }
    return TBaseFrame::eventFilter(watched, event);
}

// The object is not needed, as the controls are filled from the controller's multi-select hook.
void TLogicDelayFrm::SelectObject(Bo_ns::IBlockObject* /*object*/)
{}

void TLogicDelayFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetName());
    // Drops error marks left from before; the texts and the stored values are not touched.
    ChangeError(0);
}

void TLogicDelayFrm::InitFrame()
{
    UpdateFrame();
}

void TLogicDelayFrm::ExitFrame()
{}

const Qvd_ns::TQVFrameClass FrameClass_TLogicDelayFrm{u"TLogicDelayFrm",
                                                      &CreateFrameOf<TLogicDelayFrm>};

}  // namespace Quorvel_ns
