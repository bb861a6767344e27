<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ClearButton</name>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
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
    <name>KitwranglerApplication</name>
    <message>
        <source>Korvane Kit Wrangler</source>
        <translation>Korvane Kit Wrangler</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>Korvane::DownloadedFileCache</name>
    <message>
        <source>The program is ending</source>
        <translation>Das Programm wird beendet</translation>
    </message>
    <message>
        <source>Unable to copy the downloaded file to %1: %2</source>
        <translation>Die heruntergeladene Datei kann nicht nach %1 kopiert werden: %2</translation>
    </message>
</context>
<context>
    <name>Korvane::Downloader</name>
    <message>
        <source>Korvane Kit Wrangler</source>
        <translation>Korvane Kit Wrangler</translation>
    </message>
    <message>
        <source>No download cache</source>
        <translation>Kein Download-Zwischenspeicher</translation>
    </message>
</context>
<context>
    <name>Korvane::FileDownloader</name>
    <message>
        <source>Invalid URL</source>
        <translation>Ungültige Adresse</translation>
    </message>
    <message>
        <source>Unable to open target file</source>
        <translation>Die Zieldatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unknown scheme</source>
        <translation>Unbekanntes Protokoll</translation>
    </message>
    <message>
        <source>No SSL support</source>
        <translation>Keine SSL-Unterstützung</translation>
    </message>
    <message>
        <source>Unable to write the downloaded file: %1</source>
        <translation>Die heruntergeladene Datei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The server sent the file encoded as &quot;%1&quot;, which was not asked for</source>
        <translation>Der Server hat die Datei als „%1“ kodiert gesendet, was nicht verlangt war</translation>
    </message>
    <message>
        <source>The download was cut off: %1 of the %2 bytes the server announced arrived</source>
        <translation>Der Download wurde abgebrochen: %1 der %2 vom Server angekündigten Bytes sind angekommen</translation>
    </message>
</context>
<context>
    <name>Korvane::KitwranglerMain</name>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Show packs for Korvane applications currently installed on this computer</source>
        <translation>Pakete für die auf diesem Computer installierten Korvane-Anwendungen anzeigen</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Show packs available for download on the Korvane web site</source>
        <translation>Auf der Korvane-Website herunterladbare Pakete anzeigen</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <source>Show Korvane packs residing on hard disk or optical medium</source>
        <translation>Korvane-Pakete auf der Festplatte oder einem optischen Datenträger anzeigen</translation>
    </message>
    <message>
        <source>Korvane Kit Wrangler</source>
        <translation>Korvane Kit Wrangler</translation>
    </message>
    <message>
        <source>Installed Packs</source>
        <translation>Installierte Pakete</translation>
    </message>
    <message>
        <source>Packs on Korvane Web Site</source>
        <translation>Pakete auf der Korvane-Website</translation>
    </message>
    <message>
        <source>Packs in &apos;%1&apos;</source>
        <translation>Pakete in „%1“</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Browse for folder</source>
        <translation>Ordner suchen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Deinstallieren</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Sources</source>
        <translation>Quellen</translation>
    </message>
    <message>
        <source>Kitwrangler v%1</source>
        <translation>Kitwrangler v%1</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>Herunterladen...</translation>
    </message>
    <message>
        <source>Learn More...</source>
        <translation>Mehr erfahren...</translation>
    </message>
    <message>
        <source>Browse all Configurators...</source>
        <translation>Alle Konfiguratoren durchsuchen...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Packs for %1 only</source>
        <translation>Nur Pakete für %1</translation>
    </message>
    <message>
        <source>Showing only %1 packs for %2.</source>
        <translation>Es werden nur %1-Pakete für %2 angezeigt.</translation>
    </message>
    <message>
        <source>Showing only %1 packs for installed applications.</source>
        <translation>Es werden nur %1-Pakete für installierte Anwendungen angezeigt.</translation>
    </message>
    <message>
        <source>Showing only %1 packs.</source>
        <translation>Es werden nur %1-Pakete angezeigt.</translation>
    </message>
    <message>
        <source>Showing only packs for %1.</source>
        <translation>Es werden nur Pakete für %1 angezeigt.</translation>
    </message>
    <message>
        <source>Showing only packs for installed applications.</source>
        <translation>Es werden nur Pakete für installierte Anwendungen angezeigt.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>%1 wird heruntergeladen</translation>
    </message>
    <message>
        <source>The work folder could not be made</source>
        <translation>Der Arbeitsordner konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Save file as</source>
        <translation>Datei speichern unter</translation>
    </message>
    <message>
        <source>Choose the folder</source>
        <translation>Ordner wählen</translation>
    </message>
</context>
<context>
    <name>Korvane::PackInstallDialog</name>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>Installing pack: %1</source>
        <translation>Paket wird installiert: %1</translation>
    </message>
    <message>
        <source>Removing pack: %1</source>
        <translation>Paket wird entfernt: %1</translation>
    </message>
    <message>
        <source>Its file list %1 cannot be read, so which files are its is not known.</source>
        <translation>Seine Dateiliste %1 kann nicht gelesen werden, daher ist nicht bekannt, welche Dateien zu ihm gehören.</translation>
    </message>
    <message>
        <source>The pack stays installed as it was.</source>
        <translation>Das Paket bleibt installiert, wie es war.</translation>
    </message>
    <message>
        <source>Can&apos;t remove the pack &apos;%1&apos;. %2</source>
        <translation>Das Paket „%1“ kann nicht entfernt werden. %2</translation>
    </message>
</context>
<context>
    <name>Korvane::PackInstallErrorDialog</name>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>Korvane::PackInstallSelectionDialog</name>
    <message>
        <source>Please select the Korvane packs to be installed:</source>
        <translation>Bitte wählen Sie die zu installierenden Korvane-Pakete:</translation>
    </message>
</context>
<context>
    <name>Korvane::PackTree</name>
    <message>
        <source>Packs for non-installed applications</source>
        <translation>Pakete für nicht installierte Anwendungen</translation>
    </message>
    <message>
        <source>Compatibility: %1</source>
        <translation>Kompatibilität: %1</translation>
    </message>
</context>
<context>
    <name>Korvane::SearchWidgetPack</name>
    <message>
        <source>Packs for installed applications only</source>
        <translation>Nur Pakete für installierte Anwendungen</translation>
    </message>
    <message>
        <source>Show old versions</source>
        <translation>Alte Versionen anzeigen</translation>
    </message>
    <message>
        <source>Packs for %1 %2 only</source>
        <translation>Nur Pakete für %1 %2</translation>
    </message>
    <message>
        <source>Show %1 packs only</source>
        <translation>Nur %1-Pakete anzeigen</translation>
    </message>
</context>
<context>
    <name>Korvane::UnzipThread</name>
    <message>
        <source>Can&apos;t open %1. It is missing or corrupt.</source>
        <translation>%1 kann nicht geöffnet werden. Die Datei fehlt oder ist beschädigt.</translation>
    </message>
    <message>
        <source>%1 holds no entries. It has changed since it was read.</source>
        <translation>%1 enthält keine Einträge. Die Datei hat sich seit dem Lesen geändert.</translation>
    </message>
    <message>
        <source>Refused the entry %1: pack entries must lie below %2.</source>
        <translation>Eintrag %1 abgelehnt: Paketeinträge müssen unterhalb von %2 liegen.</translation>
    </message>
    <message>
        <source>Not enough free space in %1: %2 needs %3 bytes, %4 bytes are free.</source>
        <translation>Nicht genug freier Speicher in %1: %2 benötigt %3 Byte, %4 Byte sind frei.</translation>
    </message>
    <message>
        <source>%1 is not recorded as installed: %2, which its file list names, was not installed.</source>
        <translation>%1 wird nicht als installiert eingetragen: %2, das seine Dateiliste nennt, wurde nicht installiert.</translation>
    </message>
    <message>
        <source>Refused %1: its file list names %2, which the pack does not hold.</source>
        <translation>%1 abgelehnt: Seine Dateiliste nennt %2, das das Paket nicht enthält.</translation>
    </message>
    <message>
        <source>Refused the entry %1: it would replace %2, the record of the installed pack &apos;%3&apos;.</source>
        <translation>Eintrag %1 abgelehnt: Er würde %2 ersetzen, den Eintrag des installierten Pakets „%3“.</translation>
    </message>
</context>
<context>
    <name>Korvane::ZipArchive</name>
    <message>
        <source>No last error, the user should not get this message.</source>
        <translation>Kein letzter Fehler; diese Meldung sollte nicht erscheinen.</translation>
    </message>
    <message>
        <source>Refused the entry %1: its path leads outside the target folder.</source>
        <translation>Eintrag %1 abgelehnt: Sein Pfad führt aus dem Zielordner heraus.</translation>
    </message>
    <message>
        <source>Refused the entry %1: it is a symbolic link.</source>
        <translation>Eintrag %1 abgelehnt: Er ist eine symbolische Verknüpfung.</translation>
    </message>
    <message>
        <source>Refused the entry %1: %2 is a symbolic link.</source>
        <translation>Eintrag %1 abgelehnt: %2 ist eine symbolische Verknüpfung.</translation>
    </message>
    <message>
        <source>Can&apos;t read file %1 from %2. %2 is probably corrupt.</source>
        <translation>Die Datei %1 kann nicht aus %2 gelesen werden. %2 ist wahrscheinlich beschädigt.</translation>
    </message>
    <message>
        <source>Can&apos;t read from %1</source>
        <translation>Aus %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The entry %1 of %2 inflates beyond its declared size.</source>
        <translation>Der Eintrag %1 von %2 entpackt sich über seine angegebene Größe hinaus.</translation>
    </message>
    <message>
        <source>The entry %1 of %2 ends after %3 of its %4 bytes. %2 is probably corrupt.</source>
        <translation>Der Eintrag %1 von %2 endet nach %3 seiner %4 Bytes. %2 ist wahrscheinlich beschädigt.</translation>
    </message>
    <message>
        <source>%1 is damaged: it holds the entry %2 twice.</source>
        <translation>%1 ist beschädigt: Es enthält den Eintrag %2 zweimal.</translation>
    </message>
    <message>
        <source>%1 is damaged: its directory does not hold the entries its end record declares.</source>
        <translation>%1 ist beschädigt: Sein Verzeichnis enthält nicht die Einträge, die sein Endsatz angibt.</translation>
    </message>
    <message>
        <source>%1 cannot be read: its directory is larger than %2 bytes.</source>
        <translation>%1 kann nicht gelesen werden: Sein Verzeichnis ist größer als %2 Byte.</translation>
    </message>
    <message>
        <source>%2 is damaged: its entry %1 cannot be unpacked.</source>
        <translation>%2 ist beschädigt: Sein Eintrag %1 kann nicht entpackt werden.</translation>
    </message>
    <message>
        <source>%2 is damaged: its entry %1 does not match its checksum.</source>
        <translation>%2 ist beschädigt: Sein Eintrag %1 stimmt nicht mit seiner Prüfsumme überein.</translation>
    </message>
    <message>
        <source>Can&apos;t create folder %1: %2.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write %1: a folder of that name is in its place.</source>
        <translation>%1 kann nicht geschrieben werden: An seiner Stelle steht ein Ordner dieses Namens.</translation>
    </message>
    <message>
        <source>Can&apos;t write %1: the file is read-only.</source>
        <translation>%1 kann nicht geschrieben werden: Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>%1 is damaged: the data of its entries %2 and %3 overlap.</source>
        <translation>%1 ist beschädigt: Die Daten seiner Einträge %2 und %3 überlappen sich.</translation>
    </message>
    <message>
        <source>method %1</source>
        <translation>Methode %1</translation>
    </message>
    <message>
        <source>%1 (method %2)</source>
        <translation>%1 (Methode %2)</translation>
    </message>
    <message>
        <source>it is compressed with %1, and only stored and deflated entries are read</source>
        <translation>er ist mit %1 komprimiert, und nur gespeicherte und mit Deflate komprimierte Einträge werden gelesen</translation>
    </message>
    <message>
        <source>Refused the entry %1: a name on its path is too long (%2 bytes, where a file or folder name may take %3).</source>
        <translation>Der Eintrag %1 wurde abgelehnt: Ein Name in seinem Pfad ist zu lang (%2 Bytes, wo ein Datei- oder Ordnername höchstens %3 haben darf).</translation>
    </message>
    <message>
        <source>Refused the entry %1: %2.</source>
        <translation>Der Eintrag %1 wurde abgelehnt: %2.</translation>
    </message>
    <message>
        <source>the strong encryption</source>
        <translation>der starken Verschlüsselung</translation>
    </message>
    <message>
        <source>the traditional zip encryption</source>
        <translation>der herkömmlichen ZIP-Verschlüsselung</translation>
    </message>
    <message>
        <source>it is encrypted with %1, and only stored and deflated entries without encryption are read</source>
        <translation>er ist mit %1 verschlüsselt, und nur gespeicherte und mit Deflate komprimierte Einträge ohne Verschlüsselung werden gelesen</translation>
    </message>
    <message>
        <source>Refused the entry %1: %2 is a name the installer gives its own files (journals, locks, kept and temporary files).</source>
        <translation>Eintrag %1 abgelehnt: %2 ist ein Name, den das Installationsprogramm seinen eigenen Dateien gibt (Journale, Sperren, aufbewahrte und temporäre Dateien).</translation>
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
    <name>QObject</name>
    <message>
        <source>The file list of %1 cannot be read; the files of the installed version %2 of &apos;%3&apos; are kept.</source>
        <translation>Die Dateiliste von %1 kann nicht gelesen werden; die Dateien der installierten Version %2 von „%3“ bleiben erhalten.</translation>
    </message>
    <message>
        <source>Log is set</source>
        <translation>Protokoll ist eingestellt</translation>
    </message>
    <message>
        <source>%1 is not a pack!</source>
        <translation>%1 ist kein Paket!</translation>
    </message>
    <message>
        <source>Asked to end: a running installation is reverted.</source>
        <translation>Beenden angefordert: Eine laufende Installation wird zurückgesetzt.</translation>
    </message>
    <message>
        <source>The run ended by an unexpected error: %1</source>
        <translation>Der Lauf endete mit einem unerwarteten Fehler: %1</translation>
    </message>
    <message>
        <source>The run ended by an unexpected error.</source>
        <translation>Der Lauf endete mit einem unerwarteten Fehler.</translation>
    </message>
    <message>
        <source>Folder &apos;%1&apos; does not exist. No pack will be shown</source>
        <translation>Der Ordner „%1“ existiert nicht. Es werden keine Pakete angezeigt</translation>
    </message>
    <message>
        <source>Error occured while downloading the file &apos;%1&apos;: %2</source>
        <translation>Fehler beim Herunterladen der Datei „%1“: %2</translation>
    </message>
    <message>
        <source>it does not lie below %1</source>
        <translation>sie liegt nicht unterhalb von %1</translation>
    </message>
    <message>
        <source>its path passes through a symbolic link</source>
        <translation>ihr Pfad führt über eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>Refused to delete the listed file %1: %2.</source>
        <translation>Löschen der aufgeführten Datei %1 abgelehnt: %2.</translation>
    </message>
    <message>
        <source>The file is not a pack</source>
        <translation>Die Datei ist kein Paket</translation>
    </message>
    <message>
        <source>The file holds another pack than the one listed</source>
        <translation>Die Datei enthält ein anderes Paket als das aufgeführte</translation>
    </message>
    <message>
        <source>The file holds version %1 of the pack, not the listed version %2</source>
        <translation>Die Datei enthält Version %1 des Pakets, nicht die aufgeführte Version %2</translation>
    </message>
    <message>
        <source>%1 is not expanded: it needs %2 bytes, but %3 has only %4 bytes free.</source>
        <translation>%1 wird nicht entpackt: Es benötigt %2 Byte, aber %3 hat nur %4 Byte frei.</translation>
    </message>
    <message>
        <source>Same version %1 already installed.</source>
        <translation>Dieselbe Version %1 ist bereits installiert.</translation>
    </message>
    <message>
        <source>Older version %1 currently installed.</source>
        <translation>Eine ältere Version %1 ist installiert.</translation>
    </message>
    <message>
        <source>Newer version %1 already installed.</source>
        <translation>Eine neuere Version %1 ist bereits installiert.</translation>
    </message>
    <message>
        <source>No version of this pack was found online.</source>
        <translation>Online wurde keine Version dieses Pakets gefunden.</translation>
    </message>
    <message>
        <source>No version of this pack is currently installed.</source>
        <translation>Keine Version dieses Pakets ist installiert.</translation>
    </message>
    <message>
        <source>Downloading applications list</source>
        <translation>Anwendungsliste wird heruntergeladen</translation>
    </message>
    <message>
        <source>Error occurred while getting the list of applications from Korvane Web site: %1</source>
        <translation>Fehler beim Abrufen der Anwendungsliste von der Korvane-Website: %1</translation>
    </message>
    <message>
        <source>Downloading pack list</source>
        <translation>Paketliste wird heruntergeladen</translation>
    </message>
    <message>
        <source>Error occurred while getting the packs from Korvane Web site: %1.
To retry retrieving a list of available packs from the Korvane web site, press the &apos;Retry&apos; button below</source>
        <translation>Fehler beim Abrufen der Pakete von der Korvane-Website: %1.
Um die Liste der verfügbaren Pakete erneut abzurufen, klicken Sie unten auf „Wiederholen“</translation>
    </message>
    <message>
        <source>Please close all Korvane applications before proceeding.</source>
        <translation>Bitte schließen Sie alle Korvane-Anwendungen, bevor Sie fortfahren.</translation>
    </message>
    <message>
        <source>Do you want to permanently remove Korvane packs %1?</source>
        <translation>Möchten Sie die Korvane-Pakete %1 endgültig entfernen?</translation>
    </message>
    <message>
        <source>Please close all Korvane applications before proceeding with the installation.</source>
        <translation>Bitte schließen Sie alle Korvane-Anwendungen, bevor Sie mit der Installation fortfahren.</translation>
    </message>
    <message>
        <source>it is larger than any journal</source>
        <translation>sie ist größer als jedes Journal</translation>
    </message>
    <message>
        <source>Refused an entry of the unfinished installation&apos;s journal %1: %2</source>
        <translation>Eintrag des Journals der unvollständigen Installation %1 abgelehnt: %2</translation>
    </message>
    <message>
        <source>Could not restore %1 after an unfinished installation: more than one earlier version is kept.</source>
        <translation>%1 konnte nach einer unvollständigen Installation nicht wiederhergestellt werden: Es sind mehrere frühere Versionen aufbewahrt.</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1 (Version %2)</translation>
    </message>
    <message>
        <source>Do you want to install Korvane language pack &apos;%1&apos;?

Please close all Korvane applications before proceeding.</source>
        <translation>Möchten Sie das Korvane-Sprachpaket „%1“ installieren?

Bitte schließen Sie alle Korvane-Anwendungen, bevor Sie fortfahren.</translation>
    </message>
    <message>
        <source>Do you want to install Korvane pack &apos;%1&apos;?

Please close all Korvane applications before proceeding.</source>
        <translation>Möchten Sie das Korvane-Paket „%1“ installieren?

Bitte schließen Sie alle Korvane-Anwendungen, bevor Sie fortfahren.</translation>
    </message>
    <message>
        <source>An older version of Korvane language pack &apos;%1&apos; is already installed; do you want to update?</source>
        <translation>Eine ältere Version des Korvane-Sprachpakets „%1“ ist bereits installiert; möchten Sie es aktualisieren?</translation>
    </message>
    <message>
        <source>An older version of Korvane pack &apos;%1&apos; is already installed; do you want to update?</source>
        <translation>Eine ältere Version des Korvane-Pakets „%1“ ist bereits installiert; möchten Sie es aktualisieren?</translation>
    </message>
    <message>
        <source>The same version of Korvane language pack &apos;%1&apos; is already installed; do you want to re-install?</source>
        <translation>Dieselbe Version des Korvane-Sprachpakets „%1“ ist bereits installiert; möchten Sie es neu installieren?</translation>
    </message>
    <message>
        <source>The same version of Korvane pack &apos;%1&apos; is already installed; do you want to re-install?</source>
        <translation>Dieselbe Version des Korvane-Pakets „%1“ ist bereits installiert; möchten Sie es neu installieren?</translation>
    </message>
    <message>
        <source>A newer version of Korvane language pack &apos;%1&apos; is already installed; do you want to remove the newer version %2 and replace it by the older version %3?</source>
        <translation>Eine neuere Version des Korvane-Sprachpakets „%1“ ist bereits installiert; möchten Sie die neuere Version %2 entfernen und durch die ältere Version %3 ersetzen?</translation>
    </message>
    <message>
        <source>A newer version of Korvane pack &apos;%1&apos; is already installed; do you want to remove the newer version %2 and replace it by the older version %3?</source>
        <translation>Eine neuere Version des Korvane-Pakets „%1“ ist bereits installiert; möchten Sie die neuere Version %2 entfernen und durch die ältere Version %3 ersetzen?</translation>
    </message>
    <message>
        <source>Do you want to permanently remove Korvane language pack &apos;%1&apos;?</source>
        <translation>Möchten Sie das Korvane-Sprachpaket „%1“ endgültig entfernen?</translation>
    </message>
    <message>
        <source>Do you want to permanently remove Korvane pack &apos;%1&apos;?</source>
        <translation>Möchten Sie das Korvane-Paket „%1“ endgültig entfernen?</translation>
    </message>
    <message>
        <source>%1 is not a pack: its manifest %2 cannot be read. %1 is probably corrupt.</source>
        <translation>%1 ist kein Paket: Sein Manifest %2 kann nicht gelesen werden. %1 ist wahrscheinlich beschädigt.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>line %1 names no change</source>
        <translation>Zeile %1 nennt keine Änderung</translation>
    </message>
    <message>
        <source>Removed the files that an unfinished installation had written (%1).</source>
        <translation>Die Dateien, die eine nicht beendete Installation geschrieben hatte, wurden entfernt (%1).</translation>
    </message>
    <message>
        <source>Error occured while downloading the pack &apos;%1&apos;: %2</source>
        <translation>Fehler beim Herunterladen des Pakets „%1“: %2</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 ist eine Datei, kein Ordner</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written</source>
        <translation>in den Ordner %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>there is no space left on the disk</source>
        <translation>auf dem Datenträger ist kein Platz mehr frei</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>der Ordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>the system gives no reason</source>
        <translation>das System nennt keinen Grund</translation>
    </message>
    <message>
        <source>%1 is not a pack: its manifest %2 cannot be read: %3.</source>
        <translation>%1 ist kein Paket: Sein Manifest %2 kann nicht gelesen werden: %3.</translation>
    </message>
    <message>
        <source>Can&apos;t change %1: an unfinished installation there could not be undone (the log says why). Nothing is changed there until it is.</source>
        <translation>%1 kann nicht geändert werden: Eine unvollständige Installation dort konnte nicht rückgängig gemacht werden (das Protokoll nennt den Grund). Bis dahin wird dort nichts geändert.</translation>
    </message>
    <message>
        <source>Waiting for another installation in %1 to end (at most %2 min).</source>
        <translation>Warten auf das Ende einer anderen Installation in %1 (höchstens %2 Min.).</translation>
    </message>
    <message>
        <source>Another installation in %1 did not end within %2 min: nothing was changed.</source>
        <translation>Eine andere Installation in %1 wurde nicht innerhalb von %2 Min. beendet: Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The last record of the unfinished installation&apos;s journal %1 is cut off (%2): it is ignored, as the change it announced was not made.</source>
        <translation>Der letzte Eintrag im Journal der unvollständigen Installation %1 ist abgeschnitten (%2): Er wird übergangen, da die angekündigte Änderung nicht ausgeführt wurde.</translation>
    </message>
    <message>
        <source>Restored the files that an unfinished installation had replaced or removed (%1).</source>
        <translation>Die von einer unvollständigen Installation ersetzten oder entfernten Dateien wurden wiederhergestellt (%1).</translation>
    </message>
    <message>
        <source>An installation of an earlier version is running in %1: kept files no journal names are left for a later start.</source>
        <translation>In %1 läuft eine Installation einer früheren Version: Aufbewahrte Dateien, die kein Journal nennt, bleiben für einen späteren Start liegen.</translation>
    </message>
    <message>
        <source>Restored the files kept aside by an unfinished installation that no journal names (%1).</source>
        <translation>Von einer unvollständigen Installation aufbewahrte Dateien, die kein Journal nennt, wurden wiederhergestellt (%1).</translation>
    </message>
    <message>
        <source>Removed the temporary files of an unfinished installation that no journal names (%1).</source>
        <translation>Temporäre Dateien einer unvollständigen Installation, die kein Journal nennt, wurden entfernt (%1).</translation>
    </message>
    <message>
        <source>Left the journals in %1 alone: another installation is running there.</source>
        <translation>Die Journale in %1 bleiben unberührt: Dort läuft eine andere Installation.</translation>
    </message>
    <message>
        <source>Can&apos;t write %1: %2.</source>
        <translation>%1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Could not restore the file kept aside as %1 after an unfinished installation: which file it was kept for is not known.</source>
        <translation>Die als %1 aufbewahrte Datei konnte nach einer unvollständigen Installation nicht wiederhergestellt werden: Es ist nicht bekannt, für welche Datei sie aufbewahrt wurde.</translation>
    </message>
    <message>
        <source>Can&apos;t remove %1 %2.%3: its manifest %4 cannot be deleted, as %5. Nothing was removed.</source>
        <translation>%1 %2.%3 kann nicht entfernt werden: Sein Manifest %4 kann nicht gelöscht werden, da %5. Nichts wurde entfernt.</translation>
    </message>
    <message>
        <source>Kept the manifest %1 of %2 %3.%4: not every pack it uses was removed.</source>
        <translation>Das Manifest %1 von %2 %3.%4 wurde behalten: Nicht alle Pakete, die es verwendet, wurden entfernt.</translation>
    </message>
    <message>
        <source>Can&apos;t delete the manifest %1 of %2 %3.%4: %5.</source>
        <translation>Das Manifest %1 von %2 %3.%4 kann nicht gelöscht werden: %5.</translation>
    </message>
    <message>
        <source>The unfinished installation&apos;s journal %1 could not be read (%2): its kept files are looked for by their names, and it is kept for a later start, as only it names the files its run wrote anew, which stay.</source>
        <translation>Das Journal der unvollständigen Installation %1 konnte nicht gelesen werden (%2): Die aufbewahrten Dateien werden nach ihren Namen gesucht, und es wird für einen späteren Start aufbewahrt, da nur es die neu geschriebenen Dateien seines Laufs nennt, die bleiben.</translation>
    </message>
    <message>
        <source>Kept the unfinished installation&apos;s journal %1 for a later start: not every file could be put back or deleted (the log says which).</source>
        <translation>Das Journal der unvollständigen Installation %1 wird für einen späteren Start aufbewahrt: Nicht alle Dateien konnten zurückgelegt oder gelöscht werden (das Protokoll nennt sie).</translation>
    </message>
    <message>
        <source>%1 more</source>
        <translation>%1 weitere</translation>
    </message>
    <message>
        <source>Can&apos;t keep %1 aside: every hidden name for it beside it is taken.</source>
        <translation>%1 kann nicht beiseitegelegt werden: Jeder verborgene Name daneben ist vergeben.</translation>
    </message>
    <message>
        <source>Can&apos;t delete %1: %2.</source>
        <translation>%1 kann nicht gelöscht werden: %2.</translation>
    </message>
    <message>
        <source>A file the run put back did not come back at first, so the whole run was undone.</source>
        <translation>Eine Datei, die der Lauf zurücklegte, kam nicht sofort zurück, daher wurde der ganze Lauf rückgängig gemacht.</translation>
    </message>
    <message>
        <source>The run could not be marked finished, so it was undone.</source>
        <translation>Der Lauf konnte nicht als beendet markiert werden und wurde daher rückgängig gemacht.</translation>
    </message>
    <message>
        <source>The run could not be marked finished, so it is undone: %1</source>
        <translation>Der Lauf konnte nicht als beendet markiert werden und wird daher rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>Could not delete the files %1 kept aside: the next start deletes them.</source>
        <translation>Die beiseitegelegten Dateien %1 konnten nicht gelöscht werden: Der nächste Start löscht sie.</translation>
    </message>
    <message>
        <source>Could not put back %1: the next start puts back what the run changed.</source>
        <translation>%1 konnte nicht zurückgelegt werden: Der nächste Start stellt wieder her, was der Lauf geändert hat.</translation>
    </message>
    <message>
        <source>Can&apos;t change %1: the run does not hold it.</source>
        <translation>%1 kann nicht geändert werden: Der Lauf hält den Ordner nicht.</translation>
    </message>
    <message>
        <source>Can&apos;t write %1: it could not be put right after a failed write.</source>
        <translation>%1 kann nicht geschrieben werden: Nach einem fehlgeschlagenen Schreibvorgang konnte es nicht berichtigt werden.</translation>
    </message>
    <message>
        <source>The installed file list %1 cannot be read: files of the installed version %2 of &apos;%3&apos; that %4 no longer has stay.</source>
        <translation>Die installierte Dateiliste %1 kann nicht gelesen werden: Dateien der installierten Version %2 von „%3“, die %4 nicht mehr enthält, bleiben.</translation>
    </message>
    <message>
        <source>Left %1 alone: an installed pack&apos;s file list names it, so it is no journal of an unfinished installation.</source>
        <translation>%1 bleibt unberührt: Die Dateiliste eines installierten Pakets nennt die Datei, also ist sie kein Journal einer unvollständigen Installation.</translation>
    </message>
    <message>
        <source>the folder %1 is marked immutable</source>
        <translation>der Ordner %1 als unveränderlich markiert ist</translation>
    </message>
    <message>
        <source>the folder %1 is marked append-only</source>
        <translation>der Ordner %1 als „nur anhängen“ markiert ist</translation>
    </message>
    <message>
        <source>it is marked immutable</source>
        <translation>sie als unveränderlich markiert ist</translation>
    </message>
    <message>
        <source>it is marked append-only</source>
        <translation>sie als „nur anhängen“ markiert ist</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>sie schreibgeschützt ist</translation>
    </message>
    <message>
        <source>%1, as %2</source>
        <translation>%1, da %2</translation>
    </message>
    <message>
        <source>Kept the unfinished installation&apos;s journal %1 for a later start: what finishing it changed could not be made to reach the disk (%2).</source>
        <translation>Das Journal der unvollständigen Installation %1 wird für einen späteren Start aufbewahrt: Was beim Abschließen geändert wurde, konnte nicht auf den Datenträger geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>Left the journals in %1 alone: the run lock %2 cannot be taken: %3.</source>
        <translation>Die Journale in %1 bleiben unberührt: Die Laufsperre %2 lässt sich nicht setzen: %3.</translation>
    </message>
    <message>
        <source>a folder is in its place</source>
        <translation>an ihrer Stelle steht ein Ordner</translation>
    </message>
    <message>
        <source>the file in its place cannot be deleted: %1</source>
        <translation>die Datei an ihrer Stelle kann nicht gelöscht werden: %1</translation>
    </message>
    <message>
        <source>moving each back from its hidden name failed: %1</source>
        <translation>das Zurücklegen vom verborgenen Namen schlug fehl: %1</translation>
    </message>
    <message>
        <source>Could not restore the files in %1 that an unfinished installation kept aside (%2): %3.</source>
        <translation>Die von einer unvollständigen Installation beiseitegelegten Dateien in %1 konnten nicht wiederhergestellt werden (%2): %3.</translation>
    </message>
    <message>
        <source>Could not delete the files in %1 that an unfinished installation left (%2): %3.</source>
        <translation>Die von einer unvollständigen Installation hinterlassenen Dateien in %1 konnten nicht gelöscht werden (%2): %3.</translation>
    </message>
    <message>
        <source>Can&apos;t change %1: its run lock %2 cannot be taken: %3. Nothing was changed.</source>
        <translation>%1 kann nicht geändert werden: Die Laufsperre %2 lässt sich nicht setzen: %3. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>deleting it failed: %1</source>
        <translation>das Löschen schlug fehl: %1</translation>
    </message>
    <message>
        <source>moving it aside to %1 failed: %2</source>
        <translation>das Beiseitelegen als %1 schlug fehl: %2</translation>
    </message>
    <message>
        <source>the file there cannot be replaced, %1</source>
        <translation>die dort vorhandene Datei kann nicht ersetzt werden, %1</translation>
    </message>
    <message>
        <source>The deletion of the files the run kept aside could not be made to reach the disk (%1): its journal %2 is kept, and the next start deletes them again.</source>
        <translation>Das Löschen der beiseitegelegten Dateien konnte nicht auf den Datenträger geschrieben werden (%1): Das Journal %2 bleibt, und der nächste Start löscht sie erneut.</translation>
    </message>
    <message>
        <source>What the run put back could not be made to reach the disk (%1): its journal %2 is kept, and the next start undoes the run again.</source>
        <translation>Was der Lauf zurückgelegt hat, konnte nicht auf den Datenträger geschrieben werden (%1): Das Journal %2 bleibt, und der nächste Start macht den Lauf erneut rückgängig.</translation>
    </message>
    <message>
        <source>Left %1 files that the list of the pack %2 names: they are another installed pack&apos;s (its list names them too, or they are its record in the store): %3.</source>
        <translation>%1 Dateien, die die Liste des Pakets %2 nennt, bleiben: Sie gehören einem anderen installierten Paket (dessen Liste nennt sie auch, oder sie sind sein Eintrag im Speicher): %3.</translation>
    </message>
    <message>
        <source>a symbolic link is in its place</source>
        <translation>an ihrer Stelle steht eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>a FIFO, a socket or a device is in its place</source>
        <translation>an ihrer Stelle steht eine FIFO, ein Socket oder ein Gerät</translation>
    </message>
    <message>
        <source>opening and locking it failed: %1</source>
        <translation>das Öffnen und Sperren schlug fehl: %1</translation>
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
</TS>
