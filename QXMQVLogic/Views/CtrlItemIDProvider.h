#pragma once

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {
class IItemRegister;
class IQXMItemIDDef;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVObject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The project objects that provide item ids of one named definition, one row per object and
/// one column per property name, for dragging out of the list (a TFT control type onto the
/// TFT view editor). It edits nothing. Its context is the first object its selection master
/// selects; its frame builds it.
class TCtrlItemIDProvider : public Qxm_ctrls::TQXMEditControllerBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_CtrlItemIDProvider;
    /// The drag's parameter with the type number of the definition's schema.
    static constexpr char16_t SchemaTypeParam[] = u"IDSchemaType";
    /// A provider whose status is not 0 is listed greyed.
    static constexpr char16_t StatusProperty[] = u"ItemStatus";

    /// Without a TQXMEditCtrlInitItemIDProvider there is no definition name and no column.
    TCtrlItemIDProvider(Qxm_ctrls::IQXMEC_Container* owner,
                        const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TCtrlItemIDProvider() override;

    const char* GetQualifiedClassName() const override { return "Qvlogic_ns::TCtrlItemIDProvider"; }

    /// Only the drag.
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool IsElementEnabled(Bo_ns::IQXMEditObject* object) override;
    /// The drag carries the schema's type number.
    void DoDragStart(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void InitOptions() override;
    /// Whether the context object or its properties changed; then register and definition
    /// are looked up again.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The master's first selected object; none without a selection.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override { return ControllerTypeID; }

    const Platform::UString& GetDefinitionName() const { return FDefinitionName; }
    const std::vector<Platform::UString>& GetColumnNames() const { return FColumnNames; }
    Bo_ns::IItemRegister* GetRegister() const { return FRegister; }
    const Bo_ns::IQXMItemIDDef* GetDefinition() const { return FDefinition; }
    /// The type number of the definition's schema; 0 without definition.
    std::int32_t GetSchemaType() const;

private:
    Platform::UString FDefinitionName;
    std::vector<Platform::UString> FColumnNames;
    Qvd_ns::IQVObject* FContextObject = nullptr;
    Bo_ns::IItemRegister* FRegister = nullptr;
    std::uint32_t FChecksum = 0;
    const Bo_ns::IQXMItemIDDef* FDefinition = nullptr;
};

}  // namespace Qvlogic_ns
