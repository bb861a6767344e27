// Nested property editing through the client: "Define variables" in the multi-line text editor asks
// the property-edit front end again, which goes through the client's application proxy back into
// the editor dispatch and on to the single-line variables editor registered for it; what that
// editor gives is inserted at the cursor, and a cancel there inserts nothing.
#include "Client/Shell/AppProxy.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "TorvexSupportCommon/Properties/EditPropertyValue.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using GuiTest::ModalDialogDriver;

namespace {

// Stands for the single-line variables editor of the variables library: it shows the text and
// property name it was given and answers what is typed into it.
class VariablesLineDialog : public QDialog
{
    Q_OBJECT

public:
    VariablesLineDialog(QWidget* parent, const QString& title, const QString& text, const QString& propertyName)
        : QDialog(parent)
        , m_line(new QLineEdit(text, this))
        , m_propertyName(propertyName)
    {
        setWindowTitle(title);
        (new QVBoxLayout(this))->addWidget(m_line);
    }

    QString text() const { return m_line->text(); }
    QString propertyName() const { return m_propertyName; }
    QLineEdit* line() const { return m_line; }

private:
    QLineEdit* m_line;
    QString m_propertyName;
};

void clickText(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button \"%1\"").arg(text)));
}

QTextEdit* textEdit(QWidget* dialog)
{
    return dialog->findChild<QTextEdit*>(QStringLiteral("textEdit"));
}

} // namespace

class tst_EditorNesting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TorvexTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_EditorNesting"));
        // The client's proxy registers itself and becomes the editor manager.
        new Client09::AppProxy;
        GuiLib::EditorDialogRegistry::instance().variablesTextDialog =
            GuiLib::EditorDialogRegistry::VariablesText::of<VariablesLineDialog>(&VariablesLineDialog::text);
    }

    void definedVariablesAreInserted_data();
    void definedVariablesAreInserted();
};

void tst_EditorNesting::definedVariablesAreInserted_data()
{
    QTest::addColumn<bool>("defineAccepted");
    QTest::addColumn<QString>("result");
    QTest::newRow("defined") << true << "Dear [Job.Name], hello";
    QTest::newRow("cancelled") << false << "Dear , hello";
}

void tst_EditorNesting::definedVariablesAreInserted()
{
    QFETCH(bool, defineAccepted);
    QFETCH(QString, result);
    QSettings().clear();
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* outer) {
        QTextCursor cursor = textEdit(outer)->textCursor();
        cursor.setPosition(5);
        textEdit(outer)->setTextCursor(cursor);
        clickText(outer, QStringLiteral("Define variables"));
    });
    QString seen;
    driver.onNextModal([&](QWidget* inner) {
        auto* variables = qobject_cast<VariablesLineDialog*>(inner);
        QVERIFY(variables);
        seen = QStringLiteral("%1|%2|%3").arg(variables->windowTitle(), variables->text(), variables->propertyName());
        variables->line()->setText(QStringLiteral("[Job.Name]"));
        if (defineAccepted)
            variables->accept();
        else
            variables->reject();
    });
    driver.onNextModal([](QWidget* outer) { clickText(outer, QStringLiteral("OK")); });

    bool cancelled = false;
    QMap<QString, QString> dataMap;
    const QString value = TorvexSupportCommon::editPropertyValue(
        QStringLiteral("mltextwithvar"), QStringLiteral("Dear , hello"), QStringLiteral("Mail body"), QString(),
        &cancelled, &dataMap, QStringLiteral("string"), QStringLiteral("mltextwithvar"), QStringLiteral("Mail"),
        QStringLiteral("Body"), QString(), QStringLiteral("Body"), nullptr, nullptr);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(value, result);
    QVERIFY(!cancelled);
    QCOMPARE(seen, QStringLiteral("Define text with variables||Body"));
    // The inner editor keeps its geometry under the context "description" only when accepted.
    QCOMPARE(QSettings().contains(QStringLiteral("Editors/description__SingleLineTextWithVariables_Size")),
             defineAccepted);
    QVERIFY(QSettings().contains(QStringLiteral("Editors/Mail_Body_MultiLineTextWithVariables_Size")));
}

QTEST_MAIN(tst_EditorNesting)
#include "tst_EditorNesting.moc"
