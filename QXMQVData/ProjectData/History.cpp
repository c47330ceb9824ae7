/*
 * Records who saved or noted what and when, and keeps the project's pending user note until it
 * becomes a history entry. An item's texts live in its properties, while its version and two flags
 * are bits of plain members. The stamp and the user name are filled in together, with the name
 * taken from the system, then from the environment, then from a fixed text. The history list reads
 * and writes the note as a property of the project object, and committing it hands the text to the
 * project before clearing the property.
 */
#include <Platform/Base/LastError.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/System/Environment.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/History.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <array>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t NoUserName[] = u"NO User";
constexpr char16_t HistoryElemName[] = u"History";
constexpr char16_t UserNoteName[] = u"UserNote";
constexpr std::uint32_t TraceFlags = Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t WarnFlags = Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelWarning;

// Both "UserName" and "TimeStamp" use this type, so its length limit and character filter apply to
// the stamp too. The static object is built on the first call and shared by all items from then
// on.
const ttyp& UserTextType()
{
    static ttyp_u type(
        &ClassID_TBVarString2,
        TQXMVarParam(TQXMPropertyData(u""),
                     TQXMPropertyData(static_cast<unsigned int>(THistoryItem::UserNameMaxLength)),
                     TQXMPropertyData(0u),
                     TQXMPropertyData(static_cast<const void*>(&CharFilterFWCompliant()))));
    return type;
}

const ttyp& MessageType()
{
    static ttyp_u type(
        &ClassID_TBVarString2,
        TQXMVarParam(TQXMPropertyData(u"TEST_TTYPE"),
                     TQXMPropertyData(static_cast<unsigned int>(THistoryItem::MessageMaxLength)),
                     TQXMPropertyData(static_cast<unsigned int>(vsoBigSize))));
    return type;
}

const ttyp& FlagType()
{
    // The type is a whole byte although each flag is stored in a single bit; GetSearchProperties
    // reads "Hidden" as an unsigned char to match it.
    static ttyp type(Platform::VT_UI1, static_cast<unsigned char>(0), static_cast<unsigned char>(0),
                     static_cast<unsigned char>(255));
    return type;
}

Platform::UString Piece(Platform::UStringView text, std::size_t position, std::size_t count)
{
    // The test keeps substr from throwing when the text ends before the position. A text that ends
    // within the piece gives the characters it has.
    return position < text.size() ? Platform::UString(text.substr(position, count))
                                  : Platform::UString();
}

// "yyyymmddhhnnss" shown as "yyyy-mm-dd hh:nn:ss".
void FormatTimeStamp(Platform::UString& text,
                     IQXMClass* /*owner*/,
                     std::intptr_t value,
                     const std::vector<TQXMVarParam>& /*params*/)
{
    // For a property that holds an object the value is the object's address, whereas FormatVersion
    // below gets the number itself.
    const auto* stamp = dynamic_cast<const TBBaseStringIntf*>(reinterpret_cast<IQXMClass*>(value));
    const Platform::UString raw = stamp ? stamp->GetText() : Platform::UString();
    // Short stamps do not fail but leave gaps: an empty one shows as "-- ::", and one of eight
    // digits shows its date followed by " ::".
    text = Piece(raw, 0, 4) + u"-" + Piece(raw, 4, 2) + u"-" + Piece(raw, 6, 2) + u" "
           + Piece(raw, 8, 2) + u":" + Piece(raw, 10, 2) + u":" + Piece(raw, 12, 2);
}

// The version word's four bytes, the most significant first.
void FormatVersion(Platform::UString& text,
                   IQXMClass* /*owner*/,
                   std::intptr_t value,
                   const std::vector<TQXMVarParam>& /*params*/)
{
    const auto version = static_cast<std::uint32_t>(value);
    text = Platform::Format(u"%d.%d.%d.%d", version >> 24, (version >> 16) & 0xFF,
                            (version >> 8) & 0xFF, version & 0xFF);
}

// The presentations are made once and shared. Any function other than FormatTimeStamp gets the
// version presentation, so a third format needs a branch of its own here.
const tpres& FormattedBy(tpres::TFormatFunction function)
{
    static tpres timeStamp(
        2, TQXMVarParam(TQXMPropertyData(reinterpret_cast<const void*>(&FormatTimeStamp))));
    static tpres version(
        2, TQXMVarParam(TQXMPropertyData(reinterpret_cast<const void*>(&FormatVersion))));
    return function == &FormatTimeStamp ? timeStamp : version;
}

void Trace(std::uint32_t flags, Platform::UStringView text)
{
    // The text goes in as an argument and not as the format, so a percent sign in it is printed as
    // it is.
    Qxminfo_ns::LogMessage(flags, u"%s", text);
}

// The warning for a display name the system did not give; the environment is asked next.
void TraceMissingName(std::uint32_t code)
{
    switch (code) {
    case Platform::ERROR_MORE_DATA:
        Trace(WarnFlags, u"History message -> Got no username from system. User Name is to long!");
        return;
    case Platform::ERROR_NONE_MAPPED:
        Trace(WarnFlags, u"History message -> Got no username from system. User Name not "
                         u"availabl in requested format!");
        return;
    case Platform::ERROR_NO_SUCH_DOMAIN:
        Trace(WarnFlags, u"History message -> Got no username from system. Domain controller "
                         u"not available!");
        return;
    default:
        // The formatter may be used only once its ready flag is seen; the acquire load makes what
        // was written before the flag visible here. Until then an unexpected code is passed over
        // without a message.
        if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
            Qxminfo_ns::InfoFormatter->PrintWin32Error(
                WarnFlags, u"History message -> Got no username from system!", code);
        return;
    }
}

}  // namespace

Platform::UString GetUserNameFromEnvironment(Platform::UStringView defaultName)
{
    const std::optional<Platform::UString> name = Platform::GetEnvironmentVariable(u"USERNAME");
    // A variable that is set but empty counts as missing, so the caller gets its default in both
    // cases.
    if (!name || name->empty())
        return Platform::UString(defaultName);
    Qxminfo_ns::LogMessage(TraceFlags, u"Got username from environment: %s", *name);
    return *name;
}

THistoryItem::THistoryItem(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_THistoryItem, TQXMVarParam());
    // "Hidden" is bit 0 and "Open" bit 1 of FFlags, so an item with both holds 3. The version
    // fills all 32 bits of FVersion. The three texts have no member and are kept by the property
    // itself.
    TQXMPropertyInfoTypesEx properties[] = {
        {u"UserName", UserTextType(), tstorProperty(), taccReadWrite(), tpresDefault()},
        {u"TimeStamp", UserTextType(), tstorProperty(), taccReadWrite(),
         FormattedBy(&FormatTimeStamp)},
        {u"Message", MessageType(), tstorProperty(), taccReadWrite(), tpresDefault()},
        {u"QVVersion", ttypUInt32(), tstor(&FVersion, 0, 32), taccReadWrite(),
         FormattedBy(&FormatVersion)},
        {u"Hidden", FlagType(), tstor(&FFlags, 0, 1), taccReadWrite(), tpresDefault()},
        {u"Open", FlagType(), tstor(&FFlags, 1, 1), taccReadWrite(), tpresDefault()},
    };
    for (TQXMPropertyInfoTypesEx& info : properties)
        (void)AddProperty(info, FixedGroupName);
}

THistoryItem::~THistoryItem() = default;

std::unique_ptr<IQXMClass> THistoryItem::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<THistoryItem>(parent);
}

void THistoryItem::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    // This order, not the order in which the constructor adds the properties, decides how the
    // values are stored. A property that is not found is skipped, and the others still pass.
    for (const char16_t* name :
         {u"TimeStamp", u"UserName", u"Message", u"QVVersion", u"Hidden", u"Open"}) {
        if (IQXMProperty* property = FindProperty(name, false))
            (void)filter->DoIOProperty(*property);
    }
}

Platform::UString THistoryItem::GetTypeText() const
{
    return u"ProjectDiary";
}

void THistoryItem::SetTimeAndUser()
{
    // Local time is used, so stamps from machines in different time zones do not sort by the real
    // order of events. The zero-padded format gives 4 + 5 * 2 = 14 digits, the layout that
    // FormatTimeStamp cuts apart.
    const Platform::TLocalTime now = Platform::LocalTimeFromUs(Platform::WallClockUs());
    (void)SetPropValue(u"TimeStamp",
                       Platform::Format(u"%04d%02d%02d%02d%02d%02d", now.Year, now.Month, now.Day,
                                        now.Hour, now.Minute, now.Second));
    Platform::UString name = NoUserName;
    // The buffer starts out zeroed and holds 256 characters including the terminator; a longer
    // display name makes the call fail and leads to the branch below.
    std::array<char16_t, 256> buffer{};
    std::uint32_t size = buffer.size();
    if (Platform::GetUserNameEx(Platform::NameDisplay, buffer.data(), size)) {
        name = buffer.data();
        Qxminfo_ns::LogMessage(
            TraceFlags, u"History message -> Got username from system. %s; Res: 0x%08x", name, 1u);
    } else {
        // The error code is fetched first, before logging or the environment lookup can replace
        // it.
        TraceMissingName(Platform::GetLastError());
        // The name still holds "NO User" here, which makes it the default if the environment has
        // no name either.
        name = GetUserNameFromEnvironment(name);
    }
    (void)SetPropValue(u"UserName", name);
}

bool THistoryItem::GetSearchProperties(TObjectsList& list)
{
    // The entries of saves are no notes of anyone: the search passes over them.
    if (GetPropValue<unsigned char>(u"Hidden", false) != 0)
        return false;
    // These have to match the property names given in the constructor; the stamp and the flags are
    // not searched.
    list.SetCommaText(u"Message, UserName, QVVersion");
    return true;
}

TQVHistory::TQVHistory(IBlockObject* parent, std::uint32_t id)
    : TQVObjectVec(&ClassID_THistoryItem, parent, id, HistoryElemName, 0)
{}

TQVHistory::~TQVHistory() = default;

Platform::UString TQVHistory::GetUserNote() const
{
    // The note belongs to the project object, not to the history. If any link of the chain is
    // missing, the result is an empty text, which callers cannot tell from an empty note.
    IQVProject* project = GetProject();
    IQVObject* object = project ? project->AsQVO() : nullptr;
    TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    return properties ? properties->GetPropertyText(UserNoteName, nullptr, u"")
                      : Platform::UString();
}

bool TQVHistory::SetUserNote(Platform::UStringView text)
{
    IQVProject* project = GetProject();
    IQVObject* object = project ? project->AsQVO() : nullptr;
    TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    // An equal text returns false without writing, so false means "nothing changed" as well as
    // "not possible". Clearing a note that is already empty is such a case.
    if (!properties || properties->GetPropertyText(UserNoteName, nullptr, u"") == text)
        return false;
    return properties->SetPropValue(UserNoteName, Platform::UString(text)) >= 0;
}

bool TQVHistory::CommitUserNote()
{
    // The note is held as a copy, so it stays valid when the property is cleared below.
    const Platform::UString note = GetUserNote();
    IQVProject* project = GetProject();
    if (note.empty() || !project)
        return false;
    // The message is handed over before the note is cleared, so the text is not lost if adding it
    // throws. The result of the clearing is ignored: true only says that the note was passed on.
    project->AddHistoryMessage(note, false);
    (void)SetUserNote(u"");
    return true;
}

}  // namespace Qvd_ns
