#include "ResultInfos.h"

#include <Platform/Text/Format.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Results/ValidateData.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Bo_ns {

TQXMResultInfos::TQXMResultInfos(IBlockObject* parent,
                                 std::uint32_t id,
                                 const char16_t* elemName,
                                 std::uint8_t options)
    : TBaseObjectVector<IQXMResultInfo>(&ClassID_TQXMResultInfo, parent, id, elemName, options)
{}

TQXMResultInfos::~TQXMResultInfos() = default;

IQXMResultInfo* TQXMResultInfos::Add(IQXMResultInfos* list, IValidateData* source)
{
    IBaseObjectVector* vector = list ? list->GetObjectVector() : nullptr;
    TBOBaseVector* elements = vector ? vector->GetBaseVector() : nullptr;
    if (!elements)
        return nullptr;
    auto* result = dynamic_cast<IQXMResultInfo*>(elements->Insert(END));
    if (!result)
        return nullptr;
    if (const IDataID* object = source ? source->GetDataID() : nullptr) {
        TUID path;
        (void)object->GetUID(path);
        (void)result->SetUID(&path);
    }
    (void)result->SetDataOpType(0);
    return result;
}

Platform::UString TQXMResultInfos::GetText() const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    Platform::UString text;
    for (auto it = Begin(); it != End(); ++it) {
        auto* result = dynamic_cast<IQXMResultInfo*>(*it);
        if (!result)
            continue;
        const IUID* path = result->GetReference()->GetUID();
        text += Platform::Format(u"\n%s/%s - %s", path ? path->DumpText() : Platform::UString(),
                                 result->GetPropertyName(), result->GetMessageText(nullptr));
    }
    return text;
}

std::uint32_t TQXMResultInfos::CountBySeverity(std::uint8_t lowest, std::uint8_t highest) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    std::uint32_t count = 0;
    for (auto it = Begin(); it != End(); ++it) {
        const auto* result = dynamic_cast<const IQXMResultInfo*>(*it);
        if (!result)
            continue;
        const std::uint8_t severity = result->GetSeverity();
        if (severity >= lowest && severity <= highest)
            ++count;
    }
    return count;
}

}  // namespace Bo_ns
