// Style sheets collected from the client's resources into one text, and what the loader reports.
#include "GuiLib/StyleSheets/StyleSheetLoader.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTest>

namespace {

// The debug output of the code under test, one entry per message.
QStringList g_messages;

// Qt takes a plain function as message handler, which can hold no state, so the texts go to a
// global list. Type and category are not looked at: a warning would be recorded too.
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

// Asks for the loader's messages while it lives.
class LoadingTold
{
public:
    // The rules set here replace those set by an earlier call, and the empty rules of the
    // destructor drop them again. Two of these objects must not overlap, as the first to go would
    // silence the other.
    LoadingTold() { QLoggingCategory::setFilterRules(QStringLiteral("torvex.stylesheet.debug=true")); }
    ~LoadingTold() { QLoggingCategory::setFilterRules(QString()); }
};

// Starts with an empty list and records until it goes out of scope. The recorded texts stay in
// `g_messages` afterwards, until the next recorder clears them.
class MessageRecorder
{
public:
    MessageRecorder() { g_messages.clear(); m_previous = qInstallMessageHandler(recordMessage); }
    ~MessageRecorder() { qInstallMessageHandler(m_previous); }

private:
    // The handler that was in place before, put back by the destructor.
    QtMessageHandler m_previous = nullptr;
};

// Builds the heading expected before each file's text, apart from the loader's own code.
QString header(const QString& path)
{
    return QStringLiteral("/* File:\n") + path + QStringLiteral("\n*/\n");
}

// Gives an empty text both for an empty file and for one that cannot be opened, so a caller that
// needs the difference has to check for the file separately.
QString resourceText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class tst_StyleSheetLoader : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qApp->setStyleSheet(QString()); }

    void clientStyleIsCommonThenClientWithTheirVariants();
    void emptyFileStillNamesItself();
    void platformVariant_data();
    void platformVariant();
    void pathWithoutDotIsLoadedTwice();
    void missingFileFailsAndTheOthersStillApply();
};

void tst_StyleSheetLoader::clientStyleIsCommonThenClientWithTheirVariants()
{
    // Nothing is told unless asked for.
    {
        // The inner block ends this recorder before the next one is made, so each puts back the
        // right handler.
        MessageRecorder quiet;
        GuiLib::loadApplicationStyleSheet(qApp);
        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('\n'))));
    }
    const LoadingTold told;
    MessageRecorder recorder;
    GuiLib::loadApplicationStyleSheet(qApp);

    const QStringList parts = { QStringLiteral(":/CSS/common.css"), QStringLiteral(":/CSS/common_win.css"),
        QStringLiteral(":/CSS/client.css"), QStringLiteral(":/CSS/client_win.css") };
    // The order is part of the result: of two equally specific rules the later one wins, so the
    // client's sheet can override the common one, and a variant the file it belongs to.
    QString expected;
    for (const QString& part : parts) {
        QVERIFY2(QFile::exists(part), qPrintable(part));
        expected += header(part) + resourceText(part) + QLatin1Char('\n');
    }
    QCOMPARE(qApp->styleSheet(), expected);
    QVERIFY(qApp->styleSheet().startsWith(QStringLiteral("/* File:\n:/CSS/common.css\n*/\n")));
    // The view buttons' margin comes from the "_win" variant, which applies on every platform.
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("margin-right: 2px")));

    // Two messages for each of the four files and one with the whole text: nine in all, in this
    // order.
    QStringList expectedMessages;
    for (const QString& part : parts)
        expectedMessages << QStringLiteral("Try to load: ") + part << QStringLiteral("Success");
    expectedMessages << QStringLiteral("Loading style: \n----------\n") + expected + QStringLiteral("\n----------\nDone");
    QCOMPARE(g_messages, expectedMessages);
}

void tst_StyleSheetLoader::emptyFileStillNamesItself()
{
    // The resource must be empty for this test to mean anything. That it exists is shown by
    // `loadFile` returning true below.
    QVERIFY(resourceText(QStringLiteral(":/CSS/common_win.css")).isEmpty());
    GuiLib::StyleSheetLoader loader;
    QVERIFY(loader.styleText().isEmpty());
    QVERIFY(loader.loadFile(QStringLiteral(":/CSS/common_win.css")));
    // The heading ends with a line break, and the second one closes the file's text, here of no
    // length.
    QCOMPARE(loader.styleText(), QStringLiteral("/* File:\n:/CSS/common_win.css\n*/\n\n"));
}

void tst_StyleSheetLoader::platformVariant_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("variant");
    QTest::newRow("client") << ":/CSS/client.css" << ":/CSS/client_win.css";
    // The suffix goes before the last dot, so "dark" stays part of the name.
    QTest::newRow("last dot counts") << "theme.dark.css" << "theme.dark_win.css";
    QTest::newRow("no dot") << ":/CSS/client" << ":/CSS/client";
    QTest::newRow("trailing dot") << "client." << "client_win.";
    QTest::newRow("empty") << "" << "";
}

void tst_StyleSheetLoader::platformVariant()
{
    QFETCH(QString, path);
    QFETCH(QString, variant);
    QCOMPARE(GuiLib::StyleSheetLoader::platformVariant(path), variant);
}

// Without a dot the variant is the path itself, so the same file is loaded again and its part,
// heading included, appears twice.
void tst_StyleSheetLoader::pathWithoutDotIsLoadedTwice()
{
    // A relative name in the working folder: any '.' in a folder above would count as the last dot.
    const QString path = QStringLiteral("sheet");
    QFile file(path);
    // Opening for writing empties a file already there, so a repeated run does not add to it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("QLabel { color: red; }");
    // Writes the buffered text out before the loader opens the file by name.
    file.close();

    GuiLib::StyleSheetLoader loader;
    QVERIFY(loader.loadFile(path));
    QVERIFY(loader.loadFile(GuiLib::StyleSheetLoader::platformVariant(path)));
    const QString part = header(path) + QStringLiteral("QLabel { color: red; }\n");
    QCOMPARE(loader.styleText(), part + part);
}

void tst_StyleSheetLoader::missingFileFailsAndTheOthersStillApply()
{
    const LoadingTold told;
    MessageRecorder recorder;
    GuiLib::StyleSheetLoader loader;
    // A failed load returns false and adds nothing, not even a heading, and the loader can go on
    // with other files.
    QVERIFY(!loader.loadFile(QStringLiteral(":/CSS/missing.css")));
    QVERIFY(loader.styleText().isEmpty());
    QCOMPARE(g_messages, (QStringList { "Try to load: :/CSS/missing.css", "Fail" }));

    QVERIFY(loader.loadFile(QStringLiteral(":/CSS/common.css")));
    QVERIFY(loader.apply(qApp));
    // The applied sheet is the one file that could be read, with no trace of the missing one.
    QCOMPARE(qApp->styleSheet(), header(QStringLiteral(":/CSS/common.css")) + resourceText(":/CSS/common.css") + "\n");
}

QTEST_MAIN(tst_StyleSheetLoader)
#include "tst_StyleSheetLoader.moc"
