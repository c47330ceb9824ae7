#include "MessageResults.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>

namespace Qvlogic_ns::MessageResults {

namespace {

// The value types are the standard descriptors, made once and kept to the end of the
// program; a property takes its own copy of the record that names them, so each insertion
// makes its record.
Bo_ns::TQXMPropertyInfoTypesEx InfoOf(const char16_t* name)
{
    // VT_UI1 from 0 to 255 for the flag, VT_UI4 over its full range for the numbers; 0 by
    // default.
    const Bo_ns::ttyp& type =
        Platform::UStringView(name) == ArchiveFlag ? Bo_ns::ttypUInt8() : Bo_ns::ttypUInt32();
    return Bo_ns::TQXMPropertyInfoTypesEx(name, type, Bo_ns::tstorProperty(),
                                          Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
}

}  // namespace

Bo_ns::IQXMResultInfo* ResultOf(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Bo_ns::IQXMResultInfo*>(object);
}

Bo_ns::IQXMResultInfo* ResultOfEntry(const Bo_ns::TListObject& entry)
{
    if (entry.IsType(Bo_ns::ListObjectTypeOf<Bo_ns::IBlockObject>())) {
        // Held by address: an undo may have destroyed it since.
        Bo_ns::IBlockObject* object = entry.GetObject<Bo_ns::IBlockObject>();
        if (!Bo_ns::IBlockObject::IsBlockObject(object))
            return nullptr;
        return dynamic_cast<Bo_ns::IQXMResultInfo*>(object);
    }
    return ResultOf(entry.GetEditObject());
}

void EnsureProperty(Bo_ns::IQXMResultInfo& result, const char16_t* name)
{
    Bo_ns::IQXMPropertyManager* properties = result.GetPropertyManager();
    if (!properties || properties->HasProperty(name, false))
        return;
    Bo_ns::TQXMPropertyInfoTypesEx info = InfoOf(name);
    (void)properties->AddProperty(info, Bo_ns::TQXMPropertyManager::FixedGroupName);
}

bool HasArchiveFlag(Bo_ns::IQXMResultInfo& result)
{
    Bo_ns::IQXMPropertyManager* properties = result.GetPropertyManager();
    return properties && properties->HasProperty(ArchiveFlag, false);
}

bool IsTicked(Bo_ns::IQXMResultInfo& result)
{
    return HasArchiveFlag(result)
           && result.GetPropertyManager()->GetPropValue<unsigned char>(ArchiveFlag, false) != 0;
}

std::uint32_t ReadNumber(Bo_ns::IQXMResultInfo& result, const char16_t* name)
{
    Bo_ns::IQXMPropertyManager* properties = result.GetPropertyManager();
    if (!properties || !properties->HasProperty(name, false))
        return 0;
    return properties->GetPropValue<unsigned int>(name, false);
}

Bo_ns::IBlockObject* ReferencedObject(Bo_ns::IQXMResultInfo& result)
{
    Bo_ns::IUIDAuto* reference = result.GetReference();
    if (!reference)
        return nullptr;
    if (!reference->GetObject())
        reference->Resolve();
    return reference->GetObject();
}

Bo_ns::TBOBaseVector* ResultListOf(Qvd_ns::IQVProject* project)
{
    Qvd_ns::IExtraData* extra = project ? project->GetExtraData() : nullptr;
    Bo_ns::IQXMResultInfos* results = extra ? extra->GetResultInfos() : nullptr;
    Bo_ns::IBaseObjectVector* vector = results ? results->GetObjectVector() : nullptr;
    return vector ? vector->GetBaseVector() : nullptr;
}

}  // namespace Qvlogic_ns::MessageResults
