#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTNodeData.h>
#include <Platform/Base/Guid.h>

#include <cstdint>
#include <memory>
#include <vector>

class QPushButton;

namespace Qvd_ns {
class IAudioID;
class IQVObject;
}  // namespace Qvd_ns

namespace Qxmaudiofrm {
class TQXMAudioLink;
}

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}

namespace Qxm_ctrls {

/// What a row of the multi editor shows: the property it edits with its caption and the
/// text of its audio id.
struct TAudioNodeData
{
    Platform::UString PropertyName;
    Platform::UString ChannelText;
    Platform::UString SourceText;
    Qvd_ns::IAudioID* AudioID = nullptr;

    void Reset()
    {
        PropertyName.clear();
        ChannelText.clear();
        SourceText.clear();
        AudioID = nullptr;
    }
};

/// Edits the audio-id properties the data text lists, one row each in a "Channel" / "Source"
/// list, with one link edit and picker button below for the focused row. Properties the
/// selected object lacks get no row.
class TQXMEdit_AudioLinkMulti : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x4897E187, 0x82B7, 0x43CB, {0xB8, 0xD5, 0xE1, 0x3A, 0x55, 0x4A, 0xAD, 0x99}};
    static constexpr std::int32_t RowHeight = 20;

    TQXMEdit_AudioLinkMulti(TQXMEditorGUIFrame* frame,
                            QWidget* parent,
                            TQXMEditControllerBase* dataSource,
                            Platform::UStringView propertyName);
    ~TQXMEdit_AudioLinkMulti() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    /// The data text is a list, so the editor is never left out for a missing name.
    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    bool CalcSize() override;

    /// Shows the focused row in the link edit; the button is enabled with a focused row.
    void ShowFocusedRow();
    /// Whether the drag object would be taken by the row: exactly one audio id that the row's
    /// id accepts.
    bool AcceptsDrop(Virtualtrees::PVirtualNode node, Platform::Ui::TDragControlObject* source);
    /// Writes the dragged id into the row's property when the row accepts it.
    void DropOnRow(Virtualtrees::PVirtualNode node, Platform::Ui::TDragControlObject* source);
    void OnSelectClick();

    Vtfilterablestringtree::TVTFilterableStringTree* GetTree() const { return FTree; }
    Qxmaudiofrm::TQXMAudioLink* GetLink() const { return FLink; }
    QPushButton* GetSelectButton() const { return FSelectButton; }
    const std::vector<Platform::UString>& GetProperties() const { return FProperties; }
    /// The row's record; null for a row without one.
    TAudioNodeData* RowData(Virtualtrees::PVirtualNode node) const;

private:
    Qvd_ns::IQVObject* SelectedObject() const;
    void InitRow(Virtualtrees::PVirtualNode node);
    void WriteRow(Virtualtrees::PVirtualNode node, Qvd_ns::IAudioID* id);
    void PlaceBelowList();

    /// Owned by the panel.
    Vtfilterablestringtree::TVTFilterableStringTree* FTree = nullptr;
    Qxmaudiofrm::TQXMAudioLink* FLink = nullptr;
    QPushButton* FSelectButton = nullptr;
    std::vector<Platform::UString> FProperties;
    std::int32_t FMarginSum = 0;
    std::unique_ptr<TVSTNodeDataHlpr<TAudioNodeData>> FNodeData;
};

}  // namespace Qxm_ctrls
