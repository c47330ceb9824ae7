#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace Qxmnonmodalmsgbox {

/// A small message window that does not block its owner.
class TQXMNonModalMsgBox : public QDialog
{
public:
    explicit TQXMNonModalMsgBox(QWidget* owner = nullptr);

    QLabel* lblMsg() const { return FLblMsg; }
    QPushButton* Button1() const { return FButton1; }

    void Button1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormClose();

    QLabel* FLblMsg = nullptr;
    QPushButton* FButton1 = nullptr;
};

}  // namespace Qxmnonmodalmsgbox
