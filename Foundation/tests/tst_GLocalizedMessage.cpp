// Localized messages: formatting, appending, copies and the English fallback.
#include "LocalizationTestSupport.h"

#include "Foundation/Files/GPathName.h"
#include "Foundation/Localization/GStringTable.h"

#include <QTest>

class tst_GLocalizedMessage : public QObject
{
    Q_OBJECT

private slots:
    // The string tables must be running before a test looks up a string id, so they start once
    // here and last until cleanupTestCase.
    void initTestCase() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanupTestCase() { m_started.reset(); }

    void argumentsOfEveryKind()
    {
        GLocalizedMessage message(GString("%1|%2|%3|%4|%5"));
        // Arguments fill the placeholders in the order they are added. The string id 2401 becomes
        // January, the path /a/./b appears in its normalised form /a/b, and the nested message is
        // formatted to its own text first.
        message.addStringIdArgument(2401);
        message.addIntegerArgument(-42);
        message.addTextArgument(gs(QString::fromUtf8("\u00e9t\u00e9")));
        message.addPathArgument(GPathName("/a/./b"));
        message.addMessageArgument(GLocalizedMessage(40068));
        QCOMPARE(textOf(message), QString::fromUtf8("January|-42|\u00e9t\u00e9|/a/b|Invalid path"));
    }

    void missingStringIdArgumentIsEmpty()
    {
        GLocalizedMessage message(GString("[%1]"));
        // An id without a string gives an empty argument; the rest of the message is still
        // formatted.
        message.addStringIdArgument(987654321);
        QCOMPARE(textOf(message), QString("[]"));
    }

    void placeholderWithoutArgumentsStays()
    {
        QCOMPARE(textOf(GLocalizedMessage(10051)), QString("could not open %1"));
    }

    void joinedMessages()
    {
        GLocalizedMessage message(GString("%1%2"));
        message.addMessageArgument(GLocalizedMessage(GString("left")));
        message.addMessageArgument(GLocalizedMessage(GString("right")));
        QCOMPARE(textOf(message), QString("leftright"));
    }

    void appending()
    {
        GLocalizedMessage empty;
        GLocalizedMessage copied(40076);
        copied.addTextArgument(GString("a"));
        copied.addTextArgument(GString("b"));
        // Appending to an empty message takes over the other one whole, with its id 40076 and both
        // arguments, so it can still be translated later.
        empty.append(copied);
        QCOMPARE(empty.stringId(), 40076);
        QCOMPARE(textOf(empty), QString("Copying a to b"));

        GLocalizedMessage message(40068);
        // Appending an empty message changes nothing, so the id survives.
        message.append(GLocalizedMessage());
        QCOMPARE(message.stringId(), 40068);
        // Now there are two parts to join, which no single string id can describe: the id drops to
        // 0 and the text is both parts together.
        message.append(GLocalizedMessage(GString(" (again)")));
        QCOMPARE(message.stringId(), 0);
        QCOMPARE(textOf(message), QString("Invalid path (again)"));
    }

    void englishFallback()
    {
        GLocalizedMessage message(40068);
        GString text;
        // Asking for one given language has no fallback: format answers false and leaves the text
        // empty. The fallback to English comes from formatCurrent.
        QVERIFY(!message.format(GString("frFR"), text));
        QVERIFY(text.isEmpty());
        message.formatCurrent(text);
        QCOMPARE(qt(text), QString("Invalid path"));
        QVERIFY(GLocalizedMessage(777777777).toString().isEmpty());
    }

    void languageOfNestedMessages()
    {
        GStringTable* german = GStringTableRegistry::tableFor(GString("deDE"));
        german->set(40068, gs(QString::fromUtf8("Ung\u00fcltiger Pfad")), nullptr);
        german->set(40076, GString("Kopiere %1 nach %2"), nullptr);
        GLocalizedMessage message(40076);
        message.addMessageArgument(GLocalizedMessage(40068));
        // The same id goes in once as a nested message and once as a string id. Both must be
        // looked up in the language being formatted, not the current one.
        message.addStringIdArgument(40068);
        GString text;
        QVERIFY(message.format(GString("deDE"), text));
        QCOMPARE(qt(text), QString::fromUtf8("Kopiere Ung\u00fcltiger Pfad nach Ung\u00fcltiger Pfad"));
        GLocalizedMessage failing(40076);
        // The outer string exists in German but the nested 2451 does not, which makes the whole
        // message fail. The text still holds the result of the format call before, so this also
        // shows that a failure clears it.
        failing.addMessageArgument(GLocalizedMessage(2451));
        QVERIFY(!failing.format(GString("deDE"), text));
        QVERIFY(text.isEmpty());
    }

    void copiesAreDeep()
    {
        auto source = std::make_unique<GLocalizedMessage>(GString("%1"));
        GLocalizedMessage nested(GString("inner %1"));
        nested.addTextArgument(GString("x"));
        source->addMessageArgument(nested);
        const GLocalizedMessage copy(*source);
        GLocalizedMessage assigned;
        assigned = *source;
        // The source is emptied and destroyed before the copies are read, so a copy that shared
        // its arguments, or the nested message inside them, would show it here.
        source->clearArguments();
        source.reset();
        QCOMPARE(textOf(copy), QString("inner x"));
        QCOMPARE(textOf(assigned), QString("inner x"));
    }

private:
    std::unique_ptr<StringTablesStarted> m_started;
};

QTEST_GUILESS_MAIN(tst_GLocalizedMessage)
#include "tst_GLocalizedMessage.moc"
