#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// The project's colour palettes, as the colour-code frame's palette box lists them: added
/// within "MAX_COLOR_PALETTES", removed except the default palette.
class TEditControllerPalettes : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerPalettes;
    static constexpr char16_t LimitName[] = u"MAX_COLOR_PALETTES";

    TEditControllerPalettes(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerPalettes() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerPalettes";
    }

    /// The active project's palette vector; true when it is not the present context.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Color Palette".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Column 0 the 1-based position, column 1 the name.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    void InitOptions() override;
    /// Whether the vector or the maximum changed.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Bo_ns::IBOBaseVector* GetPalettes() const { return FPalettes; }
    std::uint32_t GetMaxPalettes() const { return FMaxPalettes; }

private:
    Bo_ns::IBOBaseVector* FPalettes = nullptr;
    std::uint32_t FMaxPalettes = 1;
};

}  // namespace Qvlogic_ns
