#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTextEdit;
class QValidator;

namespace GuiLib {

// The multi-line text editor of the property editors: an explanatory label, a plain-text area, an
// optional "Define variables" button that inserts a text built in the single-line variables
// editor, and an error line ("Syntax error") shown while the validator does not accept the text,
// with OK disabled. The text is set and read as plain text, so a value that looks like markup
// comes back exactly as it was. The initial text is not validated: a stored value the validator
// would refuse can be kept with OK. The caller converts stored values into lines and back.
//
// Object names (for style sheets and tests): "textEdit", "descriptionLabel", "errorIcon".
// Run it with exec() and read text() after an accepted run. Main thread only.
class ValidatedTextDialog : public QDialog
{
    Q_OBJECT

public:
    // `validator` may be null (no validation); it is not owned and must outlive the dialog.
    // `propertyName` is passed on when variables are defined. An empty `labelText` hides the label.
    ValidatedTextDialog(QWidget* parent, const QString& title, const QString& labelText, const QString& text,
                        const QString& propertyName, QValidator* validator, bool showVariablesButton);

    // The edited text, lines separated by line feeds.
    QString text() const;

protected slots:
    void editorTextChanged();
    void defineVarBtnClicked();

private:
    void setErrorShown(bool shown);

    QString m_propertyName;
    bool m_showVariablesButton;
    QTextEdit* m_textEdit;
    QLabel* m_descriptionLabel;
    QPushButton* m_defineVariablesButton;
    QLabel* m_errorIcon;
    QLabel* m_errorText;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QValidator* m_validator;
};

} // namespace GuiLib
