#pragma once

#include <QXMData/Class/ClassID.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IGlobalData;
class TQVObjectVec;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// A table of the global data's numbered elements with one row per number: a row without an
/// element shows a placeholder of the controller's own vector, selecting it makes the real
/// element, and one that is still empty goes again when it leaves the selection or the editor
/// is switched off. Row i always stands for id i + 1, so ids never move.
class TEditControllerFixedRows : public TEditControllerQVBOBase
{
public:
    /// Whether the placeholders hang below the global data (so they find their project) or
    /// stand alone.
    enum class TPlaceholderParent
    {
        None,
        GlobalData
    };

    TEditControllerFixedRows(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init,
                             const Bo_ns::TQXMClassID& placeholderClass,
                             const char16_t* placeholderName,
                             std::uint32_t placeholderID,
                             TPlaceholderParent placeholderParent);
    ~TEditControllerFixedRows() override;

    /// Whatever is given, the active project's global data; fails without a project.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// No row is selected by itself: a selection makes an element.
    void InitOptions() override;
    /// One list object per placeholder: the real element of its id, else the placeholder.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    /// A placeholder about to be selected becomes the real element of its row.
    bool PrepareSelect(Bo_ns::IQXMEditObject*& object) override;
    /// A real element that is still empty is deleted when it leaves the selection, unless
    /// the controller itself deselects it.
    void DoAfterDeselect(Bo_ns::IQXMEditObject* object) override;
    void DoOnEditModeChange(Qxm_ctrls::TQXMControllerMode& newMode,
                            Qxm_ctrls::TQXMControllerMode oldMode) override;

    /// The real element of the id, else the placeholder; null outside the table.
    Bo_ns::IBlockObject* FindRow(std::uint32_t id) const;
    /// The object is an element of the global data's vector.
    bool IsRealRow(const Bo_ns::IBlockObject* object) const;

    Qvd_ns::IGlobalData* GetGlobalData() const { return FGlobalData; }
    /// The global data's vector of real elements; null without global data.
    Bo_ns::IBOBaseVector* GetRealRows() const { return FRealRows; }
    /// The controller's own vector of one placeholder per id; null before a context.
    Bo_ns::IBOBaseVector* GetPlaceholders() const;

protected:
    /// The number of rows for the global data.
    virtual std::uint32_t GetRowCount(Qvd_ns::IGlobalData& global) = 0;
    virtual Bo_ns::IBOBaseVector* GetRealVector(Qvd_ns::IGlobalData& global) = 0;
    /// The element kind the global data keeps (placeholders are of a base class).
    virtual bool IsRealElement(const Bo_ns::IBlockObject& object) const = 0;
    /// The global data's add, recording its undo step; the new element or null.
    virtual Bo_ns::IQXMEditObject* AddRow(std::uint32_t id) = 0;
    virtual bool CanDeleteRow(std::uint32_t id) = 0;
    virtual bool DeleteRow(std::uint32_t id) = 0;

    /// The remove action: deletes the parameter object's real elements that the global data
    /// lets go; with "ReselectIndex" their rows are selected again afterwards.
    void DeleteRows(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    /// Deselects the row without the deletion a user's deselection may bring.
    void DeselectIndex(std::int32_t row);
    /// The row shows the object of its id again.
    void ShowRow(std::int32_t row);
    static Bo_ns::IQXMEditObject* EditObjectOf(Bo_ns::IBlockObject* object);
    /// Runs the remove action on the object when the global data finds its id unused.
    void DeleteWhenUnused(Bo_ns::IQXMEditObject* object, std::uint32_t id);

private:
    const Bo_ns::TQXMClassID& FPlaceholderClass;
    const char16_t* FPlaceholderName;
    std::uint32_t FPlaceholderID;
    TPlaceholderParent FPlaceholderParent;
    Qvd_ns::IGlobalData* FGlobalData = nullptr;
    std::unique_ptr<Qvd_ns::TQVObjectVec> FPlaceholders;
    Bo_ns::IBOBaseVector* FRealRows = nullptr;
    bool FInternalDeselect = false;
};

}  // namespace Qvlogic_ns
