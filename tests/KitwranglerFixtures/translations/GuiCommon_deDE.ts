<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>GuiLib::HelpMenuActions</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>&amp;Über %1</translation>
    </message>
    <message>
        <source>Check for &amp;updates</source>
        <translation>Nach &amp;Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Mana&amp;ge languages...</source>
        <translation>&amp;Sprachen verwalten...</translation>
    </message>
    <message>
        <source>Manage co&amp;nfigurators...</source>
        <translation>&amp;Konfiguratoren verwalten...</translation>
    </message>
    <message>
        <source>&amp;Torvex help (html)</source>
        <translation>&amp;Torvex-Hilfe (html)</translation>
    </message>
    <message>
        <source>Get su&amp;pport</source>
        <translation>&amp;Unterstützung erhalten</translation>
    </message>
    <message>
        <source>&amp;Online documentation</source>
        <translation>&amp;Online-Dokumentation</translation>
    </message>
    <message>
        <source>Online resources</source>
        <translation>Online-Ressourcen</translation>
    </message>
</context>
<context>
    <name>GuiLib::BasicLogModel</name>
    <message>
        <source>Messages are not loaded yet</source>
        <translation>Die Meldungen sind noch nicht geladen</translation>
    </message>
</context>
</TS>
