#include <PlatformQt/WrapLayout.h>

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// Items of 40 x 20 and one of 60 x 30, in that order.
struct TRow
{
    QWidget Bar;
    PlatformQt::TWrapLayout* Layout = new PlatformQt::TWrapLayout(&Bar, 2);
    std::vector<QWidget*> Items;
    TRow()
    {
        for (const QSize size : {QSize(40, 20), QSize(40, 20), QSize(60, 30)}) {
            auto* item = new QWidget(&Bar);
            item->setFixedSize(size);
            Layout->addWidget(item);
            Items.push_back(item);
        }
    }
};

TEST(WrapLayoutTest, ItemsThatDoNotFitTheRowStartTheNext)
{
    const struct
    {
        int Width;
        int Height;
        QPoint Last;
    } cases[] = {
        {200, 30, {84, 0}},  // one row: 40 + 2 + 40 + 2 + 60
        {144, 30, {84, 0}},  // exactly
        {143, 52, {0, 22}},  // the last wraps below the first row of 20
        {30, 74, {0, 44}},   // each item alone; none is dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Width);
        TRow row;
        EXPECT_EQ(row.Layout->heightForWidth(c.Width), c.Height);
        row.Layout->setGeometry(QRect(0, 0, c.Width, c.Height));
        EXPECT_EQ(row.Items.back()->geometry().topLeft(), c.Last);
        EXPECT_EQ(row.Items.back()->size(), QSize(60, 30));
    }
}

TEST(WrapLayoutTest, TheHintIsOneRowAndTheMinimumNoWidth)
{
    TRow row;
    EXPECT_EQ(row.Layout->sizeHint(), QSize(144, 30));
    EXPECT_EQ(row.Layout->minimumSize(), QSize(0, 30));
    row.Items[0]->hide();
    EXPECT_EQ(row.Layout->sizeHint(), QSize(102, 30));
}

}  // namespace
