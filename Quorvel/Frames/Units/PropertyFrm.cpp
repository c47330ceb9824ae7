#include "PropertyFrm.h"

#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWProperty.h>
#include <PlatformQt/AlignLayout.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>

namespace Quorvel_ns {

namespace {

using PlatformQt::TAlign;
using PlatformQt::TAlignLayout;

constexpr std::int32_t GroupBoxHeight = 20;
constexpr std::int32_t PropertyPanelHeight = 35;
/// The caption of a group box sits above its panels.
constexpr QMargins GroupBoxInner{2, 16, 2, 2};
constexpr QMargins GroupBoxOuter{3, 3, 3, 3};

TAlignLayout& AlignOf(QWidget* parent)
{
    TAlignLayout* layout = TAlignLayout::Of(parent);
    return layout ? *layout : *new TAlignLayout(parent);
}

Platform::UString Text(Bo_ns::IHWInfo* property, const char16_t* name)
{
    return property->AsPropertyManager()->GetPropertyText(name, nullptr, u"");
}

std::uint32_t Number(Bo_ns::IHWInfo* property, const char16_t* name)
{
    return property->AsPropertyManager()->GetPropValue<unsigned int>(name, false);
}

/// The field's width in bits: 0 when the object is no bit-field property.
std::uint32_t Width(Bo_ns::IHWInfo* property)
{
    auto* field = dynamic_cast<Hwinfo_ns::IHWProperty*>(property);
    if (!field)
        return 0;
    const std::uint32_t width = field->GetBitSize();
    return width > 32 ? 32 : width;
}

std::uint32_t Mask(std::uint32_t width)
{
    return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u;
}

}  // namespace

TPropertyFrm::TPropertyFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TPropertyFrm)
    , FScroll(new QScrollArea(this))
    , FContent(new QWidget)
{
    setObjectName(QStringLiteral("PropertyFrm"));
    FScroll->setObjectName(QStringLiteral("PropertyScroll"));
    FScroll->setFrameShape(QFrame::NoFrame);
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FScroll->verticalScrollBar()->setTracking(true);
    FScroll->verticalScrollBar()->setSingleStep(8);
    FScroll->setWidgetResizable(true);
    FScroll->setWidget(FContent);
    AlignOf(this).SetAlign(FScroll, TAlign::alClient);
    (void)AlignOf(FContent);
}

TPropertyFrm::~TPropertyFrm()
{
    ClearGroups();
}

void TPropertyFrm::SetObject(Bo_ns::TBVVector<std::uint32_t>* words,
                             const Bo_ns::TObjectsList* list)
{
    FWords = words;
    ClearGroups();
    if (!list)
        return;
    for (std::uint32_t i = 0; i < list->Count(); ++i)
        if (auto* property = (*list)[i].GetObject<Bo_ns::IHWInfo>())
            AddProperty(property);
    FContentHeight = 10;
    for (const auto& [name, group] : FGroups)
        FContentHeight += group.Box->height();
    FContent->setMinimumHeight(FContentHeight);
    AlignOf(FContent).Realign();
}

void TPropertyFrm::ClearGroups()
{
    for (auto& [name, group] : FGroups)
        delete group.Box;
    FGroups.clear();
}

void TPropertyFrm::AddProperty(Bo_ns::IHWInfo* property)
{
    const Platform::UString name = Text(property, u"GroupName");
    auto [entry, added] = FGroups.try_emplace(name);
    TGUIPropGroup& group = entry->second;
    if (added) {
        group.Box = new QGroupBox(FContent);
        group.Box->resize(FContent->width(), GroupBoxHeight);
        auto* inner = new QWidget(group.Box);
        inner->setObjectName(QStringLiteral("PropertyPanels"));
        AlignOf(group.Box).SetAlign(inner, TAlign::alClient, GroupBoxInner);
        (void)AlignOf(inner);
        group.Box->show();
        AlignOf(FContent).SetAlign(group.Box, TAlign::alTop, GroupBoxOuter);
    }
    const Platform::UString caption = Text(property, u"GroupText");
    if (!caption.empty())
        group.Box->setTitle(QString::fromStdU16String(caption));
    if (FWords) {
        const std::uint32_t index = Number(property, u"DWIndex");
        if (index < MaxWords && index >= FWords->Size())
            FWords->Resize(index + 1, 0u);
    }
    AddPropertyControl(property, group);
}

void TPropertyFrm::AddPropertyControl(Bo_ns::IHWInfo* property, TGUIPropGroup& group)
{
    TGUIProp prop;
    prop.ID = property->AsBlockObject() ? property->AsBlockObject()->GetID() : 0;
    const std::uint32_t type = Number(property, u"Type");
    if (type == 1 || type == 2) {
        auto* inner = group.Box->findChild<QWidget*>(QStringLiteral("PropertyPanels"),
                                                     Qt::FindDirectChildrenOnly);
        auto* panel = new QFrame(inner);
        panel->setFrameShape(QFrame::NoFrame);
        panel->resize(inner->width(), PropertyPanelHeight);
        panel->show();
        AlignOf(inner).SetAlign(panel, TAlign::alTop);
        QWidget* control = nullptr;
        if (type == 1) {
            auto* check = new QCheckBox(panel);
            check->setGeometry(10, 10, panel->width() - 20, check->sizeHint().height());
            check->setText(QString::fromStdU16String(Text(property, u"PropText")));
            check->setChecked(GetPropertyValue(property) != 0);
            // Anchored left, top and right: the panel's width follows the group's.
            AlignOf(panel).SetAlign(check, TAlign::alTop, QMargins(10, 10, 10, 0));
            connect(check, &QCheckBox::clicked, this, [this, property, check] {
                SetPropertyValue(property, check->isChecked() ? 1u : 0u);
            });
            control = check;
        } else {
            auto* combo = new Qxmconfigctrls::TQXMComboBox(panel);
            combo->setEditable(false);
            combo->SetActionLinkName(Text(property, u"LinkCaName"));
            combo->SetActionProperty(Text(property, u"PropText"));
            AlignOf(panel).SetAlign(combo, TAlign::alTop, QMargins(10, 6, 10, 0));
            combo->OnChange = [this, property](Qxmconfigctrls::TQXMComboBox* sender) {
                const std::int32_t value =
                    Qxmconfigctrls::LeadingInteger(sender->currentText().toStdU16String());
                SetPropertyValue(property, static_cast<std::uint32_t>(value));
            };
            auto* database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::GlobalHWInfoDB());
            if (database && database->LinkConfigControl(combo, nullptr))
                combo->RefreshFromAction();
            control = combo;
        }
        control->show();
        prop.Controls = {panel, control};
        group.Box->resize(group.Box->width(), group.Box->height() + panel->height());
    }
    group.Props.push_back(std::move(prop));
}

std::uint32_t TPropertyFrm::GetPropertyValue(Bo_ns::IHWInfo* property) const
{
    const std::uint32_t index = Number(property, u"DWIndex");
    const std::uint32_t width = Width(property);
    const std::uint32_t offset = Number(property, u"BitOfs");
    if (!FWords || index >= FWords->Size() || width == 0 || offset >= 32)
        return 0;
    return ((*FWords)[index] >> offset) & Mask(width);
}

void TPropertyFrm::SetPropertyValue(Bo_ns::IHWInfo* property, std::uint32_t value)
{
    const std::uint32_t index = Number(property, u"DWIndex");
    const std::uint32_t width = Width(property);
    const std::uint32_t offset = Number(property, u"BitOfs");
    if (!FWords || index >= FWords->Size() || width == 0 || offset >= 32)
        return;
    const std::uint32_t field = Mask(width) << offset;
    std::uint32_t& word = (*FWords)[index];
    word = (word & ~field) | ((value << offset) & field);
}

const Qvd_ns::TQVFrameClass FrameClass_TPropertyFrm{u"TPropertyFrm", &CreateFrameOf<TPropertyFrm>};

}  // namespace Quorvel_ns
