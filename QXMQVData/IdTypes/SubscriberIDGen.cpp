#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/IdTypes/SubscriberIDGen.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <algorithm>
#include <vector>

namespace Qvd_ns {

namespace {

/// The first id from the minimum up that the sorted ids do not hold; maximum + 1 when they
/// hold every one.
std::uint32_t
LowestFreeID(const std::vector<std::uint32_t>& sorted, std::uint32_t minimum, std::uint32_t maximum)
{
    std::uint32_t candidate = minimum;
    while (candidate <= maximum && std::binary_search(sorted.begin(), sorted.end(), candidate))
        ++candidate;
    return candidate;
}

}  // namespace

std::uint32_t TSubscriberIDGen::Generate(Bo_ns::IBlockObject* owner, std::uint8_t* flag)
{
    const Bo_ns::TObjectIDSchema* scheme = GetIDScheme(SubscriberScheme);
    if (!scheme)
        return 0;
    const auto* object = dynamic_cast<IQVObject*>(owner);
    IQVProject* project = object ? object->GetProject() : nullptr;
    Bo_ns::TItemRegister* itemRegister = project ? project->AsIR() : nullptr;
    if (!itemRegister)
        return scheme->DefaultID;

    Bo_ns::TObjectsList providers(u"SubscrIDGen", nullptr);
    (void)itemRegister->ListProviders(scheme, &providers);
    std::vector<std::uint32_t> ids;
    for (const Bo_ns::TListObject& provider : providers)
        ids.push_back(static_cast<std::uint32_t>(provider.GetID()));
    std::sort(ids.begin(), ids.end());

    std::uint32_t candidate = ids.empty() ? scheme->Minimum : ids.back() + 1;
    if (candidate > scheme->Maximum)
        candidate = LowestFreeID(ids, scheme->Minimum, scheme->Maximum);
    if (flag)
        *flag = candidate >= scheme->Minimum && candidate <= scheme->Maximum ? 1 : 0;
    return candidate;
}

}  // namespace Qvd_ns
