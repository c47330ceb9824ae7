#pragma once

#include <QXMData/Containers/BOVector.h>
#include <QXMData/HWInfo/HWInfoIntf.h>

#include <cstdint>

namespace Hwinfo_ns {

/// The container of every collection of database objects. Its elements are made by the
/// class registry from the element class id it was built with, and the object lists it
/// fills carry each element's IHWInfo view.
class THWDBObjectVector : public Bo_ns::TBaseObjectVector<Bo_ns::IHWInfo>
{
public:
    /// options: 0 for every collection of the database.
    THWDBObjectVector(const Bo_ns::TQXMClassID* elementClassID,
                      Bo_ns::IBlockObject* parent,
                      std::uint32_t id,
                      const char16_t* elemName,
                      std::uint8_t options);

    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWDBObjectVector")

    /// While a data set is filled, with the filling's maker of the element class; else, and
    /// for classes it has none of, through the class registry.
    Bo_ns::IBlockObject* CreateElement() override;

    /// One entry for the element at the index: its IHWInfo view, its block id and its unique
    /// name; false without a list or when the index is not below the element count.
    bool AddToObjectsList(Bo_ns::TObjectsList* list, std::uint32_t index) const override;
};

}  // namespace Hwinfo_ns
