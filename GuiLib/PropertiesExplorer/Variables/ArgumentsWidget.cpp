#include "GuiLib/PropertiesExplorer/Variables/ArgumentsWidget.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "Foundation/QtBridge/GflTranslate.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesModel.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesView.h"
#include "Mantlelib/Variables/StaticVariableManager.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>


namespace GuiLib {

namespace Parts = EditorDialogParts;

namespace {

constexpr int kText = 0;
constexpr int kRational = 4;
constexpr int kDate = 5;

bool sameWord(const QString& a, const QLatin1String& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool containsWord(const QStringList& words, const QLatin1String& word)
{
    return words.contains(word, Qt::CaseInsensitive);
}

void setToolTips(const QList<QWidget*>& widgets, const QString& toolTip)
{
    for (QWidget* widget : widgets)
        widget->setToolTip(toolTip);
}

void setShown(const QList<QWidget*>& widgets, bool shown)
{
    for (QWidget* widget : widgets)
        widget->setVisible(shown);
}

QString chosenWord(const QComboBox* combo)
{
    return combo->currentData().toString();
}

void chooseWord(QComboBox* combo, const QString& word)
{
    const int found = word.isEmpty() ? -1 : combo->findData(word);
    combo->setCurrentIndex(found < 0 ? 0 : found);
}

} // namespace

ArgumentsWidget::ArgumentsWidget(VariablesView* view)
    : QWidget(view)
    , m_view(view)
{
    // Labels in the first column, fields in the second; configure shows the rows of one variable.
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    grid->setContentsMargins(2, 2, 2, 2);
    addOwnArgumentRows(grid);
    addFormatRow(grid);
    addListChoiceRows(grid);
    addBuildButton(grid);
    addManipulationRows(grid);
    grid->setRowStretch(15, 10);

    m_ownArguments[2].label->hide();
    m_ownArguments[2].edit->hide();
    m_buildButton->hide();
}

void ArgumentsWidget::addOwnArgumentRows(QGridLayout* grid)
{
    for (int i = 0; i < 3; ++i) {
        const QByteArray number = QByteArray::number(i + 1);
        m_ownArguments[i].label = Parts::plainLabel(tr("Argument"), this);
        m_ownArguments[i].label->setObjectName(QStringLiteral("argument%1Label").arg(i + 1));
        m_ownArguments[i].edit = lineEdit(QByteArray("argument" + number + "Edit").constData(), QString());
        grid->addWidget(m_ownArguments[i].label, i, 0);
        grid->addWidget(m_ownArguments[i].edit, i, 1);
    }
}

void ArgumentsWidget::addFormatRow(QGridLayout* grid)
{
    m_formatLabel = Parts::plainLabel(tr("Format"), this);
    m_formatLabel->setObjectName(QStringLiteral("formatLabel"));
    m_formatEdit = lineEdit("formatEdit", QString());
    grid->addWidget(m_formatLabel, 3, 0);
    grid->addWidget(m_formatEdit, 3, 1);
}

void ArgumentsWidget::addListChoiceRows(QGridLayout* grid)
{
    m_indexRadio = radioButton(
        "indexRadio", tr("Index"), tr("Selects a single item from the list indicated by the specified one-based index"));
    m_indexEdit = lineEdit("indexEdit", tr("The one-based index of the desired list item"));
    m_separatorRadio = radioButton("separatorRadio", tr("Separator"),
                                   tr("Concatenates all list items on a single line with the specified separator "
                                      "(default separator is semicolon)"));
    m_separatorEdit = lineEdit("separatorEdit", tr("The character or string to be inserted between consecutive items"));
    m_prefixSuffixRadio = radioButton("prefixSuffixRadio", tr("Prefix\nSuffix"),
                                      tr("Produces a line for each list item with the specified prefix and suffix on "
                                         "each line (at least one of both must be nonempty)"));
    m_prefixEdit = lineEdit("prefixEdit", tr("The string added at the beginning of each line"));
    m_suffixEdit = lineEdit("suffixEdit", tr("The string added at the end of each line"));
    grid->addWidget(m_indexRadio, 3, 0);
    grid->addWidget(m_indexEdit, 3, 1);
    grid->addWidget(m_separatorRadio, 4, 0);
    grid->addWidget(m_separatorEdit, 4, 1);
    grid->addWidget(m_prefixSuffixRadio, 5, 0, 2, 1, Qt::AlignVCenter);
    grid->addWidget(m_prefixEdit, 5, 1);
    grid->addWidget(m_suffixEdit, 6, 1);
    groupListChoice();
}

void ArgumentsWidget::groupListChoice()
{
    m_listChoice = new QButtonGroup(this);
    m_listChoice->setExclusive(true);
    m_listChoice->addButton(m_indexRadio);
    m_listChoice->addButton(m_separatorRadio);
    m_listChoice->addButton(m_prefixSuffixRadio);
    connect(m_indexRadio, &QRadioButton::toggled, m_indexEdit, &QWidget::setEnabled);
    connect(m_separatorRadio, &QRadioButton::toggled, m_separatorEdit, &QWidget::setEnabled);
    connect(m_prefixSuffixRadio, &QRadioButton::toggled, m_prefixEdit, &QWidget::setEnabled);
    connect(m_prefixSuffixRadio, &QRadioButton::toggled, m_suffixEdit, &QWidget::setEnabled);
    m_indexRadio->setChecked(true);
    m_separatorEdit->setEnabled(false);
    m_prefixEdit->setEnabled(false);
    m_suffixEdit->setEnabled(false);
    // A refused value in a list field that goes out of use no longer holds the insertion back.
    connect(m_listChoice, &QButtonGroup::buttonToggled, m_view, &VariablesView::argumentsJudged);
}

void ArgumentsWidget::addBuildButton(QGridLayout* grid)
{
    m_buildButton = new QPushButton(tr("Build location path"), this);
    m_buildButton->setObjectName(QStringLiteral("buildButton"));
    m_buildButton->setToolTip(tr("Invoke build location path dialog"));
    m_buildButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_buildButton->setMinimumWidth(m_buildButton->sizeHint().width());
    connect(m_buildButton, &QPushButton::clicked, m_view, &VariablesView::buidLocationPathHandler);
    grid->addWidget(m_buildButton, 7, 1);
}

void ArgumentsWidget::addManipulationRows(QGridLayout* grid)
{
    m_manipulationsLabel = Parts::plainLabel(tr("Text manipulations"), this);
    m_manipulationsLabel->setObjectName(QStringLiteral("manipulationsLabel"));
    m_manipulationsLabel->setMinimumHeight(25);
    grid->addWidget(m_manipulationsLabel, 8, 0, 1, 2);

    m_spaceLabel = Parts::plainLabel(tr("Space"), this);
    m_spaceCombo = comboBox("spaceCombo", {QT_TR_NOOP("trim"), QT_TR_NOOP("norm")},
                            tr("trim = leading and trailing white space removed\nnorm = trimmed and consecutive white "
                               "space compressed to a single space"));
    m_caseLabel = Parts::plainLabel(tr("Case"), this);
    m_caseCombo = comboBox("caseCombo",
                           {QT_TR_NOOP("upper"), QT_TR_NOOP("lower"), QT_TR_NOOP("first"), QT_TR_NOOP("word")},
                           tr("The string converted to the specified case\n(first = first character is upper case;\n"
                              "word = first character of every word is upper case)"));
    m_after = {Parts::plainLabel(tr("After"), this),
               lineEdit("afterEdit", tr("The substring after (and not including) the last occurrence of the search "
                                        "string"))};
    m_after.label->setBuddy(m_after.edit);
    m_before = {Parts::plainLabel(tr("Before"), this),
                lineEdit("beforeEdit", tr("The substring before (and not including) the first occurrence of the "
                                          "search string"))};
    m_segment = {Parts::plainLabel(tr("Segment"), this),
                 lineEdit("segmentEdit", tr("The substring between and including the characters indicated by the "
                                            "indices"))};
    TorvexSupportCommon::guardLineEdit(
        m_segment.edit, new QRegularExpressionValidator(
                            QRegularExpression(QStringLiteral("^(\\d{1,3}(\\-|\\,)\\d{1,3})$")), m_segment.edit));
    m_search = {Parts::plainLabel(tr("Search"), this),
                lineEdit("searchEdit", tr("The first substring that matches the regular expression"))};
    int row = 9;
    for (const auto& [label, editor] : {std::pair<QLabel*, QWidget*>{m_spaceLabel, m_spaceCombo},
                                        {m_caseLabel, m_caseCombo},
                                        {m_after.label, m_after.edit},
                                        {m_before.label, m_before.edit},
                                        {m_segment.label, m_segment.edit},
                                        {m_search.label, m_search.edit}}) {
        label->setToolTip(editor->toolTip());
        grid->addWidget(label, row, 0);
        grid->addWidget(editor, row, 1);
        ++row;
    }
}

QRadioButton* ArgumentsWidget::radioButton(const char* objectName, const QString& text, const QString& toolTip)
{
    auto* radio = new QRadioButton(text, this);
    radio->setObjectName(QLatin1String(objectName));
    radio->setToolTip(toolTip);
    return radio;
}

QLineEdit* ArgumentsWidget::lineEdit(const char* objectName, const QString& toolTip)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(objectName));
    // A reference's values have no length limit of their own.
    TorvexSupportCommon::guardLineEdit(edit);
    edit->setToolTip(toolTip);
    connect(edit, &QLineEdit::textEdited, this, &ArgumentsWidget::report);
    // Every text the field shows, typed or filled in, is judged.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { judge(edit); });
    return edit;
}

void ArgumentsWidget::judge(QLineEdit* edit)
{
    QString fault = QVCore::StaticVariableManager::argumentValueFault(edit->text());
    // The segment's validator lets a half-typed value stand while it is typed; it is no value yet.
    if (fault.isEmpty() && edit == m_segment.edit && !edit->text().isEmpty() && !edit->hasAcceptableInput())
        fault = tr("A segment is two positions of one to three digits with \"-\" or \",\" between them, "
                   "such as 3-5 or 1,2.");
    FieldRefusal::setRefusal(edit, fault);
    m_view->argumentsJudged();
}

QLineEdit* ArgumentsWidget::refusingField() const
{
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (edit->isVisibleTo(this) && edit->isEnabled() && !FieldRefusal::refusal(edit).isEmpty())
            return edit;
    }
    return nullptr;
}

QComboBox* ArgumentsWidget::comboBox(const char* objectName, std::initializer_list<const char*> words,
                                     const QString& toolTip)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(objectName));
    combo->setEditable(false);
    combo->setToolTip(toolTip);
    combo->addItem(tr("----"), QString());
    for (const char* word : words)
        combo->addItem(tr(word), QLatin1String(word));
    // The item's text goes with the index, as the text-carrying signal of old did.
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, combo](int index) { report(combo->itemText(index)); });
    return combo;
}

void ArgumentsWidget::report(const QString& text)
{
    if (m_reporting)
        m_view->argumentChangedHandler(text);
}

QList<QWidget*> ArgumentsWidget::listWidgets() const
{
    return {m_indexRadio, m_indexEdit, m_separatorRadio, m_separatorEdit, m_prefixSuffixRadio, m_prefixEdit,
            m_suffixEdit};
}

QList<QWidget*> ArgumentsWidget::manipulationWidgets() const
{
    return {m_manipulationsLabel, m_spaceLabel,   m_spaceCombo,   m_caseLabel,    m_caseCombo,
            m_after.label,        m_after.edit,   m_before.label, m_before.edit,  m_segment.label,
            m_segment.edit,       m_search.label, m_search.edit};
}

void ArgumentsWidget::hideAll()
{
    for (const NamedEdit& argument : m_ownArguments)
        setShown({argument.label, argument.edit}, false);
    setShown({m_formatLabel, m_formatEdit, m_buildButton}, false);
    setShown(listWidgets(), false);
    setShown(manipulationWidgets(), false);
}

void ArgumentsWidget::configure(const VariableInfo& variable, const QString& group)
{
    const QScopedValueRollback<bool> quiet(m_reporting, false);

    setShown(listWidgets(), variable.isList);
    for (QLineEdit* edit : {m_indexEdit, m_separatorEdit, m_prefixEdit, m_suffixEdit})
        edit->clear();

    if (variable.type == kDate) {
        m_formatLabel->setText(tr("Format"));
        setToolTips({m_formatLabel, m_formatEdit},
                    tr("Date format string; leave blank for standard ISO 8601 format: yyyy-MM-ddThh:mm:ss.zzzZ"));
    } else if (variable.type == kRational) {
        m_formatLabel->setText(tr("Precision"));
        setToolTips({m_formatLabel, m_formatEdit},
                    tr("The number of digits after the decimal point (minimum 1, maximum 15); leave blank for "
                       "rational format (e.g. 3/8)"));
    } else {
        setToolTips({m_formatLabel, m_formatEdit}, QString());
    }

    const bool text = variable.type == kText;
    setShown(manipulationWidgets(), text);
    if (text) {
        m_spaceCombo->setCurrentIndex(0);
        m_caseCombo->setCurrentIndex(0);
        for (QLineEdit* edit : {m_after.edit, m_before.edit, m_segment.edit, m_search.edit})
            edit->clear();
    }

    m_formatEdit->clear();
    setShown({m_formatLabel, m_formatEdit}, variable.type == kDate || variable.type == kRational);

    const bool metadata = sameWord(group, QLatin1String("Metadata"));
    const QString metadataTips[3] = {
        tr("The name of the external dataset to be accessed, or empty/missing to indicate\nthe embedded dataset"),
        tr("The data model used for querying the data set; when empty/missing the data model is\nderived from the "
           "dataset; allowed values are 'XML', 'JDF' and 'XMP'\nThis argument can be omitted except when forcing a "
           "JDF data model to be queried using\nregular XML semantics (i.e. using 'evalToString' rather than "
           "'getString')"),
        tr("The location path or expression for selecting a field (or calculating a value) using syntax\nappropriate "
           "for the data model:\n    - XML: XPath expression (which includes XML location paths)\n    - JDF: JDF "
           "location path (which is really the same as an XML location path)\n    - XMP: XMP location path\nAll "
           "prefixes used in the location path or expression must occur in the default namespace\nmap for the data "
           "set; there is no way to specify explicit mappings"),
    };
    const QString noNames[3] = {tr("<NONAME 1>"), tr("<NONAME 2>"), tr("<NONAME 3>")};
    for (int i = 0; i < 3; ++i) {
        NamedEdit& argument = m_ownArguments[i];
        if (variable.arguments.size() <= i) {
            m_argumentNames[i].clear();
            setShown({argument.label, argument.edit}, false);
            continue;
        }
        const QString& name = variable.arguments.at(i);
        m_argumentNames[i] = name.isEmpty() ? noNames[i] : name;
        argument.label->setText(gflTranslate(QStringLiteral("VariableArgument"), m_argumentNames[i]));
        setToolTips({argument.label, argument.edit},
                    metadata ? metadataTips[i] : tr("Refer to the variable description to the left"));
        setShown({argument.label, argument.edit}, true);
        argument.edit->clear();
    }

    if (sameWord(group, QLatin1String("Database"))) {
        m_buildButton->setText(tr("Build SQL statement"));
        m_buildButton->show();
    } else if (metadata) {
        m_buildButton->setText(tr("Build location path"));
        m_buildButton->show();
    } else {
        m_buildButton->hide();
    }
}

void ArgumentsWidget::setValues(const Variable& variable, int type)
{
    const QScopedValueRollback<bool> quiet(m_reporting, false);

    const auto value = [&variable](const char* name) { return variable.getArgValue(QLatin1String(name)); };
    const auto has = [&variable](const char* name) { return variable.findArgument(QLatin1String(name)); };
    if (has("Index")) {
        m_indexRadio->setChecked(true);
        m_indexEdit->setText(value("Index"));
        for (QLineEdit* edit : {m_separatorEdit, m_prefixEdit, m_suffixEdit})
            edit->clear();
    } else if (has("Separator")) {
        m_separatorRadio->setChecked(true);
        m_separatorEdit->setText(value("Separator"));
        for (QLineEdit* edit : {m_indexEdit, m_prefixEdit, m_suffixEdit})
            edit->clear();
    } else if (has("Prefix") || has("Suffix")) {
        m_prefixSuffixRadio->setChecked(true);
        m_indexEdit->clear();
        m_separatorEdit->clear();
        m_prefixEdit->setText(value("Prefix"));
        m_suffixEdit->setText(value("Suffix"));
    }

    m_formatEdit->setText(has("Precision") ? value("Precision") : value("Format"));
    for (int i = 0; i < 3; ++i)
        m_ownArguments[i].edit->setText(variable.getArgValue(m_argumentNames[i]));

    if (type == kText) {
        chooseWord(m_spaceCombo, value("Space"));
        chooseWord(m_caseCombo, value("Case"));
        m_after.edit->setText(value("After"));
        m_before.edit->setText(value("Before"));
        m_segment.edit->setText(value("Segment"));
        m_search.edit->setText(value("Search"));
    }
}

QList<Argument> ArgumentsWidget::arguments(int type, const QStringList& names, const QStringList& required) const
{
    QList<Argument> items;
    const auto add = [&items](const QString& name, const QString& value) { items.append({name, value}); };
    const auto addFilled = [&add](const char* name, const QLineEdit* edit) {
        if (!edit->text().isEmpty())
            add(QLatin1String(name), edit->text());
    };

    for (int i = 0; i < 3 && i < names.size(); ++i) {
        const QString value = m_ownArguments[i].edit->text();
        if (!value.isEmpty() || required.contains(names.at(i), Qt::CaseInsensitive))
            add(names.at(i), value);
    }
    if (m_indexRadio->isChecked())
        addFilled("Index", m_indexEdit);
    if (m_separatorRadio->isChecked())
        addFilled("Separator", m_separatorEdit);
    if (m_prefixSuffixRadio->isChecked()) {
        addFilled("Prefix", m_prefixEdit);
        addFilled("Suffix", m_suffixEdit);
    }
    const bool formatRequired = containsWord(required, QLatin1String("Format"))
        || containsWord(required, QLatin1String("Precision"));
    if (!m_formatEdit->text().isEmpty() || formatRequired) {
        if (type == kDate)
            add(QStringLiteral("Format"), m_formatEdit->text());
        else if (type == kRational)
            add(QStringLiteral("Precision"), m_formatEdit->text());
    }
    if (type == kText) {
        if (!chosenWord(m_spaceCombo).isEmpty())
            add(QStringLiteral("Space"), chosenWord(m_spaceCombo));
        if (!chosenWord(m_caseCombo).isEmpty())
            add(QStringLiteral("Case"), chosenWord(m_caseCombo));
        addFilled("After", m_after.edit);
        addFilled("Before", m_before.edit);
        addFilled("Segment", m_segment.edit);
        addFilled("Search", m_search.edit);
    }
    return items;
}

} // namespace GuiLib
