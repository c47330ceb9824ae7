#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Ids/AudioID.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvd_ns {
struct TDLPort;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

extern const Bo_ns::TQXMClassID ClassID_TCtrlPortNodeData;

/// What a node of the device-link ports tree shows and stands for: its caption, the audio id
/// of the port (the first channel of the port's direction) and the port's kind.
struct TPortNodeData
{
    TPortNodeData();
    /// The port as the device links describe it.
    explicit TPortNodeData(const Qvd_ns::TDLPort& port);

    Platform::UString Caption;
    Qvd_ns::TAudioID PortID;
    std::int32_t Kind;
};

/// Equal captions, audio ids and kinds.
bool operator==(const TPortNodeData& a, const TPortNodeData& b);

/// A node of the device-link ports tree: a device, one of its link-capable units or a port
/// of such a unit. Its list object refers to the device or unit, by its number.
class TCtrlPortNodeData : public Bo_ns::IQXMClass, public Bo_ns::TQXMEditObject
{
public:
    // The node kinds; ports carry their link kind (2 MADI, 3 Interlink, 98 none).
    static constexpr std::int32_t KindDevice = 100;
    static constexpr std::int32_t KindUnit = 101;
    /// Kinds below this one are ports.
    static constexpr std::int32_t FirstNonPortKind = 99;

    TCtrlPortNodeData();
    /// A node of the kind and caption for the object (device or unit) of the number.
    TCtrlPortNodeData(std::int32_t kind,
                      Bo_ns::IQXMEditObject* object,
                      std::int32_t number,
                      Platform::UStringView caption);
    TCtrlPortNodeData(const TCtrlPortNodeData&) = delete;
    TCtrlPortNodeData& operator=(const TCtrlPortNodeData&) = delete;
    ~TCtrlPortNodeData() override;

    /// The class broker's form: the block object is not used.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    const TPortNodeData& GetPortData() const { return FPortData; }
    TPortNodeData& GetPortData() { return FPortData; }
    std::int32_t GetKind() const { return FPortData.Kind; }
    bool IsPort() const { return FPortData.Kind < FirstNonPortKind; }
    /// The device or unit the node stands for; not owned.
    Bo_ns::IQXMEditObject* GetObject() const { return FListObject.GetEditObject(); }
    /// The device number of a device node, the unit's id of the others.
    std::int32_t GetNumber() const { return FListObject.GetID(); }

    /// Takes the object reference and the port data of another node; false, nothing
    /// changed, for another class.
    bool AssignFrom(const Bo_ns::IQXMEditObject& source);

    // The class identity.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }

    // The edit face: the caption shows; the tree never renames a node.
    Platform::UString GetLabel() const override { return FPortData.Caption; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    /// The same kind, the same device or unit, equal audio ids and equal port data.
    bool IsSame(const Bo_ns::IQXMEditObject* other) const override;

private:
    TPortNodeData FPortData;
    Bo_ns::TListObject FListObject;
};

}  // namespace Qvlogic_ns
