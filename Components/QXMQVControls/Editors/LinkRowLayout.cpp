/*
 * Places the controls of a link row from shared editor constants, counted from the row's top, and
 * tells where a further control may follow.
 */
#include "LinkRowLayout.h"

#include <Components/QXMObjectEditor/Qt/Editors/EditorLayoutConstants.h>

#include <QLabel>
#include <QPushButton>

namespace Qxm_ctrls {

namespace {

constexpr std::int32_t LinkLabelWidth = 100;
constexpr std::int32_t LinkButtonGap = 10;

}  // namespace

void PlaceLinkRow(QLabel* label, QWidget* link, QPushButton* button, std::int32_t top)
{
    label->setGeometry(LabelLeft, top + LabelTop, LinkLabelWidth, label->height());
    link->setGeometry(ValueControlLeft, top + ValueControlTop, ValueFieldWidth, ValueControlHeight);
    // QRect::right() is left + width - 1, hence the + 1: a link at 100, 200 wide, ends at 299 and
    // puts the button at 310. The link must be placed first.
    button->setGeometry(link->geometry().right() + 1 + LinkButtonGap, top + ButtonTop, ButtonWidth,
                        ButtonHeight);
}

std::int32_t RightOfLinkButton(const QPushButton* button)
{
    return button->geometry().right() + 1 + LinkButtonGap;
}

}  // namespace Qxm_ctrls
