#pragma once

#include "Mantlelib/Records/Variable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace GuiLib {

struct VariableInfo;
class VariablesView;

// The argument fields of a variable reference beside the variables view's lists: the variable's
// own arguments (at most three), the list choice (Index, Separator, Prefix and Suffix), the date
// format or number precision, and the text manipulations of Text variables. It shows the fields
// that apply to one variable, turns them into argument items and fills them from a parsed
// reference. Every edit a user makes is reported to the view (argumentChangedHandler); filling
// the fields (configure, setValues) reports nothing. The build button calls the view's
// buidLocationPathHandler.
//
// A field refuses a value that would not read back from the reference it goes into
// (StaticVariableManager::argumentValueFault), and the Segment field also a value its own pattern
// does not take whole (one to three digits, "-" or ",", one to three digits: "12-" is half typed):
// it keeps the text, red, with the reason as its tool tip (FieldRefusal), and the view inserts
// nothing while a field whose value goes into the reference refuses its text. Every change of that is told to the view (argumentsJudged), whether typed, filled
// in or a list choice moved to another field.
//
// Type numbers: 0 Text, 4 Rational, 5 Date (others have no format and no text manipulations).
// Object names (tests, style sheets): "argument1Label".."argument3Label", "argument1Edit"..
// "argument3Edit", "formatLabel", "formatEdit", "indexRadio", "indexEdit", "separatorRadio",
// "separatorEdit", "prefixSuffixRadio", "prefixEdit", "suffixEdit", "buildButton",
// "manipulationsLabel", "spaceCombo", "caseCombo", "afterEdit", "beforeEdit", "segmentEdit",
// "searchEdit". Main thread only.
class ArgumentsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ArgumentsWidget(VariablesView* view);

    void hideAll();
    // Shows and labels the fields of one variable of `group`, empty.
    void configure(const VariableInfo& variable, const QString& group);
    // Fills the fields from the arguments of a parsed reference to a variable of type `type`.
    void setValues(const Variable& variable, int type);

    // The argument items of the fields for a variable of `type` with the argument names `names`
    // (the catalogue's, required first) of which `required` must be written even when empty.
    QList<Argument> arguments(int type, const QStringList& names, const QStringList& required) const;
    // The first field shown and in use (not off with its list choice) that refuses its text; null
    // when none does.
    QLineEdit* refusingField() const;

private:
    struct NamedEdit
    {
        QLabel* label;
        QLineEdit* edit;
    };

    // The rows of the grid: the variable's own arguments (rows 0 to 2), the format (3), the list
    // choice (3 to 6), the build button (7) and the text manipulations (8 to 14).
    void addOwnArgumentRows(QGridLayout* grid);
    void addFormatRow(QGridLayout* grid);
    void addListChoiceRows(QGridLayout* grid);
    // One of the three list choices at a time; each enables its own fields.
    void groupListChoice();
    void addBuildButton(QGridLayout* grid);
    void addManipulationRows(QGridLayout* grid);

    QLineEdit* lineEdit(const char* objectName, const QString& toolTip);
    QRadioButton* radioButton(const char* objectName, const QString& text, const QString& toolTip);
    QComboBox* comboBox(const char* objectName, std::initializer_list<const char*> words, const QString& toolTip);
    QList<QWidget*> listWidgets() const;
    QList<QWidget*> manipulationWidgets() const;
    void report(const QString& text);
    void judge(QLineEdit* edit);

    VariablesView* m_view;
    bool m_reporting = true;
    QString m_argumentNames[3];
    NamedEdit m_ownArguments[3];
    QLabel* m_formatLabel;
    QLineEdit* m_formatEdit;
    QButtonGroup* m_listChoice;
    QRadioButton* m_indexRadio;
    QLineEdit* m_indexEdit;
    QRadioButton* m_separatorRadio;
    QLineEdit* m_separatorEdit;
    QRadioButton* m_prefixSuffixRadio;
    QLineEdit* m_prefixEdit;
    QLineEdit* m_suffixEdit;
    QPushButton* m_buildButton;
    QLabel* m_manipulationsLabel;
    QLabel* m_spaceLabel;
    QComboBox* m_spaceCombo;
    QLabel* m_caseLabel;
    QComboBox* m_caseCombo;
    NamedEdit m_after;
    NamedEdit m_before;
    NamedEdit m_segment;
    NamedEdit m_search;
};

} // namespace GuiLib
