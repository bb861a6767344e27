#include "GuiLib/StyleSheets/StyleSheetEditor.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>

namespace GuiLib {

StyleSheetEditor::StyleSheetEditor(QWidget* parent)
    : QDialog(parent)
    , m_styleCombo(new QComboBox(this))
    , m_styleSheetCombo(new QComboBox(this))
    , m_styleTextEdit(new QTextEdit(this))
    , m_applyButton(new QPushButton(tr("&Apply"), this))
{
    setObjectName(QStringLiteral("styleSheetEditor"));
    setWindowTitle(tr("Style Editor"));
    m_styleCombo->setObjectName(QStringLiteral("styleCombo"));
    m_styleSheetCombo->setObjectName(QStringLiteral("styleSheetCombo"));
    m_styleTextEdit->setObjectName(QStringLiteral("styleTextEdit"));
    m_styleTextEdit->setAcceptRichText(false);
    m_applyButton->setObjectName(QStringLiteral("applyButton"));
    m_applyButton->setEnabled(false);
    // The editor's one action: Return in a style list applies the edited sheet, once there is one.
    DialogButtons::returnPresses(this, m_applyButton);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Style:"), this), 0, 0);
    layout->addWidget(m_styleCombo, 0, 1);
    layout->addWidget(new QLabel(tr("Style Sheet:"), this), 0, 2);
    layout->addWidget(m_styleSheetCombo, 0, 3);
    layout->setColumnStretch(4, 1);
    layout->addWidget(m_styleTextEdit, 1, 0, 1, 5);
    layout->addWidget(m_applyButton, 2, 4, Qt::AlignRight);

    m_styleCombo->addItems(QStyleFactory::keys());
    selectCurrentStyle();
    m_styleSheetCombo->addItems({ QStringLiteral("Default"), QStringLiteral("Torvex") });
    m_styleSheetCombo->setCurrentText(QStringLiteral("Torvex"));
    loadStyleSheet(QStringLiteral("Torvex"));
    // The text shown before the edit signal is connected: showing it is no edit, so Apply stays off.
    m_styleTextEdit->setPlainText(qApp->styleSheet());

    connect(m_styleCombo, &QComboBox::textActivated, this, &StyleSheetEditor::styleComboActivated);
    connect(m_styleSheetCombo, &QComboBox::textActivated, this, &StyleSheetEditor::styleSheetComboActivated);
    connect(m_styleTextEdit, &QTextEdit::textChanged, this, &StyleSheetEditor::styleTextEditChanged);
    connect(m_applyButton, &QPushButton::clicked, this, &StyleSheetEditor::applyButtonClicked);
}

void StyleSheetEditor::loadStyleSheet(const QString& name)
{
    QFile file(QStringLiteral(":/StyleSheets/") + name.toLower() + QStringLiteral(".qss"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString styleSheet = QString::fromLatin1(file.readAll());
    m_styleTextEdit->setPlainText(styleSheet);
    qApp->setStyleSheet(styleSheet);
    m_applyButton->setEnabled(false);
}

void StyleSheetEditor::styleComboActivated(const QString& styleName)
{
    QApplication::setStyle(styleName);
    m_applyButton->setEnabled(false);
}

void StyleSheetEditor::styleSheetComboActivated(const QString& sheetName)
{
    loadStyleSheet(sheetName);
}

void StyleSheetEditor::styleTextEditChanged()
{
    m_applyButton->setEnabled(true);
}

void StyleSheetEditor::applyButtonClicked()
{
    qApp->setStyleSheet(m_styleTextEdit->toPlainText());
    m_applyButton->setEnabled(false);
}

void StyleSheetEditor::selectCurrentStyle()
{
    // Qt's style classes are named "Q<name>Style"; the Macintosh style is listed by its long name.
    const QString className = QString::fromLatin1(drawingStyle()->metaObject()->className());
    if (className == QLatin1String("QMacStyle")) {
        m_styleCombo->setCurrentText(QStringLiteral("Macintosh (Aqua)"));
        return;
    }
    static const QRegularExpression styleClass(QRegularExpression::anchoredPattern(QStringLiteral("Q(.*)Style")));
    const QRegularExpressionMatch match = styleClass.match(className);
    if (match.hasMatch())
        m_styleCombo->setCurrentIndex(m_styleCombo->findText(match.captured(1), Qt::MatchFixedString));
}

const QStyle* StyleSheetEditor::drawingStyle()
{
    // Under an application style sheet the application's style is Qt's style-sheet wrapper; the
    // style it draws with is the application's other style object (owned by the application or
    // by the wrapper).
    const QStyle* style = QApplication::style();
    if (!style->inherits("QStyleSheetStyle"))
        return style;
    const QList<QStyle*> styles = qApp->findChildren<QStyle*>();
    for (const QStyle* candidate : styles) {
        if (!candidate->inherits("QStyleSheetStyle"))
            return candidate;
    }
    return style;
}

} // namespace GuiLib
