<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Client09::ActionSubmenu</name>
    <message>
        <source>Process Job</source>
        <translation>Auftrag bearbeiten</translation>
    </message>
    <message>
        <source>View Job</source>
        <translation>Auftrag anzeigen</translation>
    </message>
    <message>
        <source>Save Copy As...</source>
        <translation>Kopie speichern unter...</translation>
    </message>
    <message>
        <source>Open Report</source>
        <translation>Bericht öffnen</translation>
    </message>
    <message>
        <source>Save Report...</source>
        <translation>Bericht speichern...</translation>
    </message>
</context>
<context>
    <name>Client09::AppProxy</name>
    <message>
        <source>%1 cannot run SQL statements.</source>
        <translation>%1 kann keine SQL-Anweisungen ausführen.</translation>
    </message>
    <message>
        <source>%1 cannot test data sources.</source>
        <translation>%1 kann keine Datenquellen prüfen.</translation>
    </message>
</context>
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
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Make routing decisions for the selected alert jobs</source>
        <translation>Über die Weiterleitung der gewählten Alarmaufträge entscheiden</translation>
    </message>
    <message>
        <source>Open the selected jobs in the associated application</source>
        <translation>Die gewählten Aufträge in der zugeordneten Anwendung öffnen</translation>
    </message>
    <message>
        <source>Save a local copy of the selected jobs on your workstation</source>
        <translation>Eine Kopie der gewählten Aufträge auf diesem Rechner speichern</translation>
    </message>
    <message>
        <source>Open the report associated with the selected jobs in the associated application</source>
        <translation>Den Bericht der gewählten Aufträge in der zugeordneten Anwendung öffnen</translation>
    </message>
    <message>
        <source>Save a local copy of the report associated with the selected jobs on your workstation</source>
        <translation>Eine Kopie des Berichts der gewählten Aufträge auf diesem Rechner speichern</translation>
    </message>
    <message>
        <source>View toolset</source>
        <translation>Ansicht-Werkzeuge</translation>
    </message>
    <message>
        <source>Jobs view toolset</source>
        <translation>Werkzeuge der Auftragsansicht</translation>
    </message>
    <message>
        <source>Submit toolset</source>
        <translation>Werkzeuge zum Einreichen</translation>
    </message>
    <message>
        <source>Operations toolset</source>
        <translation>Aktionswerkzeuge</translation>
    </message>
    <message>
        <source>Process toolset</source>
        <translation>Bearbeitungswerkzeuge</translation>
    </message>
    <message>
        <source>Messages toolset</source>
        <translation>Meldungswerkzeuge</translation>
    </message>
    <message>
        <source>Search toolset</source>
        <translation>Suchwerkzeuge</translation>
    </message>
    <message>
        <source>Only in the jobs view: these change how the jobs are shown.</source>
        <translation>Nur in der Auftragsansicht: Diese Einträge ändern die Darstellung der Aufträge.</translation>
    </message>
</context>
<context>
    <name>Client09::ClientCore</name>
    <message>
        <source>Add files for submit</source>
        <translation>Dateien zum Einreichen hinzufügen</translation>
    </message>
    <message>
        <source>Choose a directory for submit</source>
        <translation>Ordner zum Einreichen wählen</translation>
    </message>
    <message>
        <source>Insert disk</source>
        <translation>Datenträger einlegen</translation>
    </message>
    <message>
        <source>Please insert a disk into drive %1.</source>
        <translation>Bitte legen Sie einen Datenträger in Laufwerk %1 ein.</translation>
    </message>
</context>
<context>
    <name>Client09::ClientLogModel</name>
    <message>
        <source>Server Name</source>
        <translation>Servername</translation>
    </message>
    <message>
        <source>The Server Name</source>
        <translation>Der Name des Servers</translation>
    </message>
</context>
<context>
    <name>Client09::ClientWindow</name>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Initialization Error</source>
        <translation>Initialisierungsfehler</translation>
    </message>
    <message>
        <source>Client cannot start because of the OEM branding error!

%1</source>
        <translation>Der Client kann wegen eines Fehlers in der OEM-Anpassung nicht starten!

%1</translation>
    </message>
    <message>
        <source>GBasicFrameworkLayer::Initialize() fail</source>
        <translation>GBasicFrameworkLayer::Initialize() fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 - jobs view</source>
        <translation>%1 - Auftragsansicht</translation>
    </message>
</context>
<context>
    <name>Client09::ConnectInfoWidget</name>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>&lt;UNKNOWN SERVER&gt;</source>
        <translation>&lt;UNBEKANNTER SERVER&gt;</translation>
    </message>
</context>
<context>
    <name>Client09::ConnectionDialog</name>
    <message>
        <source>Discover</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Torvex server status</source>
        <translation>Status des Torvex-Servers</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Incomplete information</source>
        <translation>Unvollständige Angaben</translation>
    </message>
    <message>
        <source>Same address and port are already used in other connection</source>
        <translation>Dieselbe Adresse und derselbe Port werden bereits von einer anderen Verbindung verwendet</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Verbindung wird hergestellt...</translation>
    </message>
    <message>
        <source>Looking for servers on the network...</source>
        <translation>Suche nach Servern im Netzwerk...</translation>
    </message>
    <message>
        <source>No server answered on the network.</source>
        <translation>Kein Server hat im Netzwerk geantwortet.</translation>
    </message>
    <message>
        <source>The servers that answered are in the list already.</source>
        <translation>Die Server, die geantwortet haben, sind bereits in der Liste.</translation>
    </message>
    <message>
        <source>New servers found: %1.</source>
        <translation>Neue Server gefunden: %1.</translation>
    </message>
</context>
<context>
    <name>Client09::ConnectionItem</name>
    <message>
        <source>Connected to:  %1</source>
        <translation>Verbunden mit:  %1</translation>
    </message>
    <message>
        <source>Address:  %1
Port:  %2
User name:  %3
User role:  %4</source>
        <translation>Adresse:  %1
Port:  %2
Benutzername:  %3
Benutzerrolle:  %4</translation>
    </message>
    <message>
        <source>STATUS:  %1</source>
        <translation>STATUS:  %1</translation>
    </message>
    <message>
        <source>&lt;EMPTY ITEM&gt;</source>
        <translation>&lt;LEERER EINTRAG&gt;</translation>
    </message>
    <message>
        <source>&lt;UNKNOWN SERVER&gt;</source>
        <translation>&lt;UNBEKANNTER SERVER&gt;</translation>
    </message>
</context>
<context>
    <name>Client09::ConnectionView</name>
    <message>
        <source>Torvex Servers</source>
        <translation>Torvex-Server</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Kennwörter</translation>
    </message>
    <message>
        <source>No credential store answers on this computer, so %1 can neither read nor keep the passwords of your server connections. Passwords you enter are kept only until %1 ends.</source>
        <translation>Auf diesem Computer antwortet kein Anmeldedatenspeicher, daher kann %1 die Kennwörter Ihrer Serververbindungen weder lesen noch aufbewahren. Eingegebene Kennwörter bleiben nur erhalten, bis %1 beendet wird.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>This will remove multiple connection. Are you sure?</source>
        <translation>Damit werden mehrere Verbindungen entfernt. Sind Sie sicher?</translation>
    </message>
    <message numerus="yes">
        <source>Files submitted and jobs routed to &quot;%1&quot; that are not sent yet: %n. Removing the connection discards them for good. Remove it?</source>
        <translation>
            <numerusform>%n eingereichte Datei oder weitergeleiteter Auftrag für „%1“ ist noch nicht gesendet. Wenn Sie die Verbindung entfernen, wird dies endgültig verworfen. Verbindung entfernen?</numerusform>
            <numerusform>%n eingereichte Dateien und weitergeleitete Aufträge für „%1“ sind noch nicht gesendet. Wenn Sie die Verbindung entfernen, werden sie endgültig verworfen. Verbindung entfernen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files submitted and jobs routed to the selected servers that are not sent yet: %n. Removing the connections discards them for good. Remove them?</source>
        <translation>
            <numerusform>%n eingereichte Datei oder weitergeleiteter Auftrag für die gewählten Server ist noch nicht gesendet. Wenn Sie die Verbindungen entfernen, wird dies endgültig verworfen. Verbindungen entfernen?</numerusform>
            <numerusform>%n eingereichte Dateien und weitergeleitete Aufträge für die gewählten Server sind noch nicht gesendet. Wenn Sie die Verbindungen entfernen, werden sie endgültig verworfen. Verbindungen entfernen?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Client09::CustomFilterDateRangeWidget</name>
    <message>
        <source> to </source>
        <translation> bis </translation>
    </message>
</context>
<context>
    <name>Client09::CustomFilterDialog</name>
    <message>
        <source>Custom Filter Jobs</source>
        <translation>Aufträge des eigenen Filters</translation>
    </message>
    <message>
        <source>New Custom Filter</source>
        <translation>Neuer eigener Filter</translation>
    </message>
    <message>
        <source>Edit Custom Filter</source>
        <translation>Eigenen Filter ändern</translation>
    </message>
    <message>
        <source>Filter Name:</source>
        <translation>Filtername:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The filter name cannot be empty.
Please enter an unique name.</source>
        <translation>Der Filtername darf nicht leer sein.
Bitte geben Sie einen eindeutigen Namen ein.</translation>
    </message>
    <message>
        <source>The filter with the name %1 already exists.
Please enter an unique name.</source>
        <translation>Ein Filter mit dem Namen %1 ist bereits vorhanden.
Bitte geben Sie einen eindeutigen Namen ein.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error in creating the custom filter!</source>
        <translation>Fehler beim Anlegen des eigenen Filters!</translation>
    </message>
</context>
<context>
    <name>Client09::CustomFilterMatchCriteriaRow</name>
    <message>
        <source>of the following rules:</source>
        <translation>der folgenden Regeln:</translation>
    </message>
</context>
<context>
    <name>Client09::CustomFilterNumberRangeWidget</name>
    <message>
        <source> to </source>
        <translation> bis </translation>
    </message>
</context>
<context>
    <name>Client09::CustomFilterValueWidget</name>
    <message>
        <source>&quot;%1&quot; is not a whole number.</source>
        <translation>„%1“ ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>A filter keeps dates from %1 to %2.</source>
        <translation>Ein Filter nimmt Datumsangaben vom %1 bis zum %2.</translation>
    </message>
</context>
<context>
    <name>Client09::FilterPane</name>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>These custom filters cannot be read. Their files are kept as they are:</source>
        <translation>Diese eigenen Filter können nicht gelesen werden. Ihre Dateien bleiben unverändert:</translation>
    </message>
    <message>
        <source>%1: %2 (line %3, column %4)</source>
        <translation>%1: %2 (Zeile %3, Spalte %4)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>Client09::JobCard</name>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Refreshed:</source>
        <translation>Aktualisiert:</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Locked:</source>
        <translation>Gesperrt:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Dateien:</translation>
    </message>
    <message>
        <source>Pages:</source>
        <translation>Seiten:</translation>
    </message>
    <message>
        <source>Dimensions:</source>
        <translation>Abmessungen:</translation>
    </message>
    <message>
        <source>On Hold Since:</source>
        <translation>Angehalten seit:</translation>
    </message>
    <message>
        <source>Modified:</source>
        <translation>Geändert:</translation>
    </message>
    <message>
        <source>Flow:</source>
        <translation>Ablauf:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Submitted to:</source>
        <translation>Eingereicht an:</translation>
    </message>
    <message>
        <source>Initiated:</source>
        <translation>Gestartet:</translation>
    </message>
    <message>
        <source>Checkpoint:</source>
        <translation>Prüfpunkt:</translation>
    </message>
    <message>
        <source>On Alert Since:</source>
        <translation>Alarm seit:</translation>
    </message>
    <message>
        <source>Transferred:</source>
        <translation>Übertragen:</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Zustand:</translation>
    </message>
    <message>
        <source>In State Since:</source>
        <translation>In diesem Zustand seit:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>&lt;Error&gt;</source>
        <translation>&lt;Fehler&gt;</translation>
    </message>
    <message>
        <source>Send again</source>
        <translation>Erneut senden</translation>
    </message>
</context>
<context>
    <name>Client09::JobCardLabel</name>
    <message>
        <source>Marked for replace...</source>
        <translation>Zum Ersetzen markiert...</translation>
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
Select the &apos;All jobs&apos; filter to see all available jobs.</source>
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
    <name>Client09::JobModel</name>
    <message>
        <source>undefined</source>
        <translation>undefiniert</translation>
    </message>
    <message>
        <source>Job Name</source>
        <translation>Auftragsname</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Refreshed</source>
        <translation>Aktualisiert</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Ablauf</translation>
    </message>
    <message>
        <source>On Hold Since</source>
        <translation>Angehalten seit</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Submitted to</source>
        <translation>Eingereicht an</translation>
    </message>
    <message>
        <source>Initiated</source>
        <translation>Gestartet</translation>
    </message>
    <message>
        <source>Checkpoint</source>
        <translation>Prüfpunkt</translation>
    </message>
    <message>
        <source>On Alert Since</source>
        <translation>Alarm seit</translation>
    </message>
    <message>
        <source>Transferred</source>
        <translation>Übertragen</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>In State Since</source>
        <translation>In diesem Zustand seit</translation>
    </message>
    <message>
        <source>Locked State</source>
        <translation>Sperrstatus</translation>
    </message>
    <message>
        <source>Family Starter</source>
        <translation>Ursprungsauftrag</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>Metadaten</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
</context>
<context>
    <name>Client09::JobView</name>
    <message>
        <source>All of &quot;%1&quot; has reached the server, which may still make a job of it: cancelling only stops the client waiting for the server&apos;s answer.

Cancel it?</source>
        <translation>„%1“ hat den Server vollständig erreicht, der daraus noch einen Auftrag machen kann: Abbrechen beendet nur das Warten des Clients auf die Antwort des Servers.

Abbrechen?</translation>
    </message>
</context>
<context>
    <name>Client09::JobsBaseHeader</name>
    <message>
        <source>Reset Ordering</source>
        <translation>Reihenfolge zurücksetzen</translation>
    </message>
    <message>
        <source>Show Columns</source>
        <translation>Spalten anzeigen</translation>
    </message>
    <message>
        <source>Group by Columns</source>
        <translation>Nach Spalten gruppieren</translation>
    </message>
</context>
<context>
    <name>Client09::JobsDownloader</name>
    <message>
        <source>Save file</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Job(s) &apos;%1&apos; was deleted or processed</source>
        <translation>Auftrag/Aufträge „%1“ wurde(n) gelöscht oder bearbeitet</translation>
    </message>
    <message>
        <source>Report for job(s) &apos;%1&apos; was deleted or processed</source>
        <translation>Der Bericht zu Auftrag/Aufträgen „%1“ wurde gelöscht oder bearbeitet</translation>
    </message>
    <message>
        <source>its downloaded copy is gone.</source>
        <translation>seine heruntergeladene Kopie ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>it would run as a program.</source>
        <translation>sie würde als Programm ausgeführt.</translation>
    </message>
    <message>
        <source>no program on this computer is set up to open it (%1).</source>
        <translation>kein Programm auf diesem Computer ist zum Öffnen eingerichtet (%1).</translation>
    </message>
    <message>
        <source>The report &quot;%1&quot; of the job &quot;%2&quot; could not be opened: %3</source>
        <translation>Der Bericht „%1“ des Auftrags „%2“ konnte nicht geöffnet werden: %3</translation>
    </message>
    <message>
        <source>The job &quot;%1&quot; could not be opened: %2</source>
        <translation>Der Auftrag „%1“ konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Its copy is here:
%1</source>
        <translation>Seine Kopie befindet sich hier:
%1</translation>
    </message>
    <message>
        <source>Can&apos;t save job(s) &apos;%1&apos; to selected folder: %2.</source>
        <translation>Auftrag/Aufträge „%1“ können nicht im gewählten Ordner gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>The lock taken to edit &apos;%1&apos; could not be given back: the job stays locked by you until you unlock it.</source>
        <translation>Die zum Bearbeiten von „%1“ gesetzte Sperre konnte nicht aufgehoben werden: Der Auftrag bleibt von Ihnen gesperrt, bis Sie ihn entsperren.</translation>
    </message>
    <message>
        <source>The job stays locked by you; Revert Job unlocks it.</source>
        <translation>Der Auftrag bleibt von Ihnen gesperrt; „Auftrag zurücksetzen“ entsperrt ihn.</translation>
    </message>
    <message>
        <source>The download of job(s) &apos;%1&apos; was cut off: the connection to the server was lost before the whole job arrived. The job(s) are still on the server: download again to get them.</source>
        <translation>Das Herunterladen von Auftrag/Aufträgen „%1“ wurde abgebrochen: Die Verbindung zum Server ging verloren, bevor der ganze Auftrag angekommen war. Der Auftrag/die Aufträge liegen weiterhin auf dem Server: Laden Sie sie erneut herunter.</translation>
    </message>
    <message>
        <source>The download of the report for job(s) &apos;%1&apos; was cut off: the connection to the server was lost before the whole report arrived. The job(s) are still on the server: download again to get it.</source>
        <translation>Das Herunterladen des Berichts zu Auftrag/Aufträgen „%1“ wurde abgebrochen: Die Verbindung zum Server ging verloren, bevor der ganze Bericht angekommen war. Der Auftrag/die Aufträge liegen weiterhin auf dem Server: Laden Sie den Bericht erneut herunter.</translation>
    </message>
    <message>
        <source>Can&apos;t save report for job(s) &apos;%1&apos; to selected folder: %2.</source>
        <translation>Der Bericht zu Auftrag/Aufträgen „%1“ kann nicht im gewählten Ordner gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Job(s) &apos;%1&apos; could not be downloaded into the temporary folder &quot;%3&quot;: %2.</source>
        <translation>Auftrag/Aufträge „%1“ konnten nicht in den temporären Ordner „%3“ heruntergeladen werden: %2.</translation>
    </message>
    <message>
        <source>Report for job(s) &apos;%1&apos; could not be downloaded into the temporary folder &quot;%3&quot;: %2.</source>
        <translation>Der Bericht zu Auftrag/Aufträgen „%1“ konnte nicht in den temporären Ordner „%3“ heruntergeladen werden: %2.</translation>
    </message>
</context>
<context>
    <name>Client09::JobsPane</name>
    <message>
        <source>Workspace</source>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>Can&apos;t connect to server. Try later.</source>
        <translation>Keine Verbindung zum Server. Versuchen Sie es später.</translation>
    </message>
    <message>
        <source>This will open %1 files in their native application</source>
        <translation>Damit werden %1 Dateien in ihrer Anwendung geöffnet</translation>
    </message>
    <message>
        <source>The job &lt;%2&gt; is locked by %1. Try later.</source>
        <translation>Der Auftrag &lt;%2&gt; ist von %1 gesperrt. Versuchen Sie es später.</translation>
    </message>
    <message>
        <source>The job &lt;%2&gt; is locked by %1. You don&apos;t have permissions to unlock it.</source>
        <translation>Der Auftrag &lt;%2&gt; ist von %1 gesperrt. Sie sind nicht berechtigt, ihn zu entsperren.</translation>
    </message>
    <message>
        <source>The job &lt;%2&gt; is locked by %1. Relock the job?</source>
        <translation>Der Auftrag &lt;%2&gt; ist von %1 gesperrt. Den Auftrag erneut sperren?</translation>
    </message>
    <message>
        <source>The job &lt;%2&gt; is locked by %1. Unlock the job anyway?</source>
        <translation>Der Auftrag &lt;%2&gt; ist von %1 gesperrt. Den Auftrag trotzdem entsperren?</translation>
    </message>
    <message>
        <source>The Job &lt;%1&gt; is being replaced now and can&apos;t be locked. Try later.</source>
        <translation>Der Auftrag &lt;%1&gt; wird gerade ersetzt und kann nicht gesperrt werden. Versuchen Sie es später.</translation>
    </message>
    <message>
        <source>The Job &lt;%1&gt; is being replaced now and can&apos;t be unlocked. Try later.</source>
        <translation>Der Auftrag &lt;%1&gt; wird gerade ersetzt und kann nicht entsperrt werden. Versuchen Sie es später.</translation>
    </message>
    <message>
        <source>The job &lt;%1&gt; was modified. Would you like to discard the changes?</source>
        <translation>Der Auftrag &lt;%1&gt; wurde geändert. Möchten Sie die Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>Choose File for Replace</source>
        <translation>Datei zum Ersetzen wählen</translation>
    </message>
    <message>
        <source>Choose Directory for Replace</source>
        <translation>Ordner zum Ersetzen wählen</translation>
    </message>
    <message>
        <source>Job(s) &apos;%1&apos; was deleted or processed</source>
        <translation>Auftrag/Aufträge „%1“ wurde(n) gelöscht oder bearbeitet</translation>
    </message>
    <message>
        <source>The replacement of the job &lt;%1&gt; was cancelled.</source>
        <translation>Das Ersetzen des Auftrags &lt;%1&gt; wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The server did not accept the replacement of the job &lt;%1&gt;.</source>
        <translation>Der Server hat das Ersetzen des Auftrags &lt;%1&gt; nicht angenommen.</translation>
    </message>
    <message>
        <source>Your edited copy is kept: %1</source>
        <translation>Ihre bearbeitete Kopie bleibt erhalten: %1</translation>
    </message>
    <message>
        <source>The selected job(s) have different routing options or different metadata values and cannot be handled simultaneously</source>
        <translation>Die gewählten Aufträge haben unterschiedliche Weiterleitungsoptionen oder Metadatenwerte und können nicht gemeinsam bearbeitet werden</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>The server of the job &lt;%1&gt; did not tell who holds its lock. Try later.</source>
        <translation>Der Server des Auftrags &lt;%1&gt; hat nicht mitgeteilt, wer die Sperre hält. Versuchen Sie es später.</translation>
    </message>
    <message>
        <source>The server of the job &lt;%1&gt; did not tell whether it changed its lock. Try later.</source>
        <translation>Der Server des Auftrags &lt;%1&gt; hat nicht mitgeteilt, ob er die Sperre geändert hat. Versuchen Sie es später.</translation>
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
    <message>
        <source>Messages are available but filtered out by the active filter.
Select the &apos;All messages&apos; filter to see all available messages.</source>
        <translation>Es gibt Meldungen, die der aktive Filter ausblendet.
Wählen Sie den Filter „Alle Meldungen“, um alle Meldungen zu sehen.</translation>
    </message>
    <message>
        <source>Messages are available but filtered out by the active search.
Clear the search box to see all available messages.</source>
        <translation>Es gibt Meldungen, die die aktive Suche ausblendet.
Leeren Sie das Suchfeld, um alle Meldungen zu sehen.</translation>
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
    <message>
        <source>Search all</source>
        <translation>Alles durchsuchen</translation>
    </message>
    <message>
        <source>Reset all filters</source>
        <translation>Alle Filter zurücksetzen</translation>
    </message>
    <message>
        <source>Clear filter history</source>
        <translation>Filterverlauf löschen</translation>
    </message>
    <message>
        <source>Reset column ordering</source>
        <translation>Spaltenreihenfolge zurücksetzen</translation>
    </message>
    <message>
        <source>Toggle Display</source>
        <translation>Anzeige wechseln</translation>
    </message>
    <message>
        <source>Toggle display (card view, table view)</source>
        <translation>Anzeige wechseln (Karten, Tabelle)</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>Arbeitsbereich</translation>
    </message>
</context>
<context>
    <name>Client09::MsgCard</name>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Flow:</source>
        <translation>Ablauf:</translation>
    </message>
    <message>
        <source>Flow Element:</source>
        <translation>Ablaufelement:</translation>
    </message>
</context>
<context>
    <name>Client09::ProcessingDialog</name>
    <message>
        <source>Move to previous job</source>
        <translation>Zum vorigen Auftrag</translation>
    </message>
    <message>
        <source>Move to next job</source>
        <translation>Zum nächsten Auftrag</translation>
    </message>
    <message>
        <source>There is no metadata for this Job</source>
        <translation>Dieser Auftrag hat keine Metadaten</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Processing jobs</source>
        <translation>Aufträge bearbeiten</translation>
    </message>
    <message>
        <source>Process All</source>
        <translation>Alle bearbeiten</translation>
    </message>
    <message>
        <source>The job is in use by %1</source>
        <translation>Der Auftrag wird von %1 verwendet</translation>
    </message>
    <message>
        <source>Some of the selected jobs are in use</source>
        <translation>Einige der gewählten Aufträge werden verwendet</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The Job &lt;%1&gt; can&apos;t be locked</source>
        <translation>Der Auftrag &lt;%1&gt; kann nicht gesperrt werden</translation>
    </message>
    <message>
        <source>The job is in use by %1. Try later</source>
        <translation>Der Auftrag wird von %1 verwendet. Versuchen Sie es später</translation>
    </message>
    <message>
        <source>Same metadata and routing decision will be applied to all jobs</source>
        <translation>Dieselben Metadaten und dieselbe Weiterleitungsentscheidung gelten für alle Aufträge</translation>
    </message>
    <message>
        <source>Job Info:</source>
        <translation>Auftragsinformationen:</translation>
    </message>
    <message>
        <source>Job Ticket:</source>
        <translation>Auftragsticket:</translation>
    </message>
    <message>
        <source>These jobs are shown for viewing: only alert jobs with the same routing and metadata are processed together.</source>
        <translation>Diese Aufträge werden nur zur Ansicht gezeigt: Nur Alarmaufträge mit gleicher Weiterleitung und gleichen Metadaten werden zusammen bearbeitet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no outgoing connection to route it to.</source>
        <translation>„%1“ hat keine ausgehende Verbindung, an die er weitergeleitet werden kann.</translation>
    </message>
    <message>
        <source>Choose where to route the job in &quot;Route to&quot;.</source>
        <translation>Wählen Sie unter „Weiterleiten an“, wohin der Auftrag weitergeleitet wird.</translation>
    </message>
    <message>
        <source>The server &quot;%1&quot; of &quot;%2&quot; is not connected.</source>
        <translation>Der Server „%1“ von „%2“ ist nicht verbunden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in use by %2.</source>
        <translation>„%1“ wird von %2 verwendet.</translation>
    </message>
    <message>
        <source>Checking whether &quot;%1&quot; is in use...</source>
        <translation>Es wird geprüft, ob „%1“ in Gebrauch ist...</translation>
    </message>
    <message>
        <source>The server &quot;%1&quot; did not tell whether &quot;%2&quot; is in use. It is asked again when it is back and at your next step here.</source>
        <translation>Der Server „%1“ hat nicht mitgeteilt, ob „%2“ in Gebrauch ist. Er wird erneut gefragt, sobald er wieder da ist, und bei Ihrem nächsten Schritt hier.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not routed: its server did not tell whether it is in use. Try later.</source>
        <translation>„%1“ wurde nicht weitergeleitet: Sein Server hat nicht mitgeteilt, ob er in Gebrauch ist. Versuchen Sie es später.</translation>
    </message>
</context>
<context>
    <name>Client09::ProcessingJobCard</name>
    <message>
        <source>More Actions</source>
        <translation>Weitere Aktionen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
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
        <source>Replace Job</source>
        <translation>Auftrag ersetzen</translation>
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
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Ablauf</translation>
    </message>
    <message>
        <source>Submitted to</source>
        <translation>Eingereicht an</translation>
    </message>
    <message>
        <source>Checkpoint</source>
        <translation>Prüfpunkt</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Initiated</source>
        <translation>Gestartet</translation>
    </message>
    <message>
        <source>Refreshed</source>
        <translation>Aktualisiert</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Transferred</source>
        <translation>Übertragen</translation>
    </message>
    <message>
        <source>In State Since</source>
        <translation>In diesem Zustand seit</translation>
    </message>
    <message>
        <source>On Alert Since</source>
        <translation>Alarm seit</translation>
    </message>
    <message>
        <source>The Job &apos;%1&apos; is locked by %2</source>
        <translation>Der Auftrag „%1“ ist von %2 gesperrt</translation>
    </message>
    <message>
        <source>The Job &apos;%1&apos; is not locked</source>
        <translation>Der Auftrag „%1“ ist nicht gesperrt</translation>
    </message>
    <message>
        <source>View</source>
        <comment>link: open the job&apos;s file to look at it</comment>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>link: open the job&apos;s file to change it</comment>
        <translation>Ändern</translation>
    </message>
</context>
<context>
    <name>Client09::PushJobWidget</name>
    <message>
        <source>Route to </source>
        <translation>Weiterleiten an </translation>
    </message>
</context>
<context>
    <name>Client09::RemoveCustomFilterDialog</name>
    <message>
        <source>Remove Custom Filter</source>
        <translation>Eigenen Filter entfernen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>There is no custom filter to remove.</source>
        <translation>Es gibt keinen benutzerdefinierten Filter zum Entfernen.</translation>
    </message>
    <message>
        <source>Choose the filters to remove.</source>
        <translation>Wählen Sie die zu entfernenden Filter.</translation>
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
    <name>Client09::SelectSPHeader</name>
    <message>
        <source>Show Columns</source>
        <translation>Spalten anzeigen</translation>
    </message>
    <message>
        <source>Reset Hidden Columns</source>
        <translation>Ausgeblendete Spalten zurücksetzen</translation>
    </message>
    <message>
        <source>Reset Ordering</source>
        <translation>Reihenfolge zurücksetzen</translation>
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
    <name>Client09::ServerFinder</name>
    <message>
        <source>No server&apos;s answer can arrive: UDP port %1 cannot be opened for them (%2).</source>
        <translation>Keine Serverantwort kann ankommen: UDP-Port %1 kann dafür nicht geöffnet werden (%2).</translation>
    </message>
    <message>
        <source>The search could not be sent on the network: %1.</source>
        <translation>Die Suche konnte nicht ins Netzwerk gesendet werden: %1.</translation>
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
    <message>
        <source>Enter a job name to rename individual files or to define the name of the folder when multiple jobs are collected into one jobfolder.</source>
        <translation>Geben Sie einen Auftragsnamen ein, um einzelne Dateien umzubenennen oder den Ordner zu benennen, wenn mehrere Aufträge in einem Auftragsordner zusammengefasst werden.</translation>
    </message>
    <message>
        <source>Submitting %1 files and %2 folders</source>
        <translation>Einreichen von %1 Dateien und %2 Ordnern</translation>
    </message>
    <message>
        <source>Submitting %1 files</source>
        <translation>Einreichen von %1 Dateien</translation>
    </message>
    <message>
        <source>Submitting %1 folders</source>
        <translation>Einreichen von %1 Ordnern</translation>
    </message>
    <message>
        <source>Failed to create a job folder in %1</source>
        <translation>Im Ordner %1 konnte kein Auftragsordner angelegt werden</translation>
    </message>
    <message>
        <source>Failed to copy %1 to %2</source>
        <translation>%1 konnte nicht nach %2 kopiert werden</translation>
    </message>
    <message>
        <source>Can&apos;t submit job</source>
        <translation>Auftrag kann nicht eingereicht werden</translation>
    </message>
    <message>
        <source>Choose a submit point with &quot;Select...&quot;.</source>
        <translation>Wählen Sie mit „Auswählen...“ einen Einreichungspunkt.</translation>
    </message>
    <message>
        <source>Enter a job name: the files go as one job folder.</source>
        <translation>Geben Sie einen Auftragsnamen ein: Die Dateien gehen als ein Auftragsordner.</translation>
    </message>
    <message>
        <source>Submitting file: &apos;%1&apos;</source>
        <translation>Eingereichte Datei: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Submitting folder: &apos;%1&apos;</source>
        <translation>Eingereichter Ordner: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>The job name</source>
        <translation>Der Auftragsname</translation>
    </message>
</context>
<context>
    <name>Client09::SystemTray</name>
    <message>
        <source>Show jobs</source>
        <translation>Aufträge anzeigen</translation>
    </message>
    <message>
        <source>Refresh alert jobs</source>
        <translation>Alarmaufträge aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Submit file</source>
        <translation>Datei &amp;einreichen</translation>
    </message>
    <message>
        <source>&amp;Submit folder</source>
        <translation>&amp;Ordner einreichen</translation>
    </message>
    <message>
        <source>&amp;Show messages</source>
        <translation>&amp;Meldungen anzeigen</translation>
    </message>
    <message>
        <source>&amp;Show connections</source>
        <translation>&amp;Verbindungen anzeigen</translation>
    </message>
    <message>
        <source>&amp;Show preferences</source>
        <translation>&amp;Einstellungen anzeigen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>1 alert job requires your attention. Click this message to handle this job</source>
        <translation>1 Alarmauftrag erfordert Ihre Aufmerksamkeit. Klicken Sie auf diese Meldung, um ihn zu bearbeiten</translation>
    </message>
    <message>
        <source>Job %1 requires your attention. Click this message to handle it</source>
        <translation>Der Auftrag %1 erfordert Ihre Aufmerksamkeit. Klicken Sie auf diese Meldung, um ihn zu bearbeiten</translation>
    </message>
    <message>
        <source>%1 alert jobs require your attention. Click this message to handle these jobs</source>
        <translation>%1 Alarmaufträge erfordern Ihre Aufmerksamkeit. Klicken Sie auf diese Meldung, um sie zu bearbeiten</translation>
    </message>
    <message>
        <source>%1 alert jobs remains unprocessed. Click this message to handle it</source>
        <translation>%1 Alarmaufträge sind noch nicht bearbeitet. Klicken Sie auf diese Meldung, um sie zu bearbeiten</translation>
    </message>
    <message>
        <source>Job %1 remains unprocessed. Click this message to handle it</source>
        <translation>Der Auftrag %1 ist noch nicht bearbeitet. Klicken Sie auf diese Meldung, um ihn zu bearbeiten</translation>
    </message>
</context>
<context>
    <name>Client09::ThumbnailManager</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <source>Icon...</source>
        <translation>Symbol...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>entity and external declarations are not allowed</source>
        <translation>Entitäts- und externe Deklarationen sind nicht erlaubt</translation>
    </message>
    <message>
        <source>the document element is %1, not Root</source>
        <translation>das Dokumentelement ist %1, nicht Root</translation>
    </message>
    <message>
        <source>the rules nest deeper than %1 groups</source>
        <translation>die Regeln sind tiefer als %1 Gruppen verschachtelt</translation>
    </message>
    <message>
        <source>entity references are not allowed</source>
        <translation>Entitätsverweise sind nicht erlaubt</translation>
    </message>
    <message>
        <source>contains</source>
        <translation>enthält</translation>
    </message>
    <message>
        <source>does not contain</source>
        <translation>enthält nicht</translation>
    </message>
    <message>
        <source>is</source>
        <translation>ist</translation>
    </message>
    <message>
        <source>is not</source>
        <translation>ist nicht</translation>
    </message>
    <message>
        <source>starts with</source>
        <translation>beginnt mit</translation>
    </message>
    <message>
        <source>ends with</source>
        <translation>endet mit</translation>
    </message>
    <message>
        <source>is after</source>
        <translation>ist nach</translation>
    </message>
    <message>
        <source>is before</source>
        <translation>ist vor</translation>
    </message>
    <message>
        <source>is in the last</source>
        <translation>liegt in den letzten</translation>
    </message>
    <message>
        <source>is not in the last</source>
        <translation>liegt nicht in den letzten</translation>
    </message>
    <message>
        <source>is in the range</source>
        <translation>liegt im Bereich</translation>
    </message>
    <message>
        <source>is greater than</source>
        <translation>ist größer als</translation>
    </message>
    <message>
        <source>is less than</source>
        <translation>ist kleiner als</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Eine</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Aufträge</translation>
    </message>
    <message>
        <source>All Jobs</source>
        <translation>Alle Aufträge</translation>
    </message>
    <message>
        <source>My Jobs</source>
        <translation>Meine Aufträge</translation>
    </message>
    <message>
        <source>Alert Jobs</source>
        <translation>Alarmaufträge</translation>
    </message>
    <message>
        <source>Active Jobs</source>
        <translation>Aktive Aufträge</translation>
    </message>
    <message>
        <source>Unknown Filter</source>
        <translation>Unbekannter Filter</translation>
    </message>
    <message>
        <source>Finished Jobs</source>
        <translation>Abgeschlossene Aufträge</translation>
    </message>
    <message>
        <source>Torvex Servers</source>
        <translation>Torvex-Server</translation>
    </message>
    <message>
        <source>All Servers</source>
        <translation>Alle Server</translation>
    </message>
    <message>
        <source>Message Type</source>
        <translation>Meldungstyp</translation>
    </message>
    <message>
        <source>All types</source>
        <translation>Alle Typen</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Info &amp; Warning</source>
        <translation>Information und Warnung</translation>
    </message>
    <message>
        <source>Warning &amp; Error</source>
        <translation>Warnung und Fehler</translation>
    </message>
    <message>
        <source>All Messages</source>
        <translation>Alle Meldungen</translation>
    </message>
    <message>
        <source>Listed Jobs</source>
        <translation>Aufgeführte Aufträge</translation>
    </message>
    <message>
        <source>Custom filter item created by the user</source>
        <translation>Vom Benutzer angelegter eigener Filter</translation>
    </message>
    <message>
        <source>&lt;UNKNOWN SERVER&gt;</source>
        <translation>&lt;UNBEKANNTER SERVER&gt;</translation>
    </message>
    <message>
        <source>&lt;EMPTY ITEM&gt;</source>
        <translation>&lt;LEERER EINTRAG&gt;</translation>
    </message>
    <message>
        <source>New Custom Filter</source>
        <translation>Neuer eigener Filter</translation>
    </message>
    <message>
        <source>Edit Custom Filter</source>
        <translation>Eigenen Filter ändern</translation>
    </message>
    <message>
        <source>Duplicate Custom Filter</source>
        <translation>Eigenen Filter duplizieren</translation>
    </message>
    <message>
        <source>Remove Custom Filter</source>
        <translation>Eigenen Filter entfernen</translation>
    </message>
    <message>
        <source>Error in duplicating custom filter!</source>
        <translation>Fehler beim Duplizieren des eigenen Filters!</translation>
    </message>
    <message>
        <source>Submitted</source>
        <translation>Eingereicht</translation>
    </message>
    <message>
        <source>Submitting</source>
        <translation>Wird eingereicht</translation>
    </message>
    <message>
        <source>Replacing</source>
        <translation>Wird ersetzt</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>In Bearbeitung</translation>
    </message>
    <message>
        <source>On hold</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Undefiniert</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>Job Name</source>
        <translation>Auftragsname</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Refreshed</source>
        <translation>Aktualisiert</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Ablauf</translation>
    </message>
    <message>
        <source>On Hold Since</source>
        <translation>Angehalten seit</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Submitted to</source>
        <translation>Eingereicht an</translation>
    </message>
    <message>
        <source>Initiated</source>
        <translation>Gestartet</translation>
    </message>
    <message>
        <source>Checkpoint</source>
        <translation>Prüfpunkt</translation>
    </message>
    <message>
        <source>On Alert Since</source>
        <translation>Alarm seit</translation>
    </message>
    <message>
        <source>Transferred</source>
        <translation>Übertragen</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>In State Since</source>
        <translation>In diesem Zustand seit</translation>
    </message>
    <message>
        <source>Locked State</source>
        <translation>Sperrstatus</translation>
    </message>
    <message>
        <source>Family Starter</source>
        <translation>Ursprungsauftrag</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>Metadaten</translation>
    </message>
    <message>
        <source>%1: connected as %2 on server %3</source>
        <translation>%1: verbunden als %2 auf dem Server %3</translation>
    </message>
</context>
</TS>
