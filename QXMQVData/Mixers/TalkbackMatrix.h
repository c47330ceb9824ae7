#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <functional>

namespace Qvd_ns {

class TTalkbackMember;

/// The talkback connections between the members, one cell per ordered pair.
class ITalkbackMatrix
{
public:
    virtual ~ITalkbackMatrix() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual IQVObjectVec* GetMembers() = 0;
    /// Marks the connections that talkback keys control, from the keys as they stand.
    virtual void RecalcKeyConnections() = 0;
    /// The cell of the source row and destination column; 0 beyond the table.
    virtual std::uint8_t GetCell(std::uint32_t row, std::uint32_t column) = 0;
    /// Makes a missing connection, removes an existing one.
    virtual void SetConnection(std::uint32_t row, std::uint32_t column) = 0;
    virtual void TogglePriority(std::uint32_t row, std::uint32_t column) = 0;
    virtual void ToggleListEntry(std::uint32_t row, std::uint32_t column) = 0;
    virtual void ListAllDestinations(std::uint32_t row) = 0;
    virtual void ListNoDestinations(std::uint32_t row) = 0;
    virtual void ListUnassignedDestinations(std::uint32_t row) = 0;
    /// Adds the other matrix's members whose ids are free here; a member whose id is taken
    /// by one with another label or source adds a line to the messages. Answers the other
    /// matrix's member count.
    virtual std::uint32_t ImportMembers(ITalkbackMatrix* other, Platform::UString& messages) = 0;
};

/// One source member's cells, in member order.
class TTalkbackRow : public Bo_ns::TBVVector<std::uint8_t>
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TTalkbackRow")

    explicit TTalkbackRow(Bo_ns::IBlockObject* parent)
        : Bo_ns::TBVVector<std::uint8_t>(parent, 0, u"Cells", 0)
    {}
};

/// The talkback matrix of the talkback system: the members and the square table of cells,
/// row = source, column = destination.
class TTalkbackMatrix : public TQVObject, public ITalkbackMatrix
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TTalkbackMatrix")

    static constexpr std::uint32_t MembersID = 2;
    static constexpr std::uint32_t EntriesID = 3;
    static constexpr std::uint8_t Priority = 0x80;
    static constexpr std::uint8_t ListMark = 0x40;
    static constexpr std::uint8_t StateMask = 0x3F;
    static constexpr std::uint8_t StateNone = 0;
    static constexpr std::uint8_t StateMatrix = 1;
    static constexpr std::uint8_t StateMatrixAndKey = 2;
    static constexpr std::uint8_t StateKey = 3;
    /// Data before this version may hold a member's audio range under the id 0.
    static constexpr std::uint32_t ProviderIDFixVersion = 0x08000800;

    TTalkbackMatrix(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TTalkbackMatrix() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetConfigPartName(bool /*qualified*/ = false) const override
    {
        return u"Talkback";
    }

    IQVObject* AsQVO() override { return this; }
    IQVObjectVec* GetMembers() override { return &FMembers; }
    void RecalcKeyConnections() override;
    std::uint8_t GetCell(std::uint32_t row, std::uint32_t column) override;
    void SetConnection(std::uint32_t row, std::uint32_t column) override;
    void TogglePriority(std::uint32_t row, std::uint32_t column) override;
    void ToggleListEntry(std::uint32_t row, std::uint32_t column) override;
    void ListAllDestinations(std::uint32_t row) override;
    void ListNoDestinations(std::uint32_t row) override;
    void ListUnassignedDestinations(std::uint32_t row) override;
    std::uint32_t ImportMembers(ITalkbackMatrix* other, Platform::UString& messages) override;

    TQVObjectVec& Members() { return FMembers; }
    /// The cell table, one row per member.
    Bo_ns::TBOVector<TTalkbackRow>& Entries() { return FEntries; }
    /// The member of the id; null when there is none.
    TTalkbackMember* MemberByID(std::uint32_t id) const;

    // The member vector keeps the table in step as members come and go.
    /// A new last row and column of 0 cells for a member appended at the end.
    void AddMemberCells();
    /// Deletes the row and the column of the position.
    void RemoveMemberCells(std::uint32_t position);
    /// The talkback keys of the project, that is those whose function is "TB".
    void ForEachTalkbackKey(const std::function<void(TQVObject& key)>& visit);

    /// Gives a member's only audio range read under the id 0 the id 1, and notes the repair
    /// in the project's history.
    void RepairProviderIDs();

private:
    /// The row of the index; logs and answers null beyond the table.
    TTalkbackRow* Row(std::uint32_t index);
    /// The cell, null beyond the table.
    std::uint8_t* Cell(std::uint32_t row, std::uint32_t column);
    /// Records the table's undo step and stores the new cell, when it differs.
    void ChangeCell(std::uint32_t row,
                    std::uint32_t column,
                    std::uint8_t value,
                    const char16_t* action,
                    const char16_t* caption);
    /// Brings a table read from a file to the members' square.
    void SquareTable();

    TQVObjectVec FMembers;
    Bo_ns::TBOVector<TTalkbackRow> FEntries;
};

}  // namespace Qvd_ns
