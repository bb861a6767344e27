#include "AboutLayer/Dialogs/GabInfoTab.h"

#include "AboutLayer/AboutClientInterface.h"
#include "BasicQtGui/Dialogs/DialogButtons.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace AboutLayer {

GabInfoTab::GabInfoTab(AboutClientInterface* client, QWidget* parent)
    : GabTabBase(client, parent)
{
    auto* notice = new QLabel(tr("Mention this information when contacting Korvane support"));
    notice->setWordWrap(true);

    m_text = new QTextEdit;
    m_text->setObjectName(QStringLiteral("supportText"));
    m_text->setReadOnly(true);
    // One report line per line: a wrapped value reads as a line of its own.
    m_text->setLineWrapMode(QTextEdit::NoWrap);

    auto* copy = new QPushButton(tr("Copy to Clipboard"));
    copy->setObjectName(QStringLiteral("copyToClipboard"));
    DialogButtons::returnPressesNone({copy});
    connect(copy, &QPushButton::clicked, this, &GabInfoTab::CopyToClipboardClicked);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(notice);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
}

void GabInfoTab::updateContents()
{
    if (!client())
        return;
    m_text->setPlainText(tr("Generating support info, this might take a few minutes."));
    // Lets the notice be painted before the report blocks the interface.
    QTimer::singleShot(100, this, &GabInfoTab::UpdateSupportInfo);
}

void GabInfoTab::UpdateSupportInfo()
{
    // The report holds names of files and processes: never read as markup.
    const QString report = QString::fromStdString(client()->supportInfo());
    alignLabelledValues(report);
    m_text->setPlainText(report);
}

void GabInfoTab::alignLabelledValues(const QString& report)
{
    // A labelled line is "label:", a tab and the value: the first tab stop lies past the widest
    // label, so every value starts in one column.
    const QFontMetricsF metrics(m_text->font());
    qreal widest = 0;
    for (const QStringView line : QStringView(report).split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0 && line.at(tab - 1) == QLatin1Char(':'))
            widest = qMax(widest, metrics.horizontalAdvance(line.left(tab).toString()));
    }
    if (widest > 0)
        m_text->setTabStopDistance(widest + metrics.horizontalAdvance(QStringLiteral("  ")));
}

void GabInfoTab::CopyToClipboardClicked(bool)
{
    QGuiApplication::clipboard()->setText(m_text->toPlainText(), QClipboard::Clipboard);
}

} // namespace AboutLayer
