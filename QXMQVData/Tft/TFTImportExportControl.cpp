#include "TFTImportExportControl.h"

namespace Qvd_ns {

std::uint32_t TTFTImportExportControl::KeyOf(std::int32_t refType, std::uint32_t refID)
{
    return (static_cast<std::uint32_t>(refType) << 16) | (refID & 0xFFFF);
}

bool TTFTImportExportControl::SetElem(std::int32_t refType,
                                      std::uint32_t refID,
                                      std::int32_t action)
{
    const std::uint32_t key = KeyOf(refType, refID);
    const auto found = FData.find(key);
    if (found == FData.end()) {
        FData.emplace(key, TCfg{action, nullptr});
        return true;
    }
    if (action != 0) {
        found->second.Action = action;
        return false;
    }
    FData.erase(found);
    return true;
}

bool TTFTImportExportControl::SetResult(std::int32_t refType,
                                        std::uint32_t refID,
                                        std::int32_t action,
                                        IQVObject* newObject)
{
    const auto found = FData.find(KeyOf(refType, refID));
    if (found == FData.end())
        return false;
    found->second = TCfg{action, newObject};
    return true;
}

bool TTFTImportExportControl::GetResult(std::int32_t refType,
                                        std::uint32_t refID,
                                        std::int32_t& action,
                                        IQVObject*& newObject) const
{
    const auto found = FData.find(KeyOf(refType, refID));
    if (found == FData.end())
        return false;
    action = found->second.Action;
    newObject = found->second.NewObject;
    return true;
}

}  // namespace Qvd_ns
