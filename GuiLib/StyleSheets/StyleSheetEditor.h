#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QStyle;
class QTextEdit;

namespace GuiLib {

// A small dialog for trying Qt styles and style sheets on the running application: the style
// combo box switches the application style at once; the style sheet combo box loads a named sheet
// from ":/StyleSheets/<name>.qss" when there is one; the text shows the application's style sheet,
// and Apply installs the edited text. Main thread only.
class StyleSheetEditor : public QDialog
{
    Q_OBJECT

public:
    explicit StyleSheetEditor(QWidget* parent = nullptr);

    // Shows, installs and marks as applied the sheet ":/StyleSheets/<name in lower case>.qss";
    // nothing happens when there is no such resource.
    void loadStyleSheet(const QString& name);

private slots:
    void styleComboActivated(const QString& styleName);
    void styleSheetComboActivated(const QString& sheetName);
    void styleTextEditChanged();
    void applyButtonClicked();

private:
    void selectCurrentStyle();
    // The style the application draws with, under its style sheet if it has one.
    static const QStyle* drawingStyle();

    QComboBox* m_styleCombo;
    QComboBox* m_styleSheetCombo;
    QTextEdit* m_styleTextEdit;
    QPushButton* m_applyButton;
};

} // namespace GuiLib
