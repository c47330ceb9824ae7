#pragma once

#include <cstdint>

namespace Bo_ns {

class IBlockObject;
class TObjectsList;

/// A node of the project tree that shows fixed sub-objects below itself.
class ITreeObject
{
public:
    virtual ~ITreeObject() = default;
    virtual std::int32_t GetTreeChildCount() const = 0;
    virtual IBlockObject* GetTreeChild(std::int32_t index) const = 0;
    virtual std::uint8_t GetTreeFlag() const = 0;
};

/// The mixin of the tree-forming classes: no sub-objects unless a class says otherwise.
class TTreeObject : public ITreeObject
{
public:
    std::int32_t GetTreeChildCount() const override { return 0; }
    IBlockObject* GetTreeChild(std::int32_t /*index*/) const override { return nullptr; }
    std::uint8_t GetTreeFlag() const override { return FTreeFlag; }

protected:
    void SetTreeFlag(std::uint8_t flag) { FTreeFlag = flag; }

private:
    std::uint8_t FTreeFlag = 0;
};

/// Adds every tree child that is an edit object to the list; answers how many were added.
std::int32_t CollectTreeChildren(const ITreeObject& tree, TObjectsList& list);

}  // namespace Bo_ns
