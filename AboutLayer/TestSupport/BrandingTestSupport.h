#pragma once

// Branding fixtures for tests: an application folder whose "Customization" the branding reads, and
// the client's product identity started and stopped as the client's start-up does it.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace BrandingTest {

// A fresh temporary application folder that the branding reads "Customization" from for as long as
// the object lives (CustomizationLocation::setApplicationFolder).
class ApplicationFolder
{
public:
    ApplicationFolder();
    ~ApplicationFolder();
    ApplicationFolder(const ApplicationFolder&) = delete;
    ApplicationFolder& operator=(const ApplicationFolder&) = delete;

    QString path() const { return m_path; }
    // The absolute path of a file or folder below the application folder.
    QString filePath(const QString& relativePath) const;
    // Writes the file (making its folders); a path ending in "/" makes that folder only.
    QString write(const QString& relativePath, const QByteArray& content = QByteArray());
    // Writes "Customization/ClientCustomization.xml".
    void writeCustomization(const QByteArray& xml);

private:
    QTemporaryDir m_folder;
    QString m_path; // canonical, as the branding's errors name it
};

// The client's identity as its start-up makes it: the foundation library started, then
// GTCTorvexAbout::initializeFlavor with the client's values ("Korvane TorvexClient", version 10,
// update 2, build 280346, the built-in pictures); the destructor releases both.
class ClientIdentity
{
public:
    explicit ClientIdentity(int majorVersion = 10);
    ~ClientIdentity();
    ClientIdentity(const ClientIdentity&) = delete;
    ClientIdentity& operator=(const ClientIdentity&) = delete;

    bool started() const { return m_started; }

private:
    bool m_started;
};

// A partner's customization: Cobalt Graphics' "PressPilot" 4, update 1, with its own splash and
// About pictures (drawn into the folder; needs a QGuiApplication), About texts, client port 52000
// and Help menu overrides (home page and knowledge base renamed, updates hidden).
void writePartnerCustomization(ApplicationFolder& folder);

// The client's built-in pictures, as start-up names them.
QString builtInAboutPicture();
QString builtInSplashPicture();

} // namespace BrandingTest
