#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/EditObjectIBBC.h>

#include <cstdint>

namespace Bo_ns {

/// The id path of an object, the root's id first: the way to reach an object again after
/// objects were destroyed and re-created, as long as no id on the path changed.
class IUID
{
public:
    virtual ~IUID() = default;
    virtual std::uint32_t Size() const = 0;
    /// The id at the index; an index beyond the end is logged and gives the first id (0 for
    /// an empty path).
    virtual std::uint32_t GetIDAt(std::uint32_t index) const = 0;
    virtual void Clear() = 0;
    /// END appends.
    virtual void InsertID(std::uint32_t index, std::uint32_t id) = 0;
    /// END removes the last id.
    virtual void DeleteID(std::uint32_t index) = 0;
    /// Whether this path's ids are the first ids of the other, which is at least as long.
    virtual bool IsPrefixOf(const IUID& other) const = 0;
    virtual void CopyIDs(const IUID& source) = 0;
    /// Writes the source's ids from the position on, only when they end before this path
    /// does; answers how many were written.
    virtual std::uint32_t OverwriteIDs(std::uint32_t position, const IUID& source) = 0;
    /// "<", every id as "%5d ", ">".
    virtual Platform::UString DumpText() const = 0;
};

extern const TQXMClassID ClassID_TUID;

/// A UID as a value vector of ids, element name "IDPath". Empty is valid.
class TUID : public TBVVector<std::uint32_t>, public IUID
{
public:
    QXM_BLOCK_CLASS_NAME("Bo_ns::TUID")

    /// Without parent unless a container creates it as its element.
    explicit TUID(IBlockObject* parent = nullptr);
    TUID(const TUID& source);
    TUID& operator=(const TUID& source);
    ~TUID() override;

    /// The TUID behind an IUID view, null for null or another implementation.
    static TUID* Cast(IUID* uid) { return dynamic_cast<TUID*>(uid); }
    static const TUID* Cast(const IUID* uid) { return dynamic_cast<const TUID*>(uid); }

    std::uint32_t Size() const override { return TBVVector::Size(); }
    std::uint32_t GetIDAt(std::uint32_t index) const override;
    void Clear() override { TBVVector::Clear(); }
    void InsertID(std::uint32_t index, std::uint32_t id) override { Insert(index, id); }
    void DeleteID(std::uint32_t index) override { Delete(index); }
    bool IsPrefixOf(const IUID& other) const override;
    void CopyIDs(const IUID& source) override;
    std::uint32_t OverwriteIDs(std::uint32_t position, const IUID& source) override;
    Platform::UString DumpText() const override;

    /// Appends the values of another value vector through their 32-bit form.
    bool Assign(const IQXMClass& source) override;
    TQXMEditObjectIBBC& EditObject() { return FEditObject; }

private:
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
