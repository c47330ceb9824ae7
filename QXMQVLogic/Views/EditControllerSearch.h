#pragma once

#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Bo_ns {
class IQXMProperty;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// One hit of a search, as the pane reads it.
class ISearchResultItem
{
public:
    virtual ~ISearchResultItem() = default;

    virtual Bo_ns::IQXMEditObject* AsEditObject() = 0;
    /// The found object's edit face; not owned, it may be gone by the time the user picks.
    virtual Bo_ns::IQXMEditObject* GetObject() const = 0;
    /// 1 title, 2 tag group label or description, 4 property.
    virtual std::uint32_t GetKind() const = 0;
    /// Always 0.
    virtual std::uint32_t GetReserved() const = 0;
    /// The matching property of a property hit, else null.
    virtual Bo_ns::IQXMProperty* GetProperty() const = 0;
    virtual Platform::UString GetValueText() const = 0;
    virtual Platform::UString GetCaption() const = 0;
};

/// A hit: the found object and where the text was found in it. Its label is the object's.
class TSearchResultItem : public Bo_ns::TQXMEditObject, public ISearchResultItem
{
public:
    // Where the text was found.
    static constexpr std::uint32_t KindTitle = 1;
    static constexpr std::uint32_t KindDescription = 2;
    static constexpr std::uint32_t KindProperty = 4;

    TSearchResultItem(Bo_ns::IBlockObject* block,
                      Bo_ns::IQXMEditObject* object,
                      std::uint32_t kind,
                      Bo_ns::IQXMProperty* property = nullptr,
                      Platform::UString valueText = {},
                      Platform::UString caption = {});

    /// Empty once the object is gone.
    Platform::UString GetLabel() const override;
    /// A hit cannot be renamed.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

    Bo_ns::IQXMEditObject* AsEditObject() override { return this; }
    Bo_ns::IQXMEditObject* GetObject() const override { return FObject; }
    std::uint32_t GetKind() const override { return FKind; }
    std::uint32_t GetReserved() const override { return FReserved; }
    Bo_ns::IQXMProperty* GetProperty() const override { return FProperty; }
    Platform::UString GetValueText() const override { return FValueText; }
    Platform::UString GetCaption() const override { return FCaption; }
    /// The found object's block face, only to be tested for liveness
    /// (IBlockObject::IsBlockObject) before the object is used.
    Bo_ns::IBlockObject* GetBlockObject() const { return FBlock; }

private:
    Bo_ns::IQXMEditObject* FObject;
    std::uint32_t FKind;
    std::uint32_t FReserved = 0;
    Bo_ns::IQXMProperty* FProperty;
    Platform::UString FValueText;
    Platform::UString FCaption;
    Bo_ns::IBlockObject* FBlock;
};

/// What a search inspects: each object below the search root that has search properties,
/// with their names (one caption-only entry each), in the order of the walk.
struct TEditControllerSearchData
{
    struct TSearchable
    {
        Bo_ns::IBlockObject* Object = nullptr;
        Bo_ns::TObjectsList Properties;
    };

    std::vector<TSearchable> Searchables;
    std::int32_t Count = 0;

    void Clear();
    /// The entry of the object; null without one.
    const TSearchable* Find(const Bo_ns::IBlockObject* object) const;
};

/// The search behind the search pane: the objects below the project (or the context's device)
/// whose title, tag comments or search properties' values and captions hold the search text,
/// case ignored, each hit one row. The search runs only when asked (action 100 or a confirmed
/// text), so typing costs nothing; the rows are the last search's until the next one.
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

    /// The objects (collected or matched) one slice of a search handles: about 60 ms of a
    /// project of objects with 20 properties each.
    static constexpr std::size_t DefaultSliceSize = 2500;

    /// The search: the searchables collected again, then matched, the hits listed as they
    /// come. The first slice runs at once, the rest from the main-thread queue; a new search
    /// or root drops a running one. Answers the hits so far.
    std::int32_t OnSearch();
    /// Whether slices of the last search are still to run.
    bool IsSearching() const { return FSearching; }
    /// Tests make the slices small to watch a search go on.
    void SetSliceSize(std::size_t objects) { FSliceSize = objects > 0 ? objects : 1; }
    /// Empties the table and collects it from the search root, all at once.
    void UpdateSearchables();
    const TEditControllerSearchData& GetSearchData() const { return *FSearchData; }
    const std::vector<std::unique_ptr<TSearchResultItem>>& GetResults() const { return FResults; }
    /// Where the search walks from; set with the context.
    Bo_ns::IBlockObject* GetSearchRoot() const { return FSearchRoot; }

    /// "Object Search".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void InitActions() override;
    /// Hands the selection to the result event.
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    /// A confirmed text of the label editor is the search text and starts a search; no
    /// object takes it (false). Ignored while the view is refreshed.
    bool RenameSelection(const Platform::UString& label,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// The search root follows the context (and, at each search, option 3).
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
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
    /// The hits found so far.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

private:
    /// The context's project, or with option 3 its device (its project outside any).
    Bo_ns::IBlockObject* ResolveSearchRoot() const;
    /// A new root empties the table.
    void TakeSearchRoot();
    void StartRun();
    /// One slice of the run; whether slices are left.
    bool RunSlice();
    void QueueNextSlice();
    /// Makes the object's entry and puts its children on the pending stack.
    void CollectSearchables(Bo_ns::IBlockObject* object);
    /// Tests one searchable with the enabled options.
    void Inspect(Bo_ns::IBlockObject* object, const Bo_ns::TObjectsList& properties);

    TResultChosenEvent OnResultChosen;
    std::unique_ptr<TEditControllerSearchData> FSearchData;
    Bo_ns::IBlockObject* FSearchRoot = nullptr;
    Platform::UString FSearchText;
    std::bitset<LastFlag + 1> FSearchFlags{0x7};
    std::vector<std::unique_ptr<TSearchResultItem>> FResults;
    std::vector<std::unique_ptr<TSearchResultItem>> FPreviousResults;
    // The running search.
    std::vector<Bo_ns::IBlockObject*> FPending;
    std::size_t FMatched = 0;
    std::size_t FSliceSize = DefaultSliceSize;
    bool FCollecting = false;
    bool FSearching = false;
};

}  // namespace Qvlogic_ns
