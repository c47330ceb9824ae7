/*
 * Drives a tree of property editors through activation, control creation, refresh and a two-pass
 * layout. ActivateIfAllowed walks the tree with the selection's property names and switches
 * editors on or off through SetActive, while esDeferred holds back data and layout work; a later
 * Update then refreshes children before their parent and runs the passes. FActive gates nearly all
 * of this: an inactive editor returns from Update at once, so setters may be called before
 * anything is shown. Panel, label and options are created on first request, which is why many
 * methods test the raw pointers instead of calling the getters.
 */
#include "EditorBase.h"

#include "EditorLayoutConstants.h"
#include "QXMPanel.h"

#include <Components/Controls/Graphics/ControlEnabled.h>
#include <Components/Controls/Graphics/UpdatesOff.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Ui/Keyboard.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <QCheckBox>
#include <QLabel>
#include <QPalette>

#include <algorithm>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

// Stands for "no pick option given" and differs from 0, which PickValue accepts as an id of its
// own.
constexpr std::uint32_t NoPickID = 0xFFFFFFFF;

/// Gives a state bit a value for a scope and puts the former value back, also on exceptions.
class TEditorStateBitScope
{
public:
    // The value to leave behind is the caller's choice and is not read from the state: passing
    // false clears the bit at the end even if it was set before, so a nested scope must pass the
    // current value to keep an outer one in force.
    TEditorStateBitScope(std::uint32_t& state, std::uint32_t bit, bool restoreTo)
        : FState(state)
        , FBit(bit)
        , FRestoreTo(restoreTo)
    {
        FState |= FBit;
    }
    ~TEditorStateBitScope()
    {
        if (FRestoreTo)
            FState |= FBit;
        else
            FState &= ~FBit;
    }
    // A copy would write the bit a second time when it ends, possibly after other code has changed
    // it.
    TEditorStateBitScope(const TEditorStateBitScope&) = delete;
    TEditorStateBitScope& operator=(const TEditorStateBitScope&) = delete;

private:
    std::uint32_t& FState;
    std::uint32_t FBit;
    bool FRestoreTo;
};

/// The text of a control a pick hands on; null for a control that has none.
const QString* PickTextOf(QWidget* control, QString& buffer)
{
    if (const auto* check = qobject_cast<QCheckBox*>(control)) {
        // text() returns a temporary, so it is kept in the caller's buffer; the returned pointer
        // is good only as long as that buffer lives.
        buffer = check->text();
        return &buffer;
    }
    if (const auto* label = qobject_cast<QLabel*>(control)) {
        buffer = label->text();
        return &buffer;
    }
    return nullptr;
}

}  // namespace

void TQXMChildEditorDeleter::operator()(TQXMEditorBase* editor) const
{
    // Ownership is read at the moment of destruction, so SetExternallyOwned still takes effect
    // after AddChild has put the editor into the list.
    if (editor && !editor->IsExternallyOwned())
        delete editor;
}

TQXMEditorBase::TQXMEditorBase(TQXMEditorGUIFrame* frame,
                               QWidget* parent,
                               TQXMEditControllerBase* dataSource,
                               UStringView propertyName)
    : Parent(parent)
    , FFrame(frame)
    , FPropertyName(propertyName)
    , FFactoryInfo(&DefaultFactoryInfo())
{
    // SetDataSource ends in Update, which returns immediately because FActive is still false. Were
    // it to go on, it would reach the pure virtual DoUpdate from a constructor.
    SetDataSource(dataSource);
}

TQXMEditorBase::TQXMEditorBase(TQXMEditorGUIFrame* frame,
                               QWidget* parent,
                               TQXMEditControllerBase* dataSource)
    : FDataSource(dataSource)
    , Parent(parent)
    , FFrame(frame)
    , FFactoryInfo(&DefaultFactoryInfo())
{}

TQXMEditorBase::~TQXMEditorBase()
{
    (void)SetLinkedController(0, 0);
    // Children go before the panel: a child placed on GetChildHost() has its own panel as a Qt
    // child of this one. Destroying this panel first would delete the inner panel while the
    // child's unique_ptr still holds it, and it would be freed twice.
    FChildren.clear();
    FOptions.reset();
    // The label is a Qt child of the panel and dies with it on the next line, so the pointer is
    // dropped, not deleted.
    FLabel = nullptr;
    FPanel.reset();
    FLevel = 0;
}

bool TQXMEditorBase::HasProperty(const UString& upperName, const Bo_ns::TObjectsList& list)
{
    return list.ContainsCaption(upperName);
}

// Three tests decide. The property must be in the list, or "ForceVisible" must stand in for it;
// the "Visible" condition must hold; and with two or more objects selected the property must not
// carry the single-selection flag. "ForceVisible" replaces just the first test.
bool TQXMEditorBase::IsAllowed(const Bo_ns::TObjectsList& list)
{
    bool allowed = HasProperty(Platform::UpperCase(FPropertyName), list);
    if (!allowed)
        allowed = FOptions && FOptions->CountOptions() > 0 && FOptions->ReadTruth(u"ForceVisible");
    allowed = allowed && CheckCondition(u"Visible");
    if (allowed && FDataSource && FDataSource->GetSelectedCount() >= 2 && !FPropertyName.empty()) {
        // The flag is looked up on the first selected object alone, which speaks for the whole
        // selection. If that object has no property manager or lacks the property, the editor
        // stays allowed.
        auto* manager = dynamic_cast<Bo_ns::IQXMPropertyManager*>(
            FDataSource->GetElementOfListObject(FDataSource->GetFirstSelectedLO()));
        Bo_ns::IQXMProperty* property =
            manager ? manager->FindProperty(FPropertyName, false) : nullptr;
        if (property && (property->GetFlags() & SingleSelectionPropertyFlag) != 0)
            allowed = false;
    }
    return allowed;
}

// A condition that cannot be evaluated counts as met: no data source, definition, expression,
// provider or selection list all give true, and so does an empty list.
bool TQXMEditorBase::CheckCondition(UStringView name)
{
    if (!FDataSource || !FDefinition)
        return true;
    if (!FDefinition->HasProperty(name, false))
        return true;
    const UString expression = FDefinition->GetPropertyText(name, nullptr, u"");
    if (expression.empty())
        return true;
    IQXMEditorContainerProvider* provider = GetContainerProvider();
    if (!provider)
        return true;
    Bo_ns::TObjectsList* selected = FDataSource->GetSelectedList();
    if (!selected)
        return true;
    for (Bo_ns::TListObject& entry : *selected) {
        auto* object = dynamic_cast<Bo_ns::IQXMClass*>(FDataSource->GetElementOfListObject(&entry));
        // Only a result of exactly 1 passes, and the first object that gives something else ends
        // the loop. An element that is not an IQXMClass is handed on as null.
        if (provider->EvaluateCondition(expression, object) != 1)
            return false;
    }
    return true;
}

bool TQXMEditorBase::HasContent()
{
    return true;
}

void TQXMEditorBase::SetEditorFocus()
{}

void TQXMEditorBase::DoBeginUpdate()
{}

void TQXMEditorBase::DoUpdateEdLabel()
{
    if (!FLabel)
        return;
    if (FOptions && FDataSource) {
        const UString labelData = FOptions->ReadText(u"UseLabelData");
        // An empty "UseLabelData" keeps the text set by SetLabelText; otherwise the text from the
        // data replaces FLabelText itself, so GetLabelText and the debug info show it as well.
        if (!labelData.empty())
            FLabelText = FDataSource->GetSelectionText(labelData, true);
    }
    FLabel->setText(QString::fromStdU16String(FLabelText));
    const std::int32_t labelSize = GetLabelSizeOption();
    // 0 is a valid width here; a negative value means no size was given and leaves the current
    // width alone.
    if (labelSize >= 0)
        FLabel->resize(labelSize, FLabel->height());
}

void TQXMEditorBase::SetEnabled(bool enabled)
{
    if (FEnabled == enabled)
        return;
    FEnabled = enabled;
    UpdateEnabled();
}

UString TQXMEditorBase::GetDebugInfo()
{
    const UString source = FDataSource ? FDataSource->GetName() : UString(u"<NO DataSource>");
    return Platform::Format(u"%s(%s) - DS(%s) Prop(%s) Active(%s)", GetFactoryInfo()->TypeName,
                            FLabelText, source, FPropertyName, YesNo(FActive));
}

bool TQXMEditorBase::InitFactoryInfo()
{
    return false;
}

TQXMPanel* TQXMEditorBase::GetPanel()
{
    if (!FPanel) {
        // The parent only shows the panel; the editor owns it.
        FPanel = std::make_unique<TQXMPanel>(Parent);
        // It starts hidden so that UpdatePanelVisible finds a difference on activation, shows the
        // panel and reports it through DoVisibleChanged.
        FPanel->setVisible(false);
        FPanel->resize(DefaultWidth, DefaultHeight);
    }
    return FPanel.get();
}

void TQXMEditorBase::InitOptions()
{
    DeclareBaseOptions(*GetOptions());
}

void TQXMEditorBase::ApplyOptions(const Bo_ns::TObjectsList& /*assigned*/)
{}

UString TQXMEditorBase::GetDefinitionInfo()
{
    const std::uint32_t childID =
        FDefinition ? FDefinition->GetPropValue<unsigned int>(u"ChildID", false) : 0u;
    const UString definitionText =
        FDefinition ? Bo_ns::DumpPropertyManager(FDefinition, false) : UString(u"<NO Definition>");
    // Reads FPanel directly, since GetPanel would create a panel just for a debug text.
    QWidget* control = IsRoot() ? Parent : static_cast<QWidget*>(FPanel.get());
    const UString className =
        control ? UString(QString::fromLatin1(control->metaObject()->className()).toStdU16String())
                : UString();
    // Without a definition the ID prints as 2147483642, the decimal form of NoDefinitionUniqueID
    // (0x7FFFFFFA).
    UString text = Platform::Format(
        u"Editor Definition ID/ChildID(%i/%u) IsRoot(%s) Height/Width(%i/%i):\n\t%s\nControl(%s) "
        u"Control-Width(%i)",
        static_cast<std::int32_t>(GetUniqueID()), childID, YesNo(IsRoot()), GetHeight(), GetWidth(),
        definitionText, className, control ? control->width() : 0);
    UString dataText = u"<NO Data>";
    if (FDataSource) {
        if (auto* manager = dynamic_cast<Bo_ns::IQXMPropertyManager*>(
                FDataSource->GetElementOfListObject(FDataSource->GetFirstSelectedLO())))
            dataText = Bo_ns::DumpPropertyManager(manager, false);
    }
    text += Platform::Format(u"\n\nData Element Props:\n\t%s", dataText);
    return text;
}

QWidget* TQXMEditorBase::GetChildHost()
{
    if (IsRoot())
        return Parent;
    return GetPanel();
}

void TQXMEditorBase::Activate()
{
    LogUpdate(u"Activate");
    if (FActive) {
        // Panels have no docking in this toolkit; a hidden panel starts at the host's corner
        // until the layout places it.
        if (FPanel && !FPanel->isVisible() && (FAlign == 1 || FAlign == 2))
            FPanel->move(FPanel->x(), 0);
        else if (FPanel && !FPanel->isVisible() && (FAlign == 3 || FAlign == 4))
            FPanel->move(0, FPanel->y());
    } else if (FPanel) {
        FPanel->setVisible(false);
    }
    LogUpdate(u"Activated");
    // A sleeping linked controller is left asleep; in other modes it follows the editor, cmEdit
    // when active and cmOff when not.
    if (FLinkedEC && FLinkedEC->GetControllerMode() != TQXMControllerMode::cmSleep)
        FLinkedEC->SetEditMode(FActive ? TQXMControllerMode::cmEdit : TQXMControllerMode::cmOff);
}

void TQXMEditorBase::UpdateEnabled()
{
    QWidget* target = IsRoot() ? Parent : static_cast<QWidget*>(FPanel.get());
    if (target)
        Controls::SetControlEnabled(target, FEnabled);
}

bool TQXMEditorBase::PickValue(QWidget* control)
{
    const std::uint32_t pickID =
        FOptions ? FOptions->ReadUnsigned(u"PickProperty", NoPickID) : NoPickID;
    const bool ctrlHeld = Platform::Ui::GetKeyState(Platform::Ui::VK_CONTROL) < 0;
    // A real id needs Ctrl held, which GetKeyState reports as a negative value. With id 5 a plain
    // click returns false here and Ctrl+click sends the text; id 0 sends it without the key;
    // NoPickID falls through to the final false.
    if (!ctrlHeld && pickID != 0 && pickID != NoPickID)
        return false;
    UString text = u"unknown";
    QString buffer;
    if (const QString* controlText = PickTextOf(control, buffer))
        text = controlText->toStdU16String();
    if (pickID != NoPickID && FDataSource)
        return FDataSource->SetStatusText(pickID, text);
    return false;
}

void TQXMEditorBase::ControlClicked(QWidget* control)
{
    if (FOptions && FOptions->HasOption(u"PickProperty")
        && FOptions->ReadUnsigned(u"PickProperty", NoPickID) != NoPickID)
        (void)PickValue(control);
}

void TQXMEditorBase::SetPickHighlight(bool on)
{
    // Without a usable "PickProperty" the call is ignored in both directions, so FPickHighlight
    // changes only while the option is present.
    if (FPickHighlight == on || !FOptions || !FOptions->HasOption(u"PickProperty")
        || FOptions->ReadUnsigned(u"PickProperty", NoPickID) == NoPickID)
        return;
    FPickHighlight = on;
    DoPickHighlight(on);
}

void TQXMEditorBase::DoPickHighlight(bool on)
{
    if (!FLabel)
        return;
    QPalette palette = FLabel->palette();
    // Switching off takes the text colour from a default-constructed palette, because the label's
    // own palette has been overwritten by the highlight.
    palette.setColor(QPalette::WindowText, on ? palette.color(QPalette::Highlight)
                                              : QPalette().color(QPalette::WindowText));
    FLabel->setPalette(palette);
}

void TQXMEditorBase::DoVisibleChanged()
{}

void TQXMEditorBase::UpdateParent()
{
    // Qt makes a widget invisible when it gets a new parent; the next BeginUpdate compares the
    // panel with FActive again through UpdatePanelVisible.
    if (FPanel && !IsRoot() && FPanel->parentWidget() != Parent)
        FPanel->setParent(Parent);
}

bool TQXMEditorBase::IsRoot()
{
    return false;
}

void TQXMEditorBase::BeginUpdate()
{
    Qxminfo_ns::TFunctionProf profile(u"TQXMEditorBase::BeginUpdate");
    DoUpdateEdLabel();
    profile.Checkpoint(u"DoUpdateEdLabel()");
    if (FActive && (FState & esGUIInitialised) == 0) {
        // Set before DoBeginUpdate, so that an update started from inside it cannot create the
        // controls a second time.
        FState |= esGUIInitialised;
        DoBeginUpdate();
        profile.Checkpoint(u"DoBeginUpdate()");
        for (TQXMChildEditorPtr& child : FChildren) {
            // The current value is passed as the one to restore. When ActivateIfAllowed has
            // deferred this editor, a plain false would clear the bit here, and the Update that
            // called BeginUpdate would go on to DoUpdate and layout too early.
            TEditorStateBitScope deferred(FState, esDeferred, (FState & esDeferred) != 0);
            child->BeginUpdate();
        }
    }
    UpdatePanelVisible();
}

// Controls must exist before data is shown, and children are refreshed before this editor's
// DoUpdate and first layout pass. For a parent P with active children A and B the SetupPosition
// calls run A first, B first, P first, then P second. While esDeferred is set, only BeginUpdate
// runs.
void TQXMEditorBase::Update()
{
    if (!FActive)
        return;
    struct TLeave
    {
        TQXMEditorBase& Editor;
        Qxminfo_ns::TFunctionProf& Profile;
        ~TLeave()
        {
            Editor.LogUpdate(u"LeaveUpdate");
            // Within a parent's update the second pass waits for the parent's, which runs it
            // once every sibling has its first: a child stretched earlier would be measured
            // against siblings not yet placed, and a second layout would come out otherwise.
            const bool parentUpdating = Editor.FParentED && Editor.FParentED->FUpdating;
            if ((Editor.FState & esDeferred) == 0 && (Editor.FState & esFirstPass) != 0
                && !parentUpdating) {
                Editor.SetupPosition(false);
                Profile.Checkpoint(u"SetupPosition(false)");
            }
            Editor.FUpdating = false;
        }
    };
    const UString info = GetDebugInfo();
    const UString scopeName = Platform::Format(u"%s(%s)", u"TQXMEditorBase::Update", info);
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    const UString profileName = Platform::Format(u"%s - %s", u"TQXMEditorBase::Update", info);
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    FUpdating = true;
    // Declared after the profile, it is destroyed before it and can still write its checkpoint.
    // Its destructor also resets FUpdating if an exception leaves the method.
    TLeave leave{*this, profile};
    LogUpdate(u"EnterUpdate");
    BeginUpdate();
    profile.Checkpoint(u"BeginUpdate()");
    if ((FState & esDeferred) == 0) {
        for (TQXMChildEditorPtr& child : FChildren)
            child->Update();
        profile.Checkpoint(u"ED->Update()");
        DoUpdate();
        profile.Checkpoint(u"DoUpdate()");
        SetupPosition(true);
        profile.Checkpoint(u"SetupPosition(true)");
    }
}

// An inactive editor only brings its panel's visibility in line and does not visit its children.
void TQXMEditorBase::EndUpdate()
{
    if (!FActive) {
        UpdatePanelVisible();
        return;
    }
    Qxminfo_ns::TFunctionProf profile(u"TQXMEditorBase::EndUpdate");
    DoEndUpdate();
    profile.Checkpoint(u"DoEndUpdate()");
    for (TQXMChildEditorPtr& child : FChildren) {
        TEditorStateBitScope deferred(FState, esDeferred, false);
        child->EndUpdate();
    }
}

// A group with children becomes active only if at least one child does; an editor without children
// goes by IsAllowed alone. Since esDeferred is set throughout, the Update calls in here stop after
// BeginUpdate, and the caller needs an Update afterwards to show data and lay out the tree.
bool TQXMEditorBase::ActivateIfAllowed(const Bo_ns::TObjectsList& list)
{
    const Qxminfo_ns::TQXMFI scope(u"TQXMEditorBase::ActivateIfAllowed");
    bool allowed = IsAllowed(list);
    const Controls::TUpdatesOff suspend(Parent);
    TEditorStateBitScope deferred(FState, esDeferred, false);
    if (allowed && !FChildren.empty()) {
        bool anyChild = false;
        // The call stands left of the || so that it is made for each child; the other way round,
        // the first active child would keep the remaining ones from being switched.
        for (auto child = FChildren.rbegin(); child != FChildren.rend(); ++child)
            anyChild = (*child)->ActivateIfAllowed(list) || anyChild;
        allowed = anyChild;
    }
    if (allowed) {
        if (FActive)
            Update();
        else
            (void)SetActive(true);
        SetEnabled(CheckCondition(u"Enabled"));
    } else {
        (void)SetActive(false);
    }
    return allowed;
}

// Switching on affects this editor alone, while switching off also takes the children down, before
// this editor's own DoClear. A call that changes nothing returns before touching the children.
bool TQXMEditorBase::SetActive(bool active)
{
    if (FActive == active)
        return false;
    // Must precede the rest: Activate, UpdatePanelVisible and Update all read the new value.
    FActive = active;
    {
        const Controls::TUpdatesOff suspend(Parent);
        if (active && !FChildren.empty() && (FState & esSorted) == 0) {
            // Stable, so children of equal alignment keep the order they were added in: alignments
            // 3, 1, 1 become 1, 1, 3 with the two 1s unswapped. FIndex still holds the position
            // AddChild gave and may differ from the sorted one.
            std::stable_sort(FChildren.begin(), FChildren.end(),
                             [](const TQXMChildEditorPtr& a, const TQXMChildEditorPtr& b) {
                                 return a->FAlign < b->FAlign;
                             });
            FState |= esSorted;
        }
        if (!IsRoot())
            Activate();
        if (!active) {
            ResetLayout();
            for (TQXMChildEditorPtr& child : FChildren)
                (void)child->SetActive(false);
        }
    }
    if (active) {
        if (FFrame)
            (void)FFrame->AddActiveEditor(this);
        Update();
    } else {
        DoClear();
        if (FFrame)
            (void)FFrame->RemoveActiveEditor(this);
    }
    return true;
}

void TQXMEditorBase::AddChild(TQXMEditorBase* editor)
{
    if (!editor)
        return;
    // Only the added editor gets its level, not children it already has, so a tree is built from
    // the root down. If C is added to B first, C gets level 1 and stays there when B later becomes
    // level 1 itself.
    editor->FLevel = FLevel + 1;
    editor->FParentED = this;
    FChildren.emplace_back(editor);
    editor->FIndex = static_cast<std::int32_t>(FChildren.size()) - 1;
}

// Searches depth first, but steps over externally owned children together with everything below
// them. After erase the iterator is invalid, so the method returns at once.
bool TQXMEditorBase::RemoveChild(TQXMEditorBase* editor)
{
    for (auto child = FChildren.begin(); child != FChildren.end(); ++child) {
        if ((*child)->FExternallyOwned)
            continue;
        if (child->get() == editor) {
            FChildren.erase(child);
            return true;
        }
        if ((*child)->RemoveChild(editor))
            return true;
    }
    return false;
}

void TQXMEditorBase::SetDefinition(Bo_ns::IQXMPropertyManager* definition)
{
    // The same pointer is ignored; a definition whose contents have changed has to be reread
    // through InitEditorByDefinitions.
    if (definition == FDefinition)
        return;
    FDefinition = definition;
    InitEditorByDefinitions();
}

void TQXMEditorBase::InitEditorByDefinitions()
{
    if (IsRoot())
        return;
    TControlOptions& options = *GetOptions();
    if (!FDefinition) {
        options.RemoveOptions();
        return;
    }
    const UString optionsText = FDefinition->GetPropertyText(u"Options", nullptr, u"");
    // The steps are passed as lambdas so that the virtual InitOptions and ApplyOptions of the
    // derived editor take part.
    InitControlOptions(options, {[this](TControlOptions&) { InitOptions(); }}, optionsText,
                       GetUniqueID(),
                       [this](const Bo_ns::TObjectsList& assigned) { ApplyOptions(assigned); });
    InitPositions(FDefinition);
    LogUpdate(u"InitEditorByDefinitions");
}

void TQXMEditorBase::InitPositions(Bo_ns::IQXMPropertyManager* definition)
{
    FMargins = {0, 0, 0, 0};
    if (!definition)
        return;
    // -1 marks a definition without "Align" and sorts ahead of the alignments from 0 up.
    FAlign = definition->HasProperty(u"Align", false)
                 ? static_cast<std::int8_t>(definition->GetPropValue<int>(u"Align", false))
                 : std::int8_t{-1};
    const UString text = definition->GetPropertyText(u"Margins", nullptr, u"");
    std::size_t start = 0;
    for (std::size_t part = 0; part < FMargins.size() && start <= text.size(); ++part) {
        const std::size_t comma = text.find(u',', start);
        const std::size_t end = comma == UString::npos ? text.size() : comma;
        // Blank or unreadable parts give 0 and missing ones keep the 0 set above: "4, 2,,8" gives
        // 4, 2, 0, 8 and "5" gives 5, 0, 0, 0. A fifth part is ignored.
        FMargins[part] =
            Platform::StrToIntDef(Platform::Trim(UStringView(text).substr(start, end - start)), 0);
        if (comma == UString::npos)
            break;
        start = comma + 1;
    }
}

TControlOptions* TQXMEditorBase::GetOptions()
{
    if (!FOptions)
        FOptions = std::make_unique<TControlOptions>();
    return FOptions.get();
}

QLabel* TQXMEditorBase::GetLabel()
{
    if (!FLabel) {
        // Owned by the panel, which the editor destroys.
        FLabel = new QLabel(QString::fromStdU16String(FLabelText), GetPanel());
        const std::int32_t labelSize = GetLabelSizeOption();
        FLabel->setGeometry(LabelLeft, LabelTop, labelSize >= 0 ? labelSize : DefaultLabelWidth,
                            FLabel->sizeHint().height());
    }
    return FLabel;
}

void TQXMEditorBase::SetDataSource(TQXMEditControllerBase* dataSource)
{
    if (dataSource == FDataSource)
        return;
    FDataSource = dataSource;
    // A controller linked as the data source itself is not made its own context.
    if (FLinkedEC && FLinkedEC != FDataSource)
        FLinkedEC->SetECSelect(FDataSource);
    Update();
}

bool TQXMEditorBase::SetLinkedController(std::uint32_t id, std::uint32_t contextID)
{
    if (FLinkedEC && FLinkedEC->GetControllerTypeID() != id) {
        // A controller made for this editor goes back to the container's factory, which is
        // reached through the frame; without one nothing was made.
        FOwnsLinkedEC = false;
        FLinkedEC = nullptr;
    }
    // A controller already linked with this id is kept, and the call then only renews its context.
    // A new link prefers the data source itself and looks among its related controllers only if
    // the type differs.
    if (!FLinkedEC && id != 0 && FDataSource) {
        FLinkedEC = FDataSource->GetControllerTypeID() == id
                        ? FDataSource
                        : FDataSource->FindRelatedController(id);
    }
    if (FLinkedEC) {
        TQXMEditControllerBase* context =
            contextID != 0 && FDataSource ? FDataSource->FindRelatedController(contextID) : nullptr;
        if (!context)
            context = FDataSource;
        // The data source linked as itself has no context to follow.
        if (context != FLinkedEC)
            FLinkedEC->SetECSelect(context);
    }
    return FLinkedEC != nullptr;
}

bool TQXMEditorBase::SetPropertyName(UStringView name)
{
    if (name == FPropertyName)
        return false;
    // Clears while the old name is still set, so a DoClear that reads FPropertyName sees the
    // property it was showing.
    DoClear();
    FPropertyName = UString(name);
    Update();
    return true;
}

void TQXMEditorBase::SetLabelText(UStringView text)
{
    if (text == FLabelText)
        return;
    FLabelText = UString(text);
    DoUpdateEdLabel();
}

void TQXMEditorBase::SetParentControl(QWidget* control)
{
    if (control == Parent)
        return;
    Parent = control;
    UpdateParent();
}

std::uint32_t TQXMEditorBase::GetUniqueID()
{
    if (!FDefinition)
        return NoDefinitionUniqueID;
    return FDefinition->GetPropValue<unsigned int>(u"UniqueID", false);
}

const TFactoryInfo* TQXMEditorBase::GetFactoryInfo()
{
    // The virtual InitFactoryInfo cannot reach a derived class from the base constructor, so it is
    // called on first use, and again on later calls as long as the default entry remains.
    if (FFactoryInfo == &DefaultFactoryInfo())
        (void)InitFactoryInfo();
    return FFactoryInfo;
}

IQXMEditorContainerProvider* TQXMEditorBase::GetContainerProvider()
{
    TQXMEditorContainer* container = FFrame ? FFrame->GetContainer() : nullptr;
    return container ? container->GetProvider() : nullptr;
}

void TQXMEditorBase::LogUpdate(UStringView /*text*/)
{}

void TQXMEditorBase::UpdatePanelVisible()
{
    if (IsRoot())
        return;
    TQXMPanel* panel = GetPanel();
    // True exactly when the two disagree: hidden though active, or shown though inactive. isHidden
    // reflects the panel's own setting, whereas isVisible would also be false under a hidden
    // parent and cause needless changes.
    if (panel->isHidden() == FActive) {
        panel->setVisible(FActive);
        DoVisibleChanged();
    }
}

std::int32_t TQXMEditorBase::GetLabelSizeOption()
{
    if (!FOptions || !FOptions->HasOption(u"LabelSize"))
        return -1;
    return FOptions->ReadSigned(u"LabelSize", -1);
}

}  // namespace Qxm_ctrls
