<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ClientLib09::PersistActionList</name>
    <message>
        <source>Submissions or pushes left pending when the client last closed are sent now without the passwords typed into their metadata, which could not be kept: those fields go empty.</source>
        <translation>Einreichungen oder Übergaben, die beim letzten Schließen des Clients offen blieben, werden jetzt ohne die in ihre Metadaten eingegebenen Kennwörter gesendet, die nicht aufbewahrt werden konnten: Diese Felder bleiben leer.</translation>
    </message>
</context>
<context>
    <name>GXmlBounds</name>
    <message>
        <source>The document is nested deeper than %1 levels.</source>
        <translation>Das Dokument ist tiefer als %1 Ebenen verschachtelt.</translation>
    </message>
    <message>
        <source>The document declares entities.</source>
        <translation>Das Dokument deklariert Entitäten.</translation>
    </message>
    <message>
        <source>An element of the document has more than %1 attributes.</source>
        <translation>Ein Element des Dokuments hat mehr als %1 Attribute.</translation>
    </message>
    <message>
        <source>The file is larger than %1 KiB.</source>
        <translation>Die Datei ist größer als %1 KiB.</translation>
    </message>
    <message>
        <source>%1 cannot be read, its defaults hold: %2</source>
        <translation>%1 kann nicht gelesen werden, es gelten die Standardwerte: %2</translation>
    </message>
</context>
<context>
    <name>GflSupportInfo</name>
    <message>
        <source>built into the program</source>
        <translation>im Programm enthalten</translation>
    </message>
    <message>
        <source> does not exist.</source>
        <translation> existiert nicht.</translation>
    </message>
    <message>
        <source> contains no files.</source>
        <translation> enthält keine Dateien.</translation>
    </message>
    <message>
        <source> contains %1 files, size = %2</source>
        <translation> enthält %1 Dateien, Größe = %2</translation>
    </message>
</context>
<context>
    <name>LangSupport</name>
    <message>
        <source>language</source>
        <comment>The translation string should be the name of the language in the target language, for example &apos;Deutsch&apos; if we are translating to German</comment>
        <translation>Deutsch</translation>
    </message>
</context>
<context>
    <name>Logging</name>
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
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Assert</source>
        <translation>Assertion</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Waiting for connection...</source>
        <translation>Warten auf Verbindung...</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error: the file or folder no longer exists</source>
        <translation>Fehler: Die Datei oder der Ordner existiert nicht mehr</translation>
    </message>
    <message>
        <source>Error: its server connection was removed</source>
        <translation>Fehler: Die Serververbindung wurde entfernt</translation>
    </message>
    <message>
        <source>Not confirmed: the server may have it</source>
        <translation>Nicht bestätigt: Der Server hat es vielleicht</translation>
    </message>
    <message>
        <source>Not confirmed: asking the server...</source>
        <translation>Nicht bestätigt: Der Server wird gefragt...</translation>
    </message>
</context>
<context>
    <name>QVCore::AnswerReader</name>
    <message>
        <source>The answer is larger than %1 bytes.</source>
        <translation>Die Antwort ist größer als %1 Byte.</translation>
    </message>
    <message>
        <source>The answer declares a document type.</source>
        <translation>Die Antwort deklariert einen Dokumenttyp.</translation>
    </message>
    <message>
        <source>The answer could not be read.</source>
        <translation>Die Antwort konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The answer refers to an entity.</source>
        <translation>Die Antwort verweist auf eine Entität.</translation>
    </message>
    <message>
        <source>The answer is not well-formed XML.</source>
        <translation>Die Antwort ist kein wohlgeformtes XML.</translation>
    </message>
</context>
<context>
    <name>QVCore::BaseFileHandler</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 TB</translation>
    </message>
</context>
<context>
    <name>QVCore::BasicRequest</name>
    <message>
        <source>The server did not carry out the request.</source>
        <translation>Der Server hat die Anfrage nicht ausgeführt.</translation>
    </message>
</context>
<context>
    <name>QVCore::BasicRequestCollector</name>
    <message>
        <source>The request could not be sent.</source>
        <translation>Die Anfrage konnte nicht gesendet werden.</translation>
    </message>
    <message>
        <source>The request&apos;s status could not be asked for.</source>
        <translation>Der Status der Anfrage konnte nicht abgefragt werden.</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Die Antwort des Servers konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The server did not carry out the request.</source>
        <translation>Der Server hat die Anfrage nicht ausgeführt.</translation>
    </message>
    <message>
        <source>The server&apos;s answer did not mention the request.</source>
        <translation>Die Antwort des Servers erwähnte die Anfrage nicht.</translation>
    </message>
    <message>
        <source>Server request</source>
        <translation>Serveranfrage</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>QVCore::SDocument</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>not well-formed XML</source>
        <translation>kein wohlgeformtes XML</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genügend Speicher</translation>
    </message>
    <message>
        <source>invalid XPath expression</source>
        <translation>ungültiger XPath-Ausdruck</translation>
    </message>
    <message>
        <source>no document</source>
        <translation>kein Dokument</translation>
    </message>
</context>
<context>
    <name>QVCore::StaticVariableManager</name>
    <message>
        <source>the variable reference at position %1 is not closed with &quot;]&quot; (a literal &quot;[&quot; is written &quot;[[&quot;)</source>
        <translation>der Variablenverweis an Position %1 ist nicht mit „]“ geschlossen (ein wörtliches „[“ wird „[[“ geschrieben)</translation>
    </message>
    <message>
        <source>invalid variable name in &quot;%1&quot; at position %2</source>
        <translation>ungültiger Variablenname in „%1“ an Position %2</translation>
    </message>
    <message>
        <source>invalid arguments in &quot;%1&quot; at position %2</source>
        <translation>ungültige Argumente in „%1“ an Position %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>A condition line holds a number that is not a whole number.</source>
        <translation>Eine Zeile der Bedingung enthält eine Zahl, die keine ganze Zahl ist.</translation>
    </message>
    <message>
        <source>The condition is not readable XML: %1</source>
        <translation>Die Bedingung ist kein lesbares XML: %1</translation>
    </message>
    <message>
        <source>The condition is not readable XML.</source>
        <translation>Die Bedingung ist kein lesbares XML.</translation>
    </message>
    <message>
        <source>The text is not a condition.</source>
        <translation>Der Text ist keine Bedingung.</translation>
    </message>
    <message>
        <source>The condition&apos;s precedence is not a whole number.</source>
        <translation>Die Rangfolge der Bedingung ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>A connector of the condition is not a whole number.</source>
        <translation>Ein Verknüpfungsoperator der Bedingung ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>The condition&apos;s lines and connectors do not fit together.</source>
        <translation>Die Zeilen und Verknüpfungen der Bedingung passen nicht zusammen.</translation>
    </message>
    <message>
        <source>The value cannot go into a variable reference as it is: its &quot; at position %1 is followed by %2, which ends a value there, so the rest would be read as something else.</source>
        <translation>Der Wert kann so nicht in einen Variablenverweis übernommen werden: auf sein &quot; an Position %1 folgt %2, was dort einen Wert beendet, sodass der Rest als etwas anderes gelesen würde.</translation>
    </message>
</context>
<context>
    <name>QVCore::WriteFailure</name>
    <message>
        <source>there is not enough free space on the disk</source>
        <translation>auf dem Datenträger ist nicht genug Speicherplatz frei</translation>
    </message>
    <message>
        <source>you have no permission to write to that folder</source>
        <translation>Sie haben keine Berechtigung, in diesen Ordner zu schreiben</translation>
    </message>
    <message>
        <source>a file or folder of that name is already there</source>
        <translation>dort gibt es bereits eine Datei oder einen Ordner dieses Namens</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>der Ordner existiert nicht</translation>
    </message>
    <message>
        <source>its downloaded copy could not be read</source>
        <translation>seine heruntergeladene Kopie konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>it could not be written there</source>
        <translation>dort konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ServerConnection</name>
    <message>
        <source>Never connected</source>
        <translation>Nie verbunden</translation>
    </message>
    <message>
        <source>Secure connection failed</source>
        <translation>Sichere Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Server not found</source>
        <translation>Server nicht gefunden</translation>
    </message>
    <message>
        <source>Connected securely</source>
        <translation>Sicher verbunden</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Incompatible Torvex server version</source>
        <translation>Inkompatible Torvex-Serverversion</translation>
    </message>
    <message>
        <source>Incorrect user information</source>
        <translation>Falsche Benutzerangaben</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Server not responding</source>
        <translation>Server antwortet nicht</translation>
    </message>
    <message>
        <source>Connection reset by the server</source>
        <translation>Verbindung vom Server zurückgesetzt</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>Server nicht erreichbar</translation>
    </message>
    <message>
        <source>Server error</source>
        <translation>Serverfehler</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Verbindung verloren</translation>
    </message>
</context>
<context>
    <name>VariableDescriptions</name>
    <message>
        <source>The job&apos;s file or folder name, with its extension.</source>
        <translation>Der Datei- oder Ordnername des Auftrags mit Erweiterung.</translation>
    </message>
    <message>
        <source>The job&apos;s name without its extension.</source>
        <translation>Der Name des Auftrags ohne Erweiterung.</translation>
    </message>
    <message>
        <source>The job&apos;s file name extension, without the dot.</source>
        <translation>Die Dateinamenerweiterung des Auftrags ohne Punkt.</translation>
    </message>
    <message>
        <source>The job&apos;s size in bytes; a folder counts its content.</source>
        <translation>Die Größe des Auftrags in Byte; ein Ordner zählt seinen Inhalt.</translation>
    </message>
    <message>
        <source>The job&apos;s priority.</source>
        <translation>Die Priorität des Auftrags.</translation>
    </message>
    <message>
        <source>True when the job is a folder.</source>
        <translation>Wahr, wenn der Auftrag ein Ordner ist.</translation>
    </message>
    <message>
        <source>The folder names the job&apos;s location was built from.</source>
        <translation>Die Ordnernamen, aus denen der Ort des Auftrags gebildet wurde.</translation>
    </message>
    <message>
        <source>The e-mail addresses attached to the job.</source>
        <translation>Die dem Auftrag zugeordneten E-Mail-Adressen.</translation>
    </message>
    <message>
        <source>The private data the job carries under a key.</source>
        <translation>Die privaten Daten, die der Auftrag unter einem Schlüssel trägt.</translation>
    </message>
    <message>
        <source>The moment the job entered the flow.</source>
        <translation>Der Zeitpunkt, zu dem der Auftrag in den Ablauf kam.</translation>
    </message>
    <message>
        <source>The number of pages of the job&apos;s document.</source>
        <translation>Die Seitenzahl des Dokuments des Auftrags.</translation>
    </message>
    <message>
        <source>The document&apos;s title.</source>
        <translation>Der Titel des Dokuments.</translation>
    </message>
    <message>
        <source>The image&apos;s resolution in pixels per inch.</source>
        <translation>Die Auflösung des Bildes in Pixel pro Zoll.</translation>
    </message>
    <message>
        <source>The image&apos;s colour mode.</source>
        <translation>Der Farbmodus des Bildes.</translation>
    </message>
    <message>
        <source>The city of the IPTC record.</source>
        <translation>Die Stadt des IPTC-Datensatzes.</translation>
    </message>
    <message>
        <source>The headline of the IPTC record.</source>
        <translation>Die Überschrift des IPTC-Datensatzes.</translation>
    </message>
    <message>
        <source>The keywords of the IPTC record.</source>
        <translation>Die Stichwörter des IPTC-Datensatzes.</translation>
    </message>
    <message>
        <source>The current date and time.</source>
        <translation>Das aktuelle Datum und die Uhrzeit.</translation>
    </message>
    <message>
        <source>A counter that grows with every use.</source>
        <translation>Ein Zähler, der bei jeder Verwendung wächst.</translation>
    </message>
    <message>
        <source>The text found at a location in a dataset of the job.</source>
        <translation>Der Text an einer Stelle eines Datensatzes des Auftrags.</translation>
    </message>
    <message>
        <source>The texts found at a location in a dataset of the job.</source>
        <translation>Die Texte an einer Stelle eines Datensatzes des Auftrags.</translation>
    </message>
    <message>
        <source>The truth value found at a location in a dataset of the job.</source>
        <translation>Der Wahrheitswert an einer Stelle eines Datensatzes des Auftrags.</translation>
    </message>
    <message>
        <source>The whole number found at a location in a dataset of the job.</source>
        <translation>Die ganze Zahl an einer Stelle eines Datensatzes des Auftrags.</translation>
    </message>
    <message>
        <source>The number found at a location in a dataset of the job.</source>
        <translation>Die Zahl an einer Stelle eines Datensatzes des Auftrags.</translation>
    </message>
    <message>
        <source>The date found at a location in a dataset of the job.</source>
        <translation>Das Datum an einer Stelle eines Datensatzes des Auftrags.</translation>
    </message>
    <message>
        <source>The first value an SQL statement gives.</source>
        <translation>Der erste Wert, den eine SQL-Anweisung liefert.</translation>
    </message>
    <message>
        <source>The values an SQL statement gives.</source>
        <translation>Die Werte, die eine SQL-Anweisung liefert.</translation>
    </message>
    <message>
        <source>The job being processed.</source>
        <translation>Der Auftrag, der bearbeitet wird.</translation>
    </message>
    <message>
        <source>The job&apos;s document.</source>
        <translation>Das Dokument des Auftrags.</translation>
    </message>
    <message>
        <source>The job&apos;s image.</source>
        <translation>Das Bild des Auftrags.</translation>
    </message>
    <message>
        <source>The IPTC record embedded in the job.</source>
        <translation>Der im Auftrag eingebettete IPTC-Datensatz.</translation>
    </message>
    <message>
        <source>The server&apos;s own values.</source>
        <translation>Die eigenen Werte des Servers.</translation>
    </message>
    <message>
        <source>Values found in the job&apos;s metadata datasets.</source>
        <translation>Werte aus den Metadaten-Datensätzen des Auftrags.</translation>
    </message>
    <message>
        <source>Values an SQL statement reads from a data source.</source>
        <translation>Werte, die eine SQL-Anweisung aus einer Datenquelle liest.</translation>
    </message>
</context>
</TS>
