<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ClearButton</name>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>GXmlBounds</name>
    <message>
        <source>The document is nested deeper than %1 levels.</source>
        <translation>Le document est imbriqué sur plus de %1 niveaux.</translation>
    </message>
    <message>
        <source>The document declares entities.</source>
        <translation>Le document déclare des entités.</translation>
    </message>
    <message>
        <source>An element of the document has more than %1 attributes.</source>
        <translation>Un élément du document a plus de %1 attributs.</translation>
    </message>
    <message>
        <source>The file is larger than %1 KiB.</source>
        <translation>Le fichier dépasse %1 Kio.</translation>
    </message>
    <message>
        <source>%1 cannot be read, its defaults hold: %2</source>
        <translation>%1 ne peut pas être lu, ses valeurs par défaut s&apos;appliquent : %2</translation>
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
        <translation>Le programme se termine</translation>
    </message>
    <message>
        <source>Unable to copy the downloaded file to %1: %2</source>
        <translation>Impossible de copier le fichier téléchargé vers %1 : %2</translation>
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
        <translation>Aucun cache de téléchargement</translation>
    </message>
</context>
<context>
    <name>Korvane::FileDownloader</name>
    <message>
        <source>Invalid URL</source>
        <translation>Adresse non valide</translation>
    </message>
    <message>
        <source>Unable to open target file</source>
        <translation>Impossible d&apos;ouvrir le fichier cible</translation>
    </message>
    <message>
        <source>Unknown scheme</source>
        <translation>Protocole inconnu</translation>
    </message>
    <message>
        <source>No SSL support</source>
        <translation>Pas de prise en charge de SSL</translation>
    </message>
    <message>
        <source>Unable to write the downloaded file: %1</source>
        <translation>Impossible d&apos;écrire le fichier téléchargé : %1</translation>
    </message>
    <message>
        <source>The server sent the file encoded as &quot;%1&quot;, which was not asked for</source>
        <translation>Le serveur a envoyé le fichier encodé en « %1 », ce qui n&apos;était pas demandé</translation>
    </message>
    <message>
        <source>The download was cut off: %1 of the %2 bytes the server announced arrived</source>
        <translation>Le téléchargement a été interrompu : %1 des %2 octets annoncés par le serveur sont arrivés</translation>
    </message>
</context>
<context>
    <name>Korvane::KitwranglerMain</name>
    <message>
        <source>Installed</source>
        <translation>Installés</translation>
    </message>
    <message>
        <source>Show packs for Korvane applications currently installed on this computer</source>
        <translation>Afficher les packs des applications Korvane installées sur cet ordinateur</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Show packs available for download on the Korvane web site</source>
        <translation>Afficher les packs téléchargeables sur le site web de Korvane</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Show Korvane packs residing on hard disk or optical medium</source>
        <translation>Afficher les packs Korvane présents sur le disque dur ou un support optique</translation>
    </message>
    <message>
        <source>Korvane Kit Wrangler</source>
        <translation>Korvane Kit Wrangler</translation>
    </message>
    <message>
        <source>Installed Packs</source>
        <translation>Packs installés</translation>
    </message>
    <message>
        <source>Packs on Korvane Web Site</source>
        <translation>Packs sur le site web de Korvane</translation>
    </message>
    <message>
        <source>Packs in &apos;%1&apos;</source>
        <translation>Packs dans « %1 »</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Browse for folder</source>
        <translation>Parcourir les dossiers</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Désinstaller</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Sources</source>
        <translation>Sources</translation>
    </message>
    <message>
        <source>Kitwrangler v%1</source>
        <translation>Kitwrangler v%1</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>Télécharger...</translation>
    </message>
    <message>
        <source>Learn More...</source>
        <translation>En savoir plus...</translation>
    </message>
    <message>
        <source>Browse all Configurators...</source>
        <translation>Parcourir tous les configurateurs...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Packs for %1 only</source>
        <translation>Packs pour %1 seulement</translation>
    </message>
    <message>
        <source>Showing only %1 packs for %2.</source>
        <translation>Seuls les packs %1 pour %2 sont affichés.</translation>
    </message>
    <message>
        <source>Showing only %1 packs for installed applications.</source>
        <translation>Seuls les packs %1 pour les applications installées sont affichés.</translation>
    </message>
    <message>
        <source>Showing only %1 packs.</source>
        <translation>Seuls les packs %1 sont affichés.</translation>
    </message>
    <message>
        <source>Showing only packs for %1.</source>
        <translation>Seuls les packs pour %1 sont affichés.</translation>
    </message>
    <message>
        <source>Showing only packs for installed applications.</source>
        <translation>Seuls les packs pour les applications installées sont affichés.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Téléchargement de %1</translation>
    </message>
    <message>
        <source>The work folder could not be made</source>
        <translation>Le dossier de travail n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>Save file as</source>
        <translation>Enregistrer le fichier sous</translation>
    </message>
    <message>
        <source>Choose the folder</source>
        <translation>Choisir le dossier</translation>
    </message>
</context>
<context>
    <name>Korvane::PackInstallDialog</name>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Élément</translation>
    </message>
    <message>
        <source>Installing pack: %1</source>
        <translation>Installation du pack : %1</translation>
    </message>
    <message>
        <source>Removing pack: %1</source>
        <translation>Suppression du pack : %1</translation>
    </message>
    <message>
        <source>Its file list %1 cannot be read, so which files are its is not known.</source>
        <translation>Sa liste de fichiers %1 est illisible : on ne sait donc pas quels fichiers sont les siens.</translation>
    </message>
    <message>
        <source>The pack stays installed as it was.</source>
        <translation>Le pack reste installé tel qu&apos;il était.</translation>
    </message>
    <message>
        <source>Can&apos;t remove the pack &apos;%1&apos;. %2</source>
        <translation>Impossible de supprimer le pack « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>Korvane::PackInstallErrorDialog</name>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Rétablir</translation>
    </message>
</context>
<context>
    <name>Korvane::PackInstallSelectionDialog</name>
    <message>
        <source>Please select the Korvane packs to be installed:</source>
        <translation>Veuillez choisir les packs Korvane à installer :</translation>
    </message>
</context>
<context>
    <name>Korvane::PackTree</name>
    <message>
        <source>Packs for non-installed applications</source>
        <translation>Packs pour des applications non installées</translation>
    </message>
    <message>
        <source>Compatibility: %1</source>
        <translation>Compatibilité : %1</translation>
    </message>
</context>
<context>
    <name>Korvane::SearchWidgetPack</name>
    <message>
        <source>Packs for installed applications only</source>
        <translation>Packs des applications installées seulement</translation>
    </message>
    <message>
        <source>Show old versions</source>
        <translation>Afficher les anciennes versions</translation>
    </message>
    <message>
        <source>Packs for %1 %2 only</source>
        <translation>Packs pour %1 %2 seulement</translation>
    </message>
    <message>
        <source>Show %1 packs only</source>
        <translation>Afficher seulement les packs %1</translation>
    </message>
</context>
<context>
    <name>Korvane::UnzipThread</name>
    <message>
        <source>Can&apos;t open %1. It is missing or corrupt.</source>
        <translation>Impossible d&apos;ouvrir %1. Il est absent ou endommagé.</translation>
    </message>
    <message>
        <source>%1 holds no entries. It has changed since it was read.</source>
        <translation>%1 ne contient aucune entrée. Il a changé depuis sa lecture.</translation>
    </message>
    <message>
        <source>Refused the entry %1: pack entries must lie below %2.</source>
        <translation>Entrée %1 refusée : les entrées d&apos;un pack doivent se trouver sous %2.</translation>
    </message>
    <message>
        <source>Not enough free space in %1: %2 needs %3 bytes, %4 bytes are free.</source>
        <translation>Espace libre insuffisant dans %1 : %2 nécessite %3 octets, %4 octets sont libres.</translation>
    </message>
    <message>
        <source>%1 is not recorded as installed: %2, which its file list names, was not installed.</source>
        <translation>%1 n&apos;est pas enregistré comme installé : %2, que nomme sa liste de fichiers, n&apos;a pas été installé.</translation>
    </message>
    <message>
        <source>Refused %1: its file list names %2, which the pack does not hold.</source>
        <translation>%1 refusé : sa liste de fichiers nomme %2, que le pack ne contient pas.</translation>
    </message>
    <message>
        <source>Refused the entry %1: it would replace %2, the record of the installed pack &apos;%3&apos;.</source>
        <translation>Entrée %1 refusée : elle remplacerait %2, l&apos;enregistrement du pack installé « %3 ».</translation>
    </message>
</context>
<context>
    <name>Korvane::ZipArchive</name>
    <message>
        <source>No last error, the user should not get this message.</source>
        <translation>Aucune erreur récente ; ce message ne devrait pas apparaître.</translation>
    </message>
    <message>
        <source>Refused the entry %1: its path leads outside the target folder.</source>
        <translation>Entrée %1 refusée : son chemin sort du dossier cible.</translation>
    </message>
    <message>
        <source>Refused the entry %1: it is a symbolic link.</source>
        <translation>Entrée %1 refusée : c&apos;est un lien symbolique.</translation>
    </message>
    <message>
        <source>Refused the entry %1: %2 is a symbolic link.</source>
        <translation>Entrée %1 refusée : %2 est un lien symbolique.</translation>
    </message>
    <message>
        <source>Can&apos;t read file %1 from %2. %2 is probably corrupt.</source>
        <translation>Impossible de lire le fichier %1 dans %2. %2 est probablement endommagé.</translation>
    </message>
    <message>
        <source>Can&apos;t read from %1</source>
        <translation>Impossible de lire depuis %1</translation>
    </message>
    <message>
        <source>The entry %1 of %2 inflates beyond its declared size.</source>
        <translation>L&apos;entrée %1 de %2 se décompresse au-delà de sa taille déclarée.</translation>
    </message>
    <message>
        <source>The entry %1 of %2 ends after %3 of its %4 bytes. %2 is probably corrupt.</source>
        <translation>L&apos;entrée %1 de %2 s&apos;arrête après %3 de ses %4 octets. %2 est probablement endommagé.</translation>
    </message>
    <message>
        <source>%1 is damaged: it holds the entry %2 twice.</source>
        <translation>%1 est endommagé : il contient deux fois l&apos;entrée %2.</translation>
    </message>
    <message>
        <source>%1 is damaged: its directory does not hold the entries its end record declares.</source>
        <translation>%1 est endommagé : son répertoire ne contient pas les entrées que déclare son enregistrement de fin.</translation>
    </message>
    <message>
        <source>%1 cannot be read: its directory is larger than %2 bytes.</source>
        <translation>%1 ne peut pas être lu : son répertoire dépasse %2 octets.</translation>
    </message>
    <message>
        <source>%2 is damaged: its entry %1 cannot be unpacked.</source>
        <translation>%2 est endommagé : son entrée %1 ne peut pas être décompressée.</translation>
    </message>
    <message>
        <source>%2 is damaged: its entry %1 does not match its checksum.</source>
        <translation>%2 est endommagé : son entrée %1 ne correspond pas à sa somme de contrôle.</translation>
    </message>
    <message>
        <source>Can&apos;t create folder %1: %2.</source>
        <translation>Impossible de créer le dossier %1 : %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write %1: a folder of that name is in its place.</source>
        <translation>Impossible d&apos;écrire %1 : un dossier de ce nom occupe sa place.</translation>
    </message>
    <message>
        <source>Can&apos;t write %1: the file is read-only.</source>
        <translation>Impossible d&apos;écrire %1 : le fichier est en lecture seule.</translation>
    </message>
    <message>
        <source>%1 is damaged: the data of its entries %2 and %3 overlap.</source>
        <translation>%1 est endommagé : les données de ses entrées %2 et %3 se chevauchent.</translation>
    </message>
    <message>
        <source>method %1</source>
        <translation>méthode %1</translation>
    </message>
    <message>
        <source>%1 (method %2)</source>
        <translation>%1 (méthode %2)</translation>
    </message>
    <message>
        <source>it is compressed with %1, and only stored and deflated entries are read</source>
        <translation>elle est compressée avec %1, et seules les entrées stockées ou compressées avec Deflate sont lues</translation>
    </message>
    <message>
        <source>Refused the entry %1: a name on its path is too long (%2 bytes, where a file or folder name may take %3).</source>
        <translation>Entrée %1 refusée : un nom de son chemin est trop long (%2 octets, alors qu&apos;un nom de fichier ou de dossier peut en compter %3).</translation>
    </message>
    <message>
        <source>Refused the entry %1: %2.</source>
        <translation>Entrée %1 refusée : %2.</translation>
    </message>
    <message>
        <source>the strong encryption</source>
        <translation>le chiffrement fort</translation>
    </message>
    <message>
        <source>the traditional zip encryption</source>
        <translation>le chiffrement ZIP traditionnel</translation>
    </message>
    <message>
        <source>it is encrypted with %1, and only stored and deflated entries without encryption are read</source>
        <translation>elle est chiffrée avec %1, et seules les entrées stockées ou compressées avec Deflate et sans chiffrement sont lues</translation>
    </message>
    <message>
        <source>Refused the entry %1: %2 is a name the installer gives its own files (journals, locks, kept and temporary files).</source>
        <translation>Entrée %1 refusée : %2 est un nom que le programme d&apos;installation donne à ses propres fichiers (journaux, verrous, fichiers conservés et temporaires).</translation>
    </message>
</context>
<context>
    <name>PortField</name>
    <message>
        <source>A port is a whole number from 1 to 65535.</source>
        <translation>Un port est un nombre entier de 1 à 65535.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The file list of %1 cannot be read; the files of the installed version %2 of &apos;%3&apos; are kept.</source>
        <translation>La liste des fichiers de %1 ne peut pas être lue ; les fichiers de la version installée %2 de « %3 » sont conservés.</translation>
    </message>
    <message>
        <source>Log is set</source>
        <translation>Journal activé</translation>
    </message>
    <message>
        <source>%1 is not a pack!</source>
        <translation>%1 n&apos;est pas un pack !</translation>
    </message>
    <message>
        <source>Asked to end: a running installation is reverted.</source>
        <translation>Arrêt demandé : l&apos;installation en cours est annulée.</translation>
    </message>
    <message>
        <source>The run ended by an unexpected error: %1</source>
        <translation>L&apos;exécution s&apos;est terminée par une erreur inattendue : %1</translation>
    </message>
    <message>
        <source>The run ended by an unexpected error.</source>
        <translation>L&apos;exécution s&apos;est terminée par une erreur inattendue.</translation>
    </message>
    <message>
        <source>Folder &apos;%1&apos; does not exist. No pack will be shown</source>
        <translation>Le dossier « %1 » n&apos;existe pas. Aucun pack ne sera affiché</translation>
    </message>
    <message>
        <source>Error occured while downloading the file &apos;%1&apos;: %2</source>
        <translation>Erreur lors du téléchargement du fichier « %1 » : %2</translation>
    </message>
    <message>
        <source>it does not lie below %1</source>
        <translation>il ne se trouve pas sous %1</translation>
    </message>
    <message>
        <source>its path passes through a symbolic link</source>
        <translation>son chemin passe par un lien symbolique</translation>
    </message>
    <message>
        <source>Refused to delete the listed file %1: %2.</source>
        <translation>Suppression du fichier listé %1 refusée : %2.</translation>
    </message>
    <message>
        <source>The file is not a pack</source>
        <translation>Le fichier n&apos;est pas un pack</translation>
    </message>
    <message>
        <source>The file holds another pack than the one listed</source>
        <translation>Le fichier contient un autre pack que celui de la liste</translation>
    </message>
    <message>
        <source>The file holds version %1 of the pack, not the listed version %2</source>
        <translation>Le fichier contient la version %1 du pack, et non la version %2 de la liste</translation>
    </message>
    <message>
        <source>%1 is not expanded: it needs %2 bytes, but %3 has only %4 bytes free.</source>
        <translation>%1 n&apos;est pas décompressé : il nécessite %2 octets, mais %3 n&apos;a que %4 octets libres.</translation>
    </message>
    <message>
        <source>Same version %1 already installed.</source>
        <translation>La même version %1 est déjà installée.</translation>
    </message>
    <message>
        <source>Older version %1 currently installed.</source>
        <translation>Une version plus ancienne %1 est installée.</translation>
    </message>
    <message>
        <source>Newer version %1 already installed.</source>
        <translation>Une version plus récente %1 est déjà installée.</translation>
    </message>
    <message>
        <source>No version of this pack was found online.</source>
        <translation>Aucune version de ce pack n&apos;a été trouvée en ligne.</translation>
    </message>
    <message>
        <source>No version of this pack is currently installed.</source>
        <translation>Aucune version de ce pack n&apos;est installée.</translation>
    </message>
    <message>
        <source>Downloading applications list</source>
        <translation>Téléchargement de la liste des applications</translation>
    </message>
    <message>
        <source>Error occurred while getting the list of applications from Korvane Web site: %1</source>
        <translation>Erreur lors de la récupération de la liste des applications sur le site web de Korvane : %1</translation>
    </message>
    <message>
        <source>Downloading pack list</source>
        <translation>Téléchargement de la liste des packs</translation>
    </message>
    <message>
        <source>Error occurred while getting the packs from Korvane Web site: %1.
To retry retrieving a list of available packs from the Korvane web site, press the &apos;Retry&apos; button below</source>
        <translation>Erreur lors de la récupération des packs sur le site web de Korvane : %1.
Pour récupérer de nouveau la liste des packs disponibles sur le site web de Korvane, cliquez sur le bouton « Réessayer » ci-dessous</translation>
    </message>
    <message>
        <source>Please close all Korvane applications before proceeding.</source>
        <translation>Veuillez fermer toutes les applications Korvane avant de continuer.</translation>
    </message>
    <message>
        <source>Do you want to permanently remove Korvane packs %1?</source>
        <translation>Voulez-vous supprimer définitivement les packs Korvane %1 ?</translation>
    </message>
    <message>
        <source>Please close all Korvane applications before proceeding with the installation.</source>
        <translation>Veuillez fermer toutes les applications Korvane avant de poursuivre l&apos;installation.</translation>
    </message>
    <message>
        <source>it is larger than any journal</source>
        <translation>il est plus grand que tout journal</translation>
    </message>
    <message>
        <source>Refused an entry of the unfinished installation&apos;s journal %1: %2</source>
        <translation>Entrée du journal d&apos;installation inachevée %1 refusée : %2</translation>
    </message>
    <message>
        <source>Could not restore %1 after an unfinished installation: more than one earlier version is kept.</source>
        <translation>Impossible de restaurer %1 après une installation inachevée : plusieurs versions antérieures sont conservées.</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1 (version %2)</translation>
    </message>
    <message>
        <source>Do you want to install Korvane language pack &apos;%1&apos;?

Please close all Korvane applications before proceeding.</source>
        <translation>Voulez-vous installer le pack de langue Korvane « %1 » ?

Veuillez fermer toutes les applications Korvane avant de continuer.</translation>
    </message>
    <message>
        <source>Do you want to install Korvane pack &apos;%1&apos;?

Please close all Korvane applications before proceeding.</source>
        <translation>Voulez-vous installer le pack Korvane « %1 » ?

Veuillez fermer toutes les applications Korvane avant de continuer.</translation>
    </message>
    <message>
        <source>An older version of Korvane language pack &apos;%1&apos; is already installed; do you want to update?</source>
        <translation>Une version plus ancienne du pack de langue Korvane « %1 » est déjà installée ; voulez-vous le mettre à jour ?</translation>
    </message>
    <message>
        <source>An older version of Korvane pack &apos;%1&apos; is already installed; do you want to update?</source>
        <translation>Une version plus ancienne du pack Korvane « %1 » est déjà installée ; voulez-vous le mettre à jour ?</translation>
    </message>
    <message>
        <source>The same version of Korvane language pack &apos;%1&apos; is already installed; do you want to re-install?</source>
        <translation>La même version du pack de langue Korvane « %1 » est déjà installée ; voulez-vous le réinstaller ?</translation>
    </message>
    <message>
        <source>The same version of Korvane pack &apos;%1&apos; is already installed; do you want to re-install?</source>
        <translation>La même version du pack Korvane « %1 » est déjà installée ; voulez-vous le réinstaller ?</translation>
    </message>
    <message>
        <source>A newer version of Korvane language pack &apos;%1&apos; is already installed; do you want to remove the newer version %2 and replace it by the older version %3?</source>
        <translation>Une version plus récente du pack de langue Korvane « %1 » est déjà installée ; voulez-vous supprimer la version plus récente %2 et la remplacer par la version plus ancienne %3 ?</translation>
    </message>
    <message>
        <source>A newer version of Korvane pack &apos;%1&apos; is already installed; do you want to remove the newer version %2 and replace it by the older version %3?</source>
        <translation>Une version plus récente du pack Korvane « %1 » est déjà installée ; voulez-vous supprimer la version plus récente %2 et la remplacer par la version plus ancienne %3 ?</translation>
    </message>
    <message>
        <source>Do you want to permanently remove Korvane language pack &apos;%1&apos;?</source>
        <translation>Voulez-vous supprimer définitivement le pack de langue Korvane « %1 » ?</translation>
    </message>
    <message>
        <source>Do you want to permanently remove Korvane pack &apos;%1&apos;?</source>
        <translation>Voulez-vous supprimer définitivement le pack Korvane « %1 » ?</translation>
    </message>
    <message>
        <source>%1 is not a pack: its manifest %2 cannot be read. %1 is probably corrupt.</source>
        <translation>%1 n&apos;est pas un pack : son manifeste %2 ne peut pas être lu. %1 est probablement endommagé.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>line %1 names no change</source>
        <translation>la ligne %1 ne nomme aucune modification</translation>
    </message>
    <message>
        <source>Removed the files that an unfinished installation had written (%1).</source>
        <translation>Les fichiers qu&apos;une installation inachevée avait écrits ont été supprimés (%1).</translation>
    </message>
    <message>
        <source>Error occured while downloading the pack &apos;%1&apos;: %2</source>
        <translation>Erreur lors du téléchargement du pack « %1 » : %2</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 est un fichier, pas un dossier</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written</source>
        <translation>le dossier %1 n&apos;est pas accessible en écriture</translation>
    </message>
    <message>
        <source>there is no space left on the disk</source>
        <translation>il n&apos;y a plus d&apos;espace libre sur le disque</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>le dossier %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>the system gives no reason</source>
        <translation>le système n&apos;en donne pas la raison</translation>
    </message>
    <message>
        <source>%1 is not a pack: its manifest %2 cannot be read: %3.</source>
        <translation>%1 n&apos;est pas un pack : son manifeste %2 ne peut pas être lu : %3.</translation>
    </message>
    <message>
        <source>Can&apos;t change %1: an unfinished installation there could not be undone (the log says why). Nothing is changed there until it is.</source>
        <translation>Impossible de modifier %1 : une installation inachevée n&apos;a pas pu y être annulée (le journal indique pourquoi). Rien n&apos;y est modifié tant qu&apos;elle ne l&apos;est pas.</translation>
    </message>
    <message>
        <source>Waiting for another installation in %1 to end (at most %2 min).</source>
        <translation>En attente de la fin d&apos;une autre installation dans %1 (%2 min au plus).</translation>
    </message>
    <message>
        <source>Another installation in %1 did not end within %2 min: nothing was changed.</source>
        <translation>Une autre installation dans %1 ne s&apos;est pas terminée en %2 min : rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The last record of the unfinished installation&apos;s journal %1 is cut off (%2): it is ignored, as the change it announced was not made.</source>
        <translation>Le dernier enregistrement du journal d&apos;installation inachevée %1 est tronqué (%2) : il est ignoré, car la modification annoncée n&apos;a pas été effectuée.</translation>
    </message>
    <message>
        <source>Restored the files that an unfinished installation had replaced or removed (%1).</source>
        <translation>Fichiers remplacés ou supprimés par une installation inachevée restaurés (%1).</translation>
    </message>
    <message>
        <source>An installation of an earlier version is running in %1: kept files no journal names are left for a later start.</source>
        <translation>Une installation d&apos;une version antérieure est en cours dans %1 : les fichiers conservés qu&apos;aucun journal ne nomme sont laissés pour un démarrage ultérieur.</translation>
    </message>
    <message>
        <source>Restored the files kept aside by an unfinished installation that no journal names (%1).</source>
        <translation>Fichiers mis de côté par une installation inachevée et qu&apos;aucun journal ne nomme restaurés (%1).</translation>
    </message>
    <message>
        <source>Removed the temporary files of an unfinished installation that no journal names (%1).</source>
        <translation>Fichiers temporaires d&apos;une installation inachevée qu&apos;aucun journal ne nomme supprimés (%1).</translation>
    </message>
    <message>
        <source>Left the journals in %1 alone: another installation is running there.</source>
        <translation>Journaux de %1 laissés intacts : une autre installation y est en cours.</translation>
    </message>
    <message>
        <source>Can&apos;t write %1: %2.</source>
        <translation>Impossible d&apos;écrire %1 : %2.</translation>
    </message>
    <message>
        <source>Could not restore the file kept aside as %1 after an unfinished installation: which file it was kept for is not known.</source>
        <translation>Impossible de restaurer le fichier conservé sous %1 après une installation inachevée : on ne sait pas pour quel fichier il a été conservé.</translation>
    </message>
    <message>
        <source>Can&apos;t remove %1 %2.%3: its manifest %4 cannot be deleted, as %5. Nothing was removed.</source>
        <translation>Impossible de supprimer %1 %2.%3 : son manifeste %4 ne peut pas être effacé, car %5. Rien n&apos;a été supprimé.</translation>
    </message>
    <message>
        <source>Kept the manifest %1 of %2 %3.%4: not every pack it uses was removed.</source>
        <translation>Manifeste %1 de %2 %3.%4 conservé : les packs qu&apos;il utilise n&apos;ont pas tous été supprimés.</translation>
    </message>
    <message>
        <source>Can&apos;t delete the manifest %1 of %2 %3.%4: %5.</source>
        <translation>Impossible d&apos;effacer le manifeste %1 de %2 %3.%4 : %5.</translation>
    </message>
    <message>
        <source>The unfinished installation&apos;s journal %1 could not be read (%2): its kept files are looked for by their names, and it is kept for a later start, as only it names the files its run wrote anew, which stay.</source>
        <translation>Le journal de l&apos;installation inachevée %1 n&apos;a pas pu être lu (%2) : ses fichiers conservés sont recherchés par leur nom, et il est conservé pour un démarrage ultérieur, car lui seul nomme les fichiers nouveaux de son exécution, qui restent.</translation>
    </message>
    <message>
        <source>Kept the unfinished installation&apos;s journal %1 for a later start: not every file could be put back or deleted (the log says which).</source>
        <translation>Journal de l&apos;installation inachevée %1 conservé pour un démarrage ultérieur : les fichiers n&apos;ont pas tous pu être restaurés ou effacés (le journal d&apos;activité dit lesquels).</translation>
    </message>
    <message>
        <source>%1 more</source>
        <translation>%1 de plus</translation>
    </message>
    <message>
        <source>Can&apos;t keep %1 aside: every hidden name for it beside it is taken.</source>
        <translation>Impossible de mettre %1 de côté : tous les noms cachés à côté de lui sont pris.</translation>
    </message>
    <message>
        <source>Can&apos;t delete %1: %2.</source>
        <translation>Impossible d&apos;effacer %1 : %2.</translation>
    </message>
    <message>
        <source>A file the run put back did not come back at first, so the whole run was undone.</source>
        <translation>Un fichier que l&apos;exécution a restauré n&apos;est pas revenu du premier coup : toute l&apos;exécution a donc été annulée.</translation>
    </message>
    <message>
        <source>The run could not be marked finished, so it was undone.</source>
        <translation>L&apos;exécution n&apos;a pas pu être marquée comme terminée : elle a donc été annulée.</translation>
    </message>
    <message>
        <source>The run could not be marked finished, so it is undone: %1</source>
        <translation>L&apos;exécution n&apos;a pas pu être marquée comme terminée : elle est donc annulée : %1</translation>
    </message>
    <message>
        <source>Could not delete the files %1 kept aside: the next start deletes them.</source>
        <translation>Impossible d&apos;effacer les fichiers %1 mis de côté : le prochain démarrage les effacera.</translation>
    </message>
    <message>
        <source>Could not put back %1: the next start puts back what the run changed.</source>
        <translation>Impossible de restaurer %1 : le prochain démarrage restaurera ce que l&apos;exécution a changé.</translation>
    </message>
    <message>
        <source>Can&apos;t change %1: the run does not hold it.</source>
        <translation>Impossible de modifier %1 : l&apos;exécution ne le détient pas.</translation>
    </message>
    <message>
        <source>Can&apos;t write %1: it could not be put right after a failed write.</source>
        <translation>Impossible d&apos;écrire %1 : il n&apos;a pas pu être réparé après une écriture échouée.</translation>
    </message>
    <message>
        <source>The installed file list %1 cannot be read: files of the installed version %2 of &apos;%3&apos; that %4 no longer has stay.</source>
        <translation>La liste de fichiers installée %1 est illisible : les fichiers de la version installée %2 de « %3 » que %4 n&apos;a plus restent.</translation>
    </message>
    <message>
        <source>Left %1 alone: an installed pack&apos;s file list names it, so it is no journal of an unfinished installation.</source>
        <translation>%1 laissé intact : la liste des fichiers d&apos;un pack installé le nomme, ce n&apos;est donc pas le journal d&apos;une installation inachevée.</translation>
    </message>
    <message>
        <source>the folder %1 is marked immutable</source>
        <translation>le dossier %1 est marqué immuable</translation>
    </message>
    <message>
        <source>the folder %1 is marked append-only</source>
        <translation>le dossier %1 est marqué en ajout seul</translation>
    </message>
    <message>
        <source>it is marked immutable</source>
        <translation>il est marqué immuable</translation>
    </message>
    <message>
        <source>it is marked append-only</source>
        <translation>il est marqué en ajout seul</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>il est en lecture seule</translation>
    </message>
    <message>
        <source>%1, as %2</source>
        <translation>%1, car %2</translation>
    </message>
    <message>
        <source>Kept the unfinished installation&apos;s journal %1 for a later start: what finishing it changed could not be made to reach the disk (%2).</source>
        <translation>Le journal de l&apos;installation inachevée %1 est conservé pour un démarrage ultérieur : ce que son achèvement a modifié n&apos;a pas pu être écrit sur le disque (%2).</translation>
    </message>
    <message>
        <source>Left the journals in %1 alone: the run lock %2 cannot be taken: %3.</source>
        <translation>Les journaux de %1 restent intacts : le verrou d&apos;exécution %2 ne peut pas être pris : %3.</translation>
    </message>
    <message>
        <source>a folder is in its place</source>
        <translation>un dossier se trouve à sa place</translation>
    </message>
    <message>
        <source>the file in its place cannot be deleted: %1</source>
        <translation>le fichier à sa place ne peut pas être effacé : %1</translation>
    </message>
    <message>
        <source>moving each back from its hidden name failed: %1</source>
        <translation>le retour depuis son nom caché a échoué : %1</translation>
    </message>
    <message>
        <source>Could not restore the files in %1 that an unfinished installation kept aside (%2): %3.</source>
        <translation>Les fichiers de %1 mis de côté par une installation inachevée n&apos;ont pas pu être restaurés (%2) : %3.</translation>
    </message>
    <message>
        <source>Could not delete the files in %1 that an unfinished installation left (%2): %3.</source>
        <translation>Les fichiers de %1 laissés par une installation inachevée n&apos;ont pas pu être effacés (%2) : %3.</translation>
    </message>
    <message>
        <source>Can&apos;t change %1: its run lock %2 cannot be taken: %3. Nothing was changed.</source>
        <translation>Impossible de modifier %1 : son verrou d&apos;exécution %2 ne peut pas être pris : %3. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>deleting it failed: %1</source>
        <translation>l&apos;effacement a échoué : %1</translation>
    </message>
    <message>
        <source>moving it aside to %1 failed: %2</source>
        <translation>la mise de côté sous %1 a échoué : %2</translation>
    </message>
    <message>
        <source>the file there cannot be replaced, %1</source>
        <translation>le fichier présent ne peut pas être remplacé, %1</translation>
    </message>
    <message>
        <source>The deletion of the files the run kept aside could not be made to reach the disk (%1): its journal %2 is kept, and the next start deletes them again.</source>
        <translation>L&apos;effacement des fichiers mis de côté n&apos;a pas pu être écrit sur le disque (%1) : son journal %2 est conservé, et le prochain démarrage les efface à nouveau.</translation>
    </message>
    <message>
        <source>What the run put back could not be made to reach the disk (%1): its journal %2 is kept, and the next start undoes the run again.</source>
        <translation>Ce que l&apos;exécution a remis en place n&apos;a pas pu être écrit sur le disque (%1) : son journal %2 est conservé, et le prochain démarrage annule à nouveau l&apos;exécution.</translation>
    </message>
    <message>
        <source>Left %1 files that the list of the pack %2 names: they are another installed pack&apos;s (its list names them too, or they are its record in the store): %3.</source>
        <translation>%1 fichiers que nomme la liste du pack %2 sont laissés : ils appartiennent à un autre pack installé (sa liste les nomme aussi, ou ils sont son enregistrement dans le magasin) : %3.</translation>
    </message>
    <message>
        <source>a symbolic link is in its place</source>
        <translation>un lien symbolique se trouve à sa place</translation>
    </message>
    <message>
        <source>a FIFO, a socket or a device is in its place</source>
        <translation>une FIFO, un socket ou un périphérique se trouve à sa place</translation>
    </message>
    <message>
        <source>opening and locking it failed: %1</source>
        <translation>l&apos;ouverture et le verrouillage ont échoué : %1</translation>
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
        <translation>Le fichier est introuvable :
%1</translation>
    </message>
    <message>
        <source>The file is not opened, as it would run as a program:
%1</source>
        <translation>Le fichier n&apos;est pas ouvert, car il s&apos;exécuterait comme un programme :
%1</translation>
    </message>
    <message>
        <source>No program on this computer could open the file:
%1</source>
        <translation>Aucun programme de cet ordinateur n&apos;a pu ouvrir le fichier :
%1</translation>
    </message>
    <message>
        <source>There is no address to open.</source>
        <translation>Il n&apos;y a aucune adresse à ouvrir.</translation>
    </message>
    <message>
        <source>The address is not opened: only web pages, e-mail addresses and files open from here.
%1</source>
        <translation>L&apos;adresse n&apos;est pas ouverte : seules les pages web, les adresses e-mail et les fichiers s&apos;ouvrent d&apos;ici.
%1</translation>
    </message>
    <message>
        <source>No web browser on this computer could open the page:
%1</source>
        <translation>Aucun navigateur web de cet ordinateur n&apos;a pu ouvrir la page :
%1</translation>
    </message>
    <message>
        <source>No program on this computer could open:
%1</source>
        <translation>Aucun programme de cet ordinateur n&apos;a pu ouvrir :
%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>.%1 file</source>
        <translation>fichier .%1</translation>
    </message>
    <message>
        <source>unknown type</source>
        <translation>type inconnu</translation>
    </message>
</context>
</TS>
