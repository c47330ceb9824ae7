#pragma once

#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IHistoryItem
{
public:
    virtual ~IHistoryItem() = default;

    /// The entry's project-object view, through whose property set writers fill it.
    virtual IQVObject* AsQVO() = 0;
};

/// One dated entry of a project's history: who made it, when, with which program version,
/// and its message. "Hidden" marks the entries of saves, which the project search passes
/// over.
class THistoryItem : public TQVObject, public IHistoryItem
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::THistoryItem")

    static constexpr std::uint16_t UserNameMaxLength = 16;
    static constexpr std::uint16_t MessageMaxLength = 32767;

    explicit THistoryItem(Bo_ns::IBlockObject* parent);
    ~THistoryItem() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with "TimeStamp", "UserName", "Message", "QVVersion", "Hidden", "Open".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "ProjectDiary".
    Platform::UString GetTypeText() const override;
    /// The defaults of a new entry: SetTimeAndUser.
    void SetDefaults() override { SetTimeAndUser(); }
    /// Stamps the local time now as "yyyymmddhhnnss" and the user's display name, else the
    /// environment's "USERNAME", else "NO User"; each failure is traced.
    virtual void SetTimeAndUser();

    /// A visible entry is searched in "Message", "UserName" and "QVVersion" (true); a hidden
    /// one leaves the list untouched and answers false.
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    IQVObject* AsQVO() override { return this; }

private:
    std::uint32_t FVersion = 0;
    std::uint8_t FFlags = 0;
};

class IQVHistory
{
public:
    virtual ~IQVHistory() = default;

    virtual Platform::UString GetUserNote() const = 0;
    virtual bool SetUserNote(Platform::UStringView text) = 0;
    virtual bool CommitUserNote() = 0;
    virtual TQVObjectVec* AsObjectVec() = 0;
    virtual const TQVObjectVec* AsObjectVec() const = 0;
};

/// The history of a project: its entries in the order they were added, the newest last.
class TQVHistory : public TQVObjectVec, public IQVHistory
{
public:
    /// The project's child with its block id and the vector name "History".
    TQVHistory(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TQVHistory() override;

    /// The owning project's "UserNote"; empty outside a project.
    Platform::UString GetUserNote() const override;
    /// Writes the project's "UserNote"; whether it changed.
    bool SetUserNote(Platform::UStringView text) override;
    /// A pending note becomes a visible entry of the project and is cleared; false, with
    /// nothing changed, while the note is empty.
    bool CommitUserNote() override;
    TQVObjectVec* AsObjectVec() override { return this; }
    const TQVObjectVec* AsObjectVec() const override { return this; }
    /// Entries follow each other in the order they were made; each keeps the id it was made
    /// with, which stored files hold as it is.
    bool NumbersElements() const override { return false; }
};

/// The user's name as the environment's "USERNAME" gives it (traced), else the default.
Platform::UString GetUserNameFromEnvironment(Platform::UStringView defaultName);

}  // namespace Qvd_ns
