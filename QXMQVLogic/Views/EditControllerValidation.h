#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvd_ns {
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class TValidationBaseNode;

/// The controller of the test-coverage view: the key functions, the TFT element types and a
/// fixed list of data classes of a project, with the configuration variants found for each
/// and, with details on, the properties of each variant with their distinct settings and
/// coverage. It edits nothing. The whole tree is built in one pass when the context is set.
class TEditControllerValidation : public TEditControllerQVBOBase
{
public:
    /// The clipboard view's id, which the factory makes; this controller is made by its window.
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerClipboardQVData;

    TEditControllerValidation(Qxm_ctrls::IQXMEC_Container* owner,
                              const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerValidation() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerValidation";
    }

    /// Takes effect with the next rebuild.
    void SetShowDetails(bool on) { FShowDetails = on; }
    bool GetShowDetails() const { return FShowDetails; }
    Qvd_ns::IQVProject* GetProject() const { return FProject; }

    /// "Validation".
    Platform::UString GetElementTypeName() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Column 0 of class and provider nodes: 3 without variant, 1 with one, 2 with more.
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    /// The tree option besides the base's.
    void InitOptions() override;
    /// Whether the project changed.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// Empties the shared tables and deletes the list's nodes.
    void ReleaseChildList(Bo_ns::TObjectsList* list, Bo_ns::TListObject* parent) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The names of the root's nodes.
    static constexpr char16_t KeyFunctionsName[] = u"Key Functions";
    static constexpr char16_t TFTElementsName[] = u"TFT Elements";
    static constexpr char16_t ClassesName[] = u"Classes";

private:
    /// The text of a property row: caption, value key on the representative, or coverage.
    Platform::UString
    GetItemText(Bo_ns::IQXMEditObject* object, TValidationBaseNode& node, std::int32_t column);

    Qvd_ns::IQVProject* FProject = nullptr;
    bool FShowDetails = false;
};

}  // namespace Qvlogic_ns
