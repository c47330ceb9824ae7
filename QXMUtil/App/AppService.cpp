#include "AppService.h"

#include <set>

namespace Qxmutil_ns {

struct TQXMAppServiceData
{
    // Services tell class ids apart by their first word only.
    struct TOrderByFirstWord
    {
        bool operator()(const Platform::TGUID& a, const Platform::TGUID& b) const
        {
            return a.Data1 < b.Data1;
        }
    };

    std::set<Platform::TGUID, TOrderByFirstWord> ClassIDs;
    std::uint32_t Flags = 0;
};

TQXMAppServiceBase::TQXMAppServiceBase()
    : FData(std::make_unique<TQXMAppServiceData>())
{}

TQXMAppServiceBase::~TQXMAppServiceBase() = default;

bool TQXMAppServiceBase::StartService(IQXMApp*, const Platform::TGUID&)
{
    return false;
}

bool TQXMAppServiceBase::StopService(IQXMApp*, const Platform::TGUID&)
{
    return false;
}

bool TQXMAppServiceBase::AddClassID(const Platform::TGUID& classID)
{
    return FData->ClassIDs.insert(classID).second;
}

bool TQXMAppServiceBase::RemoveClassID(const Platform::TGUID& classID)
{
    return FData->ClassIDs.erase(classID) > 0;
}

bool TQXMAppServiceBase::SupportsClassID(const Platform::TGUID& classID) const
{
    return FData->ClassIDs.count(classID) > 0;
}

std::uint32_t TQXMAppServiceBase::GetFlags() const
{
    return FData->Flags;
}

void TQXMAppServiceBase::SetFlags(std::uint32_t mask, bool on)
{
    if (on)
        FData->Flags |= mask;
    else
        FData->Flags &= ~mask;
}

IQXMAppService* TQXMAppServiceBase::AsAppService()
{
    return this;
}

}  // namespace Qxmutil_ns
