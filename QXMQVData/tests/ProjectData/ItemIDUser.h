#pragma once

// A project object that refers to an item id of a value type, as the keys and controls that
// use global resources, fonts and categories do.

#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>

namespace Testing {

/// Its one property, of the name and value type, is all it writes.
class TItemIDUser : public Qvd_ns::TQVObject
{
public:
    TItemIDUser(Bo_ns::IBlockObject* parent,
                std::uint32_t id,
                const char16_t* name,
                const char16_t* valueType)
        : TQVObject(parent, id, false, 0)
    {
        Bo_ns::IQXMPropertyManager* none = nullptr;
        const Bo_ns::ttyp type(valueType, static_cast<TQVObject*>(this), none);
        Bo_ns::TQXMPropertyInfoTypesEx info(name, type, Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, FixedGroupName);
    }
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        (void)filter->DoIOPropertyList(*this);
    }
};

}  // namespace Testing
