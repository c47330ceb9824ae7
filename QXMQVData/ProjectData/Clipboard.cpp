/*
 * Holds three lists of logic, audio and pot ids as child vectors and answers whether a raw value
 * is in them. The vectors are tied to the project's registered values when the object is built,
 * are read and written after an empty "Values" block, and can be purged of unset ids. The source
 * checks accept whatever they are asked about.
 */
#include <QXMData/Containers/BVIVectorImpl.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Clipboard.h>

#include <algorithm>
#include <type_traits>

// These instantiations match the extern template declarations in the header. Another id type needs
// both, or its users fail to link.
template class Bo_ns::TBVBaseVector<Qvd_ns::TLogicID>;
template class Bo_ns::TBVIVector<Qvd_ns::TLogicID>;
template class Bo_ns::TBVBaseVector<Qvd_ns::TAudioID>;
template class Bo_ns::TBVIVector<Qvd_ns::TAudioID>;
template class Bo_ns::TBVBaseVector<Qvd_ns::TPotID>;
template class Bo_ns::TBVIVector<Qvd_ns::TPotID>;

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t ClipboardLabel[] = u"Cipboard";
// Each id is used twice, when the vector is built and when it is read or written, and the two must
// agree. 1 is taken by the "Values" block.
constexpr std::uint32_t LogicIDsID = 2;
constexpr std::uint32_t AudioIDsID = 3;
constexpr std::uint32_t PotIDsID = 4;

TValueRegister* RegisteredValuesOf(IQVProject* project, std::int32_t kind)
{
    return project ? project->GetRegisteredValues(kind) : nullptr;
}

// A linear search on the raw number; whether the id counts as set plays no part.
template <class TVector>
bool ContainsValue(const TVector& ids, std::uint32_t value)
{
    return std::any_of(ids.begin(), ids.end(),
                       [value](const auto& id) { return id.GetValue() == value; });
}

// A pot id names a pot by its address alone; the other ids by any bit.
template <class TID>
bool IsSetID(const TID& id)
{
    // The compile-time choice keeps the other branch from being instantiated, so an id class needs
    // just the test that applies to it.
    if constexpr (std::is_same_v<TID, TPotID>)
        return id.IsAssigned();
    else
        return id.IsSet();
}

template <class TVector>
void EraseUnset(TVector& ids)
{
    // Delete returns the position after the erased id, so the loop advances only past ids it
    // keeps. With unset, unset, set it erases twice at the first place and then steps over the
    // third id.
    for (auto at = ids.begin(); at != ids.end();) {
        if (IsSetID(*at))
            ++at;
        else
            at = ids.Delete(at);
    }
}

}  // namespace

// The kind number must fit the id type of its vector: 1 logic, 2 audio, 3 pot. Without a project
// the vectors get a null register.
TClipboard::TData::TData(TClipboard& owner, IQVProject* project)
    : LogicIDs(&owner, RegisteredValuesOf(project, 1), LogicIDsID, u"LogicID", 0)
    , AudioIDs(&owner, RegisteredValuesOf(project, 2), AudioIDsID, u"AudioID", 0)
    , PotIDs(&owner, RegisteredValuesOf(project, 3), PotIDsID, u"PotID", 0)
{}

TClipboard::TClipboard(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FData(std::make_unique<TData>(*this, GetProject()))
{}

TClipboard::~TClipboard() = default;

void TClipboard::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* logicIDs = &FData->LogicIDs;
    (void)filter->DoIONamedBO(u"&(FData->LogicIDs)", logicIDs, LogicIDsID);
    IBlockObject* audioIDs = &FData->AudioIDs;
    (void)filter->DoIONamedBO(u"&(FData->AudioIDs)", audioIDs, AudioIDsID);
    IBlockObject* potIDs = &FData->PotIDs;
    (void)filter->DoIONamedBO(u"&(FData->PotIDs)", potIDs, PotIDsID);
}

Platform::UString TClipboard::GetLabel() const
{
    return ClipboardLabel;
}

bool TClipboard::CheckSourceDevice(const ISourceIDValue* /*id*/,
                                   const ISourceCandidate* /*candidate*/,
                                   const void* /*record*/)
{
    return true;
}

bool TClipboard::CheckSourceLink(const ISourceIDValue* /*id*/,
                                 const ISourceCandidate* /*candidate*/,
                                 const void* /*record*/)
{
    return true;
}

bool TClipboard::ContainsAudioID(std::uint32_t value) const
{
    return ContainsValue(FData->AudioIDs, value);
}

bool TClipboard::ContainsLogicID(std::uint32_t value) const
{
    return ContainsValue(FData->LogicIDs, value);
}

bool TClipboard::ContainsPotID(std::uint32_t value) const
{
    return ContainsValue(FData->PotIDs, value);
}

void TClipboard::RemoveUnsetIDs()
{
    EraseUnset(FData->LogicIDs);
    EraseUnset(FData->AudioIDs);
    EraseUnset(FData->PotIDs);
}

}  // namespace Qvd_ns
