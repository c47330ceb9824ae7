#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/InplaceEditIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <vector>

namespace Qvd_ns {
class IDisplay;
class TDisplayLine;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The controller of the lines of the display its master has selected: their mode,
/// parameter and layer, each edited in place from a drop-down of the database's definition
/// list for the display.
class TEditControllerDisplayLine : public TEditControllerQVBOBase, public Qxm_ctrls::IVSTInplaceEdit
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerDisplayLine;
    /// The line modes whose parameter (an encoder) can be chosen.
    static constexpr std::uint32_t FirstEncoderMode = 5;
    static constexpr std::uint32_t LastEncoderMode = 7;

    TEditControllerDisplayLine(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerDisplayLine() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerDisplayLine";
    }

    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    // In-place editing of columns 1 to 3.
    void CreateEditor(Platform::Ui::TControlHandle tree,
                      Bo_ns::IQXMEditObject* object,
                      std::int32_t column,
                      Qxm_ctrls::TInplaceEditorDesc& editor) override;
    void AllowEdit(Platform::Ui::TControlHandle tree,
                   Bo_ns::IQXMEditObject* object,
                   std::int32_t column,
                   bool& allowed) override;
    void EditChanged(Platform::Ui::TControlHandle tree,
                     Bo_ns::IQXMEditObject* object,
                     std::int32_t column,
                     const Platform::UString& text) override;

    /// The entries of the database's definition list for the value: its defines named
    /// "<name>.<value>.<entry>".
    static std::vector<Qxm_ctrls::TInplaceEditorDesc::TItem>
    FillDefinitionList(const Platform::UString& name, std::uint32_t value);
    /// The definition list a column is edited from; empty for column 0.
    static Platform::UString DefinitionListOfColumn(std::int32_t column);

private:
    /// The display's kind, which the definition lists of its lines are kept by.
    static std::uint32_t DisplayKindOf(Qvd_ns::TDisplayLine& line);

    /// "DLM_USES_ENCODER", filled for a line's mode when its texts are asked.
    std::vector<Qxm_ctrls::TInplaceEditorDesc::TItem> FUsesEncoder;
};

}  // namespace Qvlogic_ns
