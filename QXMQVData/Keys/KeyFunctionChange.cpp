// How a key gets its function: the assignment, the check whether a function fits the key,
// the binding to the hardware key's function list and the action words of the function
// class's property scripts.

#include "Key.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/HWInfo/HWConfigControlActionIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/KeyFunctions.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t KeyFunctionValueType[] = u"QV5_KEY_FUNCTION";
constexpr char16_t KeyFunctionFamily[] = u"KEYFUNCTION";
constexpr char16_t NoFunctionClassName[] = u"KeyFunction.NoFct";
constexpr char16_t FunctionProperty[] = u"FunctionID";
// The kinds the XML-defined part offers texts with.
constexpr std::int32_t KindWritten = 2;
// Decides which action words RunFunctionChangeScript looks for: with this kind only the
// INITAUDIOSOURCE words count, with KindWritten only INITKEY and KBDFCTCHANGE. INITKEY in a text
// of this kind therefore runs nothing.
constexpr std::int32_t KindCreated = 3;
// The functions whose second check box starts set.
constexpr std::uint16_t FirstCheckedFunction = 0x821E;
// Inclusive: InitKey sets the box for 0x821E, 0x821F and 0x8220.
constexpr std::uint16_t LastCheckedFunction = 0x8220;
constexpr std::uint8_t TFTKeyType = 8;
constexpr std::uint32_t WarningFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning;

// Finds the word anywhere in the text and minds the case, so one text can carry several action
// words, but "initkey" does not count as INITKEY.
bool Contains(Platform::UStringView text, Platform::UStringView word)
{
    return text.find(word) != Platform::UStringView::npos;
}

// Compares whole texts without regard to case, unlike Contains.
bool Is(Platform::UStringView text, Platform::UStringView word)
{
    return Platform::UpperCase(text) == Platform::UpperCase(word);
}

}  // namespace

// Null without an item register or when the register has no such function. UpdateXMLClass takes
// null to mean that the project does not know the function.
IItemIDProvider* TKey::FindFunctionEntry(std::uint16_t functionID)
{
    TItemRegister* items = GetItemRegister();
    return items ? items->FindProviderByTypeName(KeyFunctionValueType, functionID) : nullptr;
}

// Empty when the entry, its property manager or the property is missing, just as for a property
// with empty text. Callers treat all of these as nothing to do.
Platform::UString TKey::GetEntryText(std::uint16_t functionID, Platform::UStringView name)
{
    IItemIDProvider* entry = FindFunctionEntry(functionID);
    IQXMPropertyManager* manager = entry ? entry->GetPropertyManager() : nullptr;
    if (!manager || !manager->HasProperty(name, false))
        return {};
    return manager->GetPropertyText(name, nullptr, u"");
}

// Both refusals come before the first write, so an unknown function or an undefined class leaves
// the key as it was.
bool TKey::SetFunctionID(std::uint16_t functionID)
{
    IItemIDProvider* entry = FindFunctionEntry(functionID);
    if (!entry)
        return false;
    const Platform::UString className = GetFunctionClassName(functionID);
    // An empty class name is let through: the function is stored and UpdateXMLClass then keeps the
    // class the key has. Only a name without a definition is refused.
    if (!className.empty() && !HasClassDefinition(className)) {
        Qxminfo_ns::LogMessage(WarningFlags,
                               u"Key function 0x%04X has no key class '%s': the key keeps '%s'",
                               functionID, className, GetClassName(false));
        return false;
    }
    // Must come before the default label, which only fills an empty one: with function 0 the old
    // label is dropped and the entry's DEFAULTLABEL, if it has one, can take its place.
    if (functionID == 0)
        (void)SetLabel(u"");
    IQXMPropertyManager* manager = entry->GetPropertyManager();
    if (manager && manager->HasProperty(u"DEFAULTLABEL", false))
        ApplyDefaultLabel(manager->GetPropertyText(u"DEFAULTLABEL", nullptr, u""));
    // The class follows once the write has returned, before the fix.
    const std::int32_t stored =
        SetPropValue(FunctionProperty, static_cast<unsigned int>(functionID));
    (void)FixData(nullptr);
    // Only the write of the function decides the result; what came of the label and of the fix is
    // not reported.
    return stored >= 0;
}

// A label that is already there wins, so changing the function does not overwrite it.
void TKey::ApplyDefaultLabel(Platform::UStringView text)
{
    if (GetLabelValue()->GetText().empty())
        (void)SetLabel(text);
}

Platform::UString TKey::GetFunctionClassName(std::uint16_t functionID)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    return database ? database->GetDefineText(KeyFunctionFamily, functionID) : Platform::UString();
}

// Derives the key's class from its stored function. FAppliedFunction remembers the function whose
// class was last set here, which is the value a refused write falls back to.
void TKey::UpdateXMLClass()
{
    // The mark is taken and cleared before any return, so that one write is answered by one pass
    // only.
    const bool written = FFunctionWritten;
    FFunctionWritten = false;
    if (!HasProperty(FunctionProperty, false)) {
        FAppliedFunction = 0;
        (void)SetClassName(NoFunctionClassName);
        return;
    }
    const std::uint16_t functionID = GetFunctionID();
    // A function the project does not know keeps the class the key has.
    const Platform::UString name =
        FindFunctionEntry(functionID) ? GetFunctionClassName(functionID) : Platform::UString();
    if (name.empty()) {
        // The base version is named on purpose: TKey::ReapplyClass calls this method, so an
        // unqualified call would recurse without end.
        TQXMXMLDefined::ReapplyClass();
        return;
    }
    // A class the data set does not define would leave the key without any property, its
    // function included: the key keeps its class, and a written function goes back to the
    // one that class stands for.
    if (!HasClassDefinition(name)) {
        Qxminfo_ns::LogMessage(WarningFlags,
                               u"Key function 0x%04X has no key class '%s': the key keeps '%s'",
                               functionID, name, GetClassName(false));
        // Example: the class stands for function 5 and 18 is written, whose class is undefined: 5
        // is written back. Without a preceding write, as when the class is merely reapplied, the
        // stored 18 stays and only the class is kept.
        if (written && functionID != FAppliedFunction)
            (void)SetPropValue(FunctionProperty, static_cast<unsigned int>(FAppliedFunction));
        TQXMXMLDefined::ReapplyClass();
        return;
    }
    FAppliedFunction = functionID;
    (void)SetClassName(name);
}

// Only marks the write; the class is changed later by UpdateXMLClass, which reads the mark.
bool TKey::OnPropertyChanged(IQXMProperty* property, std::int32_t /*event*/)
{
    if (property && Is(property->GetInfo().GetName(), FunctionProperty))
        FFunctionWritten = true;
    return true;
}

void TKey::ReapplyClass()
{
    UpdateXMLClass();
}

// The entry's RawString is an expression text, expanded with this key as its context, so the same
// function can read differently on two keys. 0xFFFF gives an empty text without a lookup.
Platform::UString TKey::GetFunctionText()
{
    const std::uint16_t functionID = GetFunctionID();
    if (functionID == 0xFFFF)
        return {};
    const Platform::UString raw = GetEntryText(functionID, u"RawString");
    if (raw.empty())
        return {};
    return Hwinfo_ns::ExpandExpressionText(this, raw, u"", 0);
}

// The hardware key's list restricts only while a control owner is bound and the list has entries;
// an empty list forbids nothing. As the list is asked first, even the key's current function is
// refused when it is not listed.
bool TKey::CanAssignFunction(std::uint16_t functionID)
{
    if (FControlOwner && FAllowedFunctions.Count() > 0
        && FAllowedFunctions.IndexOfId(functionID) < 0)
        return false;
    return IsFunctionAvailable(functionID);
}

bool TKey::IsFunctionAvailable(std::uint16_t functionID)
{
    // The function the key already has passes without the checks below, even if its part type or
    // carrier would rule it out.
    if (HasProperty(FunctionProperty, false) && GetFunctionID() == functionID)
        return true;
    const Keyfunctions_ns::TKFInfo& info = Keyfunctions_ns::GetKeyFunctionInfo(functionID, false);
    if (!Keyfunctions_ns::IsValidKeyFunctionInfo(info))
        return false;
    IKeyCarrier* carrier = GetKeyCarrier();
    const auto partType =
        static_cast<std::int32_t>(GetPropValue<std::uint32_t>(u"PanelType", false));
    if (!Keyfunctions_ns::IsKeyFunctionAllowedForPartType(info, partType))
        return false;
    // A key without carrier is checked as mode 0, like one whose carrier gives its keys no logic
    // addresses.
    return Keyfunctions_ns::IsKeyFunctionAllowedForCarrierType(
        info, carrier ? carrier->GetKeyLogicMode() : 0);
}

// Keys outside an I/O unit have no hardware list to bind and count as success. For a unit's key,
// true means that a control owner is bound afterwards.
bool TKey::LinkKeyFunctionList()
{
    auto* unit = dynamic_cast<TIOUnit*>(const_cast<IBlockObject*>(GetCarrierObject()));
    if (!unit)
        return true;
    IHWInfo* hardware = GetHardwareKey();
    Platform::UString link;
    if (hardware && hardware->AsPropertyManager()->HasProperty(u"KeyFctListLink", false))
        link = hardware->AsPropertyManager()->GetPropertyText(u"KeyFctListLink", nullptr, u"");
    // Set even when empty, so that a link name from an earlier hardware key does not linger.
    SetActionLinkName(link);
    auto* database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::GlobalHWInfoDB());
    if (!database || !database->LinkConfigControl(this, this))
        return false;
    RefreshFromAction();
    return FControlOwner != nullptr;
}

// With owner and list both gone, CanAssignFunction rests on IsFunctionAvailable alone.
void TKey::UnlinkKeyFunctionList()
{
    ReleaseControlOwner();
    FAllowedFunctions.Clear();
}

std::uint32_t TKey::GetLinkedFunctionCount()
{
    // 0xFFFF tells "not linked" apart from 0, a linked list without entries.
    if (!FControlOwner)
        return 0xFFFF;
    TObjectsList list;
    (void)FControlOwner->FillList(FControlOwner->GetDataSource(), &list);
    return list.Count();
}

bool TKey::OnPropertyEvent(IQXMProperty* property,
                           std::int32_t event,
                           Platform::UStringView text,
                           const TQXMPropertyData& /*oldValue*/,
                           const TQXMPropertyData& /*newValue*/)
{
    return RunFunctionChangeScript(property, event, text);
}

// Tries the action words first and the rules of single properties second. True means the text is
// used up, even where nothing had to be written.
bool TKey::RunFunctionChangeScript(IQXMProperty* property,
                                   std::int32_t kind,
                                   Platform::UStringView text)
{
    if (!property || text.empty())
        return false;
    bool handled = false;
    if (kind == KindCreated) {
        // The audio ids of key functions carry no source side of their own yet: the words
        // are taken so that no script runs them as expressions.
        if (Contains(text, u"INITAUDIOSOURCELEFT"))
            handled = true;
        if (Contains(text, u"INITAUDIOSOURCERIGHT"))
            handled = true;
    } else if (kind == KindWritten) {
        // Not an either-or with the next test: a text holding both words initialises the key and
        // then resets the keyboard layout.
        if (Contains(text, u"INITKEY")) {
            InitKey();
            handled = true;
        }
        if (Contains(text, u"KBDFCTCHANGE")) {
            (void)SetPropValue(u"KeyboardFctLayout", static_cast<unsigned char>(0));
            handled = true;
        }
    }
    // Texts with a known word stop here, so on MODE a text with both INITKEY and
    // HANDLEAFTERMODECHANGE, offered as written, leaves PFaderSel to InitKey.
    if (handled)
        return true;
    const Platform::UString& name = property->GetInfo().GetName();
    if (Is(name, u"GlobalResID")) {
        if (Is(text, u"ResetGlobalSubscrID")) {
            // The subscriber is reset only while a resource is set; with resource id 0 it stays,
            // and the text still counts as handled.
            if (GetItemIDValue(u"GlobalResID") != 0 && HasProperty(u"GlobalSubscrID", false))
                (void)SetPropValue(u"GlobalSubscrID", NoSubscriberID());
            return true;
        }
        if (Is(text, u"UpdateGlobalSubscrIDParent") && HasProperty(u"GlobalSubscrID", false)) {
            // The subscriber reference is resolved within the chosen resource, so its context has
            // to follow that resource; without one the context becomes null.
            if (auto* subscriber = GetPropValue<IItemIDRefBase>(u"GlobalSubscrID")) {
                auto* resource = GetPropValue<IItemIDRefBase>(u"GlobalResID");
                (void)subscriber->SetContext(resource ? resource->GetProvider(nullptr) : nullptr);
            }
            return true;
        }
        return false;
    }
    if (name == u"MODE") {
        if (Contains(text, u"HANDLEAFTERMODECHANGE")) {
            // Mode 2 selects 0x8000 and mode 0 selects 255; other modes leave PFaderSel as it is.
            // Any text on MODE counts as handled.
            const auto mode = GetPropValue<unsigned char>(u"MODE", false);
            if (mode == 2)
                (void)SetPropValue(u"PFaderSel", static_cast<unsigned short>(0x8000));
            else if (mode == 0)
                (void)SetPropValue(u"PFaderSel", static_cast<unsigned short>(255));
        }
        return true;
    }
    return false;
}

// The id value of the subscriber scheme's own provider stands for "none"; 0 when the project or
// the provider is not there.
unsigned int TKey::NoSubscriberID()
{
    IQVProject* project = GetProject();
    IIDProviderCollection* providers = project ? project->GetIDProviders() : nullptr;
    const IItemIDProvider* none =
        providers ? providers->GetProviderForScheme(SubscriberScheme) : nullptr;
    return none ? none->GetIDValue() : 0;
}

void TKey::InitKey()
{
    // A script that writes a property whose own script says INITKEY again would never end.
    if (FInitialising)
        return;
    // A return added between here and the end must clear this again, or later INITKEY texts would
    // do nothing.
    FInitialising = true;
    if (GetKeyType() == TFTKeyType && HasProperty(u"ColorBG", false))
        (void)SetPropValue(u"ColorBG", static_cast<unsigned char>(1));
    if (IsFunctionClass(u"UserDefined")) {
        (void)AddColor();
        std::uint8_t code = 1;
        std::uint8_t flash = 0;
        (void)SetColor(0, code, flash);
    }
    const std::uint16_t functionID = GetFunctionID();
    const Platform::UString script = GetEntryText(functionID, u"FctChangeScript");
    // Runs with the key as context and may write its properties. The check box is set afterwards,
    // so for the three functions its 1 prevails over what the script wrote.
    if (!script.empty())
        (void)Qxmparser::ParseAndEvaluateText(script, this);
    if (functionID >= FirstCheckedFunction && functionID <= LastCheckedFunction)
        (void)SetPropValue(u"CheckBox2", static_cast<unsigned char>(1));
    FInitialising = false;
}

}  // namespace Qvd_ns
