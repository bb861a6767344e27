<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>GuiLib::HelpMenuActions</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>À &amp;propos de %1</translation>
    </message>
    <message>
        <source>Check for &amp;updates</source>
        <translation>Rechercher des &amp;mises à jour</translation>
    </message>
    <message>
        <source>Mana&amp;ge languages...</source>
        <translation>&amp;Gérer les langues...</translation>
    </message>
    <message>
        <source>Manage co&amp;nfigurators...</source>
        <translation>Gérer les co&amp;nfigurateurs...</translation>
    </message>
    <message>
        <source>&amp;Torvex help (html)</source>
        <translation>Aide de &amp;Torvex (html)</translation>
    </message>
    <message>
        <source>Get su&amp;pport</source>
        <translation>Obtenir de l'&amp;assistance</translation>
    </message>
    <message>
        <source>&amp;Online documentation</source>
        <translation>Documentation en &amp;ligne</translation>
    </message>
    <message>
        <source>Online resources</source>
        <translation>Ressources en ligne</translation>
    </message>
</context>
<context>
    <name>GuiLib::BasicLogModel</name>
    <message>
        <source>Messages are not loaded yet</source>
        <translation>Les messages ne sont pas encore chargés</translation>
    </message>
</context>
</TS>
