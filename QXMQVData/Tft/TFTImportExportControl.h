#pragma once

#include <cstdint>
#include <map>

namespace Qvd_ns {

class IQVObject;

/// What one TFT export and import decided and made of each exported element. An element is
/// known by its kind (0 view, 1 colour, 2 project file, 3 button logic range, 4 encoder
/// range, 5 font, 6 colour palette) and its id, of which only the low 16 bits count.
class ITFTImportExportControl
{
public:
    virtual ~ITFTImportExportControl() = default;

    /// Records or changes the element's decision; action 0 removes an element it knows.
    /// True when an entry was made or removed.
    virtual bool SetElem(std::int32_t refType, std::uint32_t refID, std::int32_t action) = 0;
    /// Records what became of an element it knows; false, storing nothing, for another.
    virtual bool SetResult(std::int32_t refType,
                           std::uint32_t refID,
                           std::int32_t action,
                           IQVObject* newObject) = 0;
    /// The element's decision and the object that now stands for it; false when unknown.
    virtual bool GetResult(std::int32_t refType,
                           std::uint32_t refID,
                           std::int32_t& action,
                           IQVObject*& newObject) const = 0;
};

/// The register of one run, kept in the order of its keys.
class TTFTImportExportControl final : public ITFTImportExportControl
{
public:
    static constexpr std::int32_t RefTypeColorPalette = 6;

    bool SetElem(std::int32_t refType, std::uint32_t refID, std::int32_t action) override;
    bool SetResult(std::int32_t refType,
                   std::uint32_t refID,
                   std::int32_t action,
                   IQVObject* newObject) override;
    bool GetResult(std::int32_t refType,
                   std::uint32_t refID,
                   std::int32_t& action,
                   IQVObject*& newObject) const override;

private:
    struct TCfg
    {
        std::int32_t Action = 0;
        IQVObject* NewObject = nullptr;
    };

    static std::uint32_t KeyOf(std::int32_t refType, std::uint32_t refID);

    std::map<std::uint32_t, TCfg> FData;
};

}  // namespace Qvd_ns
