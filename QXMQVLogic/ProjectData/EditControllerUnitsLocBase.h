#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IItemIDProvider;
}  // namespace Bo_ns

namespace Qvd_ns {
class IIOUnit;
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The rules the located and the unlocated unit lists of the location frame share: per device
/// the I/O units whose "LocationID" refers to the list's provider, and the one action that
/// moves the selected units to the other list. The lists differ only in that provider (the
/// selected location, or the project's no-location provider) and in their action. The
/// location list is the selection master.
class TEditControllerUnitsLocBase : public TEditControllerQVBOBase
{
public:
    ~TEditControllerUnitsLocBase() override;

    /// "Location Manager".
    Platform::UString GetCaption() override;
    /// "Location".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// A unit's label below level 0, a device's label at level 0.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// A device only while it lists units.
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    bool CanExpandElement(Bo_ns::IQXMEditObject* object) override;
    void InitActions() override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    /// Takes the providers and the project from the source's first selected object; true.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;

    /// Performs the own action on the selection; after a success the location list refreshes
    /// with a selection update pending, so that both unit lists rebuild.
    bool RunOwnAction();

    Qxm_ctrls::TQXMEditControllerAction GetOwnAction() const { return FOwnAction; }
    Bo_ns::IItemIDProvider* GetLocationProvider() const { return FLocationProvider; }
    Bo_ns::IItemIDProvider* GetNoLocationProvider() const { return FNoLocationProvider; }
    Qvd_ns::IQVProject* GetProject() const { return FProject; }

    /// Whether the unit's part lets it stand at a location: its option list "UnitOptions"
    /// holds "UOP_LOCATION", or else its "PanelOptions" hold "OP_LOCATION".
    static bool AllowsLocation(Qvd_ns::IIOUnit& unit);

protected:
    /// located: the list of the selected location, whose action takes units from it.
    TEditControllerUnitsLocBase(Qxm_ctrls::IQXMEC_Container* owner,
                                const Bo_ns::TQXMEditCtrlBaseInit* init,
                                bool located);

private:
    /// The provider whose references this list shows.
    Bo_ns::IItemIDProvider* ListedProvider() const;
    /// The provider the action moves the units to.
    Bo_ns::IItemIDProvider* TargetProvider() const;

    const bool FLocated;
    const Qxm_ctrls::TQXMEditControllerAction FOwnAction;
    Bo_ns::IItemIDProvider* FLocationProvider = nullptr;
    Bo_ns::IItemIDProvider* FNoLocationProvider = nullptr;
    Qvd_ns::IQVProject* FProject = nullptr;
};

}  // namespace Qvlogic_ns
