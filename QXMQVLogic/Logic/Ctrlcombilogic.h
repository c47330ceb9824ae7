#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// The edit controller of the combined logics of a mixer. They are never added or removed,
/// only renamed.
class TEditControllerCombiLogic : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerCombiLogic;

    using TEditControllerQVBOBase::TEditControllerQVBOBase;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerCombiLogic";
    }

    /// Only a mixer gives a list: its combined logics.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetElementTypeName() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Bo_ns::IBOBaseVector* GetVector() const { return FVector; }

private:
    Bo_ns::IBOBaseVector* FVector = nullptr;
};

}  // namespace Qvlogic_ns
