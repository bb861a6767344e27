#pragma once

#include "AboutLayer/Branding/HelpItem.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QDomDocument;

// The branding's reading of the customization file: its identity values, the files it names and
// the Help menu overrides, all as the file gives them (raw text), with the error of the first
// element that failed its check.
struct CustomizationData
{
    // Reads a loaded customization document; a null document means there is no file (valid, not
    // customised). Elements are read in document order, a later one overwriting an earlier one,
    // until the first file check fails; its error is kept and the rest is not read. Afterwards
    // empty internal names take the company and product names the flavour read from the file.
    // Answers whether no error was found.
    bool load(const QDomDocument& document, const QString& flavourCompanyName, const QString& flavourProductName);

    QString error;
    bool customized = false;
    QString applicationId;
    QString oemId;
    QString internalCompanyName;
    QString internalProductName;
    QString portNumber;
    QString watchdogPortNumber;
    QString serverPortNumber;
    QString clientPortNumber;
    QString collectWizardBackgroundFile;
    QString collectWizardWatermarkFile;
    QString collectWizardLogoFile;
    QString flowWizardFile;
    QStringList toolNames;
    QString windowIcon;
    QString preferenceFilePath;
    // By key (the element name, e.g. "HelpKB").
    QMap<QString, HelpItem> helpItems;
};
