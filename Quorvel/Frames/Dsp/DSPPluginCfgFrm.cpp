#include "DSPPluginCfgFrm.h"

#include <QXMQVLogic/Dsp/DSPPluginEditor.h>

#include <QPushButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr int TopPanelHeight = 41;
constexpr int ClientBorder = 5;

}  // namespace

TDSPPluginCfgFrm::TDSPPluginCfgFrm(QWidget* owner, Qvlogic_ns::IQXMDSPPluginEditor* editor)
    : TBaseFrame(owner, FrameClass_TDSPPluginCfgFrm)
    , Panel3(new QWidget(this))
    , Button1(new QPushButton(QStringLiteral("Reset parameters to firmware default"), Panel3))
    , Panel5(new QWidget(this))
    , FEditor(editor)
{
    setObjectName(QStringLiteral("DSPPluginCfgFrm"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(TopPanelHeight);
    auto* top = new QVBoxLayout(Panel3);
    Button1->setObjectName(QStringLiteral("Button1"));
    top->addWidget(Button1, 0, Qt::AlignLeft);
    outer->addWidget(Panel3);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* client = new QVBoxLayout(Panel5);
    client->setContentsMargins(ClientBorder, ClientBorder, ClientBorder, ClientBorder);
    outer->addWidget(Panel5, 1);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TDSPPluginCfgFrm::~TDSPPluginCfgFrm() = default;

void TDSPPluginCfgFrm::Rebuild(const Bo_ns::TObjectsList& list)
{
    FPlugins.Clear();
    for (const Bo_ns::TListObject& entry : list)
        FPlugins.Add(Bo_ns::TListObject(&entry));
    FFocusedTag = -1;
}

void TDSPPluginCfgFrm::Button1Click()
{
    if (FEditor)
        (void)FEditor->ResetToDefault();
}

// Made only by its hosts, with their controller's plug-in editor.
const Qvd_ns::TQVFrameClass FrameClass_TDSPPluginCfgFrm{u"TDSPPluginCfgFrm", nullptr};

}  // namespace Quorvel_ns
