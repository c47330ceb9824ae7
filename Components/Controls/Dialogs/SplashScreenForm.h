#pragma once

#include <QWidget>

class QLabel;
class QFrame;

namespace Progressmontree {
class TProgressMonTreeFrm;
}

namespace Splashscreen {

/// The product family the program configures; the splash names it under the title.
inline constexpr const char16_t* AppVariantText = u"Series K7";

/// The start-up picture with the program's title and version and a progress monitor that
/// shows the start-up tasks while it is up.
class TSplashScreenForm : public QWidget
{
public:
    /// Loads the picture and makes the embedded monitor the process's progress monitor.
    explicit TSplashScreenForm(QWidget* parent = nullptr);
    /// Takes the monitor back from the progress functions when it is still theirs.
    ~TSplashScreenForm() override;

    /// Fills the texts, activates the progress monitor and shows the form.
    void ShowSplash();

    QLabel* LblTitle() const { return FLblTitle; }
    QLabel* LblVersion() const { return FLblVersion; }
    QLabel* LblDbgInfo() const { return FLblDbgInfo; }
    QLabel* LblAppVariant() const { return FLblAppVariant; }
    QLabel* ScreenImageMain() const { return FScreenImageMain; }
    Progressmontree::TProgressMonTreeFrm* ProgMon() const { return FProgMon; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void LoadMainPicture();

    QFrame* FPanel = nullptr;
    QLabel* FScreenImageTop = nullptr;
    QLabel* FScreenImageMain = nullptr;
    QLabel* FScreenImageBottom = nullptr;
    QLabel* FLblTitle = nullptr;
    QLabel* FLblVersion = nullptr;
    QLabel* FLblDbgInfo = nullptr;
    QLabel* FLblAppVariant = nullptr;
    Progressmontree::TProgressMonTreeFrm* FProgMon = nullptr;
};

}  // namespace Splashscreen
