#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// The project's categories: the vector "Category" of its global data, added to, removed
/// from, cut, copied and pasted by the framework's element actions, never beyond the limit
/// "MAX_CATEGORIES" of the vector's owner.
class TEditControllerCategory : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerCategory;
    static constexpr char16_t LimitName[] = u"MAX_CATEGORIES";

    TEditControllerCategory(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerCategory() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerCategory";
    }

    /// The active project's categories; without a project the context stays.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Category".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Column 0 the block id, column 1 the label.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Categories only.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    void InitOptions() override;
    /// Whether the vector or the limit changed.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Bo_ns::IBOBaseVector* GetCategories() const { return FCategories; }
    std::uint32_t GetLimit() const { return FLimit; }

private:
    /// Whether one more category fits.
    bool HasRoom() const;

    std::uint32_t FReserved = 0;
    Bo_ns::IBOBaseVector* FCategories = nullptr;
    std::uint32_t FLimit = 0;
};

}  // namespace Qvlogic_ns
