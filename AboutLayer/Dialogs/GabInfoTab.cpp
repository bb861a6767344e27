#include "AboutLayer/Dialogs/GabInfoTab.h"

#include "AboutLayer/AboutClientInterface.h"

#include <QBoxLayout>
#include <QClipboard>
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

    auto* copy = new QPushButton(tr("Copy to Clipboard"));
    copy->setObjectName(QStringLiteral("copyToClipboard"));
    copy->setDefault(false);
    copy->setAutoDefault(false);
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
    m_text->setPlainText(QString::fromStdString(client()->supportInfo()));
}

void GabInfoTab::CopyToClipboardClicked(bool)
{
    QGuiApplication::clipboard()->setText(m_text->toPlainText(), QClipboard::Clipboard);
}

} // namespace AboutLayer
