#pragma once

#include <QGroupBox>
#include <QString>

#include <functional>
#include <vector>

class QRadioButton;

namespace Controls {

/// A captioned group of radio buttons, one per item, of which at most one is checked. Each
/// item carries an object pointer it does not own, as list entries do. The buttons stand in
/// one column, spread evenly over the room below the caption.
class TRadioGroup : public QGroupBox
{
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    ~TRadioGroup() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    /// The item's text; empty outside the items.
    QString ItemText(int index) const;
    /// The item's object; null outside the items.
    void* ItemObject(int index) const;
    /// Gives an existing item a new text and object; its button and check state stay.
    void SetItem(int index, const QString& text, void* object);
    /// Answers the new item's index.
    int AddItem(const QString& text, void* object = nullptr);
    /// An index outside 0..Count adds at the end.
    void InsertItem(int index, const QString& text, void* object = nullptr);
    /// Removes the item and its button; a checked one leaves no item checked.
    void DeleteItem(int index);
    void ClearItems();
    /// The first item holding the object, -1 when none does.
    int IndexOfObject(const void* object) const;
    /// The button of an item, null outside the items.
    QRadioButton* Button(int index) const;

    /// Brackets a run of item changes: the buttons are arranged and painted once, at the end
    /// of the outermost bracket.
    void BeginUpdate();
    void EndUpdate();

    /// The checked item, -1 when none is.
    int GetItemIndex() const;
    /// Checks the item; -1 or an index outside the items leaves none checked.
    void SetItemIndex(int index);

    /// The buttons fill the columns top to bottom, one column after the other; a count below
    /// 1 is taken as 1.
    int Columns() const { return FColumns; }
    void SetColumns(int columns);

    /// Called when the user checks an item by clicking its button or by its key.
    std::function<void()> OnClick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TItem
    {
        QRadioButton* Button;
        void* Object;
    };

    bool IsItem(int index) const { return index >= 0 && index < Count(); }
    QRadioButton* MakeButton(const QString& text);
    /// Places the buttons unless an update bracket is open.
    void ArrangeButtons();

    std::vector<TItem> FItems;
    int FUpdateCount = 0;
    int FColumns = 1;
    bool FUpdatesWereEnabled = true;
};

}  // namespace Controls
