#pragma once

// The parts browser and a unit view as the unit edit controllers see them: what they offer and
// what they were told, in order.

#include <Platform/Text/UString.h>
#include <QXMQVLogic/QVControls/PartsBrowseViewIntf.h>
#include <QXMQVLogic/QVControls/UnitsEditViewIntf.h>

#include <string>
#include <vector>

namespace Qvlogic_ns {

class TRecordingPartsView : public TQXMPartsBrowseViewInterf
{
public:
    const TPartIDModeIDList& GetListedParts() const override { return Candidates; }
    void SetCompatibleParts(const TPartIDModeIDList& parts) override { Received.push_back(parts); }
    void SetPartsBrowseCallback(TQXMPartsBrowseViewCBInterf* controller) override
    {
        Callback = controller;
    }
    void ShowPartsMessage(Platform::UStringView text, std::size_t length) override
    {
        Messages.emplace_back(Platform::UStringToUtf8(Platform::UString(text.substr(0, length))));
    }
    void BeginPartsUpdate() override {}
    void EndPartsUpdate() override {}
    bool SetRootKeyword(Platform::UStringView keyword) override
    {
        Roots.emplace_back(Platform::UStringToUtf8(Platform::UString(keyword)));
        return true;
    }
    Platform::UString GetRootKeyword() const override
    {
        return Roots.empty() ? Platform::UString() : Platform::Utf8ToUString(Roots.back());
    }

    std::vector<std::uint32_t> LastTypes() const
    {
        std::vector<std::uint32_t> types;
        if (!Received.empty())
            for (const TPartIDModeID& part : Received.back())
                types.push_back(part.TypeID);
        return types;
    }

    TPartIDModeIDList Candidates;
    std::vector<TPartIDModeIDList> Received;
    std::vector<std::string> Roots;
    std::vector<std::string> Messages;
    TQXMPartsBrowseViewCBInterf* Callback = nullptr;
};

/// Records the controller's calls as words ("update", "begin-delete", "select 5.3", …).
class TRecordingUnitsView : public TQXMUnitsEditViewInterf
{
public:
    TRecordingUnitsView() = default;
    TRecordingUnitsView(const TRecordingUnitsView&) = delete;
    TRecordingUnitsView& operator=(const TRecordingUnitsView&) = delete;
    ~TRecordingUnitsView() override { (void)SetEditController(nullptr); }

    std::int32_t SetEditController(TQXMUnitsEditViewCBInterf* controller) override
    {
        if (Controller)
            Controller->UnregisterView(this);
        Controller = controller;
        return controller ? controller->RegisterView(this) : 0;
    }
    void OnEditControllerShutdown() override
    {
        Calls.emplace_back("shutdown");
        Controller = nullptr;
    }
    void OnSelectedUnitPortChanged(const Qvd_ns::TUnitItemIdent& ident) override
    {
        Calls.push_back("select " + std::to_string(ident.Unit) + "." + std::to_string(ident.Item));
    }
    Qvd_ns::TUnitItemIdent GetSelectedIdent() override { return Selected; }
    std::uint32_t GetSelectedType() override { return SelectedType; }
    Qvd_ns::TUnitItemIdent GetDestDraggedID() override { return {}; }
    std::uint32_t GetDestDraggedType() override { return 0; }
    std::int32_t UpdateView() override
    {
        Calls.emplace_back("update");
        return 1;
    }
    void BeginDeleteUnit() override { Calls.emplace_back("begin-delete"); }
    void EndDeleteUnit() override { Calls.emplace_back("end-delete"); }

    TQXMUnitsEditViewCBInterf* Controller = nullptr;
    Qvd_ns::TUnitItemIdent Selected;
    std::uint32_t SelectedType = 1;
    std::vector<std::string> Calls;
};

}  // namespace Qvlogic_ns
