#pragma once

// What the tests of the filters pane, the custom filter store, rules and editor share: the client's
// identity and settings names (so that the data folder and the id list are the client's), filter
// files written as the user's data folder holds them, and fixed filter ids.
#include "AboutLayer/TestSupport/BrandingTestSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace FilterTest {

// Build once the application object exists.
class Bench
{
public:
    Bench();

    // The client's data folder, where filter files lie.
    static QString dataFolder();
    // Empties the data folder's filter files and the settings.
    static void clear();

private:
    BrandingTest::ClientIdentity m_identity;
};

// A braced UUID as QUuid writes it, the same for the same number.
QString filterId(int number);

// A filter document: the document type line, `Root` named `name` (escaped) and the given content.
QByteArray filterXml(const QString& name, const QByteArray& content);
// Writes the file of the id into the data folder; answers its path.
QString writeFilterFile(const QString& id, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// The id list setting ("FilterPane/CustomFilterIds").
void setFilterIds(const QString& list);
QString filterIdsSetting();

} // namespace FilterTest
