<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Client09::ClientActions</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>&amp;Quit %1</source>
        <translation>%1 &amp;beenden</translation>
    </message>
    <message>
        <source>Connections...</source>
        <translation>Verbindungen...</translation>
    </message>
    <message>
        <source>Pre&amp;ferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Jobs</source>
        <translation>&amp;Aufträge</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Aufträge</translation>
    </message>
    <message>
        <source>M&amp;essages</source>
        <translation>&amp;Meldungen</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>New &amp;Custom Filter</source>
        <translation>Neuer &amp;eigener Filter</translation>
    </message>
    <message>
        <source>Create New Custom Filter</source>
        <translation>Eigenen Filter anlegen</translation>
    </message>
    <message>
        <source>&amp;Remove Custom Filter</source>
        <translation>Eigenen Filter &amp;entfernen</translation>
    </message>
    <message>
        <source>Remove Custom Filter</source>
        <translation>Eigenen Filter entfernen</translation>
    </message>
    <message>
        <source>Submit File</source>
        <translation>Datei einreichen</translation>
    </message>
    <message>
        <source>Submit one or more files to a Torvex server</source>
        <translation>Eine oder mehrere Dateien an einen Torvex-Server einreichen</translation>
    </message>
    <message>
        <source>Submit Folder</source>
        <translation>Ordner einreichen</translation>
    </message>
    <message>
        <source>Submit a folder to a Torvex server</source>
        <translation>Einen Ordner an einen Torvex-Server einreichen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Refresh the list of jobs</source>
        <translation>Die Auftragsliste aktualisieren</translation>
    </message>
    <message>
        <source>Toggle Display</source>
        <translation>Anzeige wechseln</translation>
    </message>
    <message>
        <source>Toggle display (small card view, large card view, table view)</source>
        <translation>Anzeige wechseln (kleine Karten, große Karten, Tabelle)</translation>
    </message>
    <message>
        <source>Small Card View</source>
        <translation>Kleine Karten</translation>
    </message>
    <message>
        <source>Large Card View</source>
        <translation>Große Karten</translation>
    </message>
    <message>
        <source>Table View</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Process Job</source>
        <translation>Auftrag bearbeiten</translation>
    </message>
    <message>
        <source>View Job</source>
        <translation>Auftrag anzeigen</translation>
    </message>
    <message>
        <source>Edit Job</source>
        <translation>Auftrag ändern</translation>
    </message>
    <message>
        <source>Save Copy As...</source>
        <translation>Kopie speichern unter...</translation>
    </message>
    <message>
        <source>Revert Job</source>
        <translation>Auftrag zurücksetzen</translation>
    </message>
    <message>
        <source>Lock Job</source>
        <translation>Auftrag sperren</translation>
    </message>
    <message>
        <source>Unlock Job</source>
        <translation>Auftrag entsperren</translation>
    </message>
    <message>
        <source>View Report</source>
        <translation>Bericht anzeigen</translation>
    </message>
    <message>
        <source>Save Report...</source>
        <translation>Bericht speichern...</translation>
    </message>
    <message>
        <source>Replace Job</source>
        <translation>Auftrag ersetzen</translation>
    </message>
</context>
<context>
    <name>Client09::ClientWindow</name>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>Client09::FilterPane</name>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>Client09::MessagePane</name>
    <message>
        <source>Table View</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Small Card View</source>
        <translation>Kleine Karten</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Wrap text</source>
        <translation>Text umbrechen</translation>
    </message>
</context>
<context>
    <name>Client09::SearchWidget</name>
    <message>
        <source>Search &amp;job name</source>
        <translation>&amp;Auftragsname suchen</translation>
    </message>
    <message>
        <source>Search &amp;job card</source>
        <translation>Auftrags&amp;karte suchen</translation>
    </message>
    <message>
        <source>Search &amp;message</source>
        <translation>&amp;Meldung suchen</translation>
    </message>
    <message>
        <source>Search &amp;module</source>
        <translation>M&amp;odul suchen</translation>
    </message>
    <message>
        <source>Search &amp;flow</source>
        <translation>&amp;Ablauf suchen</translation>
    </message>
    <message>
        <source>Search &amp;flow element</source>
        <translation>Ablauf&amp;element suchen</translation>
    </message>
</context>
<context>
    <name>Client09::SubmittingDialog</name>
    <message>
        <source>Submitting jobs</source>
        <translation>Aufträge einreichen</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Auswählen...</translation>
    </message>
    <message>
        <source>Submit as:</source>
        <translation>Einreichen als:</translation>
    </message>
    <message>
        <source>Submit to: </source>
        <translation>Einreichen an: </translation>
    </message>
    <message>
        <source>Submitting file: </source>
        <translation>Eingereichte Datei: </translation>
    </message>
    <message>
        <source>Submitting folder: </source>
        <translation>Eingereichter Ordner: </translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Original Files:</source>
        <translation>Originaldateien:</translation>
    </message>
    <message>
        <source>Job Name:</source>
        <translation>Auftragsname:</translation>
    </message>
    <message>
        <source>1 Job</source>
        <translation>1 Auftrag</translation>
    </message>
    <message>
        <source>Separate Jobs</source>
        <translation>Einzelne Aufträge</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Client09::SelectSubmitPointDialog</name>
    <message>
        <source>Select submit point</source>
        <translation>Einreichungspunkt auswählen</translation>
    </message>
</context>
<context>
    <name>Client09::SelectSubmitPointView</name>
    <message>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>Servername</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Ablauf</translation>
    </message>
    <message>
        <source>Element name</source>
        <translation>Elementname</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Anzeigename</translation>
    </message>
</context>
<context>
    <name>Client09::JobFilterModel</name>
    <message>
        <source>The Torvex servers you are connected to have no visible jobs at the moment.
If jobs become available, they will appear in the list.</source>
        <translation>Die verbundenen Torvex-Server haben zurzeit keine sichtbaren Aufträge.
Sobald Aufträge verfügbar sind, erscheinen sie in der Liste.</translation>
    </message>
    <message>
        <source>Jobs are available but filtered out by the active filter.
Select the 'All jobs' filter to see all available jobs.</source>
        <translation>Es gibt Aufträge, doch der aktive Filter blendet sie aus.
Wählen Sie den Filter „Alle Aufträge“, um alle verfügbaren Aufträge zu sehen.</translation>
    </message>
    <message>
        <source>Jobs are available but filtered out by the active search.
Clear the search box to see all available jobs.</source>
        <translation>Es gibt Aufträge, doch die aktive Suche blendet sie aus.
Leeren Sie das Suchfeld, um alle verfügbaren Aufträge zu sehen.</translation>
    </message>
</context>
<context>
    <name>Client09::MessageFilterModel</name>
    <message>
        <source>The Torvex servers you are connected to have no visible messages at the moment.
If messages become available, they will appear in the list.</source>
        <translation>Die verbundenen Torvex-Server haben zurzeit keine sichtbaren Meldungen.
Sobald Meldungen verfügbar sind, erscheinen sie in der Liste.</translation>
    </message>
</context>
</TS>
