/*
 * Shows the first selected object as a drawn key on the editor's panel and writes nothing back.
 * The drawing is created by the first DoBeginUpdate; DoUpdate then hands it the key's carrier,
 * number and label, and DoClear takes carrier and number away again. Until the drawing exists,
 * updating and clearing do nothing and the size comes from the base class.
 */
#include "QXMEditKeyPreview.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/Editors/PreviewPlacement.h>
#include <Components/QXMQVControls/QXMUnitPainter/KeyDrawCtrl.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

#include <QLabel>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t KeyPreviewNoKeyText[] = u"NO Key provided!";

}  // namespace

TQXMEdit_KeyPreview::TQXMEdit_KeyPreview(TQXMEditorGUIFrame* frame,
                                         QWidget* parent,
                                         TQXMEditControllerBase* dataSource,
                                         UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

// The drawing goes before the panel it sits on.
TQXMEdit_KeyPreview::~TQXMEdit_KeyPreview() = default;

TQXMEditorBase* TQXMEdit_KeyPreview::CreateEditor(TQXMEditorGUIFrame* frame,
                                                  QWidget* parent,
                                                  TQXMEditControllerBase* dataSource,
                                                  UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_KeyPreview>(frame, parent, dataSource, propertyName);
}

bool TQXMEdit_KeyPreview::HasProperty(const UString& /*upperName*/,
                                      const Bo_ns::TObjectsList& /*list*/)
{
    return true;
}

void TQXMEdit_KeyPreview::DoBeginUpdate()
{
    // Later updates reuse the drawing, so it is set up and placed on the panel just once.
    if (FKeyDraw)
        return;
    FKeyDraw = std::make_unique<Qxmunitpainter::TQXMKeyDrawCtrl>();
    FKeyDraw->SetKeyBorderColor(Platform::Ui::clBlack);
    ShowPreview(*FKeyDraw, *GetPanel(), *GetLabel(), KeySize, KeySize);
}

void TQXMEdit_KeyPreview::DoUpdate()
{
    if (!FKeyDraw || !FDataSource)
        return;
    auto* key = dynamic_cast<Qvd_ns::IKey*>(FDataSource->GetFirstSelected());
    if (key) {
        FKeyDraw->SetKeyCarrier(key->GetKeyCarrier());
        FKeyDraw->SetKeyIndex(key->GetNumber());
        // The label is read as a property, which needs the object interface of the same key. If
        // that cast, the property manager or the property is missing, the text is empty.
        auto* object = dynamic_cast<Qvd_ns::IQVObject*>(key);
        Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
        Bo_ns::TQXMPropertyData label;
        FKeyDraw->SetKeyText(properties && properties->GetPropertyValue(u"Label", label)
                                 ? label.ToString()
                                 : UString());
    } else {
        FKeyDraw->SetKeyCarrier(nullptr);
        FKeyDraw->SetKeyIndex(0);
        FKeyDraw->SetKeyText(KeyPreviewNoKeyText);
    }
    // Repeated on each update, so the drawing is centred for the panel's present size.
    CentrePreview(*FKeyDraw, *GetPanel(), KeySize);
    GetPanel()->update();
}

void TQXMEdit_KeyPreview::DoClear()
{
    if (!FKeyDraw)
        return;
    // Without this the drawing would go on referring to the carrier of a key that is no longer
    // selected.
    FKeyDraw->SetKeyCarrier(nullptr);
    FKeyDraw->SetKeyIndex(0);
}

bool TQXMEdit_KeyPreview::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

// Once the drawing exists the size follows it, with PreviewExtraWidth added to the width and
// nothing to the height.
bool TQXMEdit_KeyPreview::CalcSize()
{
    if (!FKeyDraw)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FKeyDraw.get(), PreviewExtraWidth, 0);
}

}  // namespace Qxm_ctrls
