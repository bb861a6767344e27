// A field that refuses its text, in a dialog as its user reaches it: none of the field's signals that
// hand a text over runs while it refuses (Return in it, leaving it), not even for a filter that was
// on the field before the refusal; Return in another field presses nothing; OK is off with the
// reason beside it, and the dialog's own reason comes back once the field takes its text.
#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "BasicQtGui/Widgets/ReasonNote.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString kReason = QStringLiteral("\"12-\" is half a segment.");

// Counts the Return presses that reach it.
class ReturnCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
            ++count;
        return false;
    }
};

// A dialog with two fields, OK (which Return presses) with its note, and Cancel; every hand-over of
// the first field's text counted.
struct RefusingDialog
{
    QDialog dialog;
    QLineEdit* field = new QLineEdit(&dialog);
    QLineEdit* other = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    ReasonNote* note = new ReasonNote(ok, &dialog);
    int returnPressed = 0;
    int editingFinished = 0;
    int accepted = 0;
    ReturnCounter earlierFilter;

    RefusingDialog()
    {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(note, 1);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addLayout(buttons);
        field->setToolTip(QStringLiteral("The substring between two indices"));
        DialogButtons::returnPresses(&dialog, ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        QObject::connect(field, &QLineEdit::returnPressed, [this] { ++returnPressed; });
        QObject::connect(field, &QLineEdit::editingFinished, [this] { ++editingFinished; });
        QObject::connect(&dialog, &QDialog::accepted, [this] { ++accepted; });
        // On the field before it refuses: it sees a Return the field takes.
        field->installEventFilter(&earlierFilter);
        // As the field's own rule does: it judges every text it shows.
        QObject::connect(field, &QLineEdit::textChanged, [this](const QString& text) {
            FieldRefusal::setRefusal(field, text.endsWith(QLatin1Char('-')) ? kReason : QString());
        });
        dialog.show();
    }

    void typeInto(QLineEdit* target, const QString& text)
    {
        QApplication::setActiveWindow(&dialog);
        target->setFocus(Qt::MouseFocusReason);
        target->end(false);
        QTest::keyClicks(target, text);
    }
};

} // namespace

class tst_FieldRefusal : public QObject
{
    Q_OBJECT

private slots:
    void aRefusedTextIsHandedToNothing();
    void okIsOffWithTheReasonBesideIt();
    void theDialogsOwnRuleComesBack();
};

// Return in the refusing field and leaving it: no returnPressed, no editingFinished, nothing that was
// on the field before sees the Return, the dialog stays, the field keeps its text; Return in another
// field presses no button either. Once the field takes its text, both run again.
void tst_FieldRefusal::aRefusedTextIsHandedToNothing()
{
    RefusingDialog bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.dialog));
    bench.typeInto(bench.field, QStringLiteral("12-"));
    QCOMPARE(FieldRefusal::refusal(bench.field), kReason);
    QCOMPARE(bench.field->toolTip(), kReason);

    QTest::keyClick(bench.field, Qt::Key_Return);
    QTest::keyClick(bench.field, Qt::Key_Enter, Qt::KeypadModifier);
    bench.other->setFocus(Qt::TabFocusReason);
    QCOMPARE(bench.returnPressed, 0);
    QCOMPARE(bench.editingFinished, 0);
    QCOMPARE(bench.earlierFilter.count, 0);
    QCOMPARE(bench.accepted, 0);
    QVERIFY(bench.dialog.isVisible());
    QCOMPARE(bench.field->text(), QStringLiteral("12-"));
    bench.typeInto(bench.other, QStringLiteral("fine"));
    QTest::keyClick(bench.other, Qt::Key_Return);
    QCOMPARE(bench.accepted, 0);
    QCOMPARE(FieldRefusal::refusingField(&bench.dialog), bench.field);

    bench.typeInto(bench.field, QStringLiteral("5"));
    QVERIFY(FieldRefusal::refusal(bench.field).isEmpty());
    QCOMPARE(bench.field->toolTip(), QStringLiteral("The substring between two indices"));
    bench.other->setFocus(Qt::TabFocusReason);
    QCOMPARE(bench.editingFinished, 1);
    bench.field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(bench.field, Qt::Key_Return);
    QCOMPARE(bench.returnPressed, 1);
    QCOMPARE(bench.earlierFilter.count, 1);
    QCOMPARE(bench.accepted, 1);
}

// While the field refuses, OK is off and its note gives the reason, also as OK's tool tip; hidden,
// the field holds nothing; mended, OK is on and the note gone.
void tst_FieldRefusal::okIsOffWithTheReasonBesideIt()
{
    RefusingDialog bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.dialog));
    QVERIFY(bench.ok->isEnabled());
    bench.typeInto(bench.field, QStringLiteral("12-"));
    QVERIFY(!bench.ok->isEnabled());
    QVERIFY(bench.note->isVisible());
    QCOMPARE(bench.note->text(), kReason);
    QCOMPARE(bench.ok->toolTip(), kReason);
    QTest::mouseClick(bench.ok, Qt::LeftButton);
    QCOMPARE(bench.accepted, 0);

    bench.field->hide();
    QVERIFY(bench.ok->isEnabled());
    QVERIFY(!bench.note->isVisible());
    bench.field->show();
    QVERIFY(!bench.ok->isEnabled());

    bench.typeInto(bench.field, QStringLiteral("5"));
    QVERIFY(bench.ok->isEnabled());
    QVERIFY(!bench.note->isVisible());
    QVERIFY(bench.ok->toolTip().isEmpty());
}

// The dialog's own reason, given while a field refuses, stands once the field takes its text; the
// refusal goes before it meanwhile. A rule whose reason stands elsewhere keeps OK off without a
// note.
void tst_FieldRefusal::theDialogsOwnRuleComesBack()
{
    RefusingDialog bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.dialog));
    bench.typeInto(bench.field, QStringLiteral("12-"));
    bench.note->setReason(QStringLiteral("Choose a folder."));
    QCOMPARE(bench.note->reason(), kReason);
    bench.typeInto(bench.field, QStringLiteral("5"));
    QVERIFY(!bench.ok->isEnabled());
    QCOMPARE(bench.note->text(), QStringLiteral("Choose a folder."));

    bench.note->setOffWithoutNote(true);
    QVERIFY(!bench.ok->isEnabled());
    QVERIFY(!bench.note->isVisible());
    bench.note->setOffWithoutNote(false);
    QVERIFY(bench.ok->isEnabled());
}

QTEST_MAIN(tst_FieldRefusal)
#include "tst_FieldRefusal.moc"
