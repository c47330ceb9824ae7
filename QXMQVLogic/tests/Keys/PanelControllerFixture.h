#pragma once

// The panel controllers' tests: a fader module of the shared controller project in its
// mixer's strip, and a remote controller that lists what a test hands it, as the console
// unit or a TFT element list would, and answers the key carrier query when told to.

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/tests/IOUnits/IOUnitFixture.h>

#include <memory>
#include <vector>

namespace Qvd_ns {
class IKeyCarrier;
}  // namespace Qvd_ns

namespace Testing {

/// Lists the objects it is given (not owned), all selected on Show; answers the key carrier
/// query with Answer when it is set.
class TRemoteController : public Qvlogic_ns::TEditControllerQVBOBase
{
public:
    explicit TRemoteController(std::uint32_t typeID = 0x01120001);

    const char* GetQualifiedClassName() const override { return "Testing::TRemoteController"; }
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    void DoHandleECMsg(Platform::TMessage& message) override;
    std::uint32_t GetControllerTypeID() const override { return FTypeID; }

    /// The context object, then the listed objects, every one selected.
    void Show(Bo_ns::IBlockObject* context, std::vector<Bo_ns::IQXMEditObject*> objects);

    std::vector<Bo_ns::IQXMEditObject*> Objects;
    Qvd_ns::IKeyCarrier* Answer = nullptr;
    std::int32_t Queries = 0;

private:
    std::uint32_t FTypeID;
};

class PanelControllerFixture : public IOUnitFixture
{
protected:
    static constexpr std::uint32_t FaderPart = 21;
    static constexpr std::uint8_t Strip = 4;

    PanelControllerFixture();

    /// A fader module in the mixer's strip.
    Qvd_ns::TIOUnit& FaderModule();
    /// The unit item ident of the unit's item of that kind, referencing the unit.
    Qvd_ns::TBUnitItemIdent*
    ItemIdent(Qvd_ns::TIOUnit& unit, std::uint16_t kind, std::int16_t item);

    TRemoteController Remote;
};

}  // namespace Testing
