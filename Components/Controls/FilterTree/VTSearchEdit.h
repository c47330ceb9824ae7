#pragma once

#include <Platform/Ui/VirtualKeys.h>

#include <QLineEdit>

#include <functional>

namespace Vtfilterablestringtree {

/// The edit of the search bar. Escape never reaches its parents, so ending a search does not
/// also close the window around the tree.
class TVTSearchEdit : public QLineEdit
{
public:
    explicit TVTSearchEdit(QWidget* parent);

    /// Sees every key first; setting the key to 0 consumes it.
    std::function<void(
        QObject* sender, Platform::Ui::TVirtualKey& key, Platform::Ui::TShiftState shift)>
        OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace Vtfilterablestringtree
