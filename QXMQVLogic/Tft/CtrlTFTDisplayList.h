#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {
class IWebConfig;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The TFT display units of one device that its web interface can show. A unit that has web
/// settings is listed as them; a unit without gets them when it is first selected, and its
/// row then shows them.
class TEditControllerTFTDisplayList : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerTFTDisplayList;
    /// The relation of the hardware database that names the web-enabled TFT displays.
    static constexpr char16_t WebEnabledKeyword[] = u"WebEnabled_TFTs";

    /// The part definitions of the web-enabled displays, and the device's web configuration.
    class TListData : public Bo_ns::TObjectsList
    {
    public:
        TListData();

        Qvd_ns::IWebConfig* WebConfig = nullptr;
    };

    TEditControllerTFTDisplayList(Qxm_ctrls::IQXMEC_Container* owner,
                                  const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerTFTDisplayList() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerTFTDisplayList";
    }

    /// "TFT Display List".
    Platform::UString GetElementTypeName() override;
    /// Several rows may be selected.
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Every object is listed as it is.
    bool MapToListedObject(Bo_ns::IBlockObject*& object);
    /// The unit's name and " Display", then "Enabled", "Caption", "ViewOnly" and "AuthGroup"
    /// of its web settings (empty for a unit without).
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// No first row selected by itself.
    void InitOptions() override;
    /// The device's web configuration and the web-enabled displays; whether the
    /// configuration changed.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The device the project tree shows; true when it is not the present context.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    /// The device's web-enabled displays in unit order, excluded units left out.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    const TListData& GetListData() const { return *FListData; }

protected:
    /// A listed unit without web settings gets them, and they take its row.
    bool PrepareSelect(Bo_ns::IQXMEditObject*& object) override;

private:
    std::unique_ptr<TListData> FListData;
};

}  // namespace Qvlogic_ns
