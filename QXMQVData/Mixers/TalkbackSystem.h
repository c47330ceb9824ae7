#pragma once

#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IBaseDevice;

/// The project's talkback system: the device its matrix runs on and the members bound there.
class ITalkbackSystem
{
public:
    virtual ~ITalkbackSystem() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The device the matrix runs on; null while none is chosen.
    virtual IBaseDevice* GetMatrixDevice() = 0;
    /// The property "MatrixDeviceID": the number of the device the matrix is set up for; 0
    /// for none.
    virtual std::uint32_t GetMatrixDeviceID() const { return 0; }
    /// Binds the members to the matrix device again, after a load or when the devices change.
    virtual void Reinit() = 0;
};

/// The talkback system of the project-wide data. For now it chooses no matrix device and
/// has no members; the matrix, its members, the settings and the key colours join with their
/// own classes.
class TTalkbackSystem : public TQVXMLObject, public Bo_ns::TTreeObject, public ITalkbackSystem
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TTalkbackSystem")

    TTalkbackSystem(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TTalkbackSystem() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    IQVObject* AsQVO() override { return this; }
    IBaseDevice* GetMatrixDevice() override { return nullptr; }
    /// Names the matrix device in the trace ("(NONE)" without one).
    void Reinit() override;
};

}  // namespace Qvd_ns
