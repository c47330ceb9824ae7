/*
 * Property editor that displays a TFT view and writes nothing back. DoBeginUpdate creates the
 * preview control, DoUpdate hands it the view found in the first selected object, and DoClear
 * takes that view away again. The methods that use the control test FView first, as it may not
 * exist.
 */
#include "QXMEditTFTPreview.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/Editors/PreviewPlacement.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Tft/TFTView.h>

#include <QLabel>

#include <new>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

TQXMEdit_TFTPreview::TQXMEdit_TFTPreview(TQXMEditorGUIFrame* frame,
                                         QWidget* parent,
                                         TQXMEditControllerBase* dataSource,
                                         UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_TFTPreview::~TQXMEdit_TFTPreview() = default;

TQXMEditorBase* TQXMEdit_TFTPreview::CreateEditor(TQXMEditorGUIFrame* frame,
                                                  QWidget* parent,
                                                  TQXMEditControllerBase* dataSource,
                                                  UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_TFTPreview>(frame, parent, dataSource, propertyName);
}

void TQXMEdit_TFTPreview::DoBeginUpdate()
{
    if (FView)
        return;
    // The non-throwing new yields null when memory runs out, and the editor then carries on
    // without a preview.
    FView.reset(new (std::nothrow) Qxmtftgui::TTFTConfigCtrl());
    if (!FView)
        return;
    ShowPreview(*FView, *GetPanel(), *GetLabel(), ViewWidth, ViewHeight);
}

void TQXMEdit_TFTPreview::DoUpdate()
{
    if (!FView || !FDataSource)
        return;
    // Only the first selected object is previewed. An empty selection or an object without a
    // property manager gives null here.
    auto* properties = dynamic_cast<Bo_ns::TQXMPropertyManager*>(FDataSource->GetFirstSelected());
    Bo_ns::TQXMPropertyData value;
    // Stays null if the property is missing or holds something other than a TFT view. The null is
    // passed on, so the control does not keep the previous object's view.
    Qvd_ns::ITFTView* view = nullptr;
    if (properties && properties->GetPropertyValue(FPropertyName, value))
        view = dynamic_cast<Qvd_ns::ITFTView*>(value.AsObject());
    FView->SetTFTView(view);
    // Centred again on each update, because the panel's width may have changed since the last one.
    CentrePreview(*FView, *GetPanel(), ViewWidth);
    GetPanel()->update();
}

void TQXMEdit_TFTPreview::DoClear()
{
    if (FView)
        FView->SetTFTView(nullptr);
}

bool TQXMEdit_TFTPreview::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

bool TQXMEdit_TFTPreview::CalcSize()
{
    // Without a preview there is nothing to measure, so the base class decides.
    if (!FView)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FView.get(), PreviewExtraWidth, 0);
}

}  // namespace Qxm_ctrls
