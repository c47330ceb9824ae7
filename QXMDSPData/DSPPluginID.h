#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Values/HexNum.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qxmdspinfo_ns {

extern const Bo_ns::TQXMClassID ClassID_TDSPPluginID;

/// A DSP plug-in kept by its 8-bit id only, as lists of plug-ins hold it: persisted, copied
/// and compared as the 8-bit number; editors show it by the plug-in's name.
class TDSPPluginID : public Bo_ns::THexNum<std::uint8_t>,
                     public Bo_ns::IQXMClass,
                     public Bo_ns::TQXMEditObject
{
public:
    QXM_CLASS_NAME("Qxmdspinfo_ns::TDSPPluginID")

    TDSPPluginID();
    explicit TDSPPluginID(std::uint8_t value);
    explicit TDSPPluginID(const std::uint8_t* value);
    /// Takes the other's 8-bit number; 0 when it holds none.
    explicit TDSPPluginID(const Bo_ns::IBlockValue& other);
    TDSPPluginID(const TDSPPluginID& other);
    /// Takes the number; the class identity stays.
    TDSPPluginID& operator=(const TDSPPluginID& other);
    ~TDSPPluginID() override;

    /// The class registry's factory: value 0.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// The plug-in's name; "(Unknown DSP Plugin: ID=" and the number without one.
    Platform::UString GetLabel() const override;
    /// The label follows the id, so a text changes nothing.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}
};

}  // namespace Qxmdspinfo_ns

namespace Bo_ns {
extern template class TBVBaseVector<Qxmdspinfo_ns::TDSPPluginID>;
extern template class TBVVector<Qxmdspinfo_ns::TDSPPluginID>;
}  // namespace Bo_ns
