<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutLayer::GabAboutDialog</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Support info</source>
        <translation>Support-Informationen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
</context>
<context>
    <name>AboutLayer::GabAboutTab</name>
    <message>
        <source>View Copyrights</source>
        <translation>Urheberrechte anzeigen</translation>
    </message>
</context>
<context>
    <name>AboutLayer::GabCopyrightsDialog</name>
    <message>
        <source>Copyrights</source>
        <translation>Urheberrechte</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AboutLayer::GabInfoTab</name>
    <message>
        <source>Mention this information when contacting Korvane support</source>
        <translation>Geben Sie diese Informationen an, wenn Sie den Korvane-Support kontaktieren</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Generating support info, this might take a few minutes.</source>
        <translation>Support-Informationen werden erstellt, das kann einige Minuten dauern.</translation>
    </message>
</context>
<context>
    <name>ClearButton</name>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>ConditionComponentWidget</name>
    <message>
        <source>Define text with variables</source>
        <translation>Text mit Variablen festlegen</translation>
    </message>
    <message>
        <source>Single-line text with variables defined</source>
        <translation>Einzeiliger Text mit Variablen festgelegt</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Specify the left hand side of the condition</source>
        <translation>Geben Sie die linke Seite der Bedingung an</translation>
    </message>
    <message>
        <source>Specify the comparison operator to be used</source>
        <translation>Geben Sie den zu verwendenden Vergleichsoperator an</translation>
    </message>
    <message>
        <source>Specify the right hand side of the condititon</source>
        <translation>Geben Sie die rechte Seite der Bedingung an</translation>
    </message>
    <message>
        <source>&lt;Specify a value&gt;</source>
        <translation>&lt;Wert angeben&gt;</translation>
    </message>
    <message>
        <source>Click here to see the list of available editors</source>
        <translation>Hier klicken, um die Liste der verfügbaren Editoren zu sehen</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Define inline value</source>
        <translation>Direkten Wert festlegen</translation>
    </message>
    <message>
        <source>Define single-line text with variable</source>
        <translation>Einzeiligen Text mit Variable festlegen</translation>
    </message>
</context>
<context>
    <name>GnvFtpAnonymousDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Anonymous login</source>
        <translation>Anonyme Anmeldung</translation>
    </message>
    <message>
        <source>Email address for anonymous login</source>
        <translation>E-Mail-Adresse für die anonyme Anmeldung</translation>
    </message>
</context>
<context>
    <name>GnvFtpBrowseDlg</name>
    <message>
        <source>SFTP</source>
        <translation>SFTP</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>%1 Browse</source>
        <translation>%1 durchsuchen</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonym</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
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
        <source>%1 directory</source>
        <translation>%1-Ordner</translation>
    </message>
    <message>
        <source>%1 Log</source>
        <translation>%1-Protokoll</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
    <message>
        <source>Logged onto %1</source>
        <translation>Angemeldet bei %1</translation>
    </message>
    <message>
        <source>Changed current directory to %1</source>
        <translation>Aktueller Ordner gewechselt zu %1</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung mit %1...</translation>
    </message>
    <message>
        <source>The form fixes the user or the password: they cannot change here.</source>
        <translation>Das Formular legt den Benutzer oder das Kennwort fest: Hier lassen sie sich nicht ändern.</translation>
    </message>
    <message>
        <source>The server listed only part of %1, saying &quot;%2&quot;: what it did not list is not shown.</source>
        <translation>Der Server hat nur einen Teil von %1 aufgelistet, mit den Worten „%2“: Was er nicht aufgelistet hat, wird nicht angezeigt.</translation>
    </message>
    <message>
        <source>The folder chosen before; the server did not list it, as it listed only part of this folder.</source>
        <translation>Der zuvor gewählte Ordner; der Server hat ihn nicht aufgelistet, da er nur einen Teil dieses Ordners aufgelistet hat.</translation>
    </message>
    <message>
        <source>No folder is chosen: connect to list the server&apos;s folders.</source>
        <translation>Kein Ordner gewählt: Verbinden Sie sich, um die Ordner des Servers aufzulisten.</translation>
    </message>
</context>
<context>
    <name>GnvFtpConnectWgt</name>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>IP address or hostname of the host</source>
        <translation>IP-Adresse oder Name des Hosts</translation>
    </message>
    <message>
        <source>%1 server is running on</source>
        <translation>Der %1-Server läuft auf</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>Passive mode</source>
        <translation>Passiver Modus</translation>
    </message>
    <message>
        <source>Use passive mode to connect to the FTP server</source>
        <translation>Passiven Modus für die Verbindung zum FTP-Server verwenden</translation>
    </message>
</context>
<context>
    <name>GuiLib::AbsBasicMessagePane</name>
    <message>
        <source>No data loaded</source>
        <translation>Keine Daten geladen</translation>
    </message>
    <message>
        <source>Showing %1 messages out of %2 since %3</source>
        <translation>%1 von %2 Meldungen seit %3 angezeigt</translation>
    </message>
    <message>
        <source>Unexpected error happened; restart Torvex to resolve the problem</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten; starten Sie Torvex neu, um das Problem zu beheben</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>Filtern...</translation>
    </message>
    <message>
        <source>Sorting...</source>
        <translation>Sortieren...</translation>
    </message>
    <message>
        <source>Showing %1 messages out of %2 since %3; %4</source>
        <translation>%1 von %2 Meldungen seit %3 angezeigt; %4</translation>
    </message>
</context>
<context>
    <name>GuiLib::AccountsTableView</name>
    <message>
        <source>User name (login)</source>
        <translation>Benutzername (Anmeldung)</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
</context>
<context>
    <name>GuiLib::ArgumentsWidget</name>
    <message>
        <source>Argument</source>
        <translation>Argument</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Selects a single item from the list indicated by the specified one-based index</source>
        <translation>Wählt ein einzelnes Element der Liste über den angegebenen Index (ab 1)</translation>
    </message>
    <message>
        <source>The one-based index of the desired list item</source>
        <translation>Der Index (ab 1) des gewünschten Listenelements</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>Concatenates all list items on a single line with the specified separator (default separator is semicolon)</source>
        <translation>Verbindet alle Listenelemente in einer Zeile mit dem angegebenen Trennzeichen (Standard: Semikolon)</translation>
    </message>
    <message>
        <source>The character or string to be inserted between consecutive items</source>
        <translation>Das Zeichen oder die Zeichenfolge zwischen aufeinanderfolgenden Elementen</translation>
    </message>
    <message>
        <source>Prefix
Suffix</source>
        <translation>Präfix
Suffix</translation>
    </message>
    <message>
        <source>Produces a line for each list item with the specified prefix and suffix on each line (at least one of both must be nonempty)</source>
        <translation>Erzeugt für jedes Listenelement eine Zeile mit dem angegebenen Präfix und Suffix (mindestens eines von beiden darf nicht leer sein)</translation>
    </message>
    <message>
        <source>The string added at the beginning of each line</source>
        <translation>Die am Anfang jeder Zeile eingefügte Zeichenfolge</translation>
    </message>
    <message>
        <source>The string added at the end of each line</source>
        <translation>Die am Ende jeder Zeile eingefügte Zeichenfolge</translation>
    </message>
    <message>
        <source>Build location path</source>
        <translation>Ortspfad erstellen</translation>
    </message>
    <message>
        <source>Invoke build location path dialog</source>
        <translation>Dialog zum Erstellen des Ortspfads öffnen</translation>
    </message>
    <message>
        <source>Text manipulations</source>
        <translation>Textbearbeitungen</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leerraum</translation>
    </message>
    <message>
        <source>trim</source>
        <translation>trim</translation>
    </message>
    <message>
        <source>norm</source>
        <translation>norm</translation>
    </message>
    <message>
        <source>trim = leading and trailing white space removed
norm = trimmed and consecutive white space compressed to a single space</source>
        <translation>trim = Leerraum am Anfang und Ende entfernt
norm = wie trim, aufeinanderfolgender Leerraum zu einem Leerzeichen zusammengefasst</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Schreibweise</translation>
    </message>
    <message>
        <source>upper</source>
        <translation>upper</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>lower</translation>
    </message>
    <message>
        <source>first</source>
        <translation>first</translation>
    </message>
    <message>
        <source>word</source>
        <translation>word</translation>
    </message>
    <message>
        <source>The string converted to the specified case
(first = first character is upper case;
word = first character of every word is upper case)</source>
        <translation>Die Zeichenfolge in der angegebenen Schreibweise
(first = erstes Zeichen groß;
word = erstes Zeichen jedes Wortes groß)</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nach</translation>
    </message>
    <message>
        <source>The substring after (and not including) the last occurrence of the search string</source>
        <translation>Die Teilzeichenfolge nach dem letzten Vorkommen der Suchzeichenfolge (ohne diese)</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>The substring before (and not including) the first occurrence of the search string</source>
        <translation>Die Teilzeichenfolge vor dem ersten Vorkommen der Suchzeichenfolge (ohne diese)</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>The substring between and including the characters indicated by the indices</source>
        <translation>Die Teilzeichenfolge zwischen den durch die Indizes angegebenen Zeichen (einschließlich)</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>The first substring that matches the regular expression</source>
        <translation>Die erste Teilzeichenfolge, die dem regulären Ausdruck entspricht</translation>
    </message>
    <message>
        <source>----</source>
        <translation>----</translation>
    </message>
    <message>
        <source>Date format string; leave blank for standard ISO 8601 format: yyyy-MM-ddThh:mm:ss.zzzZ</source>
        <translation>Datumsformat; leer lassen für das Standardformat ISO 8601: yyyy-MM-ddThh:mm:ss.zzzZ</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Genauigkeit</translation>
    </message>
    <message>
        <source>The number of digits after the decimal point (minimum 1, maximum 15); leave blank for rational format (e.g. 3/8)</source>
        <translation>Die Anzahl der Nachkommastellen (mindestens 1, höchstens 15); leer lassen für das rationale Format (z. B. 3/8)</translation>
    </message>
    <message>
        <source>The name of the external dataset to be accessed, or empty/missing to indicate
the embedded dataset</source>
        <translation>Der Name des externen Datensatzes, auf den zugegriffen wird, oder leer/fehlend für
den eingebetteten Datensatz</translation>
    </message>
    <message>
        <source>The data model used for querying the data set; when empty/missing the data model is
derived from the dataset; allowed values are &apos;XML&apos;, &apos;JDF&apos; and &apos;XMP&apos;
This argument can be omitted except when forcing a JDF data model to be queried using
regular XML semantics (i.e. using &apos;evalToString&apos; rather than &apos;getString&apos;)</source>
        <translation>Das Datenmodell für die Abfrage des Datensatzes; leer/fehlend wird es aus dem
Datensatz abgeleitet; erlaubte Werte sind &apos;XML&apos;, &apos;JDF&apos; und &apos;XMP&apos;
Dieses Argument kann entfallen, außer wenn ein JDF-Datenmodell mit normaler
XML-Semantik abgefragt werden soll (also mit &apos;evalToString&apos; statt &apos;getString&apos;)</translation>
    </message>
    <message>
        <source>The location path or expression for selecting a field (or calculating a value) using syntax
appropriate for the data model:
    - XML: XPath expression (which includes XML location paths)
    - JDF: JDF location path (which is really the same as an XML location path)
    - XMP: XMP location path
All prefixes used in the location path or expression must occur in the default namespace
map for the data set; there is no way to specify explicit mappings</source>
        <translation>Der Ortspfad oder Ausdruck, der ein Feld auswählt (oder einen Wert berechnet), in der Syntax
des Datenmodells:
    - XML: XPath-Ausdruck (einschließlich XML-Ortspfaden)
    - JDF: JDF-Ortspfad (eigentlich dasselbe wie ein XML-Ortspfad)
    - XMP: XMP-Ortspfad
Alle im Ortspfad oder Ausdruck verwendeten Präfixe müssen in der Standard-Namensraumzuordnung
des Datensatzes vorkommen; eigene Zuordnungen lassen sich nicht angeben</translation>
    </message>
    <message>
        <source>&lt;NONAME 1&gt;</source>
        <translation>&lt;OHNE NAMEN 1&gt;</translation>
    </message>
    <message>
        <source>&lt;NONAME 2&gt;</source>
        <translation>&lt;OHNE NAMEN 2&gt;</translation>
    </message>
    <message>
        <source>&lt;NONAME 3&gt;</source>
        <translation>&lt;OHNE NAMEN 3&gt;</translation>
    </message>
    <message>
        <source>Refer to the variable description to the left</source>
        <translation>Siehe die Beschreibung der Variablen links</translation>
    </message>
    <message>
        <source>Build SQL statement</source>
        <translation>SQL-Anweisung erstellen</translation>
    </message>
    <message>
        <source>A segment is two positions of one to three digits with &quot;-&quot; or &quot;,&quot; between them, such as 3-5 or 1,2.</source>
        <translation>Ein Segment sind zwei Positionen aus ein bis drei Ziffern mit „-“ oder „,“ dazwischen, etwa 3-5 oder 1,2.</translation>
    </message>
</context>
<context>
    <name>GuiLib::BasicLogModel</name>
    <message>
        <source>Messages are not loaded yet</source>
        <translation>Die Meldungen sind noch nicht geladen</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>The moment in time when this message was issued</source>
        <translation>Der Zeitpunkt, zu dem diese Meldung ausgegeben wurde</translation>
    </message>
    <message>
        <source>Enter a number to show messages that have been logged in the last N hours
enter a text string with : or / delimiter(s) to show messages with a time stamp that
contains that string</source>
        <translation>Geben Sie eine Zahl ein, um Meldungen der letzten N Stunden anzuzeigen,
oder einen Text mit den Trennzeichen : oder /, um Meldungen anzuzeigen, deren Zeitstempel
diesen Text enthält</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>The message type</source>
        <translation>Der Meldungstyp</translation>
    </message>
    <message>
        <source>Enter one or more messages types - separated by a space - to show messages of those types</source>
        <translation>Geben Sie einen oder mehrere Meldungstypen ein, durch Leerzeichen getrennt, um Meldungen dieser Typen anzuzeigen</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>The name of the module that issued this message</source>
        <translation>Der Name des Moduls, das diese Meldung ausgegeben hat</translation>
    </message>
    <message>
        <source>Enter one or more (possibly partial) module names - separated by a space - to show messages for those modules</source>
        <translation>Geben Sie einen oder mehrere (auch unvollständige) Modulnamen ein, durch Leerzeichen getrennt, um Meldungen dieser Module anzuzeigen</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Ablauf</translation>
    </message>
    <message>
        <source>The name of the flow driving the operation</source>
        <translation>Der Name des Ablaufs, der den Vorgang steuert</translation>
    </message>
    <message>
        <source>Enter one or more text strings - separated by a space - to show messages
for a flow with a name that contains one of these strings</source>
        <translation>Geben Sie einen oder mehrere Texte ein, durch Leerzeichen getrennt, um Meldungen
eines Ablaufs anzuzeigen, dessen Name einen dieser Texte enthält</translation>
    </message>
    <message>
        <source>Flow Element</source>
        <translation>Ablaufelement</translation>
    </message>
    <message>
        <source>The name of the flow element causing the operation</source>
        <translation>Der Name des Ablaufelements, das den Vorgang auslöst</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
for a flow element with a name that contains one of these strings</source>
        <translation>Geben Sie einen oder mehrere Texte ein, durch Leerzeichen getrennt, um Meldungen
eines Ablaufelements anzuzeigen, dessen Name einen dieser Texte enthält</translation>
    </message>
    <message>
        <source>Job Prefix</source>
        <translation>Auftragspräfix</translation>
    </message>
    <message>
        <source>The unique name prefix of the job for the operation</source>
        <translation>Das eindeutige Namenspräfix des Auftrags des Vorgangs</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
for a job with a prefix that contains one of these strings</source>
        <translation>Geben Sie einen oder mehrere Texte ein, durch Leerzeichen getrennt, um Meldungen
eines Auftrags anzuzeigen, dessen Präfix einen dieser Texte enthält</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Auftrag</translation>
    </message>
    <message>
        <source>The name of the job for the operation</source>
        <translation>Der Name des Auftrags des Vorgangs</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
for a job with a name that contains one of these strings</source>
        <translation>Geben Sie einen oder mehrere Texte ein, durch Leerzeichen getrennt, um Meldungen
eines Auftrags anzuzeigen, dessen Name einen dieser Texte enthält</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>The message text</source>
        <translation>Der Meldungstext</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
that contain one of these strings </source>
        <translation>Geben Sie einen oder mehrere Texte ein, durch Leerzeichen getrennt, um Meldungen
anzuzeigen, die einen dieser Texte enthalten </translation>
    </message>
    <message>
        <source>Loading messages...</source>
        <translation>Meldungen werden geladen...</translation>
    </message>
    <message>
        <source>Error loading messages: %1</source>
        <translation>Fehler beim Laden der Meldungen: %1</translation>
    </message>
    <message>
        <source>Cannot perform database search</source>
        <translation>Die Datenbanksuche kann nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>Aborting search (this may take several seconds; please wait)...</source>
        <translation>Suche wird abgebrochen (das kann einige Sekunden dauern; bitte warten)...</translation>
    </message>
    <message>
        <source>Searching database: initializing...</source>
        <translation>Datenbanksuche: Initialisierung...</translation>
    </message>
    <message>
        <source>Terminating database search...</source>
        <translation>Datenbanksuche wird beendet...</translation>
    </message>
    <message>
        <source>Searching finished: loading data...</source>
        <translation>Suche beendet: Daten werden geladen...</translation>
    </message>
    <message>
        <source>Searching error: %1</source>
        <translation>Suchfehler: %1</translation>
    </message>
    <message>
        <source>Searching database: %1% (%2 out of %3 checked)...</source>
        <translation>Datenbanksuche: %1 % (%2 von %3 geprüft)...</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>Search all</source>
        <translation>Alles durchsuchen</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Abbruch...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>To enable searching, enter search terms in the filter fields at the top</source>
        <translation>Um zu suchen, geben Sie Suchbegriffe in die Filterfelder oben ein</translation>
    </message>
    <message>
        <source>The database is empty</source>
        <translation>Die Datenbank ist leer</translation>
    </message>
    <message>
        <source>All messages in the database are shown</source>
        <translation>Alle Meldungen der Datenbank werden angezeigt</translation>
    </message>
    <message>
        <source>To enable searching, adjust the filter so that a smaller number of messages match</source>
        <translation>Um zu suchen, passen Sie den Filter so an, dass weniger Meldungen passen</translation>
    </message>
    <message>
        <source>All messages in the database have been searched</source>
        <translation>Alle Meldungen der Datenbank wurden durchsucht</translation>
    </message>
    <message>
        <source>The database may contain more messages matching current filter</source>
        <translation>Die Datenbank kann weitere Meldungen enthalten, die zum aktuellen Filter passen</translation>
    </message>
    <message>
        <source>Abort the on-going search</source>
        <translation>Die laufende Suche abbrechen</translation>
    </message>
    <message>
        <source>Aborting may take several seconds; please wait</source>
        <translation>Der Abbruch kann einige Sekunden dauern; bitte warten</translation>
    </message>
    <message>
        <source>Search for more messages matching the current filter</source>
        <translation>Nach weiteren Meldungen suchen, die zum aktuellen Filter passen</translation>
    </message>
    <message>
        <source>loading newer messages...</source>
        <translation>neuere Meldungen werden geladen...</translation>
    </message>
</context>
<context>
    <name>GuiLib::CalendarDialog</name>
    <message>
        <source>Select date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <source>No date chosen</source>
        <translation>Kein Datum gewählt</translation>
    </message>
</context>
<context>
    <name>GuiLib::CheckMessageBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Don&apos;t ask me again</source>
        <translation>Nicht mehr fragen</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
</context>
<context>
    <name>GuiLib::ChooseSubmitMetaFieldsDlg</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Choose metadata fields from SubmitPoints</source>
        <translation>Metadatenfelder aus Einreichungspunkten wählen</translation>
    </message>
    <message>
        <source>Metadata Fields From SubmitPoints</source>
        <translation>Metadatenfelder aus Einreichungspunkten</translation>
    </message>
</context>
<context>
    <name>GuiLib::ComparisonModel</name>
    <message>
        <source>Equal to</source>
        <translation>Gleich</translation>
    </message>
    <message>
        <source>Not equal to</source>
        <translation>Ungleich</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Enthält</translation>
    </message>
    <message>
        <source>Does not contain</source>
        <translation>Enthält nicht</translation>
    </message>
    <message>
        <source>Starts with</source>
        <translation>Beginnt mit</translation>
    </message>
    <message>
        <source>Does not start with</source>
        <translation>Beginnt nicht mit</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Entspricht</translation>
    </message>
    <message>
        <source>Does not match</source>
        <translation>Entspricht nicht</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Wahr</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>Less than</source>
        <translation>Kleiner als</translation>
    </message>
    <message>
        <source>Less than or equal</source>
        <translation>Kleiner oder gleich</translation>
    </message>
    <message>
        <source>Greater than</source>
        <translation>Größer als</translation>
    </message>
    <message>
        <source>Greater than or equal</source>
        <translation>Größer oder gleich</translation>
    </message>
    <message>
        <source>Earlier than</source>
        <translation>Früher als</translation>
    </message>
    <message>
        <source>Earlier than or same</source>
        <translation>Früher oder gleich</translation>
    </message>
    <message>
        <source>Later than</source>
        <translation>Später als</translation>
    </message>
    <message>
        <source>Later than or same</source>
        <translation>Später oder gleich</translation>
    </message>
</context>
<context>
    <name>GuiLib::ConditionDialog</name>
    <message>
        <source>Condition warning</source>
        <translation>Warnung zur Bedingung</translation>
    </message>
    <message>
        <source>Condition with variables in property &apos;%1&apos; is incomplete or invalid: %2</source>
        <translation>Die Bedingung mit Variablen in der Eigenschaft „%1“ ist unvollständig oder ungültig: %2</translation>
    </message>
    <message>
        <source>Condition error</source>
        <translation>Fehler in der Bedingung</translation>
    </message>
    <message>
        <source>Condition with variables in property &apos;%1&apos; is invalid</source>
        <translation>Die Bedingung mit Variablen in der Eigenschaft „%1“ ist ungültig</translation>
    </message>
    <message>
        <source>Sample jobs</source>
        <translation>Beispielaufträge</translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation>Beispielwert</translation>
    </message>
    <message>
        <source>The left side of line %1</source>
        <translation>Die linke Seite der Zeile %1</translation>
    </message>
    <message>
        <source>The value of line %1</source>
        <translation>Der Wert der Zeile %1</translation>
    </message>
    <message>
        <source>Line 1 has neither a left side nor a value. Choose a variable for it, then press OK again.</source>
        <translation>Zeile 1 hat weder eine linke Seite noch einen Wert. Wählen Sie eine Variable dafür und klicken Sie erneut auf OK.</translation>
    </message>
    <message>
        <source>Line %1 has neither a left side nor a value. Choose a variable for it, or remove it by choosing &quot;----&quot; as its connector, then press OK again.</source>
        <translation>Zeile %1 hat weder eine linke Seite noch einen Wert. Wählen Sie eine Variable dafür oder entfernen Sie sie, indem Sie „----“ als Verknüpfung wählen, und klicken Sie erneut auf OK.</translation>
    </message>
</context>
<context>
    <name>GuiLib::ConditionList</name>
    <message>
        <source>----</source>
        <translation>----</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>UND</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ODER</translation>
    </message>
    <message>
        <source>Add or remove a condition line.</source>
        <translation>Eine Bedingungszeile hinzufügen oder entfernen.</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Bedingung</translation>
    </message>
</context>
<context>
    <name>GuiLib::ConditionRow</name>
    <message>
        <source>----</source>
        <translation>----</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>UND</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ODER</translation>
    </message>
    <message>
        <source>Add or remove a condition line.</source>
        <translation>Eine Bedingungszeile hinzufügen oder entfernen.</translation>
    </message>
    <message>
        <source>&lt;Select a variable&gt;</source>
        <translation>&lt;Variable wählen&gt;</translation>
    </message>
    <message>
        <source>Specify the left hand side of the condition.

The left hand side is a text with variables. Click on the dots or
double-click on the value to change it.

If the left hand side is a single variable, its type will be used
for determining available comparison operators. In case the left
hand side contains text with one or more variables, the text
matching operators will be available.</source>
        <translation>Geben Sie die linke Seite der Bedingung an.

Die linke Seite ist ein Text mit Variablen. Klicken Sie auf die Punkte oder
doppelklicken Sie auf den Wert, um ihn zu ändern.

Ist die linke Seite eine einzelne Variable, bestimmt ihr Typ die
verfügbaren Vergleichsoperatoren. Enthält die linke Seite Text mit
einer oder mehreren Variablen, stehen die Textvergleichsoperatoren
zur Verfügung.</translation>
    </message>
    <message>
        <source>Click here to edit the left hand side of the condition.</source>
        <translation>Hier klicken, um die linke Seite der Bedingung zu bearbeiten.</translation>
    </message>
    <message>
        <source>Specify the comparison operator to be used.</source>
        <translation>Geben Sie den zu verwendenden Vergleichsoperator an.</translation>
    </message>
    <message>
        <source>The type of the left and right hand parts of the condition. This type is
used by Torvex when evaluating the condition.</source>
        <translation>Der Typ der linken und rechten Seite der Bedingung. Torvex verwendet
diesen Typ beim Auswerten der Bedingung.</translation>
    </message>
    <message>
        <source>Specify the right hand side of the condition.</source>
        <translation>Geben Sie die rechte Seite der Bedingung an.</translation>
    </message>
    <message>
        <source>&lt;Specify a value&gt;</source>
        <translation>&lt;Wert angeben&gt;</translation>
    </message>
    <message>
        <source>The right hand side of the condition:

%1</source>
        <translation>Die rechte Seite der Bedingung:

%1</translation>
    </message>
    <message>
        <source>RegExp</source>
        <translation>RegAusdr</translation>
    </message>
    <message>
        <source>Define text with variables</source>
        <translation>Text mit Variablen festlegen</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>GuiLib::DataFieldsDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>JDF</source>
        <translation>JDF</translation>
    </message>
    <message>
        <source>XMP</source>
        <translation>XMP</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>Opak</translation>
    </message>
    <message>
        <source>Choose metadata backing file...</source>
        <translation>Zugehörige Metadatendatei wählen...</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Metadata files</source>
        <translation>Metadatendateien</translation>
    </message>
    <message>
        <source>Choose metadata backing file</source>
        <translation>Zugehörige Metadatendatei wählen</translation>
    </message>
    <message>
        <source>MyTag</source>
        <translation>MeinTag</translation>
    </message>
</context>
<context>
    <name>GuiLib::DataSourceDialog</name>
    <message>
        <source>ODBC data sources</source>
        <translation>ODBC-Datenquellen</translation>
    </message>
    <message>
        <source>ODBC sources</source>
        <translation>ODBC-Quellen</translation>
    </message>
    <message>
        <source>Check connection</source>
        <translation>Verbindung prüfen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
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
        <source>Data Source</source>
        <translation>Datenquelle</translation>
    </message>
    <message>
        <source>Data source password</source>
        <translation>Kennwort der Datenquelle</translation>
    </message>
    <message>
        <source>The password of the data source &quot;%1&quot; was stored with another scrambling key than the one now set (&quot;ExternalData/DatabasePasswordKey&quot;), so it cannot be read. Please enter the password again; until you do, the stored one is kept as it is.</source>
        <translation>Das Kennwort der Datenquelle „%1“ wurde mit einem anderen Verschleierungsschlüssel gespeichert als dem jetzt eingestellten („ExternalData/DatabasePasswordKey“) und kann daher nicht gelesen werden. Bitte geben Sie das Kennwort erneut ein; bis dahin bleibt das gespeicherte unverändert.</translation>
    </message>
    <message>
        <source>Check result</source>
        <translation>Prüfergebnis</translation>
    </message>
    <message>
        <source>Connection successful</source>
        <translation>Verbindung erfolgreich</translation>
    </message>
</context>
<context>
    <name>GuiLib::EmailAccountsDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>A user name or password cannot hold &quot;;&quot;.</source>
        <translation>Ein Benutzername oder Kennwort darf kein „;“ enthalten.</translation>
    </message>
</context>
<context>
    <name>GuiLib::EmailInfoDialog</name>
    <message>
        <source>&lt;all&gt;</source>
        <translation>&lt;alle&gt;</translation>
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
        <source>Enter one or more email adresses, one per line</source>
        <translation>Geben Sie eine oder mehrere E-Mail-Adressen ein, eine pro Zeile</translation>
    </message>
    <message>
        <source>Body text: enter one or more paragraphs.</source>
        <translation>Nachrichtentext: Geben Sie einen oder mehrere Absätze ein.</translation>
    </message>
    <message>
        <source>Define variables</source>
        <translation>Variablen festlegen</translation>
    </message>
    <message>
        <source>Invalid email address defined</source>
        <translation>Ungültige E-Mail-Adresse angegeben</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Map key</source>
        <translation>Zuordnungsschlüssel</translation>
    </message>
    <message>
        <source>Email address is not defined for key:</source>
        <translation>Für den Schlüssel ist keine E-Mail-Adresse festgelegt:</translation>
    </message>
    <message>
        <source>Email address is not defined for keys:</source>
        <translation>Für die Schlüssel ist keine E-Mail-Adresse festgelegt:</translation>
    </message>
    <message>
        <source>Invalid email address defined for one of the keys</source>
        <translation>Ungültige E-Mail-Adresse für einen der Schlüssel</translation>
    </message>
    <message>
        <source>Invalid email address for the key</source>
        <translation>Ungültige E-Mail-Adresse für den Schlüssel</translation>
    </message>
    <message>
        <source>Define text with variables</source>
        <translation>Text mit Variablen festlegen</translation>
    </message>
    <message>
        <source>key </source>
        <translation>Schlüssel </translation>
    </message>
</context>
<context>
    <name>GuiLib::FileChooser</name>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
</context>
<context>
    <name>GuiLib::FilterComboBox</name>
    <message>
        <source>no filtering</source>
        <translation>kein Filter</translation>
    </message>
    <message numerus="yes">
        <source>%n more: type to filter</source>
        <translation>
            <numerusform>%n weiterer: zum Filtern tippen</numerusform>
            <numerusform>%n weitere: zum Filtern tippen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GuiLib::FilterHeaderView</name>
    <message>
        <source>no filtering</source>
        <translation>kein Filter</translation>
    </message>
</context>
<context>
    <name>GuiLib::GlobalDataFieldsDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>MyTag</source>
        <translation>MeinTag</translation>
    </message>
</context>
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
    <message>
        <source>&amp;Korvane home page</source>
        <translation>&amp;Korvane-Startseite</translation>
    </message>
    <message>
        <source>&amp;Meridale home page...</source>
        <translation>&amp;Meridale-Startseite...</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;Read me (PDF)</source>
        <translation>&amp;Liesmich (PDF)</translation>
    </message>
    <message>
        <source>&amp;License agreement (PDF)</source>
        <translation>Li&amp;zenzvertrag (PDF)</translation>
    </message>
    <message>
        <source>&amp;Knowledge base</source>
        <translation>&amp;Wissensdatenbank</translation>
    </message>
    <message>
        <source>Au&amp;tomating applications</source>
        <translation>Anwendungen au&amp;tomatisieren</translation>
    </message>
    <message>
        <source>&amp;Flow library</source>
        <translation>&amp;Ablaufbibliothek</translation>
    </message>
    <message>
        <source>&amp;Script library</source>
        <translation>&amp;Skriptbibliothek</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; is not installed on this computer. It was looked for in:
%2</source>
        <translation>Das Dokument „%1“ ist auf diesem Rechner nicht installiert. Es wurde gesucht in:
%2</translation>
    </message>
    <message>
        <source>The pack installer is not installed on this computer. It belongs in:
%1</source>
        <translation>Das Installationsprogramm für Pakete ist auf diesem Rechner nicht installiert. Es gehört nach:
%1</translation>
    </message>
    <message>
        <source>The pack installer could not be started:
%1</source>
        <translation>Das Installationsprogramm für Pakete konnte nicht gestartet werden:
%1</translation>
    </message>
</context>
<context>
    <name>GuiLib::LocationControls</name>
    <message>
        <source>Metadata dataset</source>
        <translation>Metadaten-Datensatz</translation>
    </message>
    <message>
        <source>Location path syntax</source>
        <translation>Syntax des Ortspfads</translation>
    </message>
    <message>
        <source>Result data type</source>
        <translation>Datentyp des Ergebnisses</translation>
    </message>
    <message>
        <source>Embedded</source>
        <translation>Eingebettet</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Extern</translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation>XMP-Ortspfad</translation>
    </message>
    <message>
        <source>XML location path</source>
        <translation>XML-Ortspfad</translation>
    </message>
    <message>
        <source>JDF location path</source>
        <translation>JDF-Ortspfad</translation>
    </message>
    <message>
        <source>XPath expression</source>
        <translation>XPath-Ausdruck</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>Opak</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Text Indexed</source>
        <translation>Text indiziert</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Boolesch</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Ganzzahl</translation>
    </message>
    <message>
        <source>Rational</source>
        <translation>Rational</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>%1 data model</source>
        <translation>%1-Datenmodell</translation>
    </message>
    <message>
        <source>XMP data tree</source>
        <translation>XMP-Datenbaum</translation>
    </message>
    <message>
        <source>XML data tree</source>
        <translation>XML-Datenbaum</translation>
    </message>
    <message>
        <source>JDF data tree</source>
        <translation>JDF-Datenbaum</translation>
    </message>
    <message>
        <source>%1 data model - no access possible</source>
        <translation>%1-Datenmodell - kein Zugriff möglich</translation>
    </message>
</context>
<context>
    <name>GuiLib::LocationPathDialog</name>
    <message>
        <source>The selected node is uncompatible with the selected result data type</source>
        <translation>Der gewählte Knoten passt nicht zum gewählten Datentyp des Ergebnisses</translation>
    </message>
    <message>
        <source>Select sample job</source>
        <translation>Beispielauftrag wählen</translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation>XMP-Ortspfad</translation>
    </message>
    <message>
        <source>XMP data tree</source>
        <translation>XMP-Datenbaum</translation>
    </message>
    <message>
        <source>Invalid metadata field definition</source>
        <translation>Ungültige Metadatenfeld-Definition</translation>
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
        <source>There is no available sample job(s)</source>
        <translation>Es ist kein Beispielauftrag verfügbar</translation>
    </message>
    <message>
        <source>The selected node is unavailable</source>
        <translation>Der gewählte Knoten ist nicht verfügbar</translation>
    </message>
    <message>
        <source>None or invalid location path.</source>
        <translation>Kein oder ungültiger Ortspfad.</translation>
    </message>
    <message>
        <source>There is no selected node. A location path is valid only when it indicates a single node</source>
        <translation>Es ist kein Knoten gewählt. Ein Ortspfad ist nur gültig, wenn er genau einen Knoten angibt</translation>
    </message>
    <message>
        <source>There are %1 selected nodes. A location path is valid only when it indicates a single node</source>
        <translation>Es sind %1 Knoten gewählt. Ein Ortspfad ist nur gültig, wenn er genau einen Knoten angibt</translation>
    </message>
</context>
<context>
    <name>GuiLib::MetadataFieldsDialog</name>
    <message>
        <source>Metadata Fields</source>
        <translation>Metadatenfelder</translation>
    </message>
    <message>
        <source>Field Properties</source>
        <translation>Feldeigenschaften</translation>
    </message>
    <message>
        <source>Add field</source>
        <translation>Feld hinzufügen</translation>
    </message>
    <message>
        <source>Add fields from submit points </source>
        <translation>Felder aus Einreichungspunkten hinzufügen </translation>
    </message>
    <message>
        <source>Remove field</source>
        <translation>Feld entfernen</translation>
    </message>
    <message>
        <source>Make field dependent</source>
        <translation>Feld abhängig machen</translation>
    </message>
    <message>
        <source>Make field independent</source>
        <translation>Feld unabhängig machen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>GuiLib::MetadataProperties</name>
    <message>
        <source>Select a default value. When set to &quot;None&quot; or whenever this value does not match an item in the list, &lt;Please select a value&gt; will be shown in TorvexClient.</source>
        <translation>Wählen Sie einen Standardwert. Ist er „Keine“ oder passt er zu keinem Listeneintrag, zeigt TorvexClient &lt;Bitte einen Wert wählen&gt; an.</translation>
    </message>
</context>
<context>
    <name>GuiLib::MetadataTree</name>
    <message>
        <source>Metadata Field %1</source>
        <translation>Metadatenfeld %1</translation>
    </message>
</context>
<context>
    <name>GuiLib::OutsideLibrary</name>
    <message>
        <source>Not in the library</source>
        <translation>Nicht in der Bibliothek</translation>
    </message>
    <message>
        <source>The library offers nothing to choose from.</source>
        <translation>Die Bibliothek bietet nichts zur Auswahl.</translation>
    </message>
</context>
<context>
    <name>GuiLib::PasswordListDialog</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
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
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>GuiLib::PrecedenceWidget</name>
    <message>
        <source>Operator precedence:</source>
        <translation>Operatorrangfolge:</translation>
    </message>
    <message>
        <source>AND then OR   A OR (B AND C)</source>
        <translation>UND vor ODER   A ODER (B UND C)</translation>
    </message>
    <message>
        <source>OR then AND   (A OR B) AND C</source>
        <translation>ODER vor UND   (A ODER B) UND C</translation>
    </message>
</context>
<context>
    <name>GuiLib::RecordListSteps</name>
    <message>
        <source>A name is needed.</source>
        <translation>Ein Name wird benötigt.</translation>
    </message>
    <message>
        <source>This name is taken: another entry has it, or it differs from this entry&apos;s own name only in letter case or blanks around it.</source>
        <translation>Dieser Name ist vergeben: Ein anderer Eintrag trägt ihn, oder er unterscheidet sich vom eigenen Namen dieses Eintrags nur in Groß- und Kleinschreibung oder Leerzeichen am Rand.</translation>
    </message>
</context>
<context>
    <name>GuiLib::SampleJobsModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Job prefix</source>
        <translation>Auftragspräfix</translation>
    </message>
    <message>
        <source>Flow element</source>
        <translation>Ablaufelement</translation>
    </message>
</context>
<context>
    <name>GuiLib::SelectFromLibraryDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The current value stays choosable.</source>
        <translation>Der aktuelle Wert bleibt wählbar.</translation>
    </message>
    <message>
        <source>The current value is not in the library; it stays choosable at the top.</source>
        <translation>Der aktuelle Wert ist nicht in der Bibliothek; er bleibt oben wählbar.</translation>
    </message>
</context>
<context>
    <name>GuiLib::SelectFromListDialog</name>
    <message>
        <source>Add &gt;</source>
        <translation>Hinzufügen &gt;</translation>
    </message>
    <message>
        <source>&lt; Remove</source>
        <translation>&lt; Entfernen</translation>
    </message>
    <message>
        <source>&lt;&lt; Remove All</source>
        <translation>&lt;&lt; Alle entfernen</translation>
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
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Values in italics are not in the library; removed, they go back to the top of the list on the left.</source>
        <translation>Kursive Werte sind nicht in der Bibliothek; entfernt, kommen sie oben in die linke Liste zurück.</translation>
    </message>
</context>
<context>
    <name>GuiLib::StyleSheetEditor</name>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>Style Editor</source>
        <translation>Stil-Editor</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stil:</translation>
    </message>
    <message>
        <source>Style Sheet:</source>
        <translation>Stylesheet:</translation>
    </message>
</context>
<context>
    <name>GuiLib::TorvexEditorManager</name>
    <message>
        <source>Build location path</source>
        <translation>Ortspfad erstellen</translation>
    </message>
    <message>
        <source>Can not find application &apos;%1&apos;</source>
        <translation>Die Anwendung „%1“ wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Can not make a working copy for &apos;%1&apos;</source>
        <translation>Für „%1“ kann keine Arbeitskopie angelegt werden</translation>
    </message>
    <message>
        <source>Failed to start &apos;%1&apos;</source>
        <translation>„%1“ konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>%1 exceeded timeout and will be aborted</source>
        <translation>%1 hat die Zeitgrenze überschritten und wird abgebrochen</translation>
    </message>
    <message>
        <source>External editor</source>
        <translation>Externer Editor</translation>
    </message>
    <message>
        <source>%1 comes with no list of file types.</source>
        <translation>%1 wird ohne Liste von Dateitypen geliefert.</translation>
    </message>
    <message>
        <source>No ODBC data sources are available to %1.</source>
        <translation>Für %1 sind keine ODBC-Datenquellen verfügbar.</translation>
    </message>
    <message>
        <source>No library items are available to %1 for &quot;%2&quot;.</source>
        <translation>Für %1 sind keine Bibliothekselemente für „%2“ verfügbar.</translation>
    </message>
    <message>
        <source>No application is named to edit &quot;%1&quot;, so none was started.</source>
        <translation>Zum Bearbeiten von „%1“ ist keine Anwendung angegeben; daher wurde keine gestartet.</translation>
    </message>
</context>
<context>
    <name>GuiLib::UpdateXMPRulesDialog</name>
    <message>
        <source>Update XMP data</source>
        <translation>XMP-Daten aktualisieren</translation>
    </message>
    <message>
        <source>Update rules</source>
        <translation>Aktualisierungsregeln</translation>
    </message>
    <message>
        <source>Rule Properties</source>
        <translation>Regeleigenschaften</translation>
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
        <source>Update Rule %1</source>
        <translation>Aktualisierungsregel %1</translation>
    </message>
</context>
<context>
    <name>GuiLib::UserPreferences</name>
    <message>
        <source>These preferences configure some aspects of the %1 user interface</source>
        <translation>Diese Einstellungen legen einige Aspekte der Benutzeroberfläche von %1 fest</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>A pull down menu with the available %1 language packs</source>
        <translation>Ein Auswahlmenü mit den verfügbaren %1-Sprachpaketen</translation>
    </message>
    <message>
        <source>Launch at system startup</source>
        <translation>Beim Systemstart starten</translation>
    </message>
    <message>
        <source>When set to yes, %1 is launched automatically when the user logs into the system</source>
        <translation>Bei „Ja“ wird %1 automatisch gestartet, wenn sich der Benutzer anmeldet</translation>
    </message>
    <message>
        <source>Display thumbnail images</source>
        <translation>Miniaturbilder anzeigen</translation>
    </message>
    <message>
        <source>Visualize thumbnail images</source>
        <translation>Miniaturbilder darstellen</translation>
    </message>
    <message>
        <source>Preference items related to communication with %1 servers.</source>
        <translation>Einstellungen zur Kommunikation mit %1-Servern.</translation>
    </message>
    <message>
        <source>Specifies the refresh interval (in minutes) of the jobs displayed in %1.</source>
        <translation>Gibt das Aktualisierungsintervall (in Minuten) der in %1 angezeigten Aufträge an.</translation>
    </message>
    <message>
        <source>Specifies the time (in hours) when a processed job card should be removed from the job list in %1</source>
        <translation>Gibt an, nach welcher Zeit (in Stunden) die Karte eines bearbeiteten Auftrags aus der Auftragsliste in %1 entfernt wird</translation>
    </message>
    <message>
        <source>These preferences configure notification of a system administrator in case of execution problems.</source>
        <translation>Diese Einstellungen legen die Benachrichtigung eines Systemadministrators bei Ausführungsproblemen fest.</translation>
    </message>
    <message>
        <source>Show alert balloon</source>
        <translation>Alarm-Sprechblase anzeigen</translation>
    </message>
    <message>
        <source>When set to yes, the system tray or dock icon shows a balloon when an alert job is first detected</source>
        <translation>Bei „Ja“ zeigt das Symbol im Infobereich oder Dock eine Sprechblase, wenn ein Alarmauftrag zum ersten Mal erkannt wird</translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation>Ton abspielen</translation>
    </message>
    <message>
        <source>Configures the sound to be played when an alert job is first detected</source>
        <translation>Legt den Ton fest, der abgespielt wird, wenn ein Alarmauftrag zum ersten Mal erkannt wird</translation>
    </message>
    <message>
        <source>Repeat alert every (minutes)</source>
        <translation>Alarm wiederholen alle (Minuten)</translation>
    </message>
    <message>
        <source>Configures the frequency with which the alert is repeated when an alert job remains unprocessed</source>
        <translation>Legt fest, wie oft der Alarm wiederholt wird, solange ein Alarmauftrag nicht bearbeitet ist</translation>
    </message>
    <message>
        <source>User preferences</source>
        <translation>Benutzereinstellungen</translation>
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
        <source>%1 restart is required</source>
        <translation>%1 muss neu gestartet werden</translation>
    </message>
    <message>
        <source>Refresh interval (minutes)</source>
        <translation>Aktualisierungsintervall (Minuten)</translation>
    </message>
    <message>
        <source>Information period (hours)</source>
        <translation>Informationszeitraum (Stunden)</translation>
    </message>
    <message>
        <source>The following preferences should be filled:
%1</source>
        <translation>Die folgenden Einstellungen müssen ausgefüllt werden:
%1</translation>
    </message>
    <message>
        <source>The following preferences should be filled:%1</source>
        <translation>Die folgenden Einstellungen müssen ausgefüllt werden:%1</translation>
    </message>
</context>
<context>
    <name>GuiLib::ValidatedTextDialog</name>
    <message>
        <source>Define variables</source>
        <translation>Variablen festlegen</translation>
    </message>
    <message>
        <source>Syntax error</source>
        <translation>Syntaxfehler</translation>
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
        <source>Define text with variables</source>
        <translation>Text mit Variablen festlegen</translation>
    </message>
</context>
<context>
    <name>GuiLib::VariablesModel</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Boolesch</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Ganzzahl</translation>
    </message>
    <message>
        <source>Rational</source>
        <translation>Rational</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>GuiLib::VariablesTextDialog</name>
    <message>
        <source>Sample jobs</source>
        <translation>Beispielaufträge</translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation>Beispielwert</translation>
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
        <source>Text with variables</source>
        <translation>Text mit Variablen</translation>
    </message>
    <message>
        <source>%1 - unknown variable(s)</source>
        <translation>%1 - unbekannte Variable(n)</translation>
    </message>
</context>
<context>
    <name>GuiLib::VariablesView</name>
    <message>
        <source>Job variables</source>
        <translation>Auftragsvariablen</translation>
    </message>
    <message>
        <source>Job.Size (Text)</source>
        <translation>Job.Size (Text)</translation>
    </message>
    <message>
        <source>Description of the Group/Variable</source>
        <translation>Beschreibung der Gruppe/Variablen</translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation>Beispielwert</translation>
    </message>
    <message>
        <source>Insert variable</source>
        <translation>Variable einfügen</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Update variable</source>
        <translation>Variable aktualisieren</translation>
    </message>
    <message>
        <source>Build location path</source>
        <translation>Ortspfad erstellen</translation>
    </message>
    <message>
        <source>%1 variables</source>
        <translation>%1-Variablen</translation>
    </message>
</context>
<context>
    <name>GuiLib::XMPModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>%1 (alt container)</source>
        <translation>%1 (alt-Container)</translation>
    </message>
    <message>
        <source>%1 (bag container)</source>
        <translation>%1 (bag-Container)</translation>
    </message>
    <message>
        <source>%1 (seq container)</source>
        <translation>%1 (seq-Container)</translation>
    </message>
</context>
<context>
    <name>GuiLib::XPathView</name>
    <message>
        <source>Auto-indent</source>
        <translation>Automatisch einrücken</translation>
    </message>
    <message>
        <source>Color-code</source>
        <translation>Farblich hervorheben</translation>
    </message>
</context>
<context>
    <name>GuiLib::XmlModel</name>
    <message>
        <source>XmlModel</source>
        <translation>XmlModel</translation>
    </message>
    <message>
        <source>Can&apos;t parse source xml</source>
        <translation>Das Quell-XML kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>PortField</name>
    <message>
        <source>A port is a whole number from 1 to 65535.</source>
        <translation>Ein Port ist eine ganze Zahl von 1 bis 65535.</translation>
    </message>
</context>
<context>
    <name>PreferenceGroup</name>
    <message>
        <source>User interface</source>
        <translation>Benutzeroberfläche</translation>
    </message>
    <message>
        <source>Torvex server</source>
        <translation>Torvex-Server</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
</context>
<context>
    <name>PropertyEnums</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Apple Roman</source>
        <translation>Apple Roman</translation>
    </message>
    <message>
        <source>ISO 8859-1</source>
        <translation>ISO 8859-1</translation>
    </message>
    <message>
        <source>Windows-1252</source>
        <translation>Windows-1252</translation>
    </message>
    <message>
        <source>KOI8-R</source>
        <translation>KOI8-R</translation>
    </message>
    <message>
        <source>KOI8-U</source>
        <translation>KOI8-U</translation>
    </message>
    <message>
        <source>Shift-JIS</source>
        <translation>Shift-JIS</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>UTF-16</source>
        <translation>UTF-16</translation>
    </message>
    <message>
        <source>UTF-32</source>
        <translation>UTF-32</translation>
    </message>
    <message>
        <source>Single-line text</source>
        <translation>Einzeiliger Text</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>Hours and minutes</source>
        <translation>Stunden und Minuten</translation>
    </message>
    <message>
        <source>No-yes list</source>
        <translation>Nein-Ja-Liste</translation>
    </message>
    <message>
        <source>Dropdown list</source>
        <translation>Dropdown-Liste</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Zeichenfolge</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Boolesch</translation>
    </message>
    <message>
        <source>Localized text</source>
        <translation>Lokalisierter Text</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>PropertyTagName</name>
    <message>
        <source>Database Connection</source>
        <translation>Datenbankverbindung</translation>
    </message>
    <message>
        <source>Data source</source>
        <translation>Datenquelle</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>DSN</source>
        <translation>DSN</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>Query codec</source>
        <translation>Codec der Abfragen</translation>
    </message>
    <message>
        <source>Data codec</source>
        <translation>Codec der Daten</translation>
    </message>
    <message>
        <source>MetadataFieldProperties</source>
        <translation>Eigenschaften des Metadatenfelds</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Show if parent equals</source>
        <translation>Anzeigen, wenn übergeordnetes Feld gleich</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Datentyp</translation>
    </message>
    <message>
        <source>Data format</source>
        <translation>Datenformat</translation>
    </message>
    <message>
        <source>Data values</source>
        <translation>Datenwerte</translation>
    </message>
    <message>
        <source>Default value</source>
        <translation>Standardwert</translation>
    </message>
    <message>
        <source>Remember last value</source>
        <translation>Letzten Wert merken</translation>
    </message>
    <message>
        <source>Value is required</source>
        <translation>Wert erforderlich</translation>
    </message>
    <message>
        <source>Read only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>Display metadata field</source>
        <translation>Metadatenfeld anzeigen</translation>
    </message>
    <message>
        <source>Update XMP rule</source>
        <translation>XMP-Aktualisierungsregel</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation>XMP-Ortspfad</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Neuer Wert</translation>
    </message>
    <message>
        <source>Value type</source>
        <translation>Werttyp</translation>
    </message>
    <message>
        <source>Generic language</source>
        <translation>Allgemeine Sprache</translation>
    </message>
    <message>
        <source>Specific language</source>
        <translation>Bestimmte Sprache</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Genauigkeit</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>PropertyTooltip</name>
    <message>
        <source>Set a name for this data source.</source>
        <translation>Geben Sie dieser Datenquelle einen Namen.</translation>
    </message>
    <message>
        <source>Give a description for this data source.</source>
        <translation>Beschreiben Sie diese Datenquelle.</translation>
    </message>
    <message>
        <source>Select a data source. These sources should be defined in your OS DSN settings.</source>
        <translation>Wählen Sie eine Datenquelle. Diese Quellen werden in den DSN-Einstellungen Ihres Systems festgelegt.</translation>
    </message>
    <message>
        <source>Username to access the data source (can be left blank if no username is required or if already set for the selected DSN).</source>
        <translation>Benutzername für den Zugriff auf die Datenquelle (kann leer bleiben, wenn keiner nötig oder für den gewählten DSN bereits festgelegt ist).</translation>
    </message>
    <message>
        <source>Password to access the data source (can be left blank if no username is required or if already set for the selected DSN).</source>
        <translation>Kennwort für den Zugriff auf die Datenquelle (kann leer bleiben, wenn kein Benutzername nötig oder für den gewählten DSN bereits festgelegt ist).</translation>
    </message>
    <message>
        <source>Select the optional codec to communicate with the database. Set to &apos;none&apos; if no specific codec needs to be defined or if already set for the selected DSN.</source>
        <translation>Wählen Sie den optionalen Codec für die Kommunikation mit der Datenbank. Wählen Sie „keiner“, wenn kein bestimmter Codec nötig oder für den gewählten DSN bereits festgelegt ist.</translation>
    </message>
    <message>
        <source>Select the optional codec to retrieve data. Set to &apos;none&apos; if no specific codec needs to be defined or if already set for the selected DSN.</source>
        <translation>Wählen Sie den optionalen Codec zum Lesen der Daten. Wählen Sie „keiner“, wenn kein bestimmter Codec nötig oder für den gewählten DSN bereits festgelegt ist.</translation>
    </message>
    <message>
        <source>Label for this field</source>
        <translation>Beschriftung dieses Feldes</translation>
    </message>
    <message>
        <source>Description for this field.  This description is shown as tool tip when a user hovers over the label or the data field in TorvexClient.</source>
        <translation>Beschreibung dieses Feldes. Sie erscheint als Tooltip, wenn der Benutzer in TorvexClient auf die Beschriftung oder das Feld zeigt.</translation>
    </message>
    <message>
        <source>The value (string) of the parent field on which this child field depends.  Dependency is set using the arrow keys in the field list. This property is grayed out if no dependency is set</source>
        <translation>Der Wert (Zeichenfolge) des übergeordneten Feldes, von dem dieses Feld abhängt. Die Abhängigkeit wird mit den Pfeiltasten in der Feldliste festgelegt. Ohne Abhängigkeit ist diese Eigenschaft ausgegraut</translation>
    </message>
    <message>
        <source>Data type for this field</source>
        <translation>Datentyp dieses Feldes</translation>
    </message>
    <message>
        <source>Format the metadata field using a regular expression.  Leave empty to not set any special formatting.</source>
        <translation>Format des Metadatenfelds als regulärer Ausdruck. Leer lassen für kein besonderes Format.</translation>
    </message>
    <message>
        <source>Define the dropdown list items.</source>
        <translation>Legen Sie die Einträge der Dropdown-Liste fest.</translation>
    </message>
    <message>
        <source>Default value for this field.</source>
        <translation>Standardwert dieses Feldes.</translation>
    </message>
    <message>
        <source>Set to yes to show the previous value in this field</source>
        <translation>Auf „Ja“ setzen, um den vorigen Wert in diesem Feld anzuzeigen</translation>
    </message>
    <message>
        <source>Set to yes to make this field mandatory.</source>
        <translation>Auf „Ja“ setzen, um dieses Feld zum Pflichtfeld zu machen.</translation>
    </message>
    <message>
        <source>Set to yes to make this field read only</source>
        <translation>Auf „Ja“ setzen, um dieses Feld schreibzuschützen</translation>
    </message>
    <message>
        <source>Set to yes to display this field, set to no to hide this field</source>
        <translation>Auf „Ja“ setzen, um dieses Feld anzuzeigen, auf „Nein“, um es auszublenden</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation>XMP-Ortspfad</translation>
    </message>
    <message>
        <source>New value

The new value is interpreted according to the value type specified below. In case the value type is &apos;Date&apos; the new value must be a string representing datetime in ISO 8601 format as described here: https://www.w3.org/TR/NOTE-datetime</source>
        <translation>Neuer Wert

Der neue Wert wird gemäß dem unten angegebenen Werttyp gelesen. Ist der Werttyp „Datum“, muss der neue Wert eine Zeichenfolge mit Datum und Uhrzeit im Format ISO 8601 sein, wie hier beschrieben: https://www.w3.org/TR/NOTE-datetime</translation>
    </message>
    <message>
        <source>Value type</source>
        <translation>Werttyp</translation>
    </message>
    <message>
        <source>Generic language

The name of the generic language. E.g. &apos;en&apos;. This language is used if the specific language doesn&apos;t mach. Make sure the format complies with the RFC 3066 standard or leave this field empty.</source>
        <translation>Allgemeine Sprache

Der Name der allgemeinen Sprache, z. B. „en“. Diese Sprache gilt, wenn die bestimmte Sprache nicht passt. Halten Sie das Format nach RFC 3066 ein oder lassen Sie das Feld leer.</translation>
    </message>
    <message>
        <source>Specific language

The name of the specific language. E.g. &apos;en-UK&apos; or &apos;en-US&apos;. This language will be selected when there is an exact match. Make sure the format complies with the RFC 3066 standard or use &apos;x-default&apos; as artificial language to denote a default item in an alt-text array. This field cannot be empty.</source>
        <translation>Bestimmte Sprache

Der Name der bestimmten Sprache, z. B. „en-UK“ oder „en-US“. Diese Sprache wird bei genauer Übereinstimmung gewählt. Halten Sie das Format nach RFC 3066 ein oder verwenden Sie „x-default“ als künstliche Sprache für den Standardeintrag eines Alt-Text-Arrays. Dieses Feld darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Genauigkeit</translation>
    </message>
</context>
<context>
    <name>SearchWidgetBase</name>
    <message>
        <source>&apos;</source>
        <translation>&apos;</translation>
    </message>
    <message>
        <source>&quot;</source>
        <translation>&quot;</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
</context>
<context>
    <name>ShellOpening</name>
    <message>
        <source>The file is not there:
%1</source>
        <translation>Die Datei ist nicht vorhanden:
%1</translation>
    </message>
    <message>
        <source>The file is not opened, as it would run as a program:
%1</source>
        <translation>Die Datei wird nicht geöffnet, da sie als Programm ausgeführt würde:
%1</translation>
    </message>
    <message>
        <source>No program on this computer could open the file:
%1</source>
        <translation>Kein Programm auf diesem Computer konnte die Datei öffnen:
%1</translation>
    </message>
    <message>
        <source>There is no address to open.</source>
        <translation>Es gibt keine Adresse zum Öffnen.</translation>
    </message>
    <message>
        <source>The address is not opened: only web pages, e-mail addresses and files open from here.
%1</source>
        <translation>Die Adresse wird nicht geöffnet: Von hier aus öffnen sich nur Webseiten, E-Mail-Adressen und Dateien.
%1</translation>
    </message>
    <message>
        <source>No web browser on this computer could open the page:
%1</source>
        <translation>Kein Webbrowser auf diesem Computer konnte die Seite öffnen:
%1</translation>
    </message>
    <message>
        <source>No program on this computer could open:
%1</source>
        <translation>Kein Programm auf diesem Computer konnte Folgendes öffnen:
%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>.%1 file</source>
        <translation>.%1-Datei</translation>
    </message>
    <message>
        <source>unknown type</source>
        <translation>unbekannter Typ</translation>
    </message>
</context>
<context>
    <name>SqlStatementDialog</name>
    <message>
        <source>The ODBC data source is empty</source>
        <translation>Die ODBC-Datenquelle ist leer</translation>
    </message>
    <message>
        <source>The ODBC data source &apos;%1&apos; is not valid</source>
        <translation>Die ODBC-Datenquelle „%1“ ist ungültig</translation>
    </message>
    <message>
        <source>The ODBC data source &apos;%1&apos; is not available</source>
        <translation>Die ODBC-Datenquelle „%1“ ist nicht verfügbar</translation>
    </message>
    <message>
        <source>The SQL statement is available for manual editing only</source>
        <translation>Die SQL-Anweisung kann nur von Hand bearbeitet werden</translation>
    </message>
    <message>
        <source>Build SQL statement</source>
        <translation>SQL-Anweisung erstellen</translation>
    </message>
    <message>
        <source>Are you sure to switch off manual editing mode?
This might result in loosing the current SQL statement.</source>
        <translation>Möchten Sie die manuelle Bearbeitung wirklich ausschalten?
Die aktuelle SQL-Anweisung kann dabei verloren gehen.</translation>
    </message>
    <message>
        <source>Define text with variables</source>
        <translation>Text mit Variablen festlegen</translation>
    </message>
    <message>
        <source>Define data sources</source>
        <translation>Datenquellen festlegen</translation>
    </message>
    <message>
        <source>Cannot perform SQL statement validation: ODBC data source is not defined</source>
        <translation>Die SQL-Anweisung kann nicht geprüft werden: Die ODBC-Datenquelle ist nicht festgelegt</translation>
    </message>
    <message>
        <source>Cannot perform SQL statement validation: no sample jobs available</source>
        <translation>Die SQL-Anweisung kann nicht geprüft werden: Es sind keine Beispielaufträge verfügbar</translation>
    </message>
    <message>
        <source>Cannot perform SQL statement validation: sample job is not selected</source>
        <translation>Die SQL-Anweisung kann nicht geprüft werden: Es ist kein Beispielauftrag gewählt</translation>
    </message>
    <message>
        <source>Unknown error during SQL statement validation</source>
        <translation>Unbekannter Fehler beim Prüfen der SQL-Anweisung</translation>
    </message>
    <message>
        <source>SQL statement executed successfully but returned no value or information</source>
        <translation>Die SQL-Anweisung wurde ausgeführt, lieferte aber keinen Wert und keine Information</translation>
    </message>
    <message>
        <source>SQL statement returned too many values</source>
        <translation>Die SQL-Anweisung lieferte zu viele Werte</translation>
    </message>
    <message>
        <source>The statement</source>
        <translation>Die Anweisung</translation>
    </message>
    <message>
        <source>Sample jobs</source>
        <translation>Beispielaufträge</translation>
    </message>
    <message>
        <source>ODBC source</source>
        <translation>ODBC-Quelle</translation>
    </message>
    <message>
        <source>Configure ODBC data sources</source>
        <translation>ODBC-Datenquellen konfigurieren</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Konfigurieren</translation>
    </message>
    <message>
        <source>Manual editing</source>
        <translation>Manuelle Bearbeitung</translation>
    </message>
    <message>
        <source>Validate SQL statement</source>
        <translation>SQL-Anweisung prüfen</translation>
    </message>
    <message>
        <source>Validate statement</source>
        <translation>Anweisung prüfen</translation>
    </message>
    <message>
        <source>Insert text with variables</source>
        <translation>Text mit Variablen einfügen</translation>
    </message>
    <message>
        <source>Define variables</source>
        <translation>Variablen festlegen</translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation>Beispielwert</translation>
    </message>
    <message>
        <source>Type the SQL statement.</source>
        <translation>Geben Sie die SQL-Anweisung ein.</translation>
    </message>
    <message>
        <source>Add an ODBC data source with &quot;Configure&quot;.</source>
        <translation>Fügen Sie mit „Konfigurieren“ eine ODBC-Datenquelle hinzu.</translation>
    </message>
    <message>
        <source>The ODBC data source &quot;%1&quot; lists no tables: type the statement under &quot;Manual editing&quot;.</source>
        <translation>Die ODBC-Datenquelle „%1“ führt keine Tabellen: Geben Sie die Anweisung unter „Manuelle Bearbeitung“ ein.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; lists no columns: type the statement under &quot;Manual editing&quot;.</source>
        <translation>Die Tabelle „%1“ führt keine Spalten: Geben Sie die Anweisung unter „Manuelle Bearbeitung“ ein.</translation>
    </message>
    <message>
        <source>Choose a table.</source>
        <translation>Wählen Sie eine Tabelle.</translation>
    </message>
</context>
<context>
    <name>SqlWizardWidget</name>
    <message>
        <source>Add or remove a condition line.</source>
        <translation>Eine Bedingungszeile hinzufügen oder entfernen.</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Table:</source>
        <translation>Tabelle:</translation>
    </message>
    <message>
        <source>Select table</source>
        <translation>Tabelle wählen</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>Spalte:</translation>
    </message>
    <message>
        <source>Select column</source>
        <translation>Spalte wählen</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Bedingung</translation>
    </message>
    <message>
        <source>Operator precedence:</source>
        <translation>Operatorrangfolge:</translation>
    </message>
    <message>
        <source>OR then AND    (A OR B) AND C</source>
        <translation>ODER vor UND    (A ODER B) UND C</translation>
    </message>
    <message>
        <source>AND then OR    A OR (B AND C)</source>
        <translation>UND vor ODER    A ODER (B UND C)</translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::GenericPropertyEditor</name>
    <message>
        <source>Click here to see the list of available editors</source>
        <translation>Hier klicken, um die Liste der verfügbaren Editoren zu sehen</translation>
    </message>
    <message>
        <source>Please select a value</source>
        <translation>Bitte einen Wert wählen</translation>
    </message>
    <message>
        <source>Enter a list of dropdown items, one per line</source>
        <translation>Geben Sie die Einträge der Dropdown-Liste ein, einen pro Zeile</translation>
    </message>
    <message>
        <source>Enter a list of e-mail addresses, one per line</source>
        <translation>Geben Sie eine Liste von E-Mail-Adressen ein, eine pro Zeile</translation>
    </message>
    <message>
        <source>Enter a e-mail body text</source>
        <translation>Geben Sie den Nachrichtentext ein</translation>
    </message>
    <message>
        <source>Enter a hierarchy info</source>
        <translation>Geben Sie eine Hierarchieangabe ein</translation>
    </message>
    <message>
        <source>Enter a description for the flow</source>
        <translation>Geben Sie eine Beschreibung des Ablaufs ein</translation>
    </message>
    <message>
        <source>Enter a description...</source>
        <translation>Geben Sie eine Beschreibung ein...</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to boolean value (true or false)</source>
        <translation>Geben Sie einen JavaScript-Ausdruck mit einem booleschen Wert (true oder false) ein</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to one of the enumerated values available for the property</source>
        <translation>Geben Sie einen JavaScript-Ausdruck ein, dessen Wert einer der aufgezählten Werte der Eigenschaft ist</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to a file or folder path string</source>
        <translation>Geben Sie einen JavaScript-Ausdruck ein, dessen Wert ein Datei- oder Ordnerpfad ist</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to a numeric value</source>
        <translation>Geben Sie einen JavaScript-Ausdruck mit einem Zahlenwert ein</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to a string value</source>
        <translation>Geben Sie einen JavaScript-Ausdruck mit einem Zeichenfolgenwert ein</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression.

A file matches the filter if the expression evaluates to boolean value true</source>
        <translation>Geben Sie einen JavaScript-Ausdruck ein.

Eine Datei passt zum Filter, wenn der Ausdruck true ergibt</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression.

A folder matches the filter if the expression evaluates to boolean value true</source>
        <translation>Geben Sie einen JavaScript-Ausdruck ein.

Ein Ordner passt zum Filter, wenn der Ausdruck true ergibt</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression</source>
        <translation>Geben Sie einen JavaScript-Ausdruck ein</translation>
    </message>
    <message>
        <source>Define mail accounts</source>
        <translation>E-Mail-Konten festlegen</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>All folders</source>
        <translation>Alle Ordner</translation>
    </message>
    <message>
        <source>All other files</source>
        <translation>Alle anderen Dateien</translation>
    </message>
    <message>
        <source>All other folders</source>
        <translation>Alle anderen Ordner</translation>
    </message>
    <message>
        <source>Select from library</source>
        <translation>Aus der Bibliothek wählen</translation>
    </message>
    <message>
        <source>Select many from library</source>
        <translation>Mehrere aus der Bibliothek wählen</translation>
    </message>
    <message>
        <source>Auto-managed</source>
        <translation>Automatisch verwaltet</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Choose FTP directory</source>
        <translation>FTP-Ordner wählen</translation>
    </message>
    <message>
        <source>External editor</source>
        <translation>Externer Editor</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Data model</source>
        <translation>Datenmodell</translation>
    </message>
    <message>
        <source>Edit multi-line text</source>
        <translation>Mehrzeiligen Text bearbeiten</translation>
    </message>
    <message>
        <source>Define email info</source>
        <translation>E-Mail-Infos festlegen</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Job name</source>
        <translation>Auftragsname</translation>
    </message>
    <message>
        <source>Inline value</source>
        <translation>Direkter Wert</translation>
    </message>
    <message>
        <source>Define email info map</source>
        <translation>E-Mail-Info-Zuordnung festlegen</translation>
    </message>
    <message>
        <source>Define metadata fields</source>
        <translation>Metadatenfelder festlegen</translation>
    </message>
    <message>
        <source>Define global data fields</source>
        <translation>Globale Datenfelder festlegen</translation>
    </message>
    <message>
        <source>Define private data fields</source>
        <translation>Private Datenfelder festlegen</translation>
    </message>
    <message>
        <source>Define metadata fields (Editable)</source>
        <translation>Metadatenfelder festlegen (bearbeitbar)</translation>
    </message>
    <message>
        <source>Define metadata fields (Read Only)</source>
        <translation>Metadatenfelder festlegen (schreibgeschützt)</translation>
    </message>
    <message>
        <source>No files</source>
        <translation>Keine Dateien</translation>
    </message>
    <message>
        <source>No folders</source>
        <translation>Keine Ordner</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Define passwords</source>
        <translation>Kennwörter festlegen</translation>
    </message>
    <message>
        <source>Define string list</source>
        <translation>Zeichenfolgenliste festlegen</translation>
    </message>
    <message>
        <source>Define file patterns</source>
        <translation>Dateinamenmuster festlegen</translation>
    </message>
    <message>
        <source>Define folder patterns</source>
        <translation>Ordnernamenmuster festlegen</translation>
    </message>
    <message>
        <source>Define regular expression</source>
        <translation>Regulären Ausdruck festlegen</translation>
    </message>
    <message>
        <source>Define script expression</source>
        <translation>Skriptausdruck festlegen</translation>
    </message>
    <message>
        <source>Define values from dataset</source>
        <translation>Werte aus Datensatz festlegen</translation>
    </message>
    <message>
        <source>Define XMP location path</source>
        <translation>XMP-Ortspfad festlegen</translation>
    </message>
    <message>
        <source>Define values from ODBC data source</source>
        <translation>Werte aus ODBC-Datenquelle festlegen</translation>
    </message>
    <message>
        <source>System data</source>
        <translation>Systemdaten</translation>
    </message>
    <message>
        <source>Define file types</source>
        <translation>Dateitypen festlegen</translation>
    </message>
    <message>
        <source>Define single-line text with variables</source>
        <translation>Einzeiligen Text mit Variablen festlegen</translation>
    </message>
    <message>
        <source>Define multi-line text with variables</source>
        <translation>Mehrzeiligen Text mit Variablen festlegen</translation>
    </message>
    <message>
        <source>Define condition with variables</source>
        <translation>Bedingung mit Variablen festlegen</translation>
    </message>
    <message>
        <source>Define update XMP rules</source>
        <translation>XMP-Aktualisierungsregeln festlegen</translation>
    </message>
    <message>
        <source>Define database connections</source>
        <translation>Datenbankverbindungen festlegen</translation>
    </message>
    <message>
        <source>Private data</source>
        <translation>Private Daten</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Define print settings</source>
        <translation>Druckeinstellungen festlegen</translation>
    </message>
    <message>
        <source>Define remount volumes</source>
        <translation>Erneut einzuhängende Volumes festlegen</translation>
    </message>
    <message>
        <source>Date picker</source>
        <translation>Datumsauswahl</translation>
    </message>
    <message>
        <source>Choose file</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>A file matches the filter if its filename matches at least one of the patterns.

Enter one or more filename patterns (such as *.pdf or ??Job.*); enter one pattern per line</source>
        <translation>Eine Datei passt zum Filter, wenn ihr Name zu mindestens einem der Muster passt.

Geben Sie ein oder mehrere Dateinamenmuster ein (etwa *.pdf oder ??Job.*), ein Muster pro Zeile</translation>
    </message>
    <message>
        <source>Enter a multi-line text with variables...</source>
        <translation>Geben Sie einen mehrzeiligen Text mit Variablen ein...</translation>
    </message>
    <message>
        <source>Enter a list of passwords, one per line</source>
        <translation>Geben Sie eine Liste von Kennwörtern ein, eines pro Zeile</translation>
    </message>
    <message>
        <source>Enter a list of strings, one per line</source>
        <translation>Geben Sie eine Liste von Zeichenfolgen ein, eine pro Zeile</translation>
    </message>
    <message>
        <source>A folder matches the filter if its foldername matches at least one of the patterns.

Enter one or more foldername patterns (such as *.pdf or ??Job.*); enter one pattern per line</source>
        <translation>Ein Ordner passt zum Filter, wenn sein Name zu mindestens einem der Muster passt.

Geben Sie ein oder mehrere Ordnernamenmuster ein (etwa *.pdf oder ??Job.*), ein Muster pro Zeile</translation>
    </message>
    <message>
        <source>Enter a regular expression (the regexp is automatically anchored at both ends).

A file matches the filter if its filename matches the regular expression</source>
        <translation>Geben Sie einen regulären Ausdruck ein (er wird automatisch an beiden Enden verankert).

Eine Datei passt zum Filter, wenn ihr Name dem regulären Ausdruck entspricht</translation>
    </message>
    <message>
        <source>Select an item from the list</source>
        <translation>Wählen Sie einen Eintrag aus der Liste</translation>
    </message>
    <message>
        <source>A file matches the filter if its filename extension and/or its Mac file type match at least one of the listed types. A folder matches the filter if any of the files at the topmost level inside the folder match any of the specified types (or if the list of types contains the special &quot;folder&quot; type).

Select one or more types in the list of available types and press the Add button</source>
        <translation>Eine Datei passt zum Filter, wenn ihre Namenserweiterung oder ihr Mac-Dateityp zu mindestens einem der aufgeführten Typen passt. Ein Ordner passt zum Filter, wenn eine der Dateien auf seiner obersten Ebene zu einem der angegebenen Typen passt (oder wenn die Liste den besonderen Typ „folder“ enthält).

Wählen Sie einen oder mehrere Typen aus der Liste der verfügbaren Typen und klicken Sie auf „Hinzufügen“</translation>
    </message>
    <message>
        <source>Select one or more items in the list of available library lists and press the &apos;Add button&apos;. The library lists are executed in the order they are listed in the box at the right</source>
        <translation>Wählen Sie einen oder mehrere Einträge aus den verfügbaren Bibliothekslisten und klicken Sie auf „Hinzufügen“. Die Bibliothekslisten werden in der Reihenfolge ausgeführt, in der sie rechts aufgeführt sind</translation>
    </message>
    <message>
        <source>Enter one or more email accounts</source>
        <translation>Geben Sie ein oder mehrere E-Mail-Konten ein</translation>
    </message>
    <message>
        <source>Enter a regular expression (the regexp is automatically anchored at both ends).

A folder matches the filter if its foldername matches the regular expression</source>
        <translation>Geben Sie einen regulären Ausdruck ein (er wird automatisch an beiden Enden verankert).

Ein Ordner passt zum Filter, wenn sein Name dem regulären Ausdruck entspricht</translation>
    </message>
    <message>
        <source>A folder matches the filter if its foldername extension and/or its Mac folder type match at least one of the listed types. A folder matches the filter if any of the folders at the topmost level inside the folder match any of the specified types (or if the list of types contains the special &quot;folder&quot; type).

Select one or more types in the list of available types and press the Add button</source>
        <translation>Ein Ordner passt zum Filter, wenn seine Namenserweiterung oder sein Mac-Ordnertyp zu mindestens einem der aufgeführten Typen passt. Ein Ordner passt zum Filter, wenn einer der Ordner auf seiner obersten Ebene zu einem der angegebenen Typen passt (oder wenn die Liste den besonderen Typ „folder“ enthält).

Wählen Sie einen oder mehrere Typen aus der Liste der verfügbaren Typen und klicken Sie auf „Hinzufügen“</translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::GenericValueOverrider</name>
    <message>
        <source>Condition with variables defined</source>
        <translation>Bedingung mit Variablen festgelegt</translation>
    </message>
    <message>
        <source>Single-line text with variables defined</source>
        <translation>Einzeiliger Text mit Variablen festgelegt</translation>
    </message>
    <message>
        <source>Multi-line text with variables defined</source>
        <translation>Mehrzeiliger Text mit Variablen festgelegt</translation>
    </message>
    <message>
        <source>Update XMP rules defined</source>
        <translation>XMP-Aktualisierungsregeln festgelegt</translation>
    </message>
    <message>
        <source>Values from dataset defined</source>
        <translation>Werte aus Datensatz festgelegt</translation>
    </message>
    <message>
        <source>Values from ODBC data source defined</source>
        <translation>Werte aus ODBC-Datenquelle festgelegt</translation>
    </message>
    <message>
        <source>Database connections defined</source>
        <translation>Datenbankverbindungen festgelegt</translation>
    </message>
    <message>
        <source>Script expression defined</source>
        <translation>Skriptausdruck festgelegt</translation>
    </message>
    <message>
        <source>Regular expression defined</source>
        <translation>Regulärer Ausdruck festgelegt</translation>
    </message>
    <message>
        <source>File types defined</source>
        <translation>Dateitypen festgelegt</translation>
    </message>
    <message>
        <source>Email info map defined</source>
        <translation>E-Mail-Info-Zuordnung festgelegt</translation>
    </message>
    <message>
        <source>Email info defined</source>
        <translation>E-Mail-Infos festgelegt</translation>
    </message>
    <message>
        <source>Email accounts defined</source>
        <translation>E-Mail-Konten festgelegt</translation>
    </message>
    <message>
        <source>Editable metadata fields defined</source>
        <translation>Bearbeitbare Metadatenfelder festgelegt</translation>
    </message>
    <message>
        <source>Read-only metadata fields defined</source>
        <translation>Schreibgeschützte Metadatenfelder festgelegt</translation>
    </message>
    <message>
        <source>Global data fields defined</source>
        <translation>Globale Datenfelder festgelegt</translation>
    </message>
    <message>
        <source>Private data fields defined</source>
        <translation>Private Datenfelder festgelegt</translation>
    </message>
    <message>
        <source>Metadata fields defined</source>
        <translation>Metadatenfelder festgelegt</translation>
    </message>
    <message>
        <source>String list defined</source>
        <translation>Zeichenkettenliste festgelegt</translation>
    </message>
    <message>
        <source>Auto-managed</source>
        <translation>Automatisch verwaltet</translation>
    </message>
    <message>
        <source>Data model</source>
        <translation>Datenmodell</translation>
    </message>
    <message>
        <source>Job name</source>
        <translation>Auftragsname</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>System data</source>
        <translation>Systemdaten</translation>
    </message>
    <message>
        <source>User data</source>
        <translation>Benutzerdaten</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Select many from library defined</source>
        <translation>Mehrfachauswahl aus Bibliothek festgelegt</translation>
    </message>
    <message>
        <source>Passwords defined</source>
        <translation>Kennwörter festgelegt</translation>
    </message>
    <message>
        <source>To: %1</source>
        <translation>An: %1</translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::PropertiesExplorer</name>
    <message>
        <source>%1 cannot take what was typed. It keeps its value.</source>
        <translation>%1 kann die Eingabe nicht übernehmen. Der Wert bleibt erhalten.</translation>
    </message>
    <message>
        <source>%1 cannot be &quot;%2&quot;: enter a whole number from %3 to %4. It stays %5.</source>
        <translation>%1 kann nicht „%2“ sein: Geben Sie eine ganze Zahl von %3 bis %4 ein. Er bleibt %5.</translation>
    </message>
    <message>
        <source>%1 cannot be &quot;%2&quot;. It stays &quot;%3&quot;.</source>
        <translation>%1 kann nicht „%2“ sein. Er bleibt „%3“.</translation>
    </message>
    <message>
        <source>%1 cannot be &quot;%2&quot;: enter a whole number from %3 to %4. It stays empty.</source>
        <translation>%1 kann nicht „%2“ sein: Geben Sie eine ganze Zahl von %3 bis %4 ein. Er bleibt leer.</translation>
    </message>
    <message>
        <source>%1 cannot be &quot;%2&quot;. It stays empty.</source>
        <translation>%1 kann nicht „%2“ sein. Er bleibt leer.</translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::PropertiesExplorerModel</name>
    <message>
        <source>&lt;noname&gt;</source>
        <translation>&lt;ohne Namen&gt;</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::StorableText</name>
    <message>
        <source>%1 holds the control character %2 at position %3, which cannot be stored.</source>
        <translation>%1 enthält an Position %3 das Steuerzeichen %2, das nicht gespeichert werden kann.</translation>
    </message>
    <message>
        <source>Remove it, then press OK again.</source>
        <translation>Entfernen Sie es und klicken Sie erneut auf OK.</translation>
    </message>
    <message>
        <source>The text</source>
        <translation>Der Text</translation>
    </message>
    <message>
        <source>The change was not taken.</source>
        <translation>Die Änderung wurde nicht übernommen.</translation>
    </message>
</context>
<context>
    <name>TorvexSupportUI::GTSUMetadataExplorer</name>
    <message>
        <source>Correct &quot;%1&quot;: its value is not valid.</source>
        <translation>Korrigieren Sie „%1“: Der Wert ist ungültig.</translation>
    </message>
    <message>
        <source>Fill in &quot;%1&quot;: it is required.</source>
        <translation>Füllen Sie „%1“ aus: Das Feld ist erforderlich.</translation>
    </message>
</context>
<context>
    <name>metadataFieldEditWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Label:</source>
        <translation>Beschriftung:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Show if parent is:</source>
        <translation>Anzeigen, wenn übergeordnetes Feld:</translation>
    </message>
    <message>
        <source>Data type:</source>
        <translation>Datentyp:</translation>
    </message>
    <message>
        <source>Single-line text</source>
        <translation>Einzeiliger Text</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>Hours and minutes</source>
        <translation>Stunden und Minuten</translation>
    </message>
    <message>
        <source>No/yes list</source>
        <translation>Nein/Ja-Liste</translation>
    </message>
    <message>
        <source>Dropdown list</source>
        <translation>Dropdown-Liste</translation>
    </message>
    <message>
        <source>Data format:</source>
        <translation>Datenformat:</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Data values:</source>
        <translation>Datenwerte:</translation>
    </message>
    <message>
        <source>Multi-line text</source>
        <translation>Mehrzeiliger Text</translation>
    </message>
    <message>
        <source>Multi-line text with variables</source>
        <translation>Mehrzeiliger Text mit Variablen</translation>
    </message>
    <message>
        <source>Script expression</source>
        <translation>Skriptausdruck</translation>
    </message>
    <message>
        <source>Values from dataset</source>
        <translation>Werte aus Datensatz</translation>
    </message>
    <message>
        <source>Values from database</source>
        <translation>Werte aus Datenbank</translation>
    </message>
    <message>
        <source>Default value:</source>
        <translation>Standardwert:</translation>
    </message>
    <message>
        <source>Single-line text with variable</source>
        <translation>Einzeiliger Text mit Variable</translation>
    </message>
    <message>
        <source>Condition with variables</source>
        <translation>Bedingung mit Variablen</translation>
    </message>
    <message>
        <source>Remember last value: </source>
        <translation>Letzten Wert merken: </translation>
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
        <source>Value is required:</source>
        <translation>Wert erforderlich:</translation>
    </message>
    <message>
        <source>Read only:</source>
        <translation>Schreibgeschützt:</translation>
    </message>
    <message>
        <source>Display metadata field:</source>
        <translation>Metadatenfeld anzeigen:</translation>
    </message>
</context>
</TS>
