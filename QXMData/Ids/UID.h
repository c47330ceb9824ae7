#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/EditObjectIBBC.h>
#include <QXMData/Ids/IDsVector.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {

class IBVBaseVector;
class IDataID;

/// The id path of an object, the root's id first: the way to reach an object again after
/// objects were destroyed and re-created, as long as no id on the path changed.
class IUID
{
public:
    virtual ~IUID() = default;
    /// The ids as a value vector.
    virtual IBVBaseVector* GetIDs() = 0;
    virtual const IBVBaseVector* GetIDs() const = 0;
    /// The CRC-32 of the text form's UTF-16LE bytes.
    virtual std::uint32_t GetHash() const = 0;
    /// "<", every id as "%5d ", ">".
    virtual Platform::UString DumpText() const = 0;
    /// Whether this path addresses the other's object or one of its ancestors; false for
    /// null.
    virtual bool IsSelfOrParentOf(const IUID* other) const = 0;
    /// END appends.
    virtual void InsertID(std::uint32_t index, std::uint32_t id) = 0;

    virtual std::uint32_t Size() const = 0;
    /// The id at the index; an index beyond the end is logged and gives the first id (0 for
    /// an empty path).
    virtual std::uint32_t GetIDAt(std::uint32_t index) const = 0;
    virtual void Clear() = 0;
    /// END removes the last id.
    virtual void DeleteID(std::uint32_t index) = 0;
    /// Whether this path's ids are the first ids of the other, which is at least as long.
    virtual bool IsPrefixOf(const IUID& other) const = 0;
    virtual void CopyIDs(const IUID& source) = 0;
    /// Writes the source's ids from the position on, only when they end before this path
    /// does; answers how many were written.
    virtual std::uint32_t ReplaceIDs(std::uint32_t position, const IUID& source) = 0;
};

extern const TQXMClassID ClassID_TUID;

/// A UID as a value vector of ids, element name "IDPath", streamed with 16 bits per id. Empty
/// is valid and addresses nothing. Its edit face is its element name.
class TUID : public TIDsVector, public IUID, public IQXMEditObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bo_ns::TUID")

    /// An empty path; the class info carries the class id with the parameters ("UID", 0, 0).
    explicit TUID(IBlockObject* parent = nullptr, std::uint32_t id = 0);
    /// The path of the object.
    TUID(const IDataID* object, IBlockObject* parent, std::uint32_t id);
    /// The class broker's form: takes the class info it is handed, when there is one.
    TUID(IBlockObject* parent, TQXMClassInfo** classInfo);
    TUID(const TUID& source);
    TUID& operator=(const TUID& source);
    ~TUID() override;

    static std::unique_ptr<IQXMClass> Create(IBlockObject* parent, TQXMClassInfo** classInfo);

    /// The TUID behind an IUID view, null for null or another implementation.
    static TUID* Cast(IUID* uid) { return dynamic_cast<TUID*>(uid); }
    static const TUID* Cast(const IUID* uid) { return dynamic_cast<const TUID*>(uid); }

    // The path.
    IBVBaseVector* GetIDs() override { return this; }
    const IBVBaseVector* GetIDs() const override { return this; }
    std::uint32_t GetHash() const override;
    Platform::UString DumpText() const override;
    bool IsSelfOrParentOf(const IUID* other) const override;
    void InsertID(std::uint32_t index, std::uint32_t id) override { Insert(index, id); }
    std::uint32_t Size() const override { return TBVVector::Size(); }
    std::uint32_t GetIDAt(std::uint32_t index) const override;
    void Clear() override { TBVVector::Clear(); }
    void DeleteID(std::uint32_t index) override { Delete(index); }
    bool IsPrefixOf(const IUID& other) const override;
    void CopyIDs(const IUID& source) override;
    std::uint32_t ReplaceIDs(std::uint32_t position, const IUID& source) override;

    /// "UID" and "_<id>" for every id, as signed decimal numbers.
    Platform::UString ToText() const;
    /// Reads a text of ToText's form; false, with an empty path, for a text that does not
    /// begin with "UID". Parts that are no number are skipped (so is -2147483648, which
    /// stands for them).
    bool FromText(Platform::UStringView text);

    /// Unsigned, id by id; a proper prefix comes before its extensions.
    bool operator<(const TUID& other) const;
    bool operator==(const TIDsVector& other) const;
    // Spelt for TUID too, so that a == b and b == a pick the same function.
    bool operator==(const TUID& other) const
    {
        return *this == static_cast<const TIDsVector&>(other);
    }
    /// Another TUID one of whose path and this one is a prefix of the other.
    bool IsRelated(const IBlockObject* object) const override;
    void Reset() override { Clear(); }

    // The class identity.
    /// Takes the values of any value vector in place of its own; false for anything else.
    bool Assign(const IQXMClass& source) override;
    std::unique_ptr<IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }

    // The edit face: the element name, except for these three.
    Platform::UString GetLabel() const override { return FEditObject.GetLabel(); }
    Platform::UString GetName() const override { return FEditObject.GetName(); }
    bool SetLabel(Platform::UStringView label) override { return FEditObject.SetLabel(label); }
    /// Takes the values of an edit object that is a value vector.
    void AssignEditObject(const IQXMEditObject& source) override;
    TBBaseStringIntf* GetLabelValue() const override { return FEditObject.GetLabelValue(); }
    /// Only this very UID.
    bool IsSame(const IQXMEditObject* other) const override { return other == this; }
    std::uint32_t GetEditFlags() const override { return 0; }
    bool AddReference(const IQXMEditObject* holder) override
    {
        return FEditObject.AddReference(holder);
    }
    bool ReleaseReference(const IQXMEditObject* holder) override
    {
        return FEditObject.ReleaseReference(holder);
    }
    std::int32_t GetReferenceCount() const override { return FEditObject.GetReferenceCount(); }
    std::int32_t GetEditHookValue() const override { return FEditObject.GetEditHookValue(); }
    void EditHookNotify() override { FEditObject.EditHookNotify(); }
    bool ClearObject() override { return FEditObject.ClearObject(); }

    TQXMEditObjectIBBC& EditObject() { return FEditObject; }

protected:
    Platform::UString DescribeForLog() const override { return DumpText(); }

private:
    /// Gives the class info the UID's class id and parameters unless it carries the id.
    void StampClassInfo();
    /// Replaces the ids by the values of a value vector; the number of values.
    std::uint32_t TakeValues(IBVBaseVector& source);

    TQXMEditObjectIBBC FEditObject;
};

/// What WM_USER+1's WParam points to: the application resolves UID on its active tree and
/// stores the object found, or null, in Result.
struct TUIDRequest
{
    IBlockObject* Result = nullptr;
    TUID* UID = nullptr;
};

}  // namespace Bo_ns
