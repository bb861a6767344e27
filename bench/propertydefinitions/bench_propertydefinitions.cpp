// Reading metadata-field definitions and building their property collection grows with the
// number of definitions alone: the time per definition for 8,000 definitions against the time
// per definition for 1,000, measured in the same run (goal: a ratio of at most 2). Two shapes:
// flat fields with one dependent each, and a line of dependents listed backwards (the attaching
// walk needs one pass per level of it).
#include "BenchReport.h"
#include "TorvexSupportCommon/Properties/MetadataFieldsXml.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using TorvexSupportCommon::FieldDefinition;

constexpr int kSmall = 1000;
constexpr int kLarge = 8000;
constexpr int kRuns = 3;

FieldDefinition field(int number, int master)
{
    FieldDefinition d;
    d.tagName = QStringLiteral("Field%1").arg(number);
    d.localizedName = d.tagName;
    d.value = QString::number(number);
    d.editorList = QStringLiteral("inline");
    d.subtype = QStringLiteral("inline");
    d.editorType = QStringLiteral("string");
    if (master >= 0) {
        d.dependency = QStringLiteral("Field%1").arg(master);
        d.dependencyValue = QString::number(master);
    }
    return d;
}

QString flatFields(int count)
{
    QList<FieldDefinition> definitions;
    for (int i = 0; i < count; ++i)
        definitions.append(field(i, i % 2 ? i - 1 : -1));
    return TorvexSupportCommon::metadataFieldsToXml(definitions);
}

QString backwardLine(int count)
{
    QList<FieldDefinition> definitions;
    for (int i = count - 1; i >= 0; --i)
        definitions.append(field(i, i - 1));
    return TorvexSupportCommon::metadataFieldsToXml(definitions);
}

// The best time in nanoseconds per definition of reading and building.
double perDefinition(const QString& text, int count)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        TorvexSupportCommon::PropertyCollection root(TorvexSupportCommon::parseMetadataFields(text), QString(), nullptr);
        best = std::min(best, double(timer.nsecsElapsed()));
        if (root.childCount(false) == 0)
            std::printf("nothing was built\n");
    }
    return best / count;
}

void report(const char* shape, const std::function<QString(int)>& make)
{
    const double small = perDefinition(make(kSmall), kSmall);
    const double large = perDefinition(make(kLarge), kLarge);
    const double ratio = large / small;
    std::printf("%s: %.0f ns per definition for %d, %.0f ns for %d\n", shape, small, kSmall, large, kLarge);
    BenchReport::row("propertydefinitions", shape, ratio, 2.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    report("flat", flatFields);
    report("backward-line", backwardLine);
    return 0;
}
