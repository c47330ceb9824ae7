/*
 * Keeps a script's text together with a label, a logic source, a tested flag and a name derived
 * from id and label. The constructor registers the properties, and a handler on Script ties two of
 * them: a changed text clears Tested. SetLabel is the path that derives FWLabel, while streaming
 * and Assign carry the finished name along as plain text. Status is registered but takes part in
 * neither streaming nor copying.
 */
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Script.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;
using Platform::UString;

namespace {

constexpr std::int32_t SourceParameter = 2;
constexpr std::int32_t ScriptChangedPhase = 2;
constexpr char16_t FWLabelName[] = u"FWLabel";

}  // namespace

const ICharFilter& CharFilterScriptName()
{
    static const TCharFilter filter(
        u"CharFilterScriptName", cfkAll,
        u"0123456789abcdefghijlkmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_");
    return filter;
}

TScript::TScript(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TScript, TQXMVarParam());
    AddFixedProperties();
}

TScript::~TScript() = default;

std::unique_ptr<IQXMClass> TScript::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TScript>(parent);
}

void TScript::AddFixedProperties()
{
    IQVProject* project = GetProject();
    // Without a project there are no registered logic values; the type built from the null may
    // then turn out empty, and the loop below leaves such a row out.
    const void* logics = project ? project->GetRegisteredValues(1) : nullptr;
    const ttyp sourceType(u"QV5_LOGICID", this,
                          TQXMVarParam(TQXMPropertyData(logics), TQXMPropertyData(u"Source"),
                                       TQXMPropertyData(SourceParameter)));
    const ttyp* labelType = GetObjectLabelType();
    const ttyp* shortText = GetShortTextType();
    auto* label = dynamic_cast<IQXMClass*>(GetLabelValue());
    // The handler is static, so the object travels as an integer. It must be cast back to TScript
    // itself, since a pointer to one of the two bases may have another address.
    const tacc scriptAccess(nullptr, 0, &TScript::OnScriptChanged,
                            reinterpret_cast<std::uintptr_t>(this));
    struct TRow
    {
        const char16_t* Name;
        const ttyp* Type;
        tstor Storage;
        const tacc& Access;
        const tpres& Presentation;
    };
    const TRow rows[] = {
        {u"Label", label ? labelType : nullptr, tstor(label), taccReadWrite(), tpresDefault()},
        {u"Source", &sourceType, tstorProperty(), taccReadWrite(),
         QVPresentationOrDefault(TQVPresentation::PresLogicID)},
        {u"Script", &ttypString4096(), tstorProperty(), scriptAccess, tpresDefault()},
        {u"Tested", &ttypUInt8(), tstor(&FTested, 0, 1), taccReadWrite(), tpresDefault()},
        {FWLabelName, shortText ? shortText : &ttypString127(), tstorProperty(), taccReadWrite(),
         tpresDefault()},
        {u"Status", &ttypString127(), tstorProperty(), taccReadWrite(), tpresDefault()},
    };
    for (const TRow& row : rows) {
        // A null type marks a label that lacks its value or its type, and is tested before the
        // type is used. A dropped row means that later lookups by name find nothing, hence the
        // null checks in DoIOObject and Assign.
        if (!row.Type || row.Type->GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, *row.Type, row.Storage, row.Access,
                                     row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TScript::OnScriptChanged(std::uintptr_t self,
                              IQXMProperty* /*property*/,
                              const TQXMPropertyData& /*oldValue*/,
                              const TQXMPropertyData& /*newValue*/,
                              std::int32_t phase)
{
    if (phase != ScriptChangedPhase)
        return;
    (void)reinterpret_cast<TScript*>(self)->SetPropValue(u"Tested", 0u);
}

void TScript::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
        (void)filter->DoIO(u"Label", *label, nullptr);
    // Tested comes after Script, so if loading the text clears the flag, the stored flag read next
    // still wins.
    for (const char16_t* name : {u"Source", u"Script"})
        if (IQXMProperty* property = FindProperty(name, false))
            (void)filter->DoIOProperty(*property);
    (void)filter->DoIO(u"Tested", FTested);
    if (IQXMProperty* property = FindProperty(FWLabelName, false))
        (void)filter->DoIOProperty(*property);
}

UString TScript::GetTypeText() const
{
    return u"SC";
}

bool TScript::SetLabel(Platform::UStringView label)
{
    const bool changed = TQVObject::SetLabel(label);
    // With id 7 and label "Main Mix" the name starts as "7Main Mix"; the blank is not in the
    // filter's set and becomes "_", which gives "7Main_Mix".
    UString name = Platform::Format(u"%u", GetID()) + UString(label);
    const bool replaced = CharFilterScriptName().ReplaceInvalid(name, u'_');
    const bool set = SetPropValue(FWLabelName, name) >= 0;
    return changed || replaced || set;
}

bool TScript::Assign(const IQXMClass& source)
{
    const auto* other = dynamic_cast<const TScript*>(&source);
    if (!other)
        return false;
    auto& from = const_cast<TScript&>(*other);
    // The pointers lead to the id values held by the properties, so the copy is made in place;
    // either is null where no logic type was registered.
    TLogicID* ownSource = GetPropValue<TLogicID>(u"Source");
    if (const TLogicID* otherSource = from.GetPropValue<TLogicID>(u"Source");
        ownSource && otherSource)
        (void)ownSource->AssignValue(*otherSource);
    FTested = other->FTested;
    auto* ownLabel = dynamic_cast<IQXMClass*>(GetLabelValue());
    const auto* otherLabel = dynamic_cast<const IQXMClass*>(other->GetLabelValue());
    // The label value is copied directly instead of through SetLabel, so FWLabel is not rebuilt
    // here and is copied below with the id digits of the other script.
    if (ownLabel && otherLabel)
        (void)ownLabel->Assign(*otherLabel);
    (void)SetPropValue(u"Script", from.GetPropertyText(u"Script", nullptr, u""));
    (void)SetPropValue(FWLabelName, from.GetPropertyText(FWLabelName, nullptr, u""));
    return true;
}

}  // namespace Qvd_ns
