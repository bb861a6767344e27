#pragma once

#include <QDialog>

class QTabWidget;

namespace AboutLayer {

class AboutClientInterface;

// The modal About dialog: the About picture beside the About and Support info tabs and OK. A tab
// is filled once when it is selected (the About tab already at construction).
class GabAboutDialog : public QDialog
{
    Q_OBJECT

public:
    GabAboutDialog(AboutClientInterface* client, QWidget* parent);

    // The Support info tab for 2, else the About tab.
    void selectStartTab(int startTab);

    // The dialog's fixed size for its size hint: at least 20/13 as wide as high.
    static QSize fixedSizeFor(const QSize& sizeHint);
    // Where the About picture is loaded from: a relative path is taken in the documents folder; a Qt
    // resource path (one that starts with a colon and a slash) and an absolute path are used as they
    // are.
    static QString picturePath(const QString& pictureFile, const QString& documentsPath);

private slots:
    void CurrentTabChanged(int index);
    void RightButton2Action();

private:
    QTabWidget* m_tabs;
};

} // namespace AboutLayer
