// TorvexClient's resource tree: every file the client names, checked by its kind, and nothing else.
#include "ResourceChecks.h"

#include <QFileInfo>
#include <QSet>
#include <QSize>
#include <QTest>

namespace {

// Expected pixel size of one picture. The path serves three times: as the name of the test row, as
// the file to load and as an entry in the list of files the tree may hold.
struct Picture
{
    const char* path;
    int width;
    int height;
};

// Sizes: 16 for list rows, tree items and small buttons; 32 for toolbar actions and pictures that
// stand in a dialog. The log-message pictures, the missing-information icon and the loading
// picture have the sizes the job views were written for.
const Picture kPictures[] = {
    {":/Images/ellipsis.png", 16, 16},
    {":/Images/smaller_then.png", 16, 16},
    {":/Images/img_Add.png", 16, 16},
    {":/Images/img_AddExtra.png", 16, 16},
    {":/Images/img_Remove.png", 16, 16},
    {":/Images/img_Left.png", 16, 16},
    {":/Images/img_Right.png", 16, 16},
    {":/Images/img_CdUp_Small.png", 16, 16},
    {":/Images/img_Database.png", 16, 16},
    {":/Images/img_Editable.png", 16, 16},
    {":/Images/img_ReadOnly.png", 16, 16},
    {":/Images/img_Hide.png", 16, 16},
    {":/Images/img_File_Small", 16, 16},
    {":/Images/img_Folder_Small", 16, 16},
    {":/Images/img_GenericFile.png", 32, 32},
    {":/Images/img_SubmitPoint_Large.png", 32, 32},
    {":/Images/Properties/img_SyntaxError_Large.png", 32, 32},
    {":/Preferences/img_UserInterface.png", 16, 16},
    {":/Preferences/img_TorvexServer.png", 16, 16},
    {":/Preferences/img_ProblemAlerts.png", 16, 16},
    {":/Preferences/img_Info.png", 32, 32},
    {":/PxClient/Images/SarvoltSplash.png", 480, 280},
    {":/PxClient/Images/img_About_TorvexClient.png", 180, 320},
    {":/PxClient/Images/img_Jobs.png", 32, 32},
    {":/PxClient/Images/img_Messages.png", 32, 32},
    {":/PxClient/Images/img_SubmitFile.png", 32, 32},
    {":/PxClient/Images/img_SubmitFolder.png", 32, 32},
    {":/PxClient/Images/img_JobsRefresh.png", 32, 32},
    {":/PxClient/Images/img_LogsRefresh.png", 32, 32},
    {":/PxClient/Images/img_CardSize.png", 32, 32},
    {":/PxClient/Images/img_SmallCard.png", 32, 32},
    {":/PxClient/Images/img_BigCard.png", 32, 32},
    {":/PxClient/Images/img_TableCard.png", 32, 32},
    {":/PxClient/Images/img_ToggleDisplay.png", 32, 32},
    {":/PxClient/Images/img_ProcessJob.png", 32, 32},
    {":/PxClient/Images/img_SearchAll.png", 32, 32},
    {":/PxClient/Images/img_ConnectOk.png", 32, 32},
    {":/PxClient/Images/img_ConnectFailed.png", 32, 32},
    {":/PxClient/Images/img_ReConnect.png", 32, 32},
    {":/PxClient/Images/img_ConnectIncomplete.png", 32, 32},
    {":/PxClient/Images/img_Warning.png", 32, 32},
    {":/PxClient/Images/img_ConnectItemOk.png", 16, 16},
    {":/PxClient/Images/img_ConnectItemFailed.png", 16, 16},
    {":/PxClient/Images/img_ConnectItemReconnect.png", 16, 16},
    {":/PxClient/Images/img_ConnectItemIncomplete.png", 16, 16},
    {":/PxClient/Images/img_ConnectItemDisabled.png", 16, 16},
    {":/PxClient/Images/img_SubmitPoint_Large.png", 32, 32},
    {":/PxClient/Images/img_left.png", 16, 16},
    {":/PxClient/Images/img_right.png", 16, 16},
    {":/PxClient/Images/img_lock.png", 16, 16},
    {":/PxClient/Images/img_unlock.png", 16, 16},
    {":/PxClient/Images/img_ArrowActions.png", 16, 16},
    {":/PxClient/Images/img_RouteIcon.png", 16, 16},
    {":/PxClient/Images/img_Add.png", 16, 16},
    {":/PxClient/Images/img_Remove.png", 16, 16},
    {":/PxClient/Images/img_info.png", 32, 32},
    {":/PxClient/Images/img_alert.png", 64, 64},
    {":/PxClient/Images/img_delete.png", 32, 32},
    {":/PxClient/Images/img_debug.png", 32, 32},
    {":/PxClient/Images/img_assert.png", 32, 32},
    {":/PxClient/Images/img_ColumnMissing.png", 16, 16},
    {":/PxClient/Images/img_LoadIcon.png", 128, 128},
    {":/PxClient/Images/img_JobsFilterGroup.png", 16, 16},
    {":/PxClient/Images/img_AllJobsFilterItem.png", 16, 16},
    {":/PxClient/Images/img_MyJobsFilterItem.png", 16, 16},
    {":/PxClient/Images/img_AlertJobsFilterItem.png", 16, 16},
    {":/PxClient/Images/img_ActiveJobsFilterItem.png", 16, 16},
    {":/PxClient/Images/img_JobsCustomFilterItem.png", 16, 16},
    {":/PxClient/Images/img_FinishedJobsFilterItem.png", 16, 16},
    {":/PxClient/Images/img_ServersFilterGroup.png", 16, 16},
    {":/PxClient/Images/img_ServersFilterItem.png", 16, 16},
    {":/PxClient/Images/img_MessagesFilterGroup.png", 16, 16},
    {":/PxClient/Images/img_MessagesFilterItem.png", 16, 16},
    {":/PxClient/Images/img_JobsFilterItem.png", 16, 16},
};

// Has its own test instead of a row in `kPictures`, because one file holds several images.
const char* const kIcon = ":/PxClient/Win/torvexclient.ico";
// Read as raw bytes by the sound check, so the test needs no audio device.
const char* const kSound = ":/PxClient/Sound/alert.wav";
// The notices of the libraries the programs link (read by the About layer, the install and a test).
const char* const kLibraryNotices = ":/Notices/libraries.txt";

// An XML file and the tag name its document element must have; the rest of its content is not
// compared.
struct XmlFile
{
    const char* path;
    const char* root;
};

// The form belongs here as well, since a `.ui` file is XML with `ui` as its document element.
const XmlFile kXmlFiles[] = {
    {":/xml/xml_DbConnection.xml", "Object"},
    {":/xml/xml_UpdateXMPRuleProperties.xml", "Object"},
    {":/xml/xml_MetadataFieldProperties.xml", "Object"},
    {":/xml/xml_EditorsSortOrder.xml", "EditorsSortOrderList"},
    {":/xml/xml_DefaultLocations_WIN.xml", "DefaultLocations"},
    {":/forms/MetadataFieldEditWidget.ui", "ui"},
};

struct StyleSheet
{
    const char* path;
    // Works both ways: a sheet marked true fails once it gains a single byte, and one marked false
    // fails when it has none.
    bool empty;
};

// The empty sheets are listed too, because they must still exist: one that cannot be opened fails
// its row, and one gone from the folder is reported as missing by the tree test.
const StyleSheet kStyleSheets[] = {
    {":/CSS/common.css", false},
    {":/CSS/common_win.css", true},
    {":/CSS/common_mac.css", true},
    {":/CSS/client.css", false},
    {":/CSS/client_win.css", false},
    {":/CSS/client_mac.css", true},
};

// The client looks these up and must not find them: no default file types are shipped, and the
// style editor finds no style sheet for either of its two choices.
const char* const kAbsent[] = {
    ":/xml/xml_DefaultFileTypes.xml",
    ":/StyleSheets",
    ":/StyleSheets/default.qss",
    ":/StyleSheets/torvex.qss",
};

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in `_data` first to fill the
// table for the slot of the same name, which then runs once per row. The two names must therefore
// stay in step. The tests by kind read through `:/` paths, that is, from the resources built into
// the program, while the last test looks at the folder on disk. A new file needs an entry in one
// of the tables, or in the list of that last test.
class tst_ClientResources : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void applicationIconHoldsThreeSizes();
    void alertSoundIsShortPcm();
    void xmlFiles_data();
    void xmlFiles();
    void styleSheets_data();
    void styleSheets();
    void absent_data();
    void absent();
    void treeHoldsOnlyTheseFiles();
};

void tst_ClientResources::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // Naming the row after the path makes a failure show at once which picture it concerns.
    for (const Picture& picture : kPictures)
        QTest::newRow(picture.path) << QString::fromLatin1(picture.path) << QSize(picture.width, picture.height);
}

// The column names and types fetched here must match those added in `pictures_data()`, or the
// fetch fails at run time.
void tst_ClientResources::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    RESOURCE_VERIFY(ResourceChecks::pictureProblem(path, size));
}

void tst_ClientResources::applicationIconHoldsThreeSizes()
{
    // The order counts: image 0 must be 16x16, image 1 32x32 and image 2 48x48. The commas in the
    // braces do no harm to the macro, as they stand inside the parentheses of the call.
    RESOURCE_VERIFY(ResourceChecks::iconProblem(QString::fromLatin1(kIcon), {16, 32, 48}));
}

void tst_ClientResources::alertSoundIsShortPcm()
{
    RESOURCE_VERIFY(ResourceChecks::soundProblem(QString::fromLatin1(kSound)));
}

void tst_ClientResources::xmlFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("root");
    // Both strings are plain ASCII, so reading them as Latin-1 loses nothing.
    for (const XmlFile& file : kXmlFiles)
        QTest::newRow(file.path) << QString::fromLatin1(file.path) << QString::fromLatin1(file.root);
}

void tst_ClientResources::xmlFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, root);
    RESOURCE_VERIFY(ResourceChecks::xmlProblem(path, root));
}

void tst_ClientResources::styleSheets_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("empty");
    // The flag goes in as a bool, matching the column type; a stream of another type would stop
    // the test with an assertion.
    for (const StyleSheet& sheet : kStyleSheets)
        QTest::newRow(sheet.path) << QString::fromLatin1(sheet.path) << sheet.empty;
}

void tst_ClientResources::styleSheets()
{
    QFETCH(QString, path);
    QFETCH(bool, empty);
    RESOURCE_VERIFY(ResourceChecks::styleSheetProblem(path, empty));
}

// Fills rows with paths only, as there is nothing to compare but their existence.
void tst_ClientResources::absent_data()
{
    QTest::addColumn<QString>("path");
    for (const char* path : kAbsent)
        QTest::newRow(path) << QString::fromLatin1(path);
}

void tst_ClientResources::absent()
{
    QFETCH(QString, path);
    // True for folders as well as files, so the `:/StyleSheets` row fails as soon as any resource
    // is placed below that prefix.
    QVERIFY(!QFileInfo::exists(path));
}

// Gathers the paths of all the tables and compares them with the folder. A file that was added
// without an entry is reported as unlisted, and an entry whose file is gone as missing.
void tst_ClientResources::treeHoldsOnlyTheseFiles()
{
    // These three stand in no table. The notices file is only checked for its presence in the
    // folder, not for its content.
    QStringList listed{QString::fromLatin1(kIcon), QString::fromLatin1(kSound), QString::fromLatin1(kLibraryNotices)};
    for (const Picture& picture : kPictures)
        listed << QString::fromLatin1(picture.path);
    for (const XmlFile& file : kXmlFiles)
        listed << QString::fromLatin1(file.path);
    for (const StyleSheet& sheet : kStyleSheets)
        listed << QString::fromLatin1(sheet.path);
    // A set drops repeats, so a path entered twice, in one table or across two, makes the sizes
    // differ: three entries with two alike give 2 against 3. The tree comparison below would not
    // notice this.
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()).size(), listed.size());
    // `TORVEX_CLIENT_TREE` must expand to a string literal with the folder's path, since
    // QStringLiteral takes nothing else.
    RESOURCE_VERIFY(ResourceChecks::treeProblem(QStringLiteral(TORVEX_CLIENT_TREE), listed));
}

// Runs without a GUI application, so no display is needed. QImage and QImageReader work that way;
// a check using QPixmap or widgets would need QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_ClientResources)
#include "tst_ClientResources.moc"
