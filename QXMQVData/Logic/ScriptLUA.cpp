/*
 * Keeps a Lua script and a list of trigger objects in step with each other. ParseScript runs the
 * script text and rebuilds the list from the resulting items; UpdateTriggerTable goes the other
 * way and writes the list back into the text. Each direction sets its own flag and refuses to
 * start while the other's is set, because a change of a trigger's logic id raises a handler that
 * asks for the table to be rewritten. The text is the stored master: reading a file restores it
 * without triggers, so a parse has to follow before the list can be used.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LUAParser.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvd_ns {

using namespace Bo_ns;
using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::uint32_t TriggersID = 2;
constexpr std::uint8_t TriggersOptions = 2;
constexpr std::int32_t LogicIDParameter = 2;
constexpr std::int32_t AfterChangePhase = 2;
// The temporary id that a parsed number goes through: it finds its provider without taking
// part in the project's register.
constexpr std::uint32_t ParsedLogicIDFlags = 16;
constexpr char16_t LogicIDName[] = u"logicid";
constexpr char16_t SearchPropertyNames[] = u"logicid, function, comment, param";

// The counted form of a text in a binary file holds at most this many characters.
constexpr std::uint16_t CountedTextLength = 32767;
// The two arrays run in parallel: RestNames[i] continues TextNames[i], and StreamTexts indexes
// both with the same i.
constexpr const char16_t* TextNames[] = {u"Script", u"ScriptTmp"};
constexpr const char16_t* RestNames[] = {u"ScriptRest", u"ScriptTmpRest"};

ttyp& ScriptTextType()
{
    static ttyp_u type(&ClassID_TBVarString2,
                       TQXMVarParam(TQXMPropertyData(u""),
                                    TQXMPropertyData(static_cast<unsigned int>(MaxScriptLength)),
                                    TQXMPropertyData(static_cast<unsigned int>(vsoBigSize))));
    return type;
}

// A binary file keeps each text's first CountedTextLength characters where every reader finds
// them; only when a text is longer do both rests follow the block's other values, where a
// reader that does not know them skips them with the rest of the block. A block without them
// (every file whose texts fit the counted form) is read as before.
void StreamTexts(TBlockFilter& filter, TBVarString2& script, TBVarString2& scriptTmp)
{
    // Head and rest hold 32767 characters each, 65534 together. A larger MaxScriptLength would
    // leave characters that fit neither part.
    static_assert(2 * CountedTextLength == MaxScriptLength);
    TBVarString2* const texts[2] = {&script, &scriptTmp};
    TBVarString2 rests[2] = {{u"", CountedTextLength, vsoBigSize},
                             {u"", CountedTextLength, vsoBigSize}};
    bool hasRest = false;
    if (filter.GetIOState() == ioWrite) {
        for (std::size_t i = 0; i < 2; ++i) {
            const UStringView text = texts[i]->GetText();
            // A text of 40000 characters is split into a head of 32767 and a rest of 7233. One of
            // exactly 32767 leaves no rest, since the test below is greater-than.
            TBVarString2 head(text.substr(0, CountedTextLength), CountedTextLength, vsoBigSize);
            (void)filter.DoIO(TextNames[i], head, nullptr);
            if (text.size() > CountedTextLength) {
                (void)rests[i].SetText(text.substr(CountedTextLength));
                hasRest = true;
            }
        }
        // Both rests are written even when one text is short, because the reader below takes them
        // as a pair in fixed order; the unused one is empty.
        if (hasRest)
            for (std::size_t i = 0; i < 2; ++i)
                (void)filter.DoIO(RestNames[i], rests[i], nullptr);
        return;
    }
    for (std::size_t i = 0; i < 2; ++i)
        (void)filter.DoIO(TextNames[i], *texts[i], nullptr);
    // Bytes still left in the block are the sign that rests follow. Reading on without them would
    // ask for values the block does not have.
    if (!IsFilterSuccess(filter.GetResult()) || filter.GetBlockBytesLeft() <= 0)
        return;
    for (std::size_t i = 0; i < 2; ++i) {
        (void)filter.DoIO(RestNames[i], rests[i], nullptr);
        if (!rests[i].GetText().empty())
            (void)texts[i]->SetText(texts[i]->GetText() + rests[i].GetText());
    }
}

// Clears a flag on every way out of the scope.
class TFlagScope
{
public:
    // The flag is a plain bool without a count: an inner scope on the same flag would clear it
    // while the outer one still runs.
    explicit TFlagScope(bool& flag)
        : FFlag(flag)
    {
        FFlag = true;
    }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    // A reference, so the flag must live longer than the scope; ParseScript and UpdateTriggerTable
    // pass members of the object they run on.
    bool& FFlag;
};

}  // namespace

// --- TLUAScriptTrigger ---

TLUAScriptTrigger::TLUAScriptTrigger(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TLUAScriptTrigger, TQXMVarParam());
    AddFixedProperties();
}

TLUAScriptTrigger::~TLUAScriptTrigger() = default;

std::unique_ptr<IQXMClass> TLUAScriptTrigger::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TLUAScriptTrigger>(parent);
}

void TLUAScriptTrigger::AddFixedProperties()
{
    IQVProject* project = GetProject();
    const void* logics = project ? project->GetRegisteredValues(1) : nullptr;
    const ttyp logicType(u"QV5_LOGICID", this,
                         TQXMVarParam(TQXMPropertyData(logics), TQXMPropertyData(LogicIDName),
                                      TQXMPropertyData(LogicIDParameter)));
    // Without the project's logic type the property is left out, and a trigger then has just its
    // three texts.
    if (logicType.GetTypeCode() != Platform::VT_EMPTY) {
        const tacc access(nullptr, 0, &TLUAScriptTrigger::OnLogicIDChanged,
                          reinterpret_cast<std::uintptr_t>(this));
        TQXMPropertyInfoTypesEx info(LogicIDName, logicType, tstorProperty(), access,
                                     QVPresentationOrDefault(TQVPresentation::PresLogicID));
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    // These three have no change handler, so an edit reaches the script with the next
    // UpdateTriggerTable call, which reads them through GetRecord.
    for (const char16_t* name : {u"function", u"comment", u"param"}) {
        TQXMPropertyInfoTypesEx info(name, ttypString127(), tstorProperty(), taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TLUAScriptTrigger::OnLogicIDChanged(std::uintptr_t self,
                                         IQXMProperty* /*property*/,
                                         const TQXMPropertyData& /*oldValue*/,
                                         const TQXMPropertyData& /*newValue*/,
                                         std::int32_t phase)
{
    if (phase != AfterChangePhase)
        return;
    auto* trigger = reinterpret_cast<TLUAScriptTrigger*>(self);
    // The list is the trigger's parent and the script is the list's. A trigger outside a script
    // finds no IScriptLUA and the change stays local; a call made during a parse is turned down by
    // UpdateTriggerTable.
    IBlockObject* vector = trigger->GetParent();
    IBlockObject* owner = vector ? vector->GetParent() : nullptr;
    if (auto* script = dynamic_cast<IScriptLUA*>(owner))
        (void)script->UpdateTriggerTable();
}

void TLUAScriptTrigger::DoIOObject(TBlockFilter*& filter)
{
    (void)filter->DoIOPropertyList(*this);
}

UString TLUAScriptTrigger::GetTypeText() const
{
    return u"Custom Function";
}

UString TLUAScriptTrigger::GetLabel() const
{
    auto& self = const_cast<TLUAScriptTrigger&>(*this);
    UString comment = self.GetPropertyText(u"comment", nullptr, u"");
    return comment.empty() ? self.GetPropertyText(u"function", nullptr, u"") : comment;
}

bool TLUAScriptTrigger::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(SearchPropertyNames);
    return true;
}

TLuaTriggerRecord TLUAScriptTrigger::GetRecord()
{
    TLuaTriggerRecord record;
    if (const TLogicID* id = GetPropValue<TLogicID>(LogicIDName))
        record.LogicID = id->GetValue();
    record.Function = GetPropertyText(u"function", nullptr, u"");
    record.Param = GetPropertyText(u"param", nullptr, u"");
    record.Comment = GetPropertyText(u"comment", nullptr, u"");
    return record;
}

TLUAScriptTriggers::TLUAScriptTriggers(IBlockObject* parent)
    : TQVObjectVec(&ClassID_TLUAScriptTrigger, parent, TriggersID, u"trigger", TriggersOptions)
{}

// --- TScriptLUA ---

TScriptLUA::TScriptLUA(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FTriggers(this)
{
    SetClassID(&ClassID_TScriptLUA, TQXMVarParam());
    AddFixedProperties();
}

TScriptLUA::~TScriptLUA() = default;

std::unique_ptr<IQXMClass> TScriptLUA::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TScriptLUA>(parent, 0);
}

void TScriptLUA::AddFixedProperties()
{
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
    };
    // Options and Enabled share FOptions as their storage, starting at the same offset, so setting
    // one can change the other; streaming the whole word covers both.
    const TRow rows[] = {
        {u"Options", ttypUInt32(), tstor(&FOptions, 0, 32)},
        {u"Script", ScriptTextType(), tstorProperty()},
        {u"ScriptTmp", ScriptTextType(), tstorProperty()},
        {u"Enabled", ttypUInt32(), tstor(&FOptions, 0, 1)},
        {u"ErrorMsg", ttypString32767(), tstorProperty()},
    };
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TScriptLUA::DoIOObject(TBlockFilter*& filter)
{
    {
        // The braces close the Values block before the triggers are written, which makes them its
        // sibling and not part of it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIO(u"Options", FOptions);
        auto* script = GetPropValue<TBVarString2>(TextNames[0]);
        auto* scriptTmp = GetPropValue<TBVarString2>(TextNames[1]);
        // The binary form needs the split into head and rest; other filters take the whole text as
        // a property. If either property is missing, the loop streams the one that exists.
        if (dynamic_cast<TBinaryFilter*>(filter) && script && scriptTmp) {
            StreamTexts(*filter, *script, *scriptTmp);
        } else {
            for (const char16_t* name : TextNames)
                if (IQXMProperty* property = FindProperty(name, false))
                    (void)filter->DoIOProperty(*property);
        }
    }
    // Project files keep the script alone; the triggers are read back from it.
    if (filter->GetFilterKind() != fkXMLFilter || filter->GetIOState() != ioWrite
        || (filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* triggers = &FTriggers;
    (void)filter->DoIONamedBO(u"&Triggers.AsBO()", triggers, TriggersID);
}

UString TScriptLUA::GetLabel() const
{
    return u"QXM Script";
}

bool TScriptLUA::GetSearchProperties(TObjectsList& /*list*/)
{
    return true;
}

bool TScriptLUA::ParseScript()
{
    // A rewrite of Script by UpdateTriggerTable may reach a listener that wants to parse; clearing
    // the list here would then pull it away from under the rewrite.
    if (FGenerating)
        return false;
    const TFlagScope parsing(FParsing);
    const UString script = GetPropertyText(u"Script", nullptr, u"");
    std::vector<TLuaTriggerItem> items;
    UString error;
    // The error text is stored after either outcome, so a successful run replaces the message of
    // an earlier failure.
    const bool ok = RunLuaParser(script, items, error);
    (void)SetPropValue(u"ErrorMsg", error);
    if (!ok) {
        // The triggers of the last script that ran stay: a failed run says nothing reliable
        // about the table.
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               u"Error parsing Custom functions script:\n\n%s", error);
        return false;
    }
    FTriggers.Clear();
    for (const TLuaTriggerItem& item : items) {
        auto* trigger = dynamic_cast<TLUAScriptTrigger*>(FTriggers.Insert(Bo_ns::END));
        if (!trigger)
            break;
        // Numbered from 1 in table order: the undo finds a trigger by its id, so triggers
        // sharing one would be restored into each other.
        (void)trigger->SetID(FTriggers.Size(), 0);
        for (const TLuaTriggerPair& pair : item) {
            // The table may carry keys that name no property; they are passed over and the rest of
            // the item still counts.
            if (!trigger->HasProperty(pair.Property, false))
                continue;
            // A null means that the property is not a logic id; it takes the pair's text whatever
            // the kind. A logic id takes numbers alone: a pair of another kind is dropped and the
            // id stays as it was.
            TLogicID* logicID = trigger->GetPropValue<TLogicID>(pair.Property);
            if (logicID && pair.Kind == TLuaTriggerPair::TKind::Number) {
                TLogicID parsed(trigger);
                parsed.AddFlags(ParsedLogicIDFlags);
                parsed.ReInit(static_cast<std::uint32_t>(pair.Integer));
                // A number that finds no provider is not taken over; the trigger itself stays in
                // the list, without that logic id.
                if (parsed.FindProvider() != nullptr)
                    (void)logicID->AssignValue(parsed);
            } else if (!logicID) {
                (void)trigger->SetPropValue(pair.Property, pair.Text);
            }
        }
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                               u"Parsed LUA Table item: %s", trigger->DumpText());
    }
    return true;
}

bool TScriptLUA::UpdateTriggerTable()
{
    // A logic id set by a parse may lead here through OnLogicIDChanged. Going on would write a
    // half-filled list over the table that was just read.
    if (FParsing)
        return false;
    const TFlagScope generating(FGenerating);
    std::vector<TLuaTriggerRecord> records;
    for (std::uint32_t i = 0; i < FTriggers.Size(); ++i)
        if (auto* trigger = dynamic_cast<TLUAScriptTrigger*>(FTriggers.GetByIndex(i)))
            records.push_back(trigger->GetRecord());
    // Works on a copy: when no table is found, the property keeps its text untouched.
    UString script = GetPropertyText(u"Script", nullptr, u"");
    if (!GenerateTriggerTable(records, script))
        return false;
    // An equal text is not set again, which spares the Script property a change that is none; the
    // result is true all the same.
    if (script != GetPropertyText(u"Script", nullptr, u""))
        (void)SetPropValue(u"Script", script);
    return true;
}

}  // namespace Qvd_ns
