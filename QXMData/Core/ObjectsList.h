#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {

class IBlockObject;
class IQXMEditObject;

/// One entry of an objects list: an object seen through one interface (not owned), an id, a
/// caption and a data word.
class TListObject
{
public:
    enum class TType : std::uint8_t
    {
        NO_TYPE,
        BlockObject,
        EditObject,
    };

    TListObject() = default;
    /// An edit object alone: id 0, no caption, data 0.
    explicit TListObject(IQXMEditObject* object);
    TListObject(IBlockObject* object,
                std::int32_t id,
                Platform::UStringView caption,
                std::int32_t data);
    TListObject(IQXMEditObject* object,
                std::int32_t id,
                Platform::UStringView caption,
                std::int32_t data);

    std::int32_t GetID() const { return FID; }
    std::int32_t GetData() const { return FData; }
    const Platform::UString& GetCaption() const { return FCaption; }
    TType GetTypeInfo() const { return FType; }
    /// The object when it was stored as that interface, else null.
    IBlockObject* GetBlockObject() const;
    IQXMEditObject* GetEditObject() const;

    friend bool operator==(const TListObject& a, const TListObject& b)
    {
        return a.FID == b.FID && a.FData == b.FData && a.FObject == b.FObject;
    }

private:
    std::int32_t FID = 0;
    std::int32_t FData = 0;
    Platform::UString FCaption;
    void* FObject = nullptr;
    TType FType = TType::NO_TYPE;
};

/// An ordered list of entries; adding keeps the order and allows duplicates.
class TObjectsList
{
public:
    void Add(const TListObject& entry) { FEntries.push_back(entry); }
    std::size_t Count() const { return FEntries.size(); }
    const TListObject& operator[](std::size_t index) const { return FEntries[index]; }

private:
    std::vector<TListObject> FEntries;
};

}  // namespace Bo_ns
