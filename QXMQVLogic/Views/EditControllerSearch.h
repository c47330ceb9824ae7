#pragma once

#include <QXMData/Core/EditObject.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Qvlogic_ns {

/// One hit of a search: the object and where the text was found in it. The object is not
/// owned; it may be gone by the time the user picks the hit.
class TSearchResultItem : public Bo_ns::TQXMEditObject
{
public:
    // Where the text was found.
    static constexpr std::uint32_t KindTitle = 1;
    static constexpr std::uint32_t KindDescription = 2;
    static constexpr std::uint32_t KindProperty = 4;

    TSearchResultItem(Bo_ns::IBlockObject* object,
                      Platform::UString title,
                      Platform::UString kind,
                      std::uint32_t resultKind = 0)
        : Object(object)
        , Title(std::move(title))
        , Kind(std::move(kind))
        , ResultKind(resultKind)
    {}

    Platform::UString GetLabel() const override { return Title; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

    Bo_ns::IBlockObject* Object;
    Platform::UString Title;
    /// The text of the hit's third column.
    Platform::UString Kind;
    /// KindTitle, KindDescription or KindProperty.
    std::uint32_t ResultKind = 0;
    /// Of a property hit: the property's name and its value text.
    Platform::UString PropertyName;
    Platform::UString ValueText;
};

/// The search behind the search pane: the objects below the project (or the context's device)
/// whose title, documentation or searchable property values hold the search text, case
/// ignored, each hit one row. The search runs only when asked (action 100), so typing costs
/// nothing; the rows are the last search's until the next one.
class TEditControllerSearch : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerSearch;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SearchAction = 100;
    // The options, by index.
    static constexpr int OptionTitles = 0;
    static constexpr int OptionDescription = 1;
    static constexpr int OptionData = 2;
    static constexpr int OptionDeviceOnly = 3;
    static constexpr int OptionCount = 4;

    TEditControllerSearch(Qxm_ctrls::IQXMEC_Container* owner,
                          const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerSearch() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerSearch";
    }

    /// Flags are numbered 0 to 100; only the options 0 to 3 mean anything.
    static constexpr int LastFlag = 100;

    /// The text is kept upper-cased: the candidates are compared upper-cased too.
    void SetSearchText(Platform::UStringView text);
    const Platform::UString& GetSearchText() const { return FSearchText; }
    /// Numbers outside 0 to 100 are ignored; a flag changes nothing until the next search.
    void SetSearchFlag(int flag, bool on);
    /// The pane's check boxes: options outside 0 to 3 are ignored.
    void SetSearchOption(int index, bool on);
    bool GetSearchOption(int index) const;
    /// Called with the selection when a hit is double-clicked.
    using TResultChosenEvent = std::function<void(TEditControllerSearch&, Bo_ns::TObjectsList&)>;
    void SetOnResultChosen(TResultChosenEvent event) { OnResultChosen = std::move(event); }

    /// Lists the hits of the search text below the search root; the number of hits.
    std::int32_t Search();
    const std::vector<std::unique_ptr<TSearchResultItem>>& GetResults() const { return FResults; }
    /// Where the search looks: the context's project, or with option 3 its device (its project
    /// without one); the active project without a context.
    Bo_ns::IBlockObject* GetSearchRoot() const;

    /// "Object Search".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void InitActions() override;
    /// Hands the selection to the result event.
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    /// The search edits nothing: no action records an undo step.
    Bo_ns::IBlockObject* GetUndoObject(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    /// A new list of hits picks none: picking one shows its object in the project tree.
    void InitOptions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    /// Column 0 the object's title, column 1 where the text was found.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

private:
    /// Tests one object with the enabled options; the upper-cased search text is given.
    void Inspect(Bo_ns::IBlockObject* object, const Platform::UString& text);

    TResultChosenEvent OnResultChosen;
    Platform::UString FSearchText;
    std::bitset<LastFlag + 1> FSearchFlags{0x7};
    std::vector<std::unique_ptr<TSearchResultItem>> FResults;
};

}  // namespace Qvlogic_ns
