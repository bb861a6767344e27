// Path names: normalisation, queries, changes and the other path forms.
#include "LocalizationTestSupport.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GPathName.h"

#include <QTest>

namespace {

// Construction is what normalises, so every path made through this helper is already in normalised
// form.
GPathName path(const QString& text)
{
    return GPathName(gs(text));
}

QString text(const GPathName& path)
{
    return qt(path.pathString());
}

using Query = void (GPathName::*)(GString&) const;

// Calls one of the getters that write their answer into a GString, picked by member pointer, so
// that names() can check three of them the same way.
QString ask(const QString& input, Query query)
{
    GString answer;
    (path(input).*query)(answer);
    return qt(answer);
}

} // namespace

class tst_GPathName : public QObject
{
    Q_OBJECT

private slots:
    // The string tables are needed for the text of the exception in appendingAbsoluteRaises.
    void initTestCase() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanupTestCase() { m_started.reset(); }

    void normalisation_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("dot") << "a/./b" << "a/b";
        QTest::newRow("dot dot") << "a/x/../b" << "a/b";
        // Each dot-dot removes the nearest name left before it: the first takes b, the second
        // takes a, and only c remains.
        QTest::newRow("two dot dots") << "a/b/../../c" << "c";
        // There is no name before the dot-dot to remove, so it stays. The same holds right after
        // the root in the next row.
        QTest::newRow("leading dot dot") << "../a" << "../a";
        QTest::newRow("root dot dot") << "/.." << "/..";
        // An empty part between two slashes is kept; only dot parts, dot-dot parts and a slash at
        // the end are tidied away.
        QTest::newRow("double slash") << "a//b" << "a//b";
        QTest::newRow("trailing slash") << "a/b/" << "a/b";
        QTest::newRow("drive trailing slash") << "C:/Data/" << "C:/Data";
        // Here the last slash is the root itself. Removing it would turn an absolute path into an
        // empty one, and X:/ below keeps its slash for the same reason.
        QTest::newRow("root") << "/" << "/";
        QTest::newRow("drive root") << "X:/" << "X:/";
        QTest::newRow("lone dot") << "." << "";
        QTest::newRow("dot slash") << "./" << "";
        QTest::newRow("server") << "//srv/share/./x" << "//srv/share/x";
        // A backslash is an ordinary character in this form. Windows paths have to go through
        // fromWindowsString first.
        QTest::newRow("backslashes stay") << "a\\b" << "a\\b";
        QTest::newRow("non ascii") << QString::fromUtf8("\u00e9t\u00e9/./\u4e2d") << QString::fromUtf8("\u00e9t\u00e9/\u4e2d");
    }
    void normalisation()
    {
        QFETCH(QString, input);
        QFETCH(QString, normalised);
        QCOMPARE(text(path(input)), normalised);
    }

    void absolute_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("absolute");
        QTest::newRow("drive") << "C:/Users/a" << true;
        QTest::newRow("relative") << "Users/a" << false;
        // A volume name that ends in a colon is absolute even without a slash after it.
        QTest::newRow("volume") << "Disk:" << true;
        QTest::newRow("server") << "//srv" << true;
        // The empty path counts as relative, which is why it can be appended to any base.
        QTest::newRow("empty") << "" << false;
        // POSIX paths start at the root folder.
        QTest::newRow("posix") << "/Users/a" << true;
        QTest::newRow("posix root") << "/" << true;
    }
    void absolute()
    {
        QFETCH(QString, input);
        QFETCH(bool, absolute);
        QCOMPARE(path(input).isAbsolute(), absolute);
        QCOMPARE(path(input).isRelative(), !absolute);
    }

    void equality()
    {
        // Comparison ignores case, and the last check of this test shows that this includes
        // letters outside ASCII.
        QVERIFY(path("C:/Data") == path("c:/DATA"));
        QVERIFY(path("C:/Data/") == path("C:/Data"));
        QVERIFY(path("C:/Data") != path("C:/Dat"));
        QVERIFY(path(QString::fromUtf8("/\u00c9t\u00e9")).isEqual(path(QString::fromUtf8("/\u00e9T\u00c9"))));
    }

    void appending_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("result");
        QTest::newRow("plain") << "X:/a" << "b" << "X:/a/b";
        // The base already ends in a slash, so no second one is put in between.
        QTest::newRow("after slash") << "/" << "b" << "/b";
        QTest::newRow("empty base") << "" << "b/./c" << "b/c";
        // The added path keeps its leading dot-dot on its own. It is resolved after joining:
        // /a/b/../c becomes /a/c.
        QTest::newRow("dot dot") << "/a/b" << "../c" << "/a/c";
        QTest::newRow("empty added") << "/a" << "" << "/a";
    }
    void appending()
    {
        QFETCH(QString, base);
        QFETCH(QString, added);
        QFETCH(QString, result);
        GPathName joined = path(base);
        joined.append(path(added));
        QCOMPARE(text(joined), result);
        // The operator must give the same result as append, here on fresh paths because joined has
        // already changed.
        QCOMPARE(text(path(base) + path(added)), result);
    }

    void appendingAbsoluteRaises_data()
    {
        QTest::addColumn<QString>("added");
        QTest::newRow("drive") << "C:/b";
        QTest::newRow("posix") << "/b";
    }
    void appendingAbsoluteRaises()
    {
        QFETCH(QString, added);
        GPathName base = path("X:/a");
        try {
            // An absolute path cannot be appended, whether it starts with a drive or with a slash.
            // The exception carries the string id 40066 as its code and finds its message through
            // it.
            base.append(path(added));
            QFAIL("no exception");
        } catch (const GSimpleException& exception) {
            QCOMPARE(exception.getCode(), 40066u);
            GString message;
            exception.getMessage(message);
            QCOMPARE(qt(message), QString("Path is not relative"));
        }
        // The check comes before any change, so the base is the same after the exception.
        QCOMPARE(text(base), QString("X:/a"));
    }

    void parent_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("parent");
        // A root is its own parent, so a loop that climbs with getParent has to stop when the path
        // no longer changes.
        QTest::newRow("drive root") << "X:/" << "X:/";
        QTest::newRow("drive child") << "X:/a" << "X:/";
        QTest::newRow("drive grandchild") << "X:/a/b" << "X:/a";
        // A relative path of one name has the empty path as its parent.
        QTest::newRow("file") << "file.txt" << "";
        QTest::newRow("relative") << "a/b" << "a";
        QTest::newRow("root child") << "/a" << "/";
        // The parent of a share keeps the slash after the server name, while a server without that
        // slash, in the next row, is its own parent.
        QTest::newRow("share") << "//server/share" << "//server/";
        QTest::newRow("server") << "//server" << "//server";
    }
    void parent()
    {
        QFETCH(QString, input);
        QFETCH(QString, parent);
        GPathName found;
        path(input).getParent(found);
        QCOMPARE(text(found), parent);
    }

    void names_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("extension");
        // The extension starts after the last dot, so archive.tar.gz has the base name
        // archive.tar.
        QTest::newRow("archive") << "/in/archive.tar.gz" << "archive.tar.gz" << "archive.tar" << "gz";
        // A dot at the very start of a name does not begin an extension.
        QTest::newRow("dot file") << "/home/.profile" << ".profile" << ".profile" << "";
        // The extension is empty, but the base name still loses the dot.
        QTest::newRow("trailing dot") << "/in/a." << "a." << "a" << "";
        QTest::newRow("no extension") << "a" << "a" << "a" << "";
        // The colon of a volume ends the folder part just as a slash would.
        QTest::newRow("volume part") << "Disk:a.txt" << "a.txt" << "a" << "txt";
        QTest::newRow("root") << "X:/" << "" << "" << "";
        QTest::newRow("empty") << "" << "" << "" << "";
    }
    void names()
    {
        QFETCH(QString, input);
        QFETCH(QString, name);
        QFETCH(QString, baseName);
        QFETCH(QString, extension);
        QCOMPARE(ask(input, &GPathName::getName), name);
        QCOMPARE(ask(input, &GPathName::getBaseName), baseName);
        QCOMPARE(ask(input, &GPathName::getExtension), extension);
    }

    void settingNames_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result");
        QTest::newRow("drive") << "X:/in/a.txt" << "b.pdf" << "X:/in/b.pdf";
        QTest::newRow("root child") << "/a" << "b" << "/b";
        QTest::newRow("single") << "a" << "b" << "b";
        // With no name to replace, the new one is added behind the root.
        QTest::newRow("no name") << "X:/" << "b" << "X:/b";
    }
    void settingNames()
    {
        QFETCH(QString, input);
        QFETCH(QString, name);
        QFETCH(QString, result);
        GPathName changed = path(input);
        changed.setName(gs(name));
        QCOMPARE(text(changed), result);
    }

    void settingExtensions_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::newRow("replaced") << "X:/in/a.txt" << "X:/in/a.pdf";
        QTest::newRow("added") << "X:/in/a" << "X:/in/a.pdf";
        // The dot already there is used again, so the result has one dot and not two.
        QTest::newRow("after dot") << "X:/in/a." << "X:/in/a.pdf";
        // The dot of .profile belongs to the name, so the extension is added after it and replaces
        // nothing.
        QTest::newRow("dot file") << "/home/.profile" << "/home/.profile.pdf";
        // A root has no name to carry an extension, and the path stays as it is.
        QTest::newRow("no name") << "X:/" << "X:/";
    }
    void settingExtensions()
    {
        QFETCH(QString, input);
        QFETCH(QString, result);
        GPathName changed = path(input);
        changed.setExtension(GString("pdf"));
        QCOMPARE(text(changed), result);
    }

    void roots()
    {
        GPathName root;
        path("X:/a/b").getRoot(root);
        QCOMPARE(text(root), QString("X:/"));
        path("//srv/share/x").getRoot(root);
        // The root of a server path stops after the server; the share is not part of it.
        QCOMPARE(text(root), QString("//srv/"));
        // The same object still holds the root of the path before, so a relative path must
        // actively empty it.
        path("a/b").getRoot(root);
        QCOMPARE(text(root), QString(""));
    }

    void platformForms()
    {
        GString platform;
        // The empty path means the current folder, which the platform form has to spell out as a
        // dot.
        GPathName().getPlatformPath(platform);
        QCOMPARE(qt(platform), QString("."));
        path("/tmp/a b/c").getPlatformPath(platform);
#ifdef _WIN32
        QCOMPARE(qt(platform), QString("\\tmp\\a b\\c"));
#else
        QCOMPARE(qt(platform), QString("/tmp/a b/c"));
#endif
        GString windows;
        // This conversion is fixed to the Windows form and gives the same result on every
        // platform, unlike getPlatformPath above.
        GPathName::toWindowsString(gs("C:/x/y"), windows);
        QCOMPARE(qt(windows), QString("C:\\x\\y"));
    }

    void windowsLongPaths_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("win32");
        const QString longName(239, 'n'); // 3 + 239 + 4 = 246 characters
        QTest::newRow("246") << "C:/" + longName + "/abc" << "C:\\" + longName + "\\abc";
        // One more character makes 247, and from there on the path gets the prefix for long paths.
        QTest::newRow("247") << "C:/" + longName + "/abcd" << "\\\\?\\C:\\" + longName + "\\abcd";
        // The length is 4 + 239 + 4 = 247, so the long form is due. For a server path the prefix
        // ends in UNC and takes the place of the two leading slashes.
        QTest::newRow("unc") << "//s/" + longName + "/abc" << "\\\\?\\UNC\\s\\" + longName + "\\abc";
    }
    void windowsLongPaths()
    {
        QFETCH(QString, input);
        QFETCH(QString, win32);
        GString answer;
        path(input).getWin32Path(answer);
        QCOMPARE(qt(answer), win32);
    }

    void fromWindowsForms_data()
    {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("internal");
        // The long prefixes are removed on the way back, and the UNC one turns into the two
        // slashes of a server path again.
        QTest::newRow("long unc") << "\\\\?\\UNC\\srv\\share\\x" << "//srv/share/x";
        QTest::newRow("long drive") << "\\\\?\\C:\\x" << "C:/x";
        QTest::newRow("plain") << "C:\\a\\b" << "C:/a/b";
    }
    void fromWindowsForms()
    {
        QFETCH(QString, windows);
        QFETCH(QString, internal);
        GString converted;
        GPathName::fromWindowsString(gs(windows), converted);
        QCOMPARE(qt(converted), internal);
    }

    void colonForms_data()
    {
        QTest::addColumn<QString>("internal");
        QTest::addColumn<QString>("colon");
        // The part that names the volume keeps its slashes; colons begin after it.
        QTest::newRow("volume") << "/Volumes/Disk/a/b" << "/Volumes/Disk:a:b";
        QTest::newRow("root") << "/a" << "/:a";
        // A leading colon marks a relative path of several parts. A single name, two rows below,
        // needs no mark.
        QTest::newRow("relative") << "a/b" << ":a:b";
        // A dot-dot is written as an empty part, which gives two colons in a row.
        QTest::newRow("up") << "../a" << "::a";
        QTest::newRow("single") << "a" << "a";
        // A colon inside a name would read as a separator, so it is swapped for a slash. The way
        // back swaps it again.
        QTest::newRow("colon in name") << "a/b:c" << ":a:b/c";
        QTest::newRow("empty") << "" << "";
    }
    void colonForms()
    {
        QFETCH(QString, internal);
        QFETCH(QString, colon);
        GString converted;
        GPathName::toColonString(gs(internal), converted);
        QCOMPARE(qt(converted), colon);
    }

    void fromColonForms_data()
    {
        QTest::addColumn<QString>("colon");
        QTest::addColumn<QString>("internal");
        // The result does not start with a slash: the volume name simply becomes the first part,
        // so this is not the reverse of the volume row in colonForms_data.
        QTest::newRow("volume") << "Disk:a:b" << "Disk/a/b";
        // The conversion works on plain strings and leaves the dot-dot standing. A GPathName built
        // from it would reduce it to b.
        QTest::newRow("relative up") << ":a::b" << "a/../b";
        QTest::newRow("slash in name") << ":a:b/c" << "a/b:c";
        QTest::newRow("trailing colon") << "Disk:a:" << "Disk/a";
        QTest::newRow("empty") << "" << "";
    }
    void fromColonForms()
    {
        QFETCH(QString, colon);
        QFETCH(QString, internal);
        GString converted;
        GPathName::fromColonString(gs(colon), converted);
        QCOMPARE(qt(converted), internal);
    }

private:
    std::unique_ptr<StringTablesStarted> m_started;
};

QTEST_GUILESS_MAIN(tst_GPathName)
#include "tst_GPathName.moc"
