/*
 * Connects events of a configurable control with conditions and statements of the hardware
 * database and runs them through the expression parser. The collection finds an action by the hash
 * of its upper-cased link name, and AddBehavior appends behaviours to it. When an event is fired,
 * the action tries its behaviours in order and runs the statement of the first whose event matches
 * and whose condition is not 0. Expressions are evaluated against FContext, or against the action
 * itself where the text contains the control marker; the action then reads and writes properties
 * of the bound control. An action also builds the list of choices its control shows.
 */
#include "HWConfigControlAction.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Parts/ConfigurableControl.h>
#include <HWDB/XMLParser/Parts/HWRelation.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/PublishedProps.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Hwinfo_ns {

namespace {

// Compared with FEventType, which AddBehavior takes from the defines of the data set, so the
// define for this event must have the same value.
constexpr std::uint32_t EventInit = 4;
constexpr std::uint32_t ControlLine = Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelAll;
constexpr Platform::UStringView ControlMarker = u"$CONTROL";

/// The property name of an identifier: without leading "$" and without any path before the
/// last ".".
Platform::UStringView PropertyName(Platform::UStringView name)
{
    // The result is a view into the caller's text, which must stay alive while it is used. For
    // example, "$A.B.WIDTH" gives "WIDTH".
    name = WithoutDollars(name);
    const std::size_t dot = name.rfind(u'.');
    return dot == Platform::UStringView::npos ? name : name.substr(dot + 1);
}

}  // namespace

THWConfigControlActionBehavior::THWConfigControlActionBehavior(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FConditionStr(this)
    , FActionStatement(this)
    , FDataSourceStr(this)
{}

THWConfigControlActionBehavior::~THWConfigControlActionBehavior() = default;

Platform::UString THWConfigControlActionBehavior::GetName() const
{
    return Platform::Format(u"ConfigControlActionBehavior%u", GetID());
}

void THWConfigControlActionBehavior::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
    // DoIO takes the number by reference, so it passes through a local variable and is copied back
    // afterwards, keeping whatever the filter put there.
    unsigned int event = FEventType;
    (void)filter->DoIO(u"FEventType", event);
    FEventType = event;
    (void)filter->DoIO(u"FConditionStr", static_cast<Bo_ns::IBlockValue&>(FConditionStr), nullptr);
    (void)filter->DoIO(u"FActionStatement", static_cast<Bo_ns::IBlockValue&>(FActionStatement),
                       nullptr);
    (void)filter->DoIO(u"FDataSourceStr", static_cast<Bo_ns::IBlockValue&>(FDataSourceStr),
                       nullptr);
}

THWConfigControlAction::THWConfigControlAction(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FActionLinkName(this)
    , FBehaviors(&ClassID_THWConfigControlActionBehavior, this, 2, u"CCActionBehaviors", 0)
{}

THWConfigControlAction::~THWConfigControlAction()
{
    // The control was given a pointer to this action as its owner and has to let go of it before
    // the action is gone.
    UnbindControl();
}

Platform::UString THWConfigControlAction::GetName() const
{
    return Platform::Format(u"ConfigAction with %s", GetLinkName());
}

Platform::UString THWConfigControlAction::GetFullUniqueName() const
{
    return GetUniqueName();
}

Platform::UString THWConfigControlAction::GetClassName() const
{
    return u"Hwinfo_ns::THWConfigControlAction";
}

void THWConfigControlAction::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        // The enclosing block closes this scope before the behaviours are handled, so they are
        // placed beside the values and not inside them.
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"FActionLinkName", static_cast<Bo_ns::IBlockValue&>(FActionLinkName),
                           nullptr);
    }
    // A filter that asks for values only gets the link name but none of the behaviours.
    if ((filter->GetFlags() & Bo_ns::bffValuesOnly) == 0) {
        Bo_ns::IBlockObject* behaviors = &FBehaviors;
        (void)filter->DoIONamedBO(u"&CCABs", behaviors, 2);
    }
}

void THWConfigControlAction::SetLinkName(Platform::UStringView name)
{
    (void)FActionLinkName.SetText(name);
}

// Turns the id back into its name, reduces that to a property name and reads the property from the
// bound control. Without a database, a control or such a property the result is -1, which an
// integer property may also hold, so callers cannot tell the two apart.
Bo_ns::TResourceValue THWConfigControlAction::GetValue(std::uint32_t id, std::uint32_t /*flags*/)
{
    constexpr std::int32_t Missing = -1;
    Bo_ns::IHWInfoDB* db = GetHWInfoDB();
    // An unbound action works with an empty component, so the single test of Props below covers
    // both cases.
    const TControlComponent component =
        FControl ? FControl->GetControlComponent() : TControlComponent{};
    if (!db || !component.Props)
        return {Missing, Bo_ns::TResourceKind::rkDefine};
    const Platform::UString name = db->GetStringByHash(id);
    const Platform::UStringView property = PropertyName(name);
    switch (component.Props->Find(property)) {
    case Platform::Ui::TPropKind::Integer:
        return {static_cast<std::int32_t>(component.Props->GetOrd(property)),
                Bo_ns::TResourceKind::rkDefine};
    case Platform::Ui::TPropKind::Enumeration:
        // An enumeration is read by the name of its current value, which is then looked up as a
        // constant of the database; the number returned is the database's, not the ordinal.
        return {db->GetConstByName(component.Props->GetEnumName(property)).Value,
                Bo_ns::TResourceKind::rkDefine};
    case Platform::Ui::TPropKind::Missing:
        break;
    }
    return {Missing, Bo_ns::TResourceKind::rkDefine};
}

// The result is 1 on each path, also when no control is bound or the property is missing, so it
// does not tell whether anything was written.
std::int32_t THWConfigControlAction::SetControlValue(Platform::UStringView name,
                                                     std::int32_t& value)
{
    const TControlComponent component =
        FControl ? FControl->GetControlComponent() : TControlComponent{};
    if (!component.Props)
        return 1;
    const Platform::UStringView property = PropertyName(name);
    switch (component.Props->Find(property)) {
    case Platform::Ui::TPropKind::Integer:
        (void)component.Props->SetOrd(property, value);
        break;
    // Enumerations are written as truth values: 0 selects "false", and any other number, such as
    // 5, selects "true".
    case Platform::Ui::TPropKind::Enumeration:
        (void)component.Props->SetEnumName(property, value != 0 ? u"true" : u"false");
        break;
    case Platform::Ui::TPropKind::Missing:
        break;
    }
    return 1;
}

THWConfigControlActionBehavior* THWConfigControlAction::BehaviorAt(std::int32_t index) const
{
    // The sign is tested before the cast, as a negative index would otherwise become a huge
    // unsigned one. Callers must expect null, for a bad index as well as for an element of another
    // class.
    if (index < 0 || static_cast<std::uint32_t>(index) >= FBehaviors.Size())
        return nullptr;
    return dynamic_cast<THWConfigControlActionBehavior*>(
        FBehaviors.GetByIndex(static_cast<std::uint32_t>(index)));
}

// Removes each control marker and, if there was one, redirects object to this action; without a
// marker object keeps the caller's value. "$CONTROL.VISIBLE" becomes "$VISIBLE": the 8 characters
// after the "$" are erased. The comparison is case-sensitive and relies on AddBehavior storing its
// texts in upper case.
Platform::UString THWConfigControlAction::WithoutControlMarker(Platform::UStringView text,
                                                               Bo_ns::IQXMClass*& object)
{
    Platform::UString result(text);
    // Searching from the start again is sure to end, since each pass shortens the text.
    for (std::size_t at = result.find(ControlMarker); at != Platform::UString::npos;
         at = result.find(ControlMarker)) {
        // The marker and the character behind it (normally the ".") go; the "$" stays.
        result.erase(at + 1, ControlMarker.size());
        object = this;
    }
    return result;
}

// False means either that no behaviour applied or that the statement itself evaluated to 0. The
// control is needed only for the log line; an unbound action still runs its behaviours.
bool THWConfigControlAction::FireEvent(std::uint32_t event)
{
    if (FControl) {
        const TControlComponent component = FControl->GetControlComponent();
        if (component.Props)
            Qxminfo_ns::LogMessage(ControlLine, u"Control %s fired event= %d", component.Name,
                                   static_cast<std::int32_t>(event));
    }
    std::int32_t index = 0;
    if (!FindBehavior(event, index))
        return false;
    return DoAction(index);
}

// The first match in order of insertion wins, and conditions after it are not evaluated. The index
// is written only on success.
bool THWConfigControlAction::FindBehavior(std::uint32_t event, std::int32_t& index)
{
    for (std::uint32_t position = 0; position < FBehaviors.Size(); ++position) {
        const THWConfigControlActionBehavior* behavior =
            BehaviorAt(static_cast<std::int32_t>(position));
        if (!behavior || behavior->FEventType != event)
            continue;
        // Set anew for each behaviour, because a marker in an earlier condition may have
        // redirected the object to this action.
        Bo_ns::IQXMClass* object = FContext;
        const Platform::UString condition =
            WithoutControlMarker(behavior->FConditionStr.GetText(), object);
        if (ParseExpression(object, condition, {}, 0) != 0) {
            index = static_cast<std::int32_t>(position);
            return true;
        }
    }
    return false;
}

bool THWConfigControlAction::DoAction(std::int32_t index)
{
    const THWConfigControlActionBehavior* behavior = BehaviorAt(index);
    if (!behavior)
        return false;
    const Platform::UString& statement = behavior->FActionStatement.GetText();
    if (FControl) {
        const TControlComponent component = FControl->GetControlComponent();
        if (component.Props)
            Qxminfo_ns::LogMessage(ControlLine, u"Control %s DoAction %s", component.Name,
                                   statement);
    }
    // The statement chooses its object independently of the condition: a marker in the condition
    // alone does not redirect the statement.
    Bo_ns::IQXMClass* object = FContext;
    const Platform::UString text = WithoutControlMarker(statement, object);
    return ParseExpression(object, text, {}, 0) != 0;
}

Platform::UString THWConfigControlAction::GetDataSource()
{
    for (std::uint32_t position = 0; position < FBehaviors.Size(); ++position) {
        const THWConfigControlActionBehavior* behavior =
            BehaviorAt(static_cast<std::int32_t>(position));
        // Behaviours without a data source are passed over, so the list may come from a later
        // behaviour than the one whose statement FireEvent runs.
        if (!behavior || behavior->FEventType != EventInit
            || behavior->FDataSourceStr.GetText().empty())
            continue;
        if (ParseExpression(FContext, behavior->FConditionStr.GetText(), {}, 0) != 0)
            return behavior->FDataSourceStr.GetText();
    }
    return {};
}

void THWConfigControlAction::UpdateControl(IQXMConfigurableControl* receiver)
{
    // The list is built before the event is fired, so it reflects the state before the statement
    // runs. The event is fired even without a receiver, and a receiver gets an empty list when
    // there is no data source.
    Bo_ns::TObjectsList list;
    (void)FillList(GetDataSource(), &list);
    (void)FireEvent(EventInit);
    if (receiver)
        receiver->SetListItems(list);
}

std::int32_t THWConfigControlAction::FillList(Platform::UStringView dataSource,
                                              Bo_ns::TObjectsList* list)
{
    if (!list)
        return 0;
    // Cleared before the remaining checks, so a call that gives up early leaves an empty list and
    // no old entries.
    list->Clear();
    Bo_ns::IHWInfoDB* db = GetHWInfoDB();
    if (dataSource.empty() || !db)
        return 0;
    auto* dataSet = dynamic_cast<THWInfoRoot*>(db->GetActiveDataSet());
    Bo_ns::TObjectsList work;
    if (dataSet)
        (void)dataSet->GetRelations().GetKeyTerms(dataSource, &work);
    // The unique names are searched only if the relations gave no terms or there is no data set of
    // the expected class.
    if (work.Empty())
        (void)Bo_ns::FillObjectsListByUniqueName(nullptr, &work,
                                                 Platform::UpperCase(WithoutDollars(dataSource)));
    for (std::uint32_t i = 0; i < work.Count(); ++i) {
        const Platform::UString& name = work[i].GetCaption();
        const std::int32_t value = db->GetConstByName(name).Value;
        Platform::UString caption;
        // Names containing PARTTYPE are shown with the name of the part whose id is the constant's
        // value. The value 0 is not looked up as a part.
        if (value != 0 && name.find(u"PARTTYPE") != Platform::UString::npos && dataSet) {
            if (const auto* part = dynamic_cast<const THWInfo*>(
                    dataSet->GetParts().GetByID(static_cast<std::uint32_t>(value))))
                caption = part->GetName();
        }
        // Reached for ordinary names, and also for a part that was not found or has an empty name.
        if (caption.empty())
            caption = db->Translate(name);
        list->Add(Bo_ns::TListObject(value, caption, 0));
    }
    return static_cast<std::int32_t>(list->Count());
}

void THWConfigControlAction::BindControl(IQXMConfigurableControl* control)
{
    FControl = control;
    (void)UnRegisterObject();
    (void)SetID(GetID(), 0);
    // The control is told last, when the action already refers to it and has set its id again. A
    // null control is accepted and leaves the action unbound.
    if (control)
        control->SetControlOwner(this);
}

void THWConfigControlAction::UnbindControl()
{
    IQXMConfigurableControl* control = FControl;
    // Makes a repeated call harmless, such as the one from the destructor after an explicit
    // unbind.
    if (!control)
        return;
    // Cleared first: the control's release calls back here and finds nothing bound.
    FControl = nullptr;
    control->ReleaseControlOwner();
}

THWConfigControlActions::THWConfigControlActions(Bo_ns::IBlockObject* parent,
                                                 std::uint32_t id,
                                                 const char16_t* elemName)
    : THWDBObjectVector(&ClassID_THWConfigControlAction, parent, id, elemName, 0)
{}

THWConfigControlActions::~THWConfigControlActions() = default;

// Upper-casing before hashing makes the lookup independent of case: "Abc" and "ABC" lead to the
// same action. The result is null if there is none.
THWConfigControlAction* THWConfigControlActions::ActionOf(Platform::UStringView link) const
{
    return dynamic_cast<THWConfigControlAction*>(GetByID(HashText(Platform::UpperCase(link))));
}

// Creates the action on first use of a link and appends one behaviour per call, without looking
// for an equal one. The order of calls therefore decides which behaviour FindBehavior tries first.
Bo_ns::IHWConfigControlAction*
THWConfigControlActions::AddBehavior(Platform::UStringView link,
                                     Platform::UStringView eventWord,
                                     Platform::UStringView condition,
                                     Platform::UStringView statement,
                                     Platform::UStringView dataSource)
{
    // Must be computed exactly as in ActionOf, or the action inserted here would not be found by
    // the next call.
    const std::uint32_t id = HashText(Platform::UpperCase(link));
    auto* action = ActionOf(link);
    if (!action) {
        action = Bo_ns::CachedCast<THWConfigControlAction>(Insert(Bo_ns::END));
        if (!action)
            return nullptr;  // the action class is not registered
        (void)action->SetID(id, 0);
    }
    // The event word is resolved through the defines: "Init" becomes "CONFIGACTIONEVENT.INIT",
    // whose hash is looked up in the parent data set.
    const Platform::UString eventName = Platform::UpperCase(Platform::UString(u"ConfigActionEvent.")
                                                            + Platform::UString(eventWord));
    const std::uint32_t eventHash = StringHash(GlobalHWInfoDB(), eventName);
    auto* dataSet = dynamic_cast<IHWInfoRoot*>(GetParent());
    const Bo_ns::TResourceValue code =
        dataSet ? dataSet->GetDefineByID(eventHash) : Bo_ns::TResourceValue{};
    // Stored as given and set on each call, so the action shows the spelling used last.
    action->SetLinkName(link);
    auto* behavior = Bo_ns::CachedCast<THWConfigControlActionBehavior>(
        action->GetBehaviors().Insert(Bo_ns::END));
    if (!behavior)
        return nullptr;  // the behaviour class is not registered
    // An event word that is no define gives the code 0, and such a behaviour reacts only to event
    // 0.
    behavior->FEventType =
        code.Kind == Bo_ns::TResourceKind::rkDefine ? static_cast<std::uint32_t>(code.Value) : 0;
    (void)behavior->FConditionStr.SetText(Platform::UpperCase(condition));
    (void)behavior->FActionStatement.SetText(Platform::UpperCase(statement));
    (void)behavior->FDataSourceStr.SetText(Platform::UpperCase(dataSource));
    return action;
}

// Unlike AddBehavior, this creates nothing; an unknown link gives null.
Bo_ns::IHWConfigControlAction* THWConfigControlActions::FindAction(Platform::UStringView link)
{
    return ActionOf(link);
}

bool THWConfigControlActions::HasAction(Platform::UStringView link)
{
    return ActionOf(link) != nullptr;
}

}  // namespace Hwinfo_ns
