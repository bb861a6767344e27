// The validators of server addresses, times of day, e-mail address lists and file-name patterns.
#include "TorvexSupportCommon/Properties/PropertyValidators.h"

#include <QTest>

using namespace TorvexSupportCommon;

// QTest stores table cells as QVariant, so the enum has to be a known metatype. The macro must
// stand at global scope, ahead of the first addColumn() or QFETCH that uses the type.
Q_DECLARE_METATYPE(QValidator::State)

namespace {

// Takes the text by value because validate() wants a modifiable QString; the copy in before
// reveals a change. QCOMPARE cannot be used here, as it returns without a value on failure, so a
// changed text aborts the whole run through qFatal().
QValidator::State judge(const QValidator& validator, QString text)
{
    int position = 0;
    const QString before = text;
    const QValidator::State state = validator.validate(text, position);
    // No validator changes the text.
    if (text != before)
        qFatal("the validator changed the text");
    return state;
}

// The row of the current table: the text and the state the validator must give it.
void verifyRow(const QValidator& validator)
{
    QFETCH(QString, text);
    QFETCH(QValidator::State, state);
    // A failure returns from this helper, not from the test that called it, so statements placed
    // after verifyRow() in a test would still run.
    QCOMPARE(judge(validator, text), state);
}

} // namespace

class tst_PropertyValidators : public QObject
{
    Q_OBJECT

private slots:
    void url_data();
    void url();
    void time_data();
    void time();
    void emails_data();
    void emails();
    void emailsWithAnotherSeparator();
    void filePatterns_data();
    void filePatterns();
};

void tst_PropertyValidators::url_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QValidator::State>("state");
    QTest::newRow("empty") << "" << QValidator::Acceptable;
    QTest::newRow("host") << "server.example.com" << QValidator::Acceptable;
    QTest::newRow("url with port") << "https://10.0.0.5:51088/path" << QValidator::Acceptable;
    // The bracket is never closed, so the address cannot be parsed. Intermediate, unlike Invalid,
    // lets a field keep the text while the user goes on typing.
    QTest::newRow("unclosed IPv6 host") << "http://[::1" << QValidator::Intermediate;
}

void tst_PropertyValidators::url()
{
    verifyRow(URLValidator());
}

void tst_PropertyValidators::time_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QValidator::State>("state");
    QTest::newRow("empty") << "" << QValidator::Acceptable;
    // Two blanks, a colon and two blanks are what a masked field holds before anything is typed;
    // this counts as empty.
    QTest::newRow("untouched mask") << "  :  " << QValidator::Acceptable;
    QTest::newRow("lone colon") << ":" << QValidator::Acceptable;
    QTest::newRow("morning") << "09:30" << QValidator::Acceptable;
    QTest::newRow("last minute") << "23:59" << QValidator::Acceptable;
    QTest::newRow("midnight") << "00:00" << QValidator::Acceptable;
    QTest::newRow("one-digit hour") << "7:30" << QValidator::Intermediate;
    QTest::newRow("hour 24") << "24:00" << QValidator::Intermediate;
    QTest::newRow("minute 60") << "12:60" << QValidator::Intermediate;
    QTest::newRow("four-digit hour") << "1234:56" << QValidator::Intermediate;
    // A blank left over from the mask makes the minute incomplete, although "12:3" could still
    // become a valid time.
    QTest::newRow("half typed") << "12:3 " << QValidator::Intermediate;
    QTest::newRow("two colons") << "12::30" << QValidator::Acceptable;
    // 99999999999900 is far above 2147483647, the largest 32-bit int, so the hour must be rejected
    // without relying on its conversion to a number.
    QTest::newRow("hour beyond an int") << "99999999999900:00" << QValidator::Intermediate;
    QTest::newRow("letters") << "ab:cd" << QValidator::Intermediate;
}

void tst_PropertyValidators::time()
{
    verifyRow(TimeValidator());
}

void tst_PropertyValidators::emails_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QValidator::State>("state");
    QTest::newRow("empty") << "" << QValidator::Acceptable;
    // Empty entries between separators are passed over, so a text without a single address is
    // acceptable.
    QTest::newRow("only separators") << ";;" << QValidator::Acceptable;
    QTest::newRow("one address") << "ops@example.com" << QValidator::Acceptable;
    QTest::newRow("two addresses") << "ops@example.com;j.doe+jobs@mail.example.co.uk" << QValidator::Acceptable;
    QTest::newRow("trailing separator") << "ops@example.com;" << QValidator::Acceptable;
    // The separator is exactly ";", so the second entry starts with a blank, and blanks are not
    // trimmed.
    QTest::newRow("blank after separator") << "ops@example.com; j@example.com" << QValidator::Intermediate;
    QTest::newRow("domain without dot") << "ops@localhost" << QValidator::Intermediate;
    QTest::newRow("no at sign") << "ops.example.com" << QValidator::Intermediate;
    QTest::newRow("one-letter top level") << "ops@example.c" << QValidator::Intermediate;
    QTest::newRow("long top level") << "ops@example.museum" << QValidator::Acceptable;
    QTest::newRow("colon in top level") << "ops@example.com:25" << QValidator::Acceptable;
    QTest::newRow("odd characters") << "o'p*s$%^&!@example.com" << QValidator::Acceptable;
    // In many regular expression engines "$" also matches before a final newline; this row fails
    // if a pattern lets the newline through that way.
    QTest::newRow("trailing newline") << "ops@example.com\n" << QValidator::Intermediate;
    // A long run that fails at its end: a pattern that backtracks exponentially would take
    // minutes here.
    QTest::newRow("crafted 200 characters")
        << QStringLiteral("a@b.") + QString(195, QLatin1Char('a')) + QStringLiteral("!") << QValidator::Intermediate;
    // As long as the crafted text, 4 + 196 = 200 characters, but valid, which shows that length is
    // not what rejects the other one.
    QTest::newRow("long valid") << QStringLiteral("a@b.") + QString(196, QLatin1Char('a')) << QValidator::Acceptable;
}

void tst_PropertyValidators::emails()
{
    verifyRow(EmailsValidator(QStringLiteral(";")));
}

void tst_PropertyValidators::emailsWithAnotherSeparator()
{
    // The separator may be longer than one character and is matched as a whole, so the blank after
    // the comma belongs to it and not to the second address.
    EmailsValidator validator(QStringLiteral(", "));
    QCOMPARE(judge(validator, QStringLiteral("a@example.com, b@example.com")), QValidator::Acceptable);
    // With ", " as separator the semicolon splits nothing: the whole text is judged as one address
    // holding two at signs.
    QCOMPARE(judge(validator, QStringLiteral("a@example.com;b@example.com")), QValidator::Intermediate);
}

void tst_PropertyValidators::filePatterns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QValidator::State>("state");
    QTest::newRow("empty") << "" << QValidator::Acceptable;
    QTest::newRow("extension") << "*.pdf" << QValidator::Acceptable;
    QTest::newRow("question marks") << "??Job.*" << QValidator::Acceptable;
    // Each line is a pattern of its own, and the empty middle line is skipped instead of being
    // rejected for lacking a wildcard.
    QTest::newRow("blank line between") << "*.pdf\n\n??Job.*" << QValidator::Acceptable;
    QTest::newRow("no wildcard") << "report.pdf" << QValidator::Invalid;
    // One bad line is enough to make the whole text Invalid, even after a good one.
    QTest::newRow("second line without wildcard") << "*.pdf\nreport.pdf" << QValidator::Invalid;
    // From here on each text has a wildcard, so the forbidden character alone must cause the
    // refusal.
    QTest::newRow("drive letter") << "C:*.pdf" << QValidator::Invalid;
    QTest::newRow("backslash") << "in\\*.pdf" << QValidator::Invalid;
    QTest::newRow("slash") << "in/*.pdf" << QValidator::Invalid;
    QTest::newRow("angle brackets") << "<*>" << QValidator::Invalid;
    QTest::newRow("pipe") << "*|*" << QValidator::Invalid;
    QTest::newRow("double quote") << "\"*\"" << QValidator::Invalid;
}

void tst_PropertyValidators::filePatterns()
{
    verifyRow(FilePatternsValidator());
}

QTEST_GUILESS_MAIN(tst_PropertyValidators)
#include "tst_PropertyValidators.moc"
