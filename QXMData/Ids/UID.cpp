/*
 * Implements the id path on top of a value vector: text form and parsing, hash, ordering, prefix
 * tests and copying. The hash is taken from the text form, so whatever changes ToText changes
 * every hash. Bulk copies empty the path and append the new ids one by one, which is why they
 * guard against a source that is the path itself. Clone goes through the class broker, handing
 * over a copy of the class info before the ids are copied.
 */
#include "UID.h"

#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <vector>

namespace Bo_ns {

using Platform::UString;
using Platform::UStringView;

const TQXMClassID ClassID_TUID{
    0xC7AF67BA, 0x1FBE, 0x4920, {0xAC, 0xDC, 0x4F, 0x76, 0x51, 0x56, 0x47, 0xBA}};

namespace {

constexpr char16_t IDPathName[] = u"IDPath";
// What a part of a text form that is no number reads as; such parts are skipped.
constexpr std::int32_t NotANumber = static_cast<std::int32_t>(0x80000000u);

// Takes one optional sign followed by digits only: "-5" gives -5 and "+7" gives 7, while an empty
// part, a lone "-" and "1a" give NotANumber.
std::int32_t SignedDecimal(UStringView part)
{
    if (part.empty())
        return NotANumber;
    std::size_t at = part[0] == u'-' || part[0] == u'+' ? 1 : 0;
    if (at == part.size())
        return NotANumber;
    std::int64_t value = 0;
    for (; at < part.size(); ++at) {
        if (part[at] < u'0' || part[at] > u'9')
            return NotANumber;
        value = value * 10 + (part[at] - u'0');
        // Checked after each digit, so the value is at most 0x80000000 before the next
        // multiplication and the 64-bit arithmetic cannot overflow. 0x80000000 itself passes, as a
        // minus sign may still bring it into range.
        if (value > 0x80000000ll)
            return NotANumber;
    }
    if (part[0] == u'-')
        value = -value;
    // Turns away 2147483648 without a minus sign, the one positive value the loop lets through
    // that does not fit.
    if (value > 0x7FFFFFFF || value < -0x80000000ll)
        return NotANumber;
    return static_cast<std::int32_t>(value);
}

}  // namespace

TUID::TUID(IBlockObject* parent, std::uint32_t id)
    : TIDsVector(parent, id, IDPathName)
    , FEditObject(this)
{
    StampClassInfo();
}

TUID::TUID(const IDataID* object, IBlockObject* parent, std::uint32_t id)
    : TUID(parent, id)
{
    if (object)
        object->GetUID(static_cast<IUID&>(*this));
}

TUID::TUID(IBlockObject* parent, TQXMClassInfo** classInfo)
    : TIDsVector(parent, 0, IDPathName)
    , FEditObject(this)
{
    if (classInfo && *classInfo)
        TakeOverClassInfo(*classInfo);
    else
        StampClassInfo();
}

TUID::TUID(const TUID& source)
    : TUID()
{
    // Only the ids are taken over: the copy has no parent and gets its own class info and edit
    // object from the default constructor.
    CopyIDs(source);
}

TUID& TUID::operator=(const TUID& source)
{
    if (this != &source)
        CopyIDs(source);
    return *this;
}

TUID::~TUID() = default;

std::unique_ptr<IQXMClass> TUID::Create(IBlockObject* parent, TQXMClassInfo** classInfo)
{
    return std::make_unique<TUID>(parent, classInfo);
}

void TUID::StampClassInfo()
{
    // Compares addresses, not contents: only an info that points at this very constant counts as
    // stamped.
    if (GetClassInfo()->GetClassID() == &ClassID_TUID)
        return;
    SetClassID(&ClassID_TUID,
               TQXMVarParam(TQXMPropertyData(u"UID"), TQXMPropertyData(0), TQXMPropertyData(0u)));
}

std::uint32_t TUID::GetIDAt(std::uint32_t index) const
{
    if (index < Size())
        return (*this)[index];
    LogIndexOutOfRange();
    return Size() > 0 ? (*this)[0] : 0;
}

bool TUID::IsPrefixOf(const IUID& other) const
{
    const std::uint32_t size = Size();
    // Keeps the loop within the other path. An empty path passes and is a prefix of every path,
    // since the loop then does not run.
    if (other.Size() < size)
        return false;
    for (std::uint32_t i = 0; i < size; ++i) {
        if ((*this)[i] != other.GetIDAt(i))
            return false;
    }
    return true;
}

bool TUID::IsSelfOrParentOf(const IUID* other) const
{
    return other && IsPrefixOf(*other);
}

void TUID::CopyIDs(const IUID& source)
{
    // Clearing below would empty the source too if it were this path.
    if (&source == static_cast<const IUID*>(this))
        return;
    Clear();
    for (std::uint32_t i = 0; i < source.Size(); ++i)
        Insert(END, source.GetIDAt(i));
}

std::uint32_t TUID::ReplaceIDs(std::uint32_t position, const IUID& source)
{
    // Summed in 64 bits so that a large position cannot wrap round. In a path of 4 ids, 2 ids at
    // position 1 end at 3 and are written; at position 2 they end at 4 and nothing is.
    const std::uint64_t end = static_cast<std::uint64_t>(position) + source.Size();
    if (end >= Size())
        return 0;
    for (std::uint32_t i = 0; i < source.Size(); ++i)
        (*this)[position + i] = source.GetIDAt(i);
    return source.Size();
}

UString TUID::DumpText() const
{
    UString text = u"<";
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    for (const std::uint32_t id : Values())
        text += Platform::Format(u"%5d ", static_cast<std::int32_t>(id));
    return text + u">";
}

UString TUID::ToText() const
{
    UString text = u"UID";
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    for (const std::uint32_t id : Values())
        text += Platform::Format(u"_%d", static_cast<std::int32_t>(id));
    return text;
}

bool TUID::FromText(UStringView text)
{
    Clear();
    if (text.substr(0, 3) != u"UID")
        return false;
    // The rest starts with the separator, so the first part is empty and skipped like any other
    // part that is no number: "UID_1_x_3" gives the ids 1 and 3.
    UStringView rest = text.substr(3);
    while (!rest.empty()) {
        const std::size_t separator = rest.find(u'_');
        const UStringView part = rest.substr(0, separator);
        const std::int32_t id = SignedDecimal(part);
        if (id != NotANumber)
            Insert(END, static_cast<std::uint32_t>(id));
        rest = separator == UStringView::npos ? UStringView() : rest.substr(separator + 1);
    }
    return true;
}

std::uint32_t TUID::GetHash() const
{
    return Platform::Crc32Utf16Le(ToText());
}

bool TUID::operator<(const TUID& other) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    const std::uint32_t size = static_cast<std::uint32_t>(Values().size());
    const std::uint32_t otherSize = other.Size();
    for (std::uint32_t i = 0; i < size && i < otherSize; ++i) {
        const std::uint32_t mine = Values()[i];
        const std::uint32_t theirs = other.GetIDAt(i);
        if (mine != theirs)
            return mine < theirs;
    }
    // Reached when the shorter path is a prefix of the longer or both are equal, so 1,2 sorts
    // before 1,2,0, and that before 1,3.
    return size < otherSize;
}

bool TUID::operator==(const TIDsVector& other) const
{
    if (Size() != other.Size())
        return false;
    for (std::uint32_t i = 0; i < Size(); ++i) {
        if ((*this)[i] != other[i])
            return false;
    }
    return true;
}

bool TUID::IsRelated(const IBlockObject* object) const
{
    const auto* other = dynamic_cast<const TUID*>(object);
    if (!other)
        return false;
    // The shorter path is the one tested as prefix; at equal length the test amounts to equality.
    return Size() < other->Size() ? IsPrefixOf(*other) : other->IsPrefixOf(*this);
}

std::uint32_t TUID::TakeValues(IBVBaseVector& source)
{
    const std::uint32_t count = source.Size();
    // The values are read into a copy before Clear, because the source may be this very vector.
    std::vector<std::uint32_t> ids;
    ids.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        ids.push_back(source.GetUInt(i));
    Clear();
    for (const std::uint32_t id : ids)
        Insert(END, id);
    return count;
}

bool TUID::Assign(const IQXMClass& source)
{
    auto* other = dynamic_cast<IBVBaseVector*>(const_cast<IQXMClass*>(&source));
    if (!other)
        return false;
    TakeValues(*other);
    return true;
}

void TUID::AssignEditObject(const IQXMEditObject& source)
{
    if (auto* other = dynamic_cast<IBVBaseVector*>(const_cast<IQXMEditObject*>(&source)))
        TakeValues(*other);
}

std::unique_ptr<IQXMClass> TUID::Clone() const
{
    auto info = std::make_unique<TQXMClassInfo>(*GetClassInfo());
    // The raw pointer is what the constructor may take over; info stays the owner until the
    // comparison below shows that the clone holds it.
    TQXMClassInfo* handed = info.get();
    std::unique_ptr<IQXMClass> clone =
        TQXMClassBroker::GetInstance().CreateObject(GetClassInfo()->GetClassID(), nullptr, &handed);
    // The new object took the class info over, unless its class made one of its own.
    if (clone && clone->GetClassInfo() == handed)
        (void)info.release();
    auto* uid = dynamic_cast<TUID*>(clone.get());
    // The broker picks the class by id, so the result is checked before ids are copied into it;
    // anything but a TUID is dropped.
    if (!uid)
        return nullptr;
    uid->CopyFrom(const_cast<TUID*>(this), nullptr);
    return clone;
}

}  // namespace Bo_ns
