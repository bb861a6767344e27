// The properties explorer as X draws it, for people to look at: a set with every kind of value, a
// dependent shown, and an editor's menu, a choice list or a calendar open.
#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerModel.h"
#include "TorvexSupportCommon/Properties/DropDownBox.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "tests/GuiTestSupport/FakeEditorManager.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using TorvexSupportCommon::GenericProperty;
using TorvexSupportCommon::GenericPropertyEditor;
using TorvexSupportCommon::PropertiesExplorer;
using TorvexSupportCommon::PropertiesExplorerModel;
using TorvexSupportCommon::PropertyCollection;

namespace {

// The editors argument lists the possible editors separated by semicolons, and current names the
// one in use. A property whose list lacks "inline" has to pass current as well, as the input
// folder does, because that is its default.
GenericProperty* make(const QString& name, const QString& type, const QString& editors, const QString& value,
                      const QString& current = QStringLiteral("inline"), bool readOnly = false)
{
    return new GenericProperty(value, name, name, type, editors, QString(), QString(),
                               QStringLiteral("What ") + name + QStringLiteral(" sets"), current, nullptr, readOnly);
}

// Every kind of value the explorer edits; "Colour mode" shows its dependent.
struct EveryKind
{
    EveryKind()
    {
        add(make(QStringLiteral("Server name"), QStringLiteral("string"), QStringLiteral("inline"),
                 QStringLiteral("Torvex production server")));
        add(make(QStringLiteral("Copies"), QStringLiteral("number"), QStringLiteral("inline"), QStringLiteral("2")));
        add(make(QStringLiteral("Show thumbnails"), QStringLiteral("bool"), QStringLiteral("inline"),
                 QStringLiteral("Yes")));
        // Kept, because choiceListOpen opens the editor of this property. Its value "Greyscale" is
        // also what brings the dependent below into view.
        mode = add(make(QStringLiteral("Colour mode"), QStringLiteral("enum:Colour;Greyscale;Black and white"),
                        QStringLiteral("inline"), QStringLiteral("Greyscale")));
        GenericProperty* levels =
            make(QStringLiteral("Grey levels"), QStringLiteral("number"), QStringLiteral("inline"), QStringLiteral("256"));
        levels->setDependent(true);
        // Has to be spelled like one of the choices in the enum above, or the dependent would not
        // show.
        levels->setDependencyValue(QStringLiteral("Greyscale"));
        mode->appendChild(levels);
        date = add(make(QStringLiteral("Due date"), QStringLiteral("date"), QStringLiteral("inline"),
                 QStringLiteral("2011-10-28")));
        add(make(QStringLiteral("Cleanup at"), QStringLiteral("time"), QStringLiteral("inline"), QStringLiteral("03:30")));
        add(make(QStringLiteral("Password"), QStringLiteral("password"), QStringLiteral("inline"),
                 QStringLiteral("secret")));
        input = add(make(QStringLiteral("Input folder"), QStringLiteral("path"), QStringLiteral("choosefolder"),
                 QStringLiteral("C:/Torvex/Jobs/Incoming/Customers/Large accounts/Today"),
                 QStringLiteral("choosefolder")));
        // Has two editors, a line and a folder dialog, and editorMenuOpen opens the menu of this
        // property.
        output = add(make(QStringLiteral("Output folder"), QStringLiteral("path"), QStringLiteral("inline;choosefolder"),
                          QStringLiteral("C:/Torvex/Out")));
        add(make(QStringLiteral("Notes"), QStringLiteral("string"), QStringLiteral("inline;description"),
                 QStringLiteral("First line\nSecond line"), QStringLiteral("description")));
        // The last argument makes this the read-only row of the set.
        add(make(QStringLiteral("Server version"), QStringLiteral("string"), QStringLiteral("inline"),
                 QStringLiteral("10, update 2"), QStringLiteral("inline"), true));
    }

    // Hands the property back so that the constructor can add it and remember it in one
    // expression.
    GenericProperty* add(GenericProperty* property)
    {
        set.appendChild(property);
        return property;
    }

    PropertyCollection set{QStringLiteral("Preferences")};
    // These four are the properties whose editors the tests open. They point into the set and live
    // as long as it does.
    GenericProperty* mode = nullptr;
    GenericProperty* date = nullptr;
    GenericProperty* input = nullptr;
    GenericProperty* output = nullptr;
};

// A window with the explorer over every kind of value, the model checked while it lives.
struct ExplorerWindow
{
    // The model tester is attached before showProperties, so filling the model is checked too, and
    // a broken model rule is reported as a test failure. Adding the explorer to the layout makes
    // the window its parent, which deletes it.
    ExplorerWindow()
        : explorer(new PropertiesExplorer),
          tester(explorer->model(), QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        window.setWindowTitle(QStringLiteral("Properties"));
        (new QVBoxLayout(&window))->addWidget(explorer);
        explorer->showProperties(&properties.set);
        window.resize(520, 380);
    }

    // Shows the window and opens the in-place editor of a property's value.
    GenericPropertyEditor* openEditor(TorvexSupportCommon::IProperty* property)
    {
        // The window has to be on screen first, for the pictures as much as for the editor. If it
        // is not exposed in time the function returns null, which the callers check.
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        auto* model = qobject_cast<PropertiesExplorerModel*>(explorer->model());
        // Column 1 holds the value. The index found for the property is moved there within the
        // same row.
        const QModelIndex cell = model->indexOf(property).siblingAtColumn(1);
        // Making the cell current is all it takes to open the editor. The line after it finds the
        // widget in the cell, or null if there is none or it is of another class.
        explorer->setCurrentIndex(cell);
        return qobject_cast<GenericPropertyEditor*>(explorer->indexWidget(cell));
    }

    // The order of the members matters. The tester is built from the explorer's model and so comes
    // last. Destruction runs backwards: first the tester, then the window with the explorer, and
    // the properties only when nothing shows them any more.
    EveryKind properties;
    QWidget window;
    PropertiesExplorer* explorer;
    QAbstractItemModelTester tester;
};

} // namespace

// Each test makes its own window, so an editor or popup left by one test cannot appear in the
// picture of the next.
class tst_PropertiesExplorerScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editorMenuOpen();
    void choiceListOpen();
    void calendarOpen();
    void folderEditor();
};

void tst_PropertiesExplorerScreenshots::initTestCase()
{
    // When a check fails in initTestCase, Qt Test runs none of the tests, so no pictures are made
    // on a platform other than X.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
    // Installed once for all tests, before the first editor is opened.
    TorvexSupportUI::IEditorManager::setInstance(new GuiTest::FakeEditorManager);
}

void tst_PropertiesExplorerScreenshots::editorMenuOpen()
{
    ExplorerWindow shown;
    GenericPropertyEditor* editor = shown.openEditor(shown.properties.output);
    QVERIFY(editor);
    editor->findChild<QToolButton*>()->click();
    // The menu is looked up right after the click, so the click has to return while the menu is
    // open and not wait until it is closed.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // A menu is a window of its own, and the wait for the main window says nothing about it.
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    GUITEST_SCREENSHOT(&shown.window, QStringLiteral("properties-explorer-editor-menu"));
    menu->hide();
}

void tst_PropertiesExplorerScreenshots::choiceListOpen()
{
    ExplorerWindow shown;
    GenericPropertyEditor* editor = shown.openEditor(shown.properties.mode);
    QVERIFY(editor);
    editor->invokeLastEditor();
    auto* list = editor->findChild<TorvexSupportCommon::DropDownBox*>();
    // The list may take a moment to appear, so the check is repeated until it passes or times out.
    QTRY_VERIFY(list->view()->isVisible());
    GUITEST_SCREENSHOT(&shown.window, QStringLiteral("properties-explorer-choice-list"));
    list->hidePopup();
}

void tst_PropertiesExplorerScreenshots::calendarOpen()
{
    ExplorerWindow shown;
    GenericPropertyEditor* editor = shown.openEditor(shown.properties.date);
    QVERIFY(editor);
    auto* date = editor->findChild<QDateEdit*>();
    // The point lies 6 pixels in from the right edge at half height. In an editor 120 wide and 24
    // high that is (114, 12).
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2)); // the arrow
    QTRY_VERIFY(date->calendarWidget()->isVisible());
    GUITEST_SCREENSHOT(&shown.window, QStringLiteral("properties-explorer-calendar"));
    // The calendar sits inside a popup window, and it is that window which has to be hidden, not
    // just the calendar in it.
    date->calendarWidget()->window()->hide();
}

// The folder editor appears within the cell itself, so there is no popup to wait for or to close.
// The long path shows how it copes with little room.
void tst_PropertiesExplorerScreenshots::folderEditor()
{
    ExplorerWindow shown;
    QVERIFY(shown.openEditor(shown.properties.input));
    GUITEST_SCREENSHOT(&shown.window, QStringLiteral("properties-explorer-folder-editor"));
}

QTEST_MAIN(tst_PropertiesExplorerScreenshots)
#include "tst_PropertiesExplorerScreenshots.moc"
