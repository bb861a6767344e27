// The password list: every password in a masked field of its own, added and removed with buttons,
// empty fields left out of the result, and nothing of a password on show anywhere in the dialog.
#include "GuiLib/PropertiesExplorer/Text/PasswordListDialog.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using EditorDialogTesting::button;
using GuiLib::PasswordListDialog;

namespace {

// Lists the fields by isVisibleTo, which tells whether a field would show if the dialog did. Tests
// that never call show() therefore still get their fields, where isVisible() would be false for
// each one. The tests index the result by position, so they rely on it following the order of the
// passwords.
QList<QLineEdit*> fields(const PasswordListDialog& dialog)
{
    QList<QLineEdit*> shown;
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>(QStringLiteral("passwordEdit"))) {
        if (edit->isVisibleTo(&dialog))
            shown << edit;
    }
    return shown;
}

// Same visibility rule as fields(), so the two lists can be compared row by row.
QList<QPushButton*> removeButtons(const PasswordListDialog& dialog)
{
    QList<QPushButton*> shown;
    for (QPushButton* remove : dialog.findChildren<QPushButton*>(QStringLiteral("removeButton"))) {
        if (remove->isVisibleTo(&dialog))
            shown << remove;
    }
    return shown;
}

} // namespace

// In each test the fake host is declared before the dialog, so it exists while the dialog is built
// and outlives it.
class tst_PasswordListDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }

    void everyPasswordMasked();
    void emptyListStartsWithOneField();
    void addAndRemove();
    void emptyFieldsAreLeftOut();
    void labelHiddenWhenEmpty();
};

void tst_PasswordListDialog::everyPasswordMasked()
{
    GuiTest::FakeAppProxy host;
    PasswordListDialog dialog(nullptr, QStringLiteral("Passwords"), QStringLiteral("One password per field"),
                              {QStringLiteral("alpha"), QStringLiteral("beta")});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Passwords"));
    QCOMPARE(fields(dialog).size(), 2);
    for (const QLineEdit* edit : fields(dialog)) {
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // Comparing displayText() with text() proves masking only because neither password is
        // empty; an empty field would have both equal.
        QVERIFY(edit->displayText() != edit->text());
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        QVERIFY(!label->text().contains(QLatin1String("alpha")) && !label->text().contains(QLatin1String("beta")));
    // The parentheses around the QStringList keep the comma inside its braces from splitting the
    // macro's arguments.
    QCOMPARE(dialog.passwords(), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    // The test never asks for this operation itself, so finding it on the host shows that the
    // dialog called it.
    QVERIFY(host.operations().contains(QStringLiteral("prepareDialog")));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
}

void tst_PasswordListDialog::emptyListStartsWithOneField()
{
    GuiTest::FakeAppProxy host;
    PasswordListDialog dialog(nullptr, QString(), QString(), {});
    // An empty list still gives one field to type in, yet passwords() stays empty because that
    // field is.
    QCOMPARE(fields(dialog).size(), 1);
    QCOMPARE(fields(dialog).first()->text(), QString());
    QCOMPARE(dialog.passwords(), QStringList());
}

void tst_PasswordListDialog::addAndRemove()
{
    GuiTest::FakeAppProxy host;
    PasswordListDialog dialog(nullptr, QString(), QString(), {QStringLiteral("one"), QStringLiteral("two")});
    dialog.show();
    // The focus check below needs a window on screen: a field in a hidden dialog does not become
    // the application's focus widget.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    dialog.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    QCOMPARE(fields(dialog).size(), 3);
    QCOMPARE(QApplication::focusWidget(), fields(dialog).last());
    QTest::keyClicks(fields(dialog).last(), QStringLiteral("three"));

    // Removes "one" from three rows. The result is checked before any deferred deletion runs, so
    // passwords() must already ignore the removed row.
    removeButtons(dialog).first()->click();
    QCOMPARE(dialog.passwords(), (QStringList{QStringLiteral("two"), QStringLiteral("three")}));
    // Objects given to deleteLater() go only when the event loop handles their DeferredDelete
    // events. No loop runs here, so they are delivered by hand; the null receiver means for all
    // objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fields(dialog).size(), 2);
    QCOMPARE(removeButtons(dialog).size(), 2);

    // The range is evaluated once, so the loop walks a snapshot of the two buttons while the
    // clicks change the dialog.
    for (QPushButton* remove : removeButtons(dialog))
        remove->click();
    QCOMPARE(dialog.passwords(), QStringList());
}

void tst_PasswordListDialog::emptyFieldsAreLeftOut()
{
    GuiTest::FakeAppProxy host;
    PasswordListDialog dialog(nullptr, QString(), QString(), {QStringLiteral("one")});
    dialog.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    // The fields now hold "one", nothing and " spaced ". The middle one is dropped, while the
    // spaces around the last are kept: only empty text is left out, and nothing is trimmed.
    fields(dialog).at(2)->setText(QStringLiteral(" spaced "));
    QCOMPARE(dialog.passwords(), (QStringList{QStringLiteral("one"), QStringLiteral(" spaced ")}));
}

void tst_PasswordListDialog::labelHiddenWhenEmpty()
{
    GuiTest::FakeAppProxy host;
    PasswordListDialog withLabel(nullptr, QString(), QStringLiteral("<b>Passwords</b>"), {});
    auto* label = withLabel.findChild<QLabel*>(QStringLiteral("descriptionLabel"));
    QVERIFY(label->isVisibleTo(&withLabel));
    // Plain text makes the label show the <b> tags as typed instead of reading them as markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    PasswordListDialog withoutLabel(nullptr, QString(), QString(), {});
    QVERIFY(!withoutLabel.findChild<QLabel*>(QStringLiteral("descriptionLabel"))->isVisibleTo(&withoutLabel));
    QVERIFY(button(&withoutLabel, QStringLiteral("OK")));
    QVERIFY(button(&withoutLabel, QStringLiteral("Cancel")));
}

QTEST_MAIN(tst_PasswordListDialog)
#include "tst_PasswordListDialog.moc"
