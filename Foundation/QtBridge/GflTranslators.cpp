/*
 * Finds the language folders under one translations root, loads the chosen language's translation
 * files into Qt and remembers where its documentation lies. gflInstallTranslators has to run
 * first: it sets the root that the folder and name lookups start from, then the documentation
 * folders, and last the folder and locale the interface shows. These values live in one static
 * structure that the query functions read, so before the installation they answer with empty lists
 * or the English defaults. Names of languages are not stored but read from the translation files
 * at each query.
 */
#include "Foundation/QtBridge/GflTranslators.h"

#include "Foundation/QtBridge/GflShellFolders.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

const QString DefaultFolderCode = QStringLiteral("enUS");
const QString DefaultLanguageName = QStringLiteral("English");

// The locale that writes as the folder's language: folder codes are a language and a country, two
// letters each; American English for any other code.
QLocale localeOfFolder(const QString& code)
{
    // Just the length is tested: "deDE" has 4 characters and becomes "de_DE", while the empty code
    // of a fresh TranslationFolders takes the American English branch.
    if (code.size() != 4)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale(code.left(2) + QLatin1Char('_') + code.mid(2));
}

// Set by gflInstallTranslators, never reset.
struct TranslationFolders
{
    // As translationsRoot built it; absoluteRoot makes it absolute. Empty means that no
    // installation has run, and the functions below test for that.
    QString root;
    QString docs;
    QString fallbackDocs;
    // Stays empty until a translation file has loaded; gflShownLanguageFolder turns empty into
    // "enUS".
    QString shownFolder;
    // shownFolder's locale, made as it is set: every size and date text reads it.
    QLocale shownLocale = localeOfFolder(QString());
};

TranslationFolders& folders()
{
    static TranslationFolders values;
    return values;
}

// The installed translators stay installed until the process ends.
std::vector<std::unique_ptr<QTranslator>>& installedTranslators()
{
    // Qt keeps plain pointers to installed translators and does not own them, so this list has to
    // hold the objects for as long as texts are translated.
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

QString absoluteRoot()
{
    return QDir(folders().root).absolutePath();
}

QString translationsRoot(const QString& applicationName, const QString& majorVersion,
                         bool customisedBranding)
{
    if (customisedBranding)
        return QCoreApplication::applicationDirPath() + QStringLiteral("/Customization/Translations");
    const QString commonAppData = gflCommonAppDataFolder();
    // Resolves links in the folder's path, so the root is built on the real location.
    const QString canonical = commonAppData.isEmpty() ? QString() : QFileInfo(commonAppData).canonicalFilePath();
    return canonical + QStringLiteral("/Korvane/") + applicationName + QLatin1Char('/') + majorVersion;
}

QStringList rootEntries()
{
    // QDir takes an empty path for the current directory, whose sub-folders would otherwise pass
    // for language folders.
    if (folders().root.isEmpty())
        return QStringList();
    return QDir(folders().root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QString languageFilePath(const QString& folderCode)
{
    // For "deDE" this is Strings/Common_deDE.qm in that language's folder.
    return gflStringsFolder(folderCode).filePath(QStringLiteral("Common_%1.qm").arg(folderCode));
}

bool hasLanguageFile(const QString& folderCode)
{
    return gflStringsFolder(folderCode).exists() && QFileInfo::exists(languageFilePath(folderCode));
}

// The name a translation file gives its language; empty when it gives none.
QString languageNameOfFile(const QString& path)
{
    // A local translator that is never installed: asking a file for its language's name leaves the
    // interface's texts alone.
    QTranslator translator;
    if (!translator.load(path))
        return QString();
    // The long third argument is Qt's disambiguation and part of the lookup key, not a remark, so
    // its wording has to stay as the translation files have it.
    return translator.translate("LangSupport", "language",
                                "The translation string should be the name of the language in the "
                                "target language, for example 'Deutsch' if we are translating to German");
}

QStringList filesOf(const QDir& folder, const QStringList& patterns)
{
    return folder.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The "Docs" folder of "enUS" when it has one, else of the last language folder that has one.
QString fallbackDocsFolder(const QString& docs)
{
    // The language's own Docs path is the result when no language folder has documentation, so the
    // fallback then names the same place.
    QString fallback = docs;
    const QDir root(folders().root);
    for (const QString& entry : rootEntries()) {
        const QString entryDocs = root.absoluteFilePath(entry + QStringLiteral("/Docs"));
        if (QFileInfo(entryDocs).isDir()) {
            fallback = entryDocs;
            // Entries come in name order. With Docs in deDE, enUS and frFR the loop takes deDE,
            // replaces it by enUS and stops; without enUS it runs on and ends with frFR.
            if (entry == DefaultFolderCode)
                break;
        }
    }
    return fallback;
}

// Whether the file loaded; one that cannot be loaded is installed all the same and translates nothing.
bool installTranslator(const QString& path)
{
    auto translator = std::make_unique<QTranslator>();
    const bool loaded = translator->load(path);
    QCoreApplication::installTranslator(translator.get());
    // Moving the pointer into the list leaves the translator at the address Qt was given above.
    installedTranslators().push_back(std::move(translator));
    return loaded;
}

} // namespace

QString gflTranslationsRoot()
{
    // The test is needed because absoluteRoot would give the current directory for an empty root.
    return folders().root.isEmpty() ? QString() : absoluteRoot();
}

QString gflShownLanguageFolder()
{
    return folders().shownFolder.isEmpty() ? DefaultFolderCode : folders().shownFolder;
}

QLocale gflInterfaceLocale()
{
    return folders().shownLocale;
}

QString gflShortDateTimeText(const QDateTime& dateTime)
{
    return gflInterfaceLocale().toString(dateTime, QLocale::ShortFormat);
}

QDir gflStringsFolder(const QString& folderCode)
{
    return QDir(absoluteRoot() + QLatin1Char('/') + folderCode + QStringLiteral("/Strings"));
}

QStringList gflAvailableLanguageFolders()
{
    QStringList codes;
    for (const QString& entry : rootEntries()) {
        if (gflStringsFolder(entry).exists())
            codes.append(entry);
    }
    return codes;
}

QStringList gflAvailableLanguages()
{
    QStringList names;
    for (const QString& entry : rootEntries()) {
        if (!hasLanguageFile(entry))
            continue;
        // Loads a translation file for each language folder, so the call costs file reads every
        // time.
        QString name = languageNameOfFile(languageFilePath(entry));
        // A file that gives no name still gets its language listed, under the folder's code.
        if (name.isEmpty())
            name = entry;
        // Folders that give the same name appear once; gflLanguageFolder resolves such a name to
        // the first of them.
        if (!names.contains(name))
            names.append(name);
    }
    if (!names.contains(DefaultLanguageName))
        names.append(DefaultLanguageName);
    return names;
}

QString gflLanguageFolder(const QString& languageName)
{
    for (const QString& entry : rootEntries()) {
        if (hasLanguageFile(entry) && languageNameOfFile(languageFilePath(entry)) == languageName)
            return entry;
    }
    return DefaultFolderCode;
}

QString gflLanguageName(const QString& folderCode)
{
    const QDir strings = gflStringsFolder(folderCode);
    if (strings.exists()) {
        // The pattern is wider than the one file hasLanguageFile looks for: the files are tried in
        // name order until one gives a name.
        for (const QString& file : filesOf(strings, {QStringLiteral("Common*.qm")})) {
            const QString name = languageNameOfFile(strings.absoluteFilePath(file));
            if (!name.isEmpty())
                return name;
        }
    }
    return DefaultLanguageName;
}

void gflInstallTranslators(const QString& applicationName, const QString& majorVersion,
                           const QString& languageName, const QStringList& patterns,
                           bool customisedBranding, const QString& startLanguage,
                           QString& languageInEffect)
{
    // Has to come first, as each lookup below reads the root.
    folders().root = translationsRoot(applicationName, majorVersion, customisedBranding);

    QString folderCode;
    // A Strings folder is enough for the start language to be accepted. A code without one is
    // ignored and the language name decides, as it does for an empty start language.
    if (!startLanguage.isEmpty() && gflAvailableLanguageFolders().contains(startLanguage)) {
        folderCode = startLanguage;
        languageInEffect = gflLanguageName(startLanguage);
    } else {
        folderCode = gflLanguageFolder(languageName);
        languageInEffect = languageName;
    }
    folders().docs = absoluteRoot() + QLatin1Char('/') + folderCode + QStringLiteral("/Docs");
    // Depends on the line above: the new Docs path is the starting value of the fallback.
    folders().fallbackDocs = fallbackDocsFolder(folders().docs);

    const QString stringsCode = gflLanguageFolder(languageInEffect);
    const QDir strings = gflStringsFolder(stringsCode);
    // Leaving here keeps shownFolder and shownLocale as they are, but the root and the
    // documentation folders are already set.
    if (!strings.exists())
        return;
    // All patterns go into one directory query, so files are sorted by name across the patterns
    // and a file that matches two of them is installed once. The order of the patterns has no
    // effect.
    for (const QString& file : filesOf(strings, QStringList(QStringLiteral("qt_*.qm")) + patterns)) {
        // A single loaded file is enough to make this the shown language; files that fail to load
        // do not change it.
        if (installTranslator(strings.absoluteFilePath(file))) {
            folders().shownFolder = stringsCode;
            folders().shownLocale = localeOfFolder(stringsCode);
        }
    }
}

QFileInfo gflFindDocFile(const QString& fileName)
{
    const QFileInfo inLanguage(QDir(folders().docs).filePath(fileName));
    if (inLanguage.exists())
        return inLanguage;
    return QFileInfo(QDir(folders().fallbackDocs).filePath(fileName));
}

QStringList gflDocumentationFolders()
{
    QStringList searched;
    for (const QString& folder : {folders().docs, folders().fallbackDocs}) {
        // Both paths are the same when the language's own Docs folder is also the fallback, as
        // with "enUS"; it is then listed once.
        if (!folder.isEmpty() && !searched.contains(folder))
            searched.append(folder);
    }
    return searched;
}
