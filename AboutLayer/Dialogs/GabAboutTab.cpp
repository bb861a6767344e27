#include "AboutLayer/Dialogs/GabAboutTab.h"

#include "AboutLayer/AboutClientInterface.h"
#include "AboutLayer/Dialogs/BoldHeading.h"
#include "AboutLayer/Dialogs/GabCopyrightsDialog.h"
#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "BasicQtGui/Shell/ShellOpening.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace AboutLayer {

namespace {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The text format is set explicitly because a QLabel otherwise guesses it and could show a text
// with tags as rich text.
QLabel* newPlainLabel(const QString& text, const QString& objectName)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// An address with its phone lines below it: the label column beside the numbers column.
QLayout* newAddressBlock(const QString& address, const QString& phoneLabels, const QString& phoneNumbers,
                         const QString& side)
{
    const QFont applicationFont = QApplication::font();
    // The side ends each object name, giving "addressLeft" and "addressRight", so the widgets of
    // the two columns can be told apart.
    auto* addressLabel = newPlainLabel(address, QStringLiteral("address") + side);
    auto* labelsLabel = newPlainLabel(phoneLabels, QStringLiteral("phoneLabels") + side);
    auto* numbersLabel = newPlainLabel(phoneNumbers, QStringLiteral("phoneNumbers") + side);
    for (QLabel* label : {addressLabel, labelsLabel, numbersLabel})
        label->setFont(applicationFont);
    // Keeps "T:" off the number beside it.
    labelsLabel->setContentsMargins(0, 0, 6, 0);

    auto* phones = new QHBoxLayout;
    phones->setContentsMargins(0, 0, 0, 0);
    phones->setSpacing(0);
    phones->addWidget(labelsLabel);
    // The stretch of 1 gives spare width to the numbers, so the labels stay as narrow as their
    // text.
    phones->addWidget(numbersLabel, 1);

    auto* block = new QVBoxLayout;
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(0);
    block->addWidget(addressLabel);
    block->addLayout(phones);
    // Both columns start at the top, however many lines the other has.
    block->addStretch();
    return block;
}

// The address block, or the custom text in its place when there is no address.
void addAddressColumn(QBoxLayout* row, const QString& address, const QString& phoneLabels,
                      const QString& phoneNumbers, const QString& customText, const QString& side)
{
    // The address alone decides: without one the phone labels and numbers are not shown either,
    // and with one the custom text is not shown.
    if (!address.isEmpty()) {
        row->addLayout(newAddressBlock(address, phoneLabels, phoneNumbers, side));
        return;
    }
    // Added even when the custom text is empty; the expanding policy lets the label fill the room
    // of the missing block.
    auto* custom = newPlainLabel(customText, QStringLiteral("customText") + side);
    custom->setFrameShape(QFrame::NoFrame);
    custom->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    row->addWidget(custom);
}

} // namespace

GabAboutTab::GabAboutTab(AboutClientInterface* client, QWidget* parent)
    : GabTabBase(client, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(5, 5, 5, 5);

    m_title = newPlainLabel(text(client->productNameAndVersion()), QStringLiteral("title"));
    makeBold(m_title);
    // Without wrapping, a long product name would widen the size hint from which the dialog takes
    // its fixed size.
    m_title->setWordWrap(true);
    m_title->setMinimumHeight(20);
    m_title->setFrameShape(QFrame::NoFrame);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_title);

    // Rich text by design (its links); a link opens only through the shell's checks, never as a program.
    auto* links = new QLabel(text(client->aboutLinkText()));
    links->setObjectName(QStringLiteral("links"));
    links->setTextFormat(Qt::RichText);
    links->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    links->setMinimumHeight(45);
    // QLabel opens no external links by default, so activating one only emits this signal and
    // leaves the opening to openLink.
    connect(links, &QLabel::linkActivated, this, &GabAboutTab::openLink);
    layout->addWidget(links);

    auto* addresses = new QHBoxLayout;
    addresses->setContentsMargins(0, 0, 0, 0);
    addresses->setSpacing(5);
    // Both columns share one set of phone labels, so the lines of the left and the right numbers
    // must follow the same order.
    const QString phoneLabels = text(client->aboutPhoneNumbersLabelText());
    addAddressColumn(addresses, text(client->aboutAddressTextLeft()), phoneLabels,
                     text(client->aboutPhoneNumbersTextLeft()), text(client->aboutCustomText1()), QStringLiteral("Left"));
    addAddressColumn(addresses, text(client->aboutAddressTextRight()), phoneLabels,
                     text(client->aboutPhoneNumbersTextRight()), text(client->aboutCustomText2()),
                     QStringLiteral("Right"));
    layout->addLayout(addresses);

    QLabel* copyright = newBoldHeading(text(client->aboutCopyrightTextShort()));
    copyright->setObjectName(QStringLiteral("copyright"));
    layout->addWidget(copyright);

    // Decided once, at construction: notices that appear later bring no button.
    if (!client->aboutCopyrightTextLong().empty()) {
        auto* viewCopyrights = new QPushButton(tr("View Copyrights"));
        viewCopyrights->setObjectName(QStringLiteral("viewCopyrights"));
        DialogButtons::returnPressesNone({viewCopyrights});
        connect(viewCopyrights, &QPushButton::clicked, this, &GabAboutTab::ShowCopyrights);
        auto* row = new QHBoxLayout;
        row->addWidget(viewCopyrights);
        // Takes the rest of the row, which keeps the button at the left in its natural width.
        row->addStretch();
        layout->addLayout(row);
    }
}

void GabAboutTab::updateContents()
{
    m_title->setText(text(client()->productNameAndVersion()));
}

void GabAboutTab::ShowCopyrights()
{
    // The dialog lives on the stack: exec returns only when it is closed, and it is destroyed with
    // this call.
    GabCopyrightsDialog dialog(text(client()->aboutCopyrightTextShort()), text(client()->aboutCopyrightTextLong()),
                               this);
    dialog.exec();
}

void GabAboutTab::openLink(const QString& link)
{
    // QUrl adds no scheme, so a link target written without one is handed on as a relative URL.
    openUrlOrTell(this, QUrl(link));
}

} // namespace AboutLayer
