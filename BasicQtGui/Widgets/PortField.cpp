/*
 * port() alone decides what counts as a port; refusalOf turns its 0 into the reason, and judge
 * puts that on the field at each text change.
 */
#include "BasicQtGui/Widgets/PortField.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace PortField {

namespace {

constexpr int kLastPort = 65535;

void judge(QLineEdit* field)
{
    FieldRefusal::setRefusal(field, refusalOf(field->text()));
}

} // namespace

void guard(QLineEdit* field)
{
    // The pattern sets no length, so 107887 stays whole to be refused.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    // Unlike textEdited, textChanged also comes when the program sets the text.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { judge(field); });
    if (!field->text().isEmpty())
        judge(field);
}

int port(const QString& text)
{
    // Digits alone: no sign, no blanks, which a number reader would pass over.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // Five digits at most always fit an int; 99999 gets through here and becomes 0 below, while
    // 00080 gives 80.
    const int number = digits.match(text).hasMatch() ? text.toInt() : 0;
    return number <= kLastPort ? number : 0;
}

QString refusalOf(const QString& text)
{
    return port(text) != 0 ? QString()
                           : QCoreApplication::translate("PortField", "A port is a whole number from 1 to 65535.");
}

} // namespace PortField
