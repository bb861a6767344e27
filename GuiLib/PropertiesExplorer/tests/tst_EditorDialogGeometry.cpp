// The remembered geometry of editor dialogs: its keys, which stored rectangles are applied (text and
// QSize/QPoint forms, strictly inside the screen only) and what is stored after a run.
#include "BasicQtGui/Widgets/WindowPlacement.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogGeometry.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

using GuiLib::EditorDialogGeometry;
using GuiTest::ModalDialogDriver;

namespace {

// A host whose settings keep their types, as a designer host's do (the client's come back as text).
const QSize kDefaultSize(440, 280);
const QPoint kDefaultPosition(7, 9);

QRect screenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

} // namespace

class tst_EditorDialogGeometry : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void restoring_data();
    void restoring();
    void acceptedRunIsStoredAsTextAndComesBack();
    void cancelledRunStoresNothing();
};

void tst_EditorDialogGeometry::keys_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sizeKey");
    QTest::addColumn<QString>("positionKey");
    QTest::newRow("no context") << "Comment" << "" << "Description"
                                << "Editors/GenericDescription_Comment_Description_Size"
                                << "Editors/GenericDescription_Comment_Description_Pos";
    QTest::newRow("context") << "" << "description" << "SingleLineTextWithVariables"
                             << "Editors/description__SingleLineTextWithVariables_Size"
                             << "Editors/description__SingleLineTextWithVariables_Pos";
    QTest::newRow("accounts") << "Accounts" << "UserPreferences" << "Accounts"
                              << "Editors/UserPreferences_Accounts_Accounts_Size"
                              << "Editors/UserPreferences_Accounts_Accounts_Pos";
}

void tst_EditorDialogGeometry::keys()
{
    QFETCH(QString, tag);
    QFETCH(QString, context);
    QFETCH(QString, name);
    QFETCH(QString, sizeKey);
    QFETCH(QString, positionKey);
    GuiTest::FakeAppProxy host;
    const EditorDialogGeometry geometry(tag, context, name, nullptr);
    QCOMPARE(geometry.sizeKey(), sizeKey);
    QCOMPARE(geometry.positionKey(), positionKey);
    // Without a dialog nothing is asked or stored.
    QVERIFY(host.calls().isEmpty());
}

void tst_EditorDialogGeometry::restoring_data()
{
    QTest::addColumn<QVariant>("size");     // stored under the size key; invalid: nothing stored
    QTest::addColumn<QVariant>("position"); // likewise
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QPoint>("placed"); // where an applied geometry puts the dialog

    const QRect screen = screenRect();
    const QPoint inside = screen.topLeft() + QPoint(10, 20);
    const QString insideText = QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y());
    // A rectangle 300 wide whose right edge is the screen's last column.
    const QPoint onRightEdge(screen.right() - 299, inside.y());

    QTest::newRow("text, inside") << QVariant("300,200") << QVariant(insideText) << true << inside;
    QTest::newRow("text with blanks") << QVariant(" 300 , 200 ") << QVariant(insideText) << true << inside;
    QTest::newRow("text, nothing stored") << QVariant() << QVariant() << false << QPoint();
    QTest::newRow("text, no position") << QVariant("300,200") << QVariant() << false << QPoint();
    QTest::newRow("text, top-left corner on the edge")
        << QVariant("300,200")
        << QVariant(QStringLiteral("%1,%2").arg(screen.left()).arg(screen.top())) << false << QPoint();
    QTest::newRow("text, right edge reached")
        << QVariant("300,200") << QVariant(QStringLiteral("%1,%2").arg(onRightEdge.x()).arg(onRightEdge.y()))
        << false << QPoint();
    QTest::newRow("text, one pixel short of the right edge")
        << QVariant("300,200")
        << QVariant(QStringLiteral("%1,%2").arg(onRightEdge.x() - 1).arg(onRightEdge.y())) << true
        << onRightEdge - QPoint(1, 0);
    QTest::newRow("text, bigger than the screen")
        << QVariant(QStringLiteral("%1,%2").arg(screen.width() + 1).arg(200)) << QVariant(insideText)
        << false << QPoint();
    QTest::newRow("text, malformed size") << QVariant("300x200") << QVariant(insideText) << false << QPoint();
    QTest::newRow("text, three numbers") << QVariant("300,200,1") << QVariant(insideText) << false << QPoint();
    QTest::newRow("text, not numbers") << QVariant("300,") << QVariant(insideText) << false << QPoint();
    QTest::newRow("text, zero width") << QVariant("0,200") << QVariant(insideText) << false << QPoint();
    QTest::newRow("text, negative size") << QVariant("-300,200") << QVariant(insideText) << false << QPoint();
    QTest::newRow("QSize and QPoint") << QVariant(QSize(300, 200)) << QVariant(inside) << true << inside;
    QTest::newRow("QSize, on the edge")
        << QVariant(QSize(300, 200)) << QVariant(screen.topLeft()) << false << QPoint();
    QTest::newRow("text") << QVariant("300,200") << QVariant(insideText) << true
                                               << inside;
}

void tst_EditorDialogGeometry::restoring()
{
    QFETCH(QVariant, size);
    QFETCH(QVariant, position);
    QFETCH(bool, applied);
    QFETCH(QPoint, placed);

    auto host = std::make_unique<GuiTest::FakeAppProxy>();
    const QString base = QStringLiteral("Editors/GenericAccounts_Accounts_Accounts");
    if (size.isValid())
        host->setValue(base + "_Size", size);
    if (position.isValid())
        host->setValue(base + "_Pos", position);

    QDialog dialog;
    dialog.resize(kDefaultSize);
    dialog.move(kDefaultPosition);
    const EditorDialogGeometry geometry(QStringLiteral("Accounts"), QString(), QStringLiteral("Accounts"), &dialog);

    if (applied) {
        QCOMPARE(dialog.size(), QSize(300, 200));
        // Put back, then kept wholly on the screen with its frame (WindowPlacement).
        const QRect frame(placed, WindowPlacement::frameOf(&dialog).size());
        QCOMPARE(dialog.pos(), WindowPlacement::keptOnScreen(frame, screenRect()).topLeft());
    } else {
        QCOMPARE(dialog.size(), kDefaultSize);
        QCOMPARE(dialog.pos(), kDefaultPosition);
    }
}

void tst_EditorDialogGeometry::acceptedRunIsStoredAsTextAndComesBack()
{
    GuiTest::FakeAppProxy host;
    const QPoint place = screenRect().topLeft() + QPoint(40, 30);
    {
        QDialog dialog;
        dialog.resize(kDefaultSize);
        EditorDialogGeometry geometry(QStringLiteral("Comment"), QString(), QStringLiteral("Description"), &dialog);
        EDITOR_DIALOG_RUN(dialog, [&](QWidget* modal) {
            modal->resize(500, 310);
            modal->move(place);
            static_cast<QDialog*>(modal)->accept();
        }, QDialog::Accepted);
        geometry.save();
    }
    const QString base = QStringLiteral("Editors/GenericDescription_Comment_Description");
    QCOMPARE(host.settings().value(base + "_Size"), QVariant(QStringLiteral("500,310")));
    const QVariant storedPosition = host.settings().value(base + "_Pos");
    QCOMPARE(storedPosition.typeId(), QMetaType::QString);

    QDialog again;
    again.resize(kDefaultSize);
    const EditorDialogGeometry restored(QStringLiteral("Comment"), QString(), QStringLiteral("Description"), &again);
    QCOMPARE(again.size(), QSize(500, 310));
    QCOMPARE(QStringLiteral("%1,%2").arg(again.pos().x()).arg(again.pos().y()), storedPosition.toString());
}

void tst_EditorDialogGeometry::cancelledRunStoresNothing()
{
    GuiTest::FakeAppProxy host;
    QDialog dialog;
    const EditorDialogGeometry geometry(QStringLiteral("Comment"), QString(), QStringLiteral("Description"), &dialog);
    EDITOR_DIALOG_RUN(dialog, [](QWidget* modal) {
        modal->resize(500, 310);
        static_cast<QDialog*>(modal)->reject();
    }, QDialog::Rejected);
    // Restoring and a cancelled run write nothing: callers save only after an accepted run.
    QVERIFY(host.settings().isEmpty());
    QVERIFY(!host.operations().contains(QStringLiteral("setValue")));
}

QTEST_MAIN(tst_EditorDialogGeometry)
#include "tst_EditorDialogGeometry.moc"
