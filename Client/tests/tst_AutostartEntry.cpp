// Launch at log-in on an XDG desktop: the desktop entry in the user's autostart folder, its quoted
// command, and its name that never leaves that folder.
#include "Client/Preferences/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

using Client09::AutostartEntry;

namespace {

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString autostartFolder()
{
    return configFolder() + QStringLiteral("/autostart");
}

// Hidden files are listed too, because a name such as ".." gives the file "...desktop", which
// starts with a dot. A missing folder gives an empty list.
QStringList entryFiles()
{
    return QDir(autostartFolder()).entryList(QDir::Files | QDir::Hidden);
}

// A file that does not open reads as empty, so a missing entry fails the comparison that follows.
QString readEntry(const QString& fileName)
{
    QFile file(autostartFolder() + QLatin1Char('/') + fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString keyOf(const QString& entry, const QString& key)
{
    for (const QString& line : entry.split(QLatin1Char('\n'))) {
        // The "=" belongs to the match, so "Name" does not find a line that starts with
        // "Name[de]=".
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    // Tells a missing key from one with an empty value.
    return QStringLiteral("<missing>");
}

// The escapes of a string value ("\\", "\n", "\t", "\r", "\s") undone.
QString unescapedString(const QString& value)
{
    QString text;
    for (int index = 0; index < value.size(); ++index) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[index] != QLatin1Char('\\') || index + 1 == value.size()) {
            text += value[index];
            continue;
        }
        const QChar next = value[++index];
        // The position in "ntrs" picks the character at the same position in the second string:
        // "r" is at 2 and gives a carriage return. Any other character stands for itself, so two
        // backslashes become one.
        const int known = QStringLiteral("ntrs").indexOf(next);
        text += known < 0 ? next : QStringLiteral("\n\t\r ")[known];
    }
    return text;
}

// What a desktop starts for an Exec value, by freedesktop.org's desktop-entry rules: the string
// escapes undone first, then the arguments split at blanks, quoted ones with their backslash
// escapes, "%%" read as '%'. Written from those rules, apart from the code under test.
QStringList execArguments(const QString& value)
{
    // The order of the two steps matters: four backslashes in the file become two here, and the
    // quoting step below makes them one.
    const QString text = unescapedString(value);
    QStringList arguments;
    QString current;
    bool inQuotes = false;
    // Set by an opening quote as well as by a character, so a quoted empty string counts as an
    // argument while a run of blanks adds none.
    bool started = false;
    for (int index = 0; index < text.size(); ++index) {
        const QChar character = text[index];
        const bool hasNext = index + 1 < text.size();
        // Tested before the quote branch, so that an escaped quote becomes part of the argument
        // instead of ending it.
        if (inQuotes && character == QLatin1Char('\\') && hasNext) {
            current += text[++index];
        } else if (character == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            started = true;
        } else if (!inQuotes && character == QLatin1Char(' ')) {
            if (started)
                arguments.append(current);
            current.clear();
            started = false;
        } else {
            // Skips to the second "%" and adds one, so "100%%" reads as "100%". A single "%" is
            // kept.
            if (character == QLatin1Char('%') && hasNext && text[index + 1] == QLatin1Char('%'))
                ++index;
            current += character;
            started = true;
        }
    }
    // The last argument has no blank behind it to end it.
    if (started)
        arguments.append(current);
    return arguments;
}

} // namespace

class tst_AutostartEntry : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void entryStartsTheProgramInTheNotificationArea();
    void commandIsQuotedAndEscaped_data();
    void commandIsQuotedAndEscaped();
    void removeDeletesOnlyTheEntry();
    void nameNeverLeavesTheAutostartFolder_data();
    void nameNeverLeavesTheAutostartFolder();
};

void tst_AutostartEntry::init()
{
    // Each test starts without the folder, so the first set in a test has to create it unless the
    // test does so itself.
    QDir(autostartFolder()).removeRecursively();
}

void tst_AutostartEntry::entryStartsTheProgramInTheNotificationArea()
{
    QVERIFY(AutostartEntry(QStringLiteral("TorvexClient"), QStringLiteral("Korvane TorvexClient"))
                .set(QStringLiteral("/opt/Korvane/TorvexClient"), {QStringLiteral("/m")}));
    // The whole file is compared, so an extra key or another order of the lines fails too.
    QCOMPARE(readEntry(QStringLiteral("TorvexClient.desktop")),
             QStringLiteral("[Desktop Entry]\nType=Application\nName=Korvane TorvexClient\n"
                            "Exec=\"/opt/Korvane/TorvexClient\" /m\n"));
    // Set again: replaced, still one entry.
    QVERIFY(AutostartEntry(QStringLiteral("TorvexClient"), QStringLiteral("TorvexClient"))
                .set(QStringLiteral("/usr/bin/TorvexClient"), {QStringLiteral("/m")}));
    // The second entry differs in display name and program but not in its first argument, which
    // names the file.
    QCOMPARE(entryFiles(), QStringList{QStringLiteral("TorvexClient.desktop")});
    QCOMPARE(keyOf(readEntry(QStringLiteral("TorvexClient.desktop")), QStringLiteral("Exec")),
             QStringLiteral("\"/usr/bin/TorvexClient\" /m"));
}

// The expected values are raw strings that show the line as it stands in the file, with the
// quoting escapes applied first and the string escapes on top.
void tst_AutostartEntry::commandIsQuotedAndEscaped_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    // Unquoted, the first would start "/opt/Torvex" with "Client/TorvexClient" as its argument.
    QTest::newRow("blanks") << "/opt/Torvex Client/TorvexClient" << R"("/opt/Torvex Client/TorvexClient" /m)";
    QTest::newRow("quotes and dollar") << R"(/opt/My "Torvex" $HOME/TorvexClient)"
                                       << R"("/opt/My \\"Torvex\\" \\$HOME/TorvexClient" /m)";
    // One backslash is doubled by the quoting and doubled again by the string escapes, which makes
    // four.
    QTest::newRow("backslash") << R"(/opt/a\b/TorvexClient)" << R"("/opt/a\\\\b/TorvexClient" /m)";
    QTest::newRow("backtick and percent") << "/opt/`id`/100%/TorvexClient"
                                          << R"("/opt/\\`id\\`/100%%/TorvexClient" /m)";
    // The program holds a real line break, while the expected text holds a backslash and an "n"; a
    // real break would end the Exec line early.
    QTest::newRow("semicolon and line break") << "/opt/a;b\nc/TorvexClient" << R"("/opt/a;b\nc/TorvexClient" /m)";
}

// The value is checked twice: against the expected text, and by splitting it back into arguments,
// which would also show up a wrong expectation.
void tst_AutostartEntry::commandIsQuotedAndEscaped()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    const AutostartEntry entry(QStringLiteral("TorvexClient"), QStringLiteral("TorvexClient"));
    QVERIFY(entry.set(program, {QStringLiteral("/m")}));
    const QString written = keyOf(readEntry(QStringLiteral("TorvexClient.desktop")), QStringLiteral("Exec"));
    QCOMPARE(written, exec);
    // A desktop starts exactly that program with "/m".
    QCOMPARE(execArguments(written), (QStringList{program, QStringLiteral("/m")}));
}

void tst_AutostartEntry::removeDeletesOnlyTheEntry()
{
    const AutostartEntry entry(QStringLiteral("TorvexClient"), QStringLiteral("TorvexClient"));
    // Nothing to remove counts as removed.
    QVERIFY(entry.remove());
    QVERIFY(entry.set(QStringLiteral("/opt/TorvexClient"), {QStringLiteral("/m")}));
    QVERIFY(AutostartEntry(QStringLiteral("Other"), QStringLiteral("Other")).set(QStringLiteral("/opt/Other"), {}));
    QVERIFY(entry.remove());
    QCOMPARE(entryFiles(), QStringList{QStringLiteral("Other.desktop")});
    // Without arguments the value ends at the closing quote, with no blank after it.
    QCOMPARE(keyOf(readEntry(QStringLiteral("Other.desktop")), QStringLiteral("Exec")), QStringLiteral("\"/opt/Other\""));
}

// Slashes and backslashes become underscores while dots stay, so "../../outside" gives
// ".._.._outside" and ".." gives "...desktop", an ordinary file name.
void tst_AutostartEntry::nameNeverLeavesTheAutostartFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("parent folder") << "../../outside" << ".._.._outside.desktop";
    QTest::newRow("absolute") << "/tmp/outside" << "_tmp_outside.desktop";
    QTest::newRow("backslashes") << R"(..\outside)" << ".._outside.desktop";
    QTest::newRow("dots") << ".." << "...desktop";
}

void tst_AutostartEntry::nameNeverLeavesTheAutostartFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    // Made beforehand, or the folder created by set would itself show up as a change in the
    // configuration folder.
    QVERIFY(QDir().mkpath(autostartFolder()));
    const auto configEntries = [] {
        return QDir(configFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList before = configEntries();
    const AutostartEntry entry(name, QStringLiteral("Line one\nLine two"));
    QVERIFY(entry.set(QStringLiteral("/opt/TorvexClient"), {QStringLiteral("/m")}));
    QCOMPARE(entryFiles(), QStringList{fileName});
    // This catches a file written one level up; one written further away would be missing from the
    // list compared just before.
    QCOMPARE(configEntries(), before);
    // The display name stays on its line.
    QCOMPARE(keyOf(readEntry(fileName), QStringLiteral("Name")), QStringLiteral("Line one\\nLine two"));
    // remove has to turn the name into the same file name as set did.
    QVERIFY(entry.remove());
    QCOMPARE(entryFiles(), QStringList());
}

QTEST_GUILESS_MAIN(tst_AutostartEntry)
#include "tst_AutostartEntry.moc"
