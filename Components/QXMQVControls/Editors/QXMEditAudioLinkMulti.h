#pragma once

#include <Components/QXMObjectEditor/Qt/Visualizers/VSTNodeData.h>
#include <Components/QXMQVControls/Editors/QXMEditLinkList.h>
#include <Platform/Base/Guid.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {
class IAudioID;
class IQVObject;
}  // namespace Qvd_ns

namespace Qxmaudiofrm {
class TQXMAudioLink;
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
class TQXMEdit_AudioLinkMulti : public TQXMEditLinkList
{
public:
    static constexpr Platform::TGUID ClassID{
        0x4897E187, 0x82B7, 0x43CB, {0xB8, 0xD5, 0xE1, 0x3A, 0x55, 0x4A, 0xAD, 0x99}};

    TQXMEdit_AudioLinkMulti(TQXMEditorGUIFrame* frame,
                            QWidget* parent,
                            TQXMEditControllerBase* dataSource,
                            Platform::UStringView propertyName);
    ~TQXMEdit_AudioLinkMulti() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;

    void ShowFocusedRow() override;
    bool AcceptsDrop(Virtualtrees::PVirtualNode node,
                     Platform::Ui::TDragControlObject* source) override;
    void DropOnRow(Virtualtrees::PVirtualNode node,
                   Platform::Ui::TDragControlObject* source) override;
    void OnSelectClick() override;

    Qxmaudiofrm::TQXMAudioLink* GetLink() const { return FLink; }
    /// The row's record; null for a row without one.
    TAudioNodeData* RowData(Virtualtrees::PVirtualNode node) const;

private:
    void InitRow(Virtualtrees::PVirtualNode node) override;
    void FreeRow(Virtualtrees::PVirtualNode node) override;
    Platform::UString RowText(Virtualtrees::PVirtualNode node,
                              Virtualtrees::TColumnIndex column) const override;
    void WriteRow(Virtualtrees::PVirtualNode node, Qvd_ns::IAudioID* id);

    /// Owned by the panel.
    Qxmaudiofrm::TQXMAudioLink* FLink = nullptr;
    std::unique_ptr<TVSTNodeDataHlpr<TAudioNodeData>> FNodeData;
};

}  // namespace Qxm_ctrls
