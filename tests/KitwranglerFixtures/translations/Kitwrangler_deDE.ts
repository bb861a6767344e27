<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ClearButton</name>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GXmlBounds</name>
    <message>
        <source>The document is nested deeper than %1 levels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document declares entities.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An element of the document has more than %1 attributes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than %1 KiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read, its defaults hold: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KitwranglerApplication</name>
    <message>
        <source>Korvane Kit Wrangler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvane::DownloadedFileCache</name>
    <message>
        <source>The program is ending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to copy the downloaded file to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvane::Downloader</name>
    <message>
        <source>Korvane Kit Wrangler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No download cache</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvane::FileDownloader</name>
    <message>
        <source>Invalid URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open target file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown scheme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No SSL support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write the downloaded file: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvane::KitwranglerMain</name>
    <message>
        <source>Installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show packs for Korvane applications currently installed on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show packs available for download on the Korvane web site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Korvane packs residing on hard disk or optical medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvane Kit Wrangler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed Packs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packs on Korvane Web Site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packs in &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kitwrangler v%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn More...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse all Configurators...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packs for %1 only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing only %1 packs for %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing only %1 packs for installed applications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing only %1 packs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing only packs for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing only packs for installed applications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The work folder could not be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save file as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvane::PackInstallDialog</name>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing pack: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing pack: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvane::PackInstallErrorDialog</name>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revert</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvane::PackInstallSelectionDialog</name>
    <message>
        <source>Please select the Korvane packs to be installed:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvane::PackTree</name>
    <message>
        <source>Compatibility: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packs for non-installed applications</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvane::SearchWidgetPack</name>
    <message>
        <source>Packs for installed applications only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show old versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packs for %1 %2 only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show %1 packs only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvane::UnzipThread</name>
    <message>
        <source>Can&apos;t read %1: its entries end before the count it declares. %1 is probably corrupt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open %1. It is missing or corrupt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no entries. It has changed since it was read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused the entry %1: pack entries must lie below %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space in %1: %2 needs %3 bytes, %4 bytes are free.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvane::ZipArchive</name>
    <message>
        <source>No last error, the user should not get this message.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused the entry %1: its path leads outside the target folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused the entry %1: it is a symbolic link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused the entry %1: %2 is a symbolic link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t read file %1 from %2. %2 is probably corrupt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t close current file %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t read from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry %1 of %2 inflates beyond its declared size.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The file list of %1 cannot be read; the files of the installed version %2 of &apos;%3&apos; are kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a pack!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asked to end: a running installation is reverted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run ended by an unexpected error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run ended by an unexpected error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder &apos;%1&apos; does not exist. No pack will be shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error occured while downloading the file &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error occured while downloading the pack &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not lie below %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its path passes through a symbolic link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused to delete the listed file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a pack: its entries end before the count its directory declares.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a pack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds another pack than the one listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds version %1 of the pack, not the listed version %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not expanded: it needs %2 bytes, but %3 has only %4 bytes free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same version %1 already installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Older version %1 currently installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Newer version %1 already installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No version of this pack was found online.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No version of this pack is currently installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (version %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading applications list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error occurred while getting the list of applications from Korvane Web site: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading pack list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error occurred while getting the packs from Korvane Web site: %1.
To retry retrieving a list of available packs from the Korvane web site, press the &apos;Retry&apos; button below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>language </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close all Korvane applications before proceeding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to install Korvane %1pack &apos;%2&apos;?

Please close all Korvane applications before proceeding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An older version of Korvane %1pack &apos;%2&apos; is already installed; do you want to update?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The same version of Korvane %1pack &apos;%2&apos; is already installed; do you want to re-install?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A newer version of Korvane %1pack &apos;%2&apos; is already installed; do you want to remove the newer version %3 and replace it by the older version %4?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to permanently remove Korvane %1pack &apos;%2&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to permanently remove Korvane packs %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close all Korvane applications before proceeding with the installation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than any journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it lists no replaced files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not restore %1 after an unfinished installation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restored %1 after an unfinished installation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused an entry of the unfinished installation&apos;s journal %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not restore %1 after an unfinished installation: more than one earlier version is kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unfinished installation&apos;s journal %1 could not be read (%2): its kept files are looked for by their names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another installation is running: the unreadable journals are kept for a later start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchWidgetBase</name>
    <message>
        <source>&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShellOpening</name>
    <message>
        <source>The file is not there:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not opened, as it would run as a program:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program on this computer could open the file:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no address to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address is not opened: only web pages, e-mail addresses and files open from here.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No web browser on this computer could open the page:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program on this computer could open:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
</TS>
