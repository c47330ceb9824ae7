/*
 * Keeps the talkback connections as a square table of bytes in which row and column n belong to
 * the member at position n, so the table has to grow and shrink with the member vector. A byte
 * holds the connection state in its low six bits and two independent flags above them.
 * SetConnection and the two toggles write through ChangeCell, which records an undo step;
 * RecalcKeyConnections and the list methods change cells directly. Keys name members by id, not by
 * position, and are the source from which the key states are rebuilt.
 */
#include "TalkbackMatrix.h"

#include "TalkbackMember.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The two key properties that hold the ids of the source and destination members; 0 stands for no
// member.
constexpr char16_t TBSourceName[] = u"TBSrc";
constexpr char16_t TBDestName[] = u"TBDest";
constexpr char16_t ConnectionCaption[] = u"Talkback Connection";

// A missing property reads as 0, which MemberByID in turn treats as no member, so callers need no
// separate check.
std::uint32_t UIntProperty(TQVObject& object, const char16_t* name)
{
    TQXMPropertyData value;
    return object.GetPropertyValue(name, value) ? value.AsUInt() : 0;
}

}  // namespace

TTalkbackMatrix::TTalkbackMatrix(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FMembers(&ClassID_TTalkbackMember, this, MembersID, u"Member", TQVObjectVec::OptionRawIDs)
    , FEntries(this, EntriesID, u"Row", 0)
{
    SetClassID(&ClassID_TTalkbackMatrix, TQXMVarParam());
    SetElemName(u"TB_MATRIX");
}

TTalkbackMatrix::~TTalkbackMatrix() = default;

void TTalkbackMatrix::DoIOObject(TBlockFilter*& filter)
{
    // The matrix has no values of its own, so a pass for the values only has nothing to do.
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* members = &FMembers;
    (void)filter->DoIONamedBO(u"&Members", members, 0);
    IBlockObject* entries = &FEntries;
    (void)filter->DoIONamedBO(u"&Entries", entries, 0);
    // Cell access relies on rows and columns matching the member count, so the square is restored
    // once both vectors are through. A table that already fits is not changed.
    SquareTable();
    IQVProject* project = GetProject();
    // The repair applies only to reading data older than the fix version, and it is put off until
    // the load is over. The registered procedure is bound to this matrix, which must still exist
    // when the project runs it.
    if (project && filter->GetIOState() == ioRead
        && filter->IsFileVersionLess(ProviderIDFixVersion))
        project->AddAfterLoadProc(
            ProviderIDFixVersion,
            TAfterLoadProc::Bind<TTalkbackMatrix, &TTalkbackMatrix::RepairProviderIDs>(this));
}

void TTalkbackMatrix::RepairProviderIDs()
{
    std::uint32_t fixed = 0;
    for (std::uint32_t index = 0; index < FMembers.Size(); ++index) {
        auto* member = dynamic_cast<TTalkbackMember*>(FMembers.GetByIndex(index));
        // Only members with exactly one range qualify. With several ranges, giving one the id 1
        // could collide with another.
        if (!member || member->GetProviderCount() != 1)
            continue;
        IBlockObject* provider = member->GetProviderList().GetByIndex(0);
        // Ranges with any other id stay as they are, so a second run would renumber nothing.
        if (provider && provider->GetID() == 0) {
            (void)provider->SetID(1, 0);
            ++fixed;
        }
    }
    IQVProject* project = GetProject();
    // The note is written even when nothing had to be repaired, but not for a matrix without
    // members.
    if (project && FMembers.Size() != 0)
        project->AddHistoryMessage(Platform::Format(u"Applied fix for #3257 (%d objects, %d fixed)",
                                                    static_cast<int>(FMembers.Size()),
                                                    static_cast<int>(fixed)),
                                   true);
}

// With 4 members and a stored table of 3 rows of 3 cells, one row is appended and then all 4 rows
// are brought to 4 cells, the new ones 0.
void TTalkbackMatrix::SquareTable()
{
    const std::uint32_t count = FMembers.Size();
    // Surplus rows go from the end, so the rows that stay keep their positions and their members.
    while (FEntries.Size() > count)
        FEntries.Delete(FEntries.Size() - 1);
    while (FEntries.Size() < count)
        (void)FEntries.Insert(FEntries.Size());
    for (std::uint32_t index = 0; index < count; ++index) {
        if (TTalkbackRow* row = FEntries[index]; row && row->Size() != count)
            row->Resize(count, 0);
    }
}

TTalkbackMember* TTalkbackMatrix::MemberByID(std::uint32_t id) const
{
    // The id 0 is turned away before the lookup because it is the mark for an empty reference.
    return id != 0 ? dynamic_cast<TTalkbackMember*>(FMembers.GetByID(id)) : nullptr;
}

// The new member must already be the last in the vector, since cells are added only at the end.
// With 3 rows the count is 4: each old row gains a fourth cell, then a row of 4 cells is appended.
void TTalkbackMatrix::AddMemberCells()
{
    const std::uint32_t count = FEntries.Size() + 1;
    for (std::uint32_t index = 0; index + 1 < count; ++index)
        FEntries[index]->Resize(count, 0);
    if (auto* row = dynamic_cast<TTalkbackRow*>(FEntries.Insert(FEntries.Size())))
        row->Resize(count, 0);
}

void TTalkbackMatrix::RemoveMemberCells(std::uint32_t position)
{
    // A position beyond the table is ignored.
    if (position >= FEntries.Size())
        return;
    // The row goes first, so the loop then takes the column out of the remaining rows only. Both
    // must go, or the members behind the position would be paired with their neighbours' cells.
    FEntries.Delete(position);
    for (std::uint32_t index = 0; index < FEntries.Size(); ++index) {
        TTalkbackRow* row = FEntries[index];
        if (position < row->Size())
            row->Delete(row->begin() + position);
    }
}

void TTalkbackMatrix::ForEachTalkbackKey(const std::function<void(TQVObject& key)>& visit)
{
    IQVProject* project = GetProject();
    // Without a project there are no keys to visit, and the method returns without a call.
    IBOBaseVector* keys = project ? project->GetXMLDataVector() : nullptr;
    if (!keys)
        return;
    // The keys are walked by index, so a visitor may change a key's properties but must not add or
    // remove keys: a removal would make the walk skip the next one.
    for (std::uint32_t index = 0; index < keys->Size(); ++index) {
        IBlockObject* element = keys->GetByIndex(index);
        auto* key = dynamic_cast<IKey*>(element);
        auto* object = dynamic_cast<TQVObject*>(element);
        if (key && object && key->IsFunctionClass(u"TB"))
            visit(*object);
    }
}

TTalkbackRow* TTalkbackMatrix::Row(std::uint32_t index)
{
    // The vector logs an index beyond its end.
    return FEntries[index];
}

// The pointer leads into the row's own storage, so it must not be kept across a change of the
// row's size.
std::uint8_t* TTalkbackMatrix::Cell(std::uint32_t row, std::uint32_t column)
{
    TTalkbackRow* cells = Row(row);
    if (!cells || column >= cells->Size())
        return nullptr;
    return &(*cells)[column];
}

std::uint8_t TTalkbackMatrix::GetCell(std::uint32_t row, std::uint32_t column)
{
    const std::uint8_t* cell = Cell(row, column);
    return cell ? *cell : 0;
}

void TTalkbackMatrix::ChangeCell(std::uint32_t row,
                                 std::uint32_t column,
                                 std::uint8_t value,
                                 const char16_t* action,
                                 const char16_t* caption)
{
    // An unchanged value ends here, so that no undo step without effect is recorded.
    std::uint8_t* cell = Cell(row, column);
    if (!cell || *cell == value)
        return;
    // The table is saved before the cell is written; the other way round the undo step would hold
    // the new value.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(&FEntries, action, caption, u"");
    *cell = value;
}

void TTalkbackMatrix::SetConnection(std::uint32_t row, std::uint32_t column)
{
    const std::uint8_t* cell = Cell(row, column);
    if (!cell)
        return;
    // The flags are masked out, so a cell with priority or list mark is judged by its connection
    // alone. The writes below replace the whole byte and so drop the flags too: 0x81 becomes 0.
    switch (*cell & StateMask) {
    case StateNone:
        ChangeCell(row, column, StateMatrix, u"Make", ConnectionCaption);
        break;
    case StateMatrix:
        ChangeCell(row, column, 0, u"Remove", ConnectionCaption);
        break;
    case StateMatrixAndKey:
    case StateKey: {
        // Clearing the cell is not enough for a connection made by keys: the next
        // RecalcKeyConnections would mark it again. The keys that name this pair are therefore
        // emptied as well.
        ChangeCell(row, column, 0, u"Remove", ConnectionCaption);
        auto* source = dynamic_cast<TTalkbackMember*>(FMembers.GetByIndex(row));
        auto* destination = dynamic_cast<TTalkbackMember*>(FMembers.GetByIndex(column));
        if (!source || !destination)
            break;
        ForEachTalkbackKey([&](TQVObject& key) {
            // Both ends must match. A key that shares only the source or only the destination
            // belongs to another connection and is left alone.
            if (UIntProperty(key, TBSourceName) == source->GetID()
                && UIntProperty(key, TBDestName) == destination->GetID()) {
                (void)key.SetPropValue(TBSourceName, 0U);
                (void)key.SetPropValue(TBDestName, 0U);
            }
        });
        break;
    }
    // State values above StateKey are left untouched.
    default:
        break;
    }
}

void TTalkbackMatrix::TogglePriority(std::uint32_t row, std::uint32_t column)
{
    const std::uint8_t* cell = Cell(row, column);
    if (!cell)
        return;
    // The state before the change picks the wording of the undo step. The exclusive or flips the
    // one bit and keeps the rest: 0x01 becomes 0x81, and 0x81 becomes 0x01 again.
    const bool set = (*cell & Priority) != 0;
    ChangeCell(row, column, static_cast<std::uint8_t>(*cell ^ Priority), set ? u"Unset" : u"Set",
               u"Talkback Connection Priority");
}

void TTalkbackMatrix::ToggleListEntry(std::uint32_t row, std::uint32_t column)
{
    const std::uint8_t* cell = Cell(row, column);
    if (!cell)
        return;
    const bool set = (*cell & ListMark) != 0;
    ChangeCell(row, column, static_cast<std::uint8_t>(*cell ^ ListMark), set ? u"Remove" : u"Add",
               u"Talkback List entry");
}

// Works in two passes. The first takes the keys' share out of every cell, state 2 becoming 1 and
// state 3 becoming 0; the second adds it back for the keys as they are now. Without the first
// pass, a connection whose key was reassigned would stay marked. The flags survive both passes.
void TTalkbackMatrix::RecalcKeyConnections()
{
    for (std::uint32_t index = 0; index < FEntries.Size(); ++index) {
        for (std::uint8_t& cell : *FEntries[index]) {
            const std::uint8_t state = cell & StateMask;
            if (state == StateMatrixAndKey || state == StateKey) {
                const std::uint8_t plain = state == StateMatrixAndKey ? StateMatrix : StateNone;
                cell = static_cast<std::uint8_t>((cell & ~StateMask) | plain);
            }
        }
    }
    ForEachTalkbackKey([this](TQVObject& key) {
        TTalkbackMember* source = MemberByID(UIntProperty(key, TBSourceName));
        TTalkbackMember* destination = MemberByID(UIntProperty(key, TBDestName));
        // Keys with an empty end, or with an id no member has, contribute nothing.
        if (!source || !destination)
            return;
        const auto row = static_cast<std::uint32_t>(FMembers.GetIndexOf(source));
        const auto column = static_cast<std::uint32_t>(FMembers.GetIndexOf(destination));
        std::uint8_t* cell = Cell(row, column);
        if (!cell)
            return;
        const std::uint8_t state = *cell & StateMask;
        // A second key for the same pair finds the cell already marked and changes nothing. A
        // matrix connection becomes state 2, an empty cell state 3.
        if (state == StateMatrix || state == StateNone) {
            const std::uint8_t marked = state == StateMatrix ? StateMatrixAndKey : StateKey;
            *cell = static_cast<std::uint8_t>((*cell & ~StateMask) | marked);
        }
    });
}

void TTalkbackMatrix::ListAllDestinations(std::uint32_t row)
{
    if (TTalkbackRow* cells = Row(row)) {
        for (std::uint8_t& cell : *cells) {
            // Cells without a connection keep their mark as it is.
            if ((cell & StateMask) != StateNone)
                cell = static_cast<std::uint8_t>(cell & ~ListMark);
        }
    }
}

void TTalkbackMatrix::ListNoDestinations(std::uint32_t row)
{
    if (TTalkbackRow* cells = Row(row)) {
        // Unlike ListAllDestinations this touches every cell of the row, connected or not: 0x00
        // becomes 0x40.
        for (std::uint8_t& cell : *cells)
            cell = static_cast<std::uint8_t>(cell | ListMark);
    }
}

// Relies on the key states being current, so RecalcKeyConnections has to come first after a change
// of keys. 0x02 becomes 0x42, 0x41 becomes 0x01, and a cell without a connection stays as it is.
void TTalkbackMatrix::ListUnassignedDestinations(std::uint32_t row)
{
    if (TTalkbackRow* cells = Row(row)) {
        for (std::uint8_t& cell : *cells) {
            const std::uint8_t state = cell & StateMask;
            if (state == StateMatrixAndKey || state == StateKey)
                cell = static_cast<std::uint8_t>(cell | ListMark);
            else if (state == StateMatrix)
                cell = static_cast<std::uint8_t>(cell & ~ListMark);
        }
    }
}

// Only members are taken over, each with its id, source and label; the other matrix's cells are
// not read.
std::uint32_t TTalkbackMatrix::ImportMembers(ITalkbackMatrix* other, Platform::UString& messages)
{
    IQVObjectVec* otherMembers = other ? other->GetMembers() : nullptr;
    if (!otherMembers)
        return 0;
    TBOBaseVector* vector = otherMembers->AsVector();
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        auto* imported = dynamic_cast<TTalkbackMember*>(vector->GetByIndex(index));
        if (!imported)
            continue;
        TQXMPropertyData importedSource;
        const bool hasSource = imported->GetPropertyValue(u"Source", importedSource);
        if (TTalkbackMember* existing = MemberByID(imported->GetID())) {
            TQXMPropertyData source;
            // Two members without a source count as equal, one with and one without do not. The
            // values are compared only when both have one.
            const bool sameSource = hasSource == existing->GetPropertyValue(u"Source", source)
                                    && (!hasSource || source == importedSource);
            if (existing->GetLabelText() != imported->GetLabelText() || !sameSource)
                messages += Platform::Format(
                    u"Talkback Member \"%s\": Existent and imported data don't match.\n",
                    existing->TQVObject::GetLabel());
            // The existing member always wins; a mismatch is reported and never merged.
            continue;
        }
        // Keys name members by id, so the appended member takes over the imported id instead of a
        // new one, and references by that number go on meaning the same member.
        auto* added = dynamic_cast<TTalkbackMember*>(FMembers.Insert(FMembers.Size()));
        if (!added)
            continue;
        (void)added->SetID(imported->GetID(), 0);
        if (hasSource)
            (void)added->SetPropertyValue(u"Source", importedSource);
        (void)added->SetLabel(imported->GetLabelText());
    }
    return vector->Size();
}

}  // namespace Qvd_ns
