#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// The project's font types: added within "$MAX_FONT_TYPES", removed unless the first selected
/// one is fixed, copied and pasted as font types only.
class TEditControllerFontTypes : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerFontTypes;
    static constexpr char16_t LimitName[] = u"$MAX_FONT_TYPES";

    TEditControllerFontTypes(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerFontTypes() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerFontTypes";
    }

    /// The active project's font vector; true when it is not the present context.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Font Type Configuration".
    Platform::UString GetCaption() override;
    /// "Font Type".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Column 0 the id, column 1 the name.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Font types only.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    void InitOptions() override;
    /// Whether the vector or the maximum changed.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Bo_ns::IBOBaseVector* GetFonts() const { return FFonts; }
    std::uint32_t GetMaxFontTypes() const { return FMaxFontTypes; }

private:
    Bo_ns::IBOBaseVector* FFonts = nullptr;
    std::uint32_t FMaxFontTypes = 0xFFFFFFFF;
};

}  // namespace Qvlogic_ns
