// A secret field takes the focus with nothing of its text selected, however the focus comes, so that
// no key replaces the secret unseen; a plain field beside it still selects its text on Tab, and the
// user can still select the secret's text in it.
#include "BasicQtGui/Widgets/SecretField.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kSecret = QStringLiteral("hunter2");

// How the focus comes to the field.
enum class Arrival { Tab, Backtab, Shortcut, DialogShownAgain, Mouse };

// A dialog with a plain field, the secret one (its label's shortcut Alt+S) and another plain one.
struct SecretDialog
{
    QDialog dialog;
    QLineEdit* before = new QLineEdit(QStringLiteral("before"), &dialog);
    QLabel* label = new QLabel(QStringLiteral("&Secret:"), &dialog);
    QLineEdit* secret = new QLineEdit(kSecret, &dialog);
    QLineEdit* after = new QLineEdit(QStringLiteral("after"), &dialog);

    SecretDialog()
    {
        SecretField::guard(secret);
        label->setBuddy(secret);
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* part : {static_cast<QWidget*>(before), static_cast<QWidget*>(label),
                 static_cast<QWidget*>(secret), static_cast<QWidget*>(after)})
            layout->addWidget(part);
    }
};

} // namespace

Q_DECLARE_METATYPE(Arrival)

class tst_SecretField : public QObject
{
    Q_OBJECT

private slots:
    void takesTheFocusWithNothingSelected_data();
    void takesTheFocusWithNothingSelected();
    void anEditorAViewOpensHasNothingSelected();
};

void tst_SecretField::takesTheFocusWithNothingSelected_data()
{
    QTest::addColumn<Arrival>("arrival");
    QTest::newRow("Tab") << Arrival::Tab;
    QTest::newRow("Shift+Tab") << Arrival::Backtab;
    QTest::newRow("its label's shortcut") << Arrival::Shortcut;
    QTest::newRow("the dialog shown again with the focus in it") << Arrival::DialogShownAgain;
    QTest::newRow("a click") << Arrival::Mouse;
}

void tst_SecretField::takesTheFocusWithNothingSelected()
{
    QFETCH(Arrival, arrival);
    SecretDialog form;
    QCOMPARE(form.secret->echoMode(), QLineEdit::Password);
    form.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    switch (arrival) {
    case Arrival::Tab:
        form.before->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form.before, Qt::Key_Tab);
        break;
    case Arrival::Backtab:
        form.after->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form.after, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Arrival::Shortcut:
        form.before->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&form.dialog, Qt::Key_S, Qt::AltModifier);
        break;
    case Arrival::DialogShownAgain:
        // As a form that opens with the focus in its first field: a dialog shown gives it as a Tab.
        form.secret->setFocus(Qt::OtherFocusReason);
        form.dialog.hide();
        form.dialog.show();
        // The offscreen screen does not make a window shown again active, as a desktop does.
        QApplication::setActiveWindow(&form.dialog);
        QVERIFY(form.dialog.isActiveWindow());
        break;
    case Arrival::Mouse:
        QTest::mouseClick(form.secret, Qt::LeftButton);
        break;
    }
    QTRY_COMPARE(QApplication::focusWidget(), form.secret);
    QVERIFY(!form.secret->hasSelectedText());
    // One key adds to the secret; it does not replace it.
    QTest::keyClick(form.secret, Qt::Key_X);
    QCOMPARE(form.secret->text(), kSecret + QLatin1Char('x'));

    // The user may still select it all, and replace it.
    QTest::keyClick(form.secret, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(form.secret->selectionLength(), kSecret.size() + 1);
    QTest::keyClick(form.secret, Qt::Key_Y);
    QCOMPARE(form.secret->text(), QStringLiteral("y"));

    // A plain field still selects its text when Tab brings the focus.
    QTest::keyClick(form.secret, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.after);
    QCOMPARE(form.after->selectedText(), QStringLiteral("after"));
}

// An item view opens a line edit as an editor with its text selected: a secret editor drops that
// selection as it takes the focus.
void tst_SecretField::anEditorAViewOpensHasNothingSelected()
{
    class SecretDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
        {
            auto* editor = new QLineEdit(parent);
            SecretField::guard(editor);
            return editor;
        }
    };
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), kSecret);
    QTreeView view;
    view.setModel(&model);
    SecretDelegate delegate;
    view.setItemDelegate(&delegate);
    view.show();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.edit(model.index(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), kSecret);
    QVERIFY(!editor->hasSelectedText());
}

QTEST_MAIN(tst_SecretField)
#include "tst_SecretField.moc"
