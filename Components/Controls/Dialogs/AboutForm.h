/*
 * Declares the about dialog, which is complete once constructed: texts and rows are set there, and
 * the one setter left for later switches the components page. The accessors hand out the inner
 * widgets themselves, so a caller can read or change them directly.
 */
#pragma once

#include <Platform/Text/UString.h>

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace Aboutdlg {

/// The about box: the program's title, version, information and time stamp, and the support
/// files it carries.
class TAboutForm : public QDialog
{
public:
    // The program version is packed, one number per byte; date and time are shown as given, joined
    // by a comma.
    TAboutForm(QWidget* owner,
               const Platform::UString& date,
               const Platform::UString& time,
               const Platform::UString& info,
               std::int32_t dataSpecVersion,
               std::uint32_t programVersion);

    /// Whether the components page has rows to show.
    bool HasComponents() const { return FHasComponents; }
    // Does not look at HasComponents, so the caller decides whether an empty page may show.
    void SetComponentsVisible(bool visible);
    bool ComponentsVisible() const;

    // The widgets returned here and below belong to the form and must not be used after it is
    // gone.
    QPushButton* Button1() const { return FButton1; }
    QTabWidget* PageControl1() const { return FPageControl1; }
    QLabel* LabelTitle() const { return FLabelTitle; }
    QLabel* LabelVersion() const { return FLabelVersion; }
    QLabel* LabelInfo() const { return FLabelInfo; }
    QLabel* LabelTimestamp() const { return FLabelTimestamp; }
    QLabel* ImgMainIcon() const { return FImgMainIcon; }
    QTreeWidget* LvComponents() const { return FLvComponents; }

private:
    void FillComponents();

    QPushButton* FButton1 = nullptr;
    QTabWidget* FPageControl1 = nullptr;
    QWidget* FTabSheet1 = nullptr;
    QWidget* FTabSheet3 = nullptr;
    QLabel* FImgMainIcon = nullptr;
    QLabel* FLabelTitle = nullptr;
    QLabel* FLabelVersion = nullptr;
    QLabel* FLabelInfo = nullptr;
    QLabel* FLabelTimestamp = nullptr;
    QLabel* FImage2 = nullptr;
    QTreeWidget* FLvComponents = nullptr;
    // Set by FillComponents; true once at least one row was added.
    bool FHasComponents = false;
};

}  // namespace Aboutdlg
