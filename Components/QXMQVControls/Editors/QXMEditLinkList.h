#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

class QPushButton;

namespace Qvd_ns {
class IQVObject;
}

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}

namespace Qxm_ctrls {

/// The list editors of id properties: the properties the data text lists, one row each in a
/// two-column list, with one link edit and picker button below for the focused row. The
/// kinds differ in the id they edit and in what a row shows; the list, its events, its height
/// and the row below it are the same for all.
class TQXMEditLinkList : public TQXMEditorBase
{
public:
    static constexpr std::int32_t RowHeight = 20;

    TQXMEditLinkList(TQXMEditorGUIFrame* frame,
                     QWidget* parent,
                     TQXMEditControllerBase* dataSource,
                     Platform::UStringView propertyName);

    /// The data text is a list, so the editor is never left out for a missing name.
    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    bool CalcSize() override;

    /// Shows the focused row in the link edit; the button is enabled with a focused row.
    virtual void ShowFocusedRow() = 0;
    /// Whether the drag object would be taken by the row: exactly one id that the row's id
    /// accepts.
    virtual bool AcceptsDrop(Virtualtrees::PVirtualNode node,
                             Platform::Ui::TDragControlObject* source) = 0;
    /// Writes the dragged id into the row's property when the row accepts it.
    virtual void DropOnRow(Virtualtrees::PVirtualNode node,
                           Platform::Ui::TDragControlObject* source) = 0;
    virtual void OnSelectClick() = 0;

    Vtfilterablestringtree::TVTFilterableStringTree* GetTree() const { return FTree; }
    QPushButton* GetSelectButton() const { return FSelectButton; }
    const std::vector<Platform::UString>& GetProperties() const { return FProperties; }

protected:
    /// Creates the list with its two columns, the second the "Source" one.
    void CreateList(Platform::UStringView firstColumn,
                    std::int32_t firstWidth,
                    std::int32_t sourceWidth);
    /// Creates the picker button for the link edit and lays the row out below the list.
    void CreateSelectButton(QWidget* link);
    /// Takes the listed properties the selection has as the rows and fits the list to them;
    /// false when the editor has nothing to read from.
    bool ReadRows();
    /// Lays the caption, the link edit and the button out right below the list.
    void PlaceBelowList();
    /// Keeps the list from calling into an editor that goes.
    void DetachList();
    Qvd_ns::IQVObject* SelectedObject() const;

    virtual void InitRow(Virtualtrees::PVirtualNode node) = 0;
    virtual void FreeRow(Virtualtrees::PVirtualNode node) = 0;
    virtual Platform::UString RowText(Virtualtrees::PVirtualNode node,
                                      Virtualtrees::TColumnIndex column) const = 0;

    /// Owned by the panel.
    Vtfilterablestringtree::TVTFilterableStringTree* FTree = nullptr;
    QPushButton* FSelectButton = nullptr;
    std::vector<Platform::UString> FProperties;

private:
    QWidget* FLinkControl = nullptr;
    std::int32_t FMarginSum = 0;
};

}  // namespace Qxm_ctrls
