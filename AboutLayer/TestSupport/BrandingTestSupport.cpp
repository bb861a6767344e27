/*
 * Builds the surroundings that branding tests run in: a temporary application folder that the
 * customization lookup is pointed at, and a started foundation library with a fixed client flavor.
 * Both are process-wide settings, made in constructors and undone in destructors, so the objects'
 * scopes decide how long they hold. The partner's customization goes through the folder object as
 * one XML file and two pictures drawn on the spot.
 */
#include "AboutLayer/TestSupport/BrandingTestSupport.h"

#include "AboutLayer/CustomizationLocation.h"
#include "AboutLayer/GTCTorvexAbout.h"
#include "Foundation/Framework/GBasicFrameworkLayer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace BrandingTest {

// m_folder is declared before m_path, so the directory exists when its path is resolved.
// canonicalPath() follows symbolic links and would give an empty string for a missing folder.
ApplicationFolder::ApplicationFolder()
    : m_path(QDir(m_folder.path()).canonicalPath())
{
    CustomizationLocation::setApplicationFolder(m_path);
}

ApplicationFolder::~ApplicationFolder()
{
    // This body runs before m_folder's destructor removes the directory, so the setting is
    // replaced while the folder still exists.
    CustomizationLocation::setApplicationFolder(QString());
}

QString ApplicationFolder::filePath(const QString& relativePath) const
{
    return QDir(m_path).filePath(relativePath);
}

QString ApplicationFolder::write(const QString& relativePath, const QByteArray& content)
{
    const QString path = filePath(relativePath);
    // For "Customization/Artwork/" only the folder is made, `content` is ignored, and the path
    // comes back without its trailing slash.
    if (relativePath.endsWith(QLatin1Char('/'))) {
        QDir().mkpath(path);
        return QDir::cleanPath(path);
    }
    // QFile creates the file but not its parent folders, so these have to be made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    // Returned whether or not the open succeeded, so the path alone does not prove that the file
    // exists.
    return path;
}

void ApplicationFolder::writeCustomization(const QByteArray& xml)
{
    write(QStringLiteral("Customization/ClientCustomization.xml"), xml);
}

ClientIdentity::ClientIdentity(int majorVersion)
    : m_started(GBasicFrameworkLayer::Initialize())
{
    // Without the library no flavor is set; the destructor tests the same flag and then releases
    // nothing.
    if (!m_started)
        return;
    GTCTorvexAbout::initializeFlavor(QStringLiteral("Korvane TorvexClient"), QStringLiteral("TorvexClient"),
                                     QStringLiteral("TorvexClient"), QString(), QStringLiteral("CL"),
                                     QStringLiteral("ClientCustomization.xml"), builtInAboutPicture(),
                                     builtInSplashPicture(), majorVersion, 2, 280346, 4, 0,
                                     QStringLiteral("Korvane"), QStringLiteral("https://www.korvane.example/"));
}

ClientIdentity::~ClientIdentity()
{
    if (!m_started)
        return;
    // Released in the reverse of the order in the constructor: the flavor first, then the library
    // beneath it.
    releaseFlavor();
    GBasicFrameworkLayer::Terminate();
}

namespace {

// The link markup is escaped so that an XML parser reads it as text, not as child elements. The
// two picture paths are relative to the application folder and must match the names
// writePartnerCustomization() writes. Line breaks inside the texts are part of their values.
const QByteArray kPartnerCustomization = R"(<?xml version="1.0" encoding="UTF-8"?>
<Customization>
  <ProductIdentity>
    <CompanyName>Cobalt Graphics</CompanyName>
    <ProductName>PressPilot</ProductName>
    <ReleaseVersionNumber>4</ReleaseVersionNumber>
    <UpdateVersionNumber>1</UpdateVersionNumber>
  </ProductIdentity>
  <ClientPortNumber>52000</ClientPortNumber>
  <SplashFile>Customization/Artwork/splash.png</SplashFile>
  <AboutPictureFile>Customization/Artwork/about.png</AboutPictureFile>
  <AboutLinkText>&lt;a href="https://www.cobalt.example/"&gt;www.cobalt.example&lt;/a&gt;&lt;p&gt;&lt;a href="mailto:help@cobalt.example"&gt;help@cobalt.example&lt;/a&gt;</AboutLinkText>
  <AboutCopyrightTextShort>Copyright &#169; 2012 Cobalt Graphics</AboutCopyrightTextShort>
  <AboutCopyrightTextLong>PressPilot is made by Cobalt Graphics on TorvexClient of Korvane Software.

Qt 6. Copyright (C) The Qt Company Ltd. and other contributors.</AboutCopyrightTextLong>
  <AboutAddressTextLeft>Cobalt Graphics
Printer's Row 7
2000 Example Town</AboutAddressTextLeft>
  <AboutAddressTextRight>Cobalt Graphics Service
Ink Street 3
2001 Example Town</AboutAddressTextRight>
  <AboutPhoneNumbersLabelText>Phone:
Fax:</AboutPhoneNumbersLabelText>
  <AboutPhoneNumbersTextLeft>+1 555 0150
+1 555 0151</AboutPhoneNumbersTextLeft>
  <AboutPhoneNumbersTextRight>+1 555 0152
+1 555 0153</AboutPhoneNumbersTextRight>
  <HelpCompanyHomePage Name="Cobalt &amp;home page">https://www.cobalt.example/</HelpCompanyHomePage>
  <HelpCheckForUpdates Hidden="Yes"/>
  <HelpKB Name="PressPilot &amp;knowledge base">https://kb.cobalt.example/</HelpKB>
</Customization>
)";

// A partner picture: a plain gradient with the product's name.
QByteArray partnerPicture(const QSize& size, int textPixelSize)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    // The start and end points differ only in y, so the colour runs from top to bottom.
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(0x1F, 0x6E, 0x5A));
    gradient.setColorAt(1, QColor(0x0E, 0x3B, 0x31));
    // A QImage made from a size has uninitialised pixels, so the fill must cover the whole
    // rectangle.
    painter.fillRect(picture.rect(), gradient);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(textPixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0xF2, 0xC1, 0x4E));
    painter.drawText(picture.rect(), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("PressPilot"));
    // Painting ends before the image is encoded below.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to take it from.
    picture.save(&buffer, "PNG");
    return png;
}

} // namespace

void writePartnerCustomization(ApplicationFolder& folder)
{
    folder.write(QStringLiteral("Customization/Artwork/splash.png"), partnerPicture(QSize(480, 280), 48));
    folder.write(QStringLiteral("Customization/Artwork/about.png"), partnerPicture(QSize(180, 320), 28));
    folder.writeCustomization(kPartnerCustomization);
}

QString builtInAboutPicture()
{
    return QStringLiteral(":/PxClient/Images/img_About_TorvexClient.png");
}

QString builtInSplashPicture()
{
    return QStringLiteral(":/PxClient/Images/SarvoltSplash.png");
}

} // namespace BrandingTest
