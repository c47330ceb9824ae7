#pragma once

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>

#include <memory>
#include <set>

namespace Bo_ns {

extern const TQXMClassID ClassID_THexUintIDs;

/// A tagged set of 32-bit ids.
class IUIntIDsTagged
{
public:
    virtual ~IUIntIDsTagged() = default;
    virtual IBVBaseVector* GetIDs() = 0;
    virtual IBlockObject* GetBlockObject() = 0;
    virtual IQXMClass* GetQXMClass() = 0;
    /// False when the tag is that value already.
    virtual bool SetTag(std::uint32_t tag) = 0;
    virtual std::uint32_t GetTag() const = 0;
};

/// A block object holding a tag and a vector of ids (child id 2). With the filter flag 0x800
/// only the tag is streamed.
class THexUintIDs : public TBlockObject, public IQXMClass, public IUIntIDsTagged
{
public:
    THexUintIDs(IBlockObject* parent, std::uint32_t id, const char16_t* elemName, bool registered);
    ~THexUintIDs() override;

    const char* GetQualifiedClassName() const override { return "Bo_ns::THexUintIDs"; }
    void DoIOObject(TBlockFilter*& filter) override;

    IBVBaseVector* GetIDs() override { return FIDs.get(); }
    IBlockObject* GetBlockObject() override { return this; }
    IQXMClass* GetQXMClass() override { return this; }
    bool SetTag(std::uint32_t tag) override;
    std::uint32_t GetTag() const override { return FTag; }

    TBVVector<THexUint>& IDs() { return *FIDs; }

private:
    std::unique_ptr<TBVVector<THexUint>> FIDs;
    std::uint32_t FTag = 0;
};

/// "[" and every id ascending as "%d-", then "]".
Platform::UString FormatIDSet(const std::set<std::uint32_t>& ids);

}  // namespace Bo_ns
