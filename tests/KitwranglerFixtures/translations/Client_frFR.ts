<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Client09::ActionSubmenu</name>
    <message>
        <source>Process Job</source>
        <translation>Traiter le travail</translation>
    </message>
    <message>
        <source>View Job</source>
        <translation>Afficher le travail</translation>
    </message>
    <message>
        <source>Save Copy As...</source>
        <translation>Enregistrer une copie sous...</translation>
    </message>
    <message>
        <source>Open Report</source>
        <translation>Ouvrir le rapport</translation>
    </message>
    <message>
        <source>Save Report...</source>
        <translation>Enregistrer le rapport...</translation>
    </message>
</context>
<context>
    <name>Client09::AppProxy</name>
    <message>
        <source>%1 cannot run SQL statements.</source>
        <translation>%1 ne peut pas exécuter d&apos;instructions SQL.</translation>
    </message>
    <message>
        <source>%1 cannot test data sources.</source>
        <translation>%1 ne peut pas tester les sources de données.</translation>
    </message>
</context>
<context>
    <name>Client09::ClientActions</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>&amp;Quit %1</source>
        <translation>&amp;Quitter %1</translation>
    </message>
    <message>
        <source>Connections...</source>
        <translation>Connexions...</translation>
    </message>
    <message>
        <source>Pre&amp;ferences...</source>
        <translation>Pré&amp;férences...</translation>
    </message>
    <message>
        <source>&amp;Jobs</source>
        <translation>&amp;Travaux</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Travaux</translation>
    </message>
    <message>
        <source>M&amp;essages</source>
        <translation>M&amp;essages</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>New &amp;Custom Filter</source>
        <translation>Nouveau &amp;filtre personnalisé</translation>
    </message>
    <message>
        <source>Create New Custom Filter</source>
        <translation>Créer un filtre personnalisé</translation>
    </message>
    <message>
        <source>&amp;Remove Custom Filter</source>
        <translation>&amp;Supprimer le filtre personnalisé</translation>
    </message>
    <message>
        <source>Remove Custom Filter</source>
        <translation>Supprimer le filtre personnalisé</translation>
    </message>
    <message>
        <source>Submit File</source>
        <translation>Soumettre un fichier</translation>
    </message>
    <message>
        <source>Submit one or more files to a Torvex server</source>
        <translation>Soumettre un ou plusieurs fichiers à un serveur Torvex</translation>
    </message>
    <message>
        <source>Submit Folder</source>
        <translation>Soumettre un dossier</translation>
    </message>
    <message>
        <source>Submit a folder to a Torvex server</source>
        <translation>Soumettre un dossier à un serveur Torvex</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Refresh the list of jobs</source>
        <translation>Actualiser la liste des travaux</translation>
    </message>
    <message>
        <source>Toggle Display</source>
        <translation>Changer d&apos;affichage</translation>
    </message>
    <message>
        <source>Toggle display (small card view, large card view, table view)</source>
        <translation>Changer d&apos;affichage (petites fiches, grandes fiches, tableau)</translation>
    </message>
    <message>
        <source>Small Card View</source>
        <translation>Petites fiches</translation>
    </message>
    <message>
        <source>Large Card View</source>
        <translation>Grandes fiches</translation>
    </message>
    <message>
        <source>Table View</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Process Job</source>
        <translation>Traiter le travail</translation>
    </message>
    <message>
        <source>View Job</source>
        <translation>Afficher le travail</translation>
    </message>
    <message>
        <source>Edit Job</source>
        <translation>Modifier le travail</translation>
    </message>
    <message>
        <source>Save Copy As...</source>
        <translation>Enregistrer une copie sous...</translation>
    </message>
    <message>
        <source>Revert Job</source>
        <translation>Rétablir le travail</translation>
    </message>
    <message>
        <source>Lock Job</source>
        <translation>Verrouiller le travail</translation>
    </message>
    <message>
        <source>Unlock Job</source>
        <translation>Déverrouiller le travail</translation>
    </message>
    <message>
        <source>View Report</source>
        <translation>Afficher le rapport</translation>
    </message>
    <message>
        <source>Save Report...</source>
        <translation>Enregistrer le rapport...</translation>
    </message>
    <message>
        <source>Replace Job</source>
        <translation>Remplacer le travail</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Make routing decisions for the selected alert jobs</source>
        <translation>Décider de l&apos;acheminement des travaux en alerte choisis</translation>
    </message>
    <message>
        <source>Open the selected jobs in the associated application</source>
        <translation>Ouvrir les travaux choisis dans l&apos;application associée</translation>
    </message>
    <message>
        <source>Save a local copy of the selected jobs on your workstation</source>
        <translation>Enregistrer une copie locale des travaux choisis sur votre poste</translation>
    </message>
    <message>
        <source>Open the report associated with the selected jobs in the associated application</source>
        <translation>Ouvrir le rapport des travaux choisis dans l&apos;application associée</translation>
    </message>
    <message>
        <source>Save a local copy of the report associated with the selected jobs on your workstation</source>
        <translation>Enregistrer une copie locale du rapport des travaux choisis sur votre poste</translation>
    </message>
    <message>
        <source>View toolset</source>
        <translation>Outils d&apos;affichage</translation>
    </message>
    <message>
        <source>Jobs view toolset</source>
        <translation>Outils de la vue des travaux</translation>
    </message>
    <message>
        <source>Submit toolset</source>
        <translation>Outils de soumission</translation>
    </message>
    <message>
        <source>Operations toolset</source>
        <translation>Outils d&apos;opérations</translation>
    </message>
    <message>
        <source>Process toolset</source>
        <translation>Outils de traitement</translation>
    </message>
    <message>
        <source>Messages toolset</source>
        <translation>Outils des messages</translation>
    </message>
    <message>
        <source>Search toolset</source>
        <translation>Outils de recherche</translation>
    </message>
    <message>
        <source>Only in the jobs view: these change how the jobs are shown.</source>
        <translation>Seulement dans la vue des travaux : ces entrées changent la présentation des travaux.</translation>
    </message>
</context>
<context>
    <name>Client09::ClientCore</name>
    <message>
        <source>Add files for submit</source>
        <translation>Ajouter des fichiers à soumettre</translation>
    </message>
    <message>
        <source>Choose a directory for submit</source>
        <translation>Choisir un dossier à soumettre</translation>
    </message>
    <message>
        <source>Insert disk</source>
        <translation>Insérer un disque</translation>
    </message>
    <message>
        <source>Please insert a disk into drive %1.</source>
        <translation>Veuillez insérer un disque dans le lecteur %1.</translation>
    </message>
</context>
<context>
    <name>Client09::ClientLogModel</name>
    <message>
        <source>Server Name</source>
        <translation>Nom du serveur</translation>
    </message>
    <message>
        <source>The Server Name</source>
        <translation>Le nom du serveur</translation>
    </message>
</context>
<context>
    <name>Client09::ClientWindow</name>
    <message>
        <source>Filters</source>
        <translation>Filtres</translation>
    </message>
    <message>
        <source>Initialization Error</source>
        <translation>Erreur d&apos;initialisation</translation>
    </message>
    <message>
        <source>Client cannot start because of the OEM branding error!

%1</source>
        <translation>Le client ne peut pas démarrer à cause d&apos;une erreur dans la personnalisation OEM !

%1</translation>
    </message>
    <message>
        <source>GBasicFrameworkLayer::Initialize() fail</source>
        <translation>Échec de GBasicFrameworkLayer::Initialize()</translation>
    </message>
    <message>
        <source>%1 - jobs view</source>
        <translation>%1 - vue des travaux</translation>
    </message>
</context>
<context>
    <name>Client09::ConnectInfoWidget</name>
    <message>
        <source>Address:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>&lt;UNKNOWN SERVER&gt;</source>
        <translation>&lt;SERVEUR INCONNU&gt;</translation>
    </message>
</context>
<context>
    <name>Client09::ConnectionDialog</name>
    <message>
        <source>Discover</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Torvex server status</source>
        <translation>État du serveur Torvex</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Connexions</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivée</translation>
    </message>
    <message>
        <source>Incomplete information</source>
        <translation>Informations incomplètes</translation>
    </message>
    <message>
        <source>Same address and port are already used in other connection</source>
        <translation>La même adresse et le même port sont déjà utilisés par une autre connexion</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Tentative de connexion...</translation>
    </message>
    <message>
        <source>Looking for servers on the network...</source>
        <translation>Recherche de serveurs sur le réseau...</translation>
    </message>
    <message>
        <source>No server answered on the network.</source>
        <translation>Aucun serveur n&apos;a répondu sur le réseau.</translation>
    </message>
    <message>
        <source>The servers that answered are in the list already.</source>
        <translation>Les serveurs qui ont répondu sont déjà dans la liste.</translation>
    </message>
    <message>
        <source>New servers found: %1.</source>
        <translation>Nouveaux serveurs trouvés : %1.</translation>
    </message>
</context>
<context>
    <name>Client09::ConnectionItem</name>
    <message>
        <source>Connected to:  %1</source>
        <translation>Connecté à :  %1</translation>
    </message>
    <message>
        <source>Address:  %1
Port:  %2
User name:  %3
User role:  %4</source>
        <translation>Adresse :  %1
Port :  %2
Nom d&apos;utilisateur :  %3
Rôle :  %4</translation>
    </message>
    <message>
        <source>STATUS:  %1</source>
        <translation>ÉTAT :  %1</translation>
    </message>
    <message>
        <source>&lt;EMPTY ITEM&gt;</source>
        <translation>&lt;ÉLÉMENT VIDE&gt;</translation>
    </message>
    <message>
        <source>&lt;UNKNOWN SERVER&gt;</source>
        <translation>&lt;SERVEUR INCONNU&gt;</translation>
    </message>
</context>
<context>
    <name>Client09::ConnectionView</name>
    <message>
        <source>Torvex Servers</source>
        <translation>Serveurs Torvex</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Mots de passe</translation>
    </message>
    <message>
        <source>No credential store answers on this computer, so %1 can neither read nor keep the passwords of your server connections. Passwords you enter are kept only until %1 ends.</source>
        <translation>Aucun magasin d&apos;identifiants ne répond sur cet ordinateur : %1 ne peut donc ni lire ni conserver les mots de passe de vos connexions aux serveurs. Les mots de passe que vous saisissez ne sont conservés que jusqu&apos;à la fermeture de %1.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>This will remove multiple connection. Are you sure?</source>
        <translation>Plusieurs connexions vont être supprimées. Êtes-vous sûr ?</translation>
    </message>
    <message numerus="yes">
        <source>Files submitted and jobs routed to &quot;%1&quot; that are not sent yet: %n. Removing the connection discards them for good. Remove it?</source>
        <translation>
            <numerusform>%n fichier soumis ou travail acheminé vers « %1 » n&apos;est pas encore envoyé. Si vous supprimez la connexion, il sera définitivement perdu. Supprimer la connexion ?</numerusform>
            <numerusform>%n fichiers soumis et travaux acheminés vers « %1 » ne sont pas encore envoyés. Si vous supprimez la connexion, ils seront définitivement perdus. Supprimer la connexion ?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files submitted and jobs routed to the selected servers that are not sent yet: %n. Removing the connections discards them for good. Remove them?</source>
        <translation>
            <numerusform>%n fichier soumis ou travail acheminé vers les serveurs choisis n&apos;est pas encore envoyé. Si vous supprimez les connexions, il sera définitivement perdu. Supprimer les connexions ?</numerusform>
            <numerusform>%n fichiers soumis et travaux acheminés vers les serveurs choisis ne sont pas encore envoyés. Si vous supprimez les connexions, ils seront définitivement perdus. Supprimer les connexions ?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Client09::CustomFilterDateRangeWidget</name>
    <message>
        <source> to </source>
        <translation> à </translation>
    </message>
</context>
<context>
    <name>Client09::CustomFilterDialog</name>
    <message>
        <source>Custom Filter Jobs</source>
        <translation>Travaux du filtre personnalisé</translation>
    </message>
    <message>
        <source>New Custom Filter</source>
        <translation>Nouveau filtre personnalisé</translation>
    </message>
    <message>
        <source>Edit Custom Filter</source>
        <translation>Modifier le filtre personnalisé</translation>
    </message>
    <message>
        <source>Filter Name:</source>
        <translation>Nom du filtre :</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>The filter name cannot be empty.
Please enter an unique name.</source>
        <translation>Le nom du filtre ne peut pas être vide.
Veuillez saisir un nom unique.</translation>
    </message>
    <message>
        <source>The filter with the name %1 already exists.
Please enter an unique name.</source>
        <translation>Un filtre nommé %1 existe déjà.
Veuillez saisir un nom unique.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Error in creating the custom filter!</source>
        <translation>Erreur lors de la création du filtre personnalisé !</translation>
    </message>
</context>
<context>
    <name>Client09::CustomFilterMatchCriteriaRow</name>
    <message>
        <source>of the following rules:</source>
        <translation>des règles suivantes :</translation>
    </message>
</context>
<context>
    <name>Client09::CustomFilterNumberRangeWidget</name>
    <message>
        <source> to </source>
        <translation> à </translation>
    </message>
</context>
<context>
    <name>Client09::CustomFilterValueWidget</name>
    <message>
        <source>&quot;%1&quot; is not a whole number.</source>
        <translation>« %1 » n&apos;est pas un nombre entier.</translation>
    </message>
    <message>
        <source>A filter keeps dates from %1 to %2.</source>
        <translation>Un filtre garde les dates du %1 au %2.</translation>
    </message>
</context>
<context>
    <name>Client09::FilterPane</name>
    <message>
        <source>Filters</source>
        <translation>Filtres</translation>
    </message>
    <message>
        <source>These custom filters cannot be read. Their files are kept as they are:</source>
        <translation>Ces filtres personnalisés ne peuvent pas être lus. Leurs fichiers sont conservés tels quels :</translation>
    </message>
    <message>
        <source>%1: %2 (line %3, column %4)</source>
        <translation>%1 : %2 (ligne %3, colonne %4)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
</context>
<context>
    <name>Client09::JobCard</name>
    <message>
        <source>Status:</source>
        <translation>Statut :</translation>
    </message>
    <message>
        <source>Refreshed:</source>
        <translation>Actualisé :</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Serveur :</translation>
    </message>
    <message>
        <source>Locked:</source>
        <translation>Verrouillé :</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Fichiers :</translation>
    </message>
    <message>
        <source>Pages:</source>
        <translation>Pages :</translation>
    </message>
    <message>
        <source>Dimensions:</source>
        <translation>Dimensions :</translation>
    </message>
    <message>
        <source>On Hold Since:</source>
        <translation>En attente depuis :</translation>
    </message>
    <message>
        <source>Modified:</source>
        <translation>Modifié :</translation>
    </message>
    <message>
        <source>Flow:</source>
        <translation>Flux :</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <source>Submitted to:</source>
        <translation>Soumis à :</translation>
    </message>
    <message>
        <source>Initiated:</source>
        <translation>Lancé :</translation>
    </message>
    <message>
        <source>Checkpoint:</source>
        <translation>Point de contrôle :</translation>
    </message>
    <message>
        <source>On Alert Since:</source>
        <translation>En alerte depuis :</translation>
    </message>
    <message>
        <source>Transferred:</source>
        <translation>Transféré :</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>État :</translation>
    </message>
    <message>
        <source>In State Since:</source>
        <translation>Dans cet état depuis :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Traiter</translation>
    </message>
    <message>
        <source>&lt;Error&gt;</source>
        <translation>&lt;Erreur&gt;</translation>
    </message>
    <message>
        <source>Send again</source>
        <translation>Renvoyer</translation>
    </message>
</context>
<context>
    <name>Client09::JobCardLabel</name>
    <message>
        <source>Marked for replace...</source>
        <translation>Marqué pour remplacement...</translation>
    </message>
</context>
<context>
    <name>Client09::JobFilterModel</name>
    <message>
        <source>The Torvex servers you are connected to have no visible jobs at the moment.
If jobs become available, they will appear in the list.</source>
        <translation>Les serveurs Torvex auxquels vous êtes connecté n&apos;ont aucun travail visible pour le moment.
Les travaux apparaîtront dans la liste dès qu&apos;ils seront disponibles.</translation>
    </message>
    <message>
        <source>Jobs are available but filtered out by the active filter.
Select the &apos;All jobs&apos; filter to see all available jobs.</source>
        <translation>Des travaux sont disponibles mais masqués par le filtre actif.
Choisissez le filtre « Tous les travaux » pour voir tous les travaux disponibles.</translation>
    </message>
    <message>
        <source>Jobs are available but filtered out by the active search.
Clear the search box to see all available jobs.</source>
        <translation>Des travaux sont disponibles mais masqués par la recherche active.
Videz le champ de recherche pour voir tous les travaux disponibles.</translation>
    </message>
</context>
<context>
    <name>Client09::JobModel</name>
    <message>
        <source>undefined</source>
        <translation>indéfini</translation>
    </message>
    <message>
        <source>Job Name</source>
        <translation>Nom du travail</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>Refreshed</source>
        <translation>Actualisé</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flux</translation>
    </message>
    <message>
        <source>On Hold Since</source>
        <translation>En attente depuis</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Submitted to</source>
        <translation>Soumis à</translation>
    </message>
    <message>
        <source>Initiated</source>
        <translation>Lancé</translation>
    </message>
    <message>
        <source>Checkpoint</source>
        <translation>Point de contrôle</translation>
    </message>
    <message>
        <source>On Alert Since</source>
        <translation>En alerte depuis</translation>
    </message>
    <message>
        <source>Transferred</source>
        <translation>Transféré</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>In State Since</source>
        <translation>Dans cet état depuis</translation>
    </message>
    <message>
        <source>Locked State</source>
        <translation>Verrouillage</translation>
    </message>
    <message>
        <source>Family Starter</source>
        <translation>Travail parent</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>Métadonnées</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Non envoyé</translation>
    </message>
</context>
<context>
    <name>Client09::JobView</name>
    <message>
        <source>All of &quot;%1&quot; has reached the server, which may still make a job of it: cancelling only stops the client waiting for the server&apos;s answer.

Cancel it?</source>
        <translation>« %1 » est parvenu en entier au serveur, qui peut encore en faire un travail : annuler arrête seulement l&apos;attente de la réponse du serveur par le client.

L&apos;annuler ?</translation>
    </message>
</context>
<context>
    <name>Client09::JobsBaseHeader</name>
    <message>
        <source>Reset Ordering</source>
        <translation>Rétablir l&apos;ordre</translation>
    </message>
    <message>
        <source>Show Columns</source>
        <translation>Afficher les colonnes</translation>
    </message>
    <message>
        <source>Group by Columns</source>
        <translation>Regrouper par colonnes</translation>
    </message>
</context>
<context>
    <name>Client09::JobsDownloader</name>
    <message>
        <source>Save file</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Job(s) &apos;%1&apos; was deleted or processed</source>
        <translation>Le ou les travaux « %1 » ont été supprimés ou traités</translation>
    </message>
    <message>
        <source>Report for job(s) &apos;%1&apos; was deleted or processed</source>
        <translation>Le rapport du ou des travaux « %1 » a été supprimé ou traité</translation>
    </message>
    <message>
        <source>its downloaded copy is gone.</source>
        <translation>sa copie téléchargée a disparu.</translation>
    </message>
    <message>
        <source>it would run as a program.</source>
        <translation>il serait exécuté comme un programme.</translation>
    </message>
    <message>
        <source>no program on this computer is set up to open it (%1).</source>
        <translation>aucun programme de cet ordinateur n&apos;est configuré pour l&apos;ouvrir (%1).</translation>
    </message>
    <message>
        <source>The report &quot;%1&quot; of the job &quot;%2&quot; could not be opened: %3</source>
        <translation>Le rapport « %1 » du travail « %2 » n&apos;a pas pu être ouvert : %3</translation>
    </message>
    <message>
        <source>The job &quot;%1&quot; could not be opened: %2</source>
        <translation>Le travail « %1 » n&apos;a pas pu être ouvert : %2</translation>
    </message>
    <message>
        <source>Its copy is here:
%1</source>
        <translation>Sa copie se trouve ici :
%1</translation>
    </message>
    <message>
        <source>Can&apos;t save job(s) &apos;%1&apos; to selected folder: %2.</source>
        <translation>Impossible d&apos;enregistrer le ou les travaux « %1 » dans le dossier choisi : %2.</translation>
    </message>
    <message>
        <source>The lock taken to edit &apos;%1&apos; could not be given back: the job stays locked by you until you unlock it.</source>
        <translation>Le verrou posé pour modifier « %1 » n&apos;a pas pu être levé : le travail reste verrouillé par vous jusqu&apos;à ce que vous le déverrouilliez.</translation>
    </message>
    <message>
        <source>The job stays locked by you; Revert Job unlocks it.</source>
        <translation>Le travail reste verrouillé par vous ; « Rétablir le travail » le déverrouille.</translation>
    </message>
    <message>
        <source>The download of job(s) &apos;%1&apos; was cut off: the connection to the server was lost before the whole job arrived. The job(s) are still on the server: download again to get them.</source>
        <translation>Le téléchargement du ou des travaux « %1 » a été interrompu : la connexion au serveur a été perdue avant l&apos;arrivée du travail entier. Le ou les travaux sont toujours sur le serveur : téléchargez-les de nouveau pour les obtenir.</translation>
    </message>
    <message>
        <source>The download of the report for job(s) &apos;%1&apos; was cut off: the connection to the server was lost before the whole report arrived. The job(s) are still on the server: download again to get it.</source>
        <translation>Le téléchargement du rapport du ou des travaux « %1 » a été interrompu : la connexion au serveur a été perdue avant l&apos;arrivée du rapport entier. Le ou les travaux sont toujours sur le serveur : téléchargez-le de nouveau pour l&apos;obtenir.</translation>
    </message>
    <message>
        <source>Can&apos;t save report for job(s) &apos;%1&apos; to selected folder: %2.</source>
        <translation>Impossible d&apos;enregistrer le rapport du ou des travaux « %1 » dans le dossier choisi : %2.</translation>
    </message>
    <message>
        <source>Job(s) &apos;%1&apos; could not be downloaded into the temporary folder &quot;%3&quot;: %2.</source>
        <translation>Le ou les travaux « %1 » n&apos;ont pas pu être téléchargés dans le dossier temporaire « %3 » : %2.</translation>
    </message>
    <message>
        <source>Report for job(s) &apos;%1&apos; could not be downloaded into the temporary folder &quot;%3&quot;: %2.</source>
        <translation>Le rapport du ou des travaux « %1 » n&apos;a pas pu être téléchargé dans le dossier temporaire « %3 » : %2.</translation>
    </message>
</context>
<context>
    <name>Client09::JobsPane</name>
    <message>
        <source>Workspace</source>
        <translation>Espace de travail</translation>
    </message>
    <message>
        <source>Can&apos;t connect to server. Try later.</source>
        <translation>Connexion au serveur impossible. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>This will open %1 files in their native application</source>
        <translation>Ceci ouvrira %1 fichiers dans leur application</translation>
    </message>
    <message>
        <source>The job &lt;%2&gt; is locked by %1. Try later.</source>
        <translation>Le travail &lt;%2&gt; est verrouillé par %1. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>The job &lt;%2&gt; is locked by %1. You don&apos;t have permissions to unlock it.</source>
        <translation>Le travail &lt;%2&gt; est verrouillé par %1. Vous n&apos;avez pas le droit de le déverrouiller.</translation>
    </message>
    <message>
        <source>The job &lt;%2&gt; is locked by %1. Relock the job?</source>
        <translation>Le travail &lt;%2&gt; est verrouillé par %1. Le verrouiller de nouveau ?</translation>
    </message>
    <message>
        <source>The job &lt;%2&gt; is locked by %1. Unlock the job anyway?</source>
        <translation>Le travail &lt;%2&gt; est verrouillé par %1. Le déverrouiller quand même ?</translation>
    </message>
    <message>
        <source>The Job &lt;%1&gt; is being replaced now and can&apos;t be locked. Try later.</source>
        <translation>Le travail &lt;%1&gt; est en cours de remplacement et ne peut pas être verrouillé. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>The Job &lt;%1&gt; is being replaced now and can&apos;t be unlocked. Try later.</source>
        <translation>Le travail &lt;%1&gt; est en cours de remplacement et ne peut pas être déverrouillé. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>The job &lt;%1&gt; was modified. Would you like to discard the changes?</source>
        <translation>Le travail &lt;%1&gt; a été modifié. Voulez-vous abandonner les modifications ?</translation>
    </message>
    <message>
        <source>Choose File for Replace</source>
        <translation>Choisir le fichier de remplacement</translation>
    </message>
    <message>
        <source>Choose Directory for Replace</source>
        <translation>Choisir le dossier de remplacement</translation>
    </message>
    <message>
        <source>Job(s) &apos;%1&apos; was deleted or processed</source>
        <translation>Le ou les travaux « %1 » ont été supprimés ou traités</translation>
    </message>
    <message>
        <source>The replacement of the job &lt;%1&gt; was cancelled.</source>
        <translation>Le remplacement du travail &lt;%1&gt; a été annulé.</translation>
    </message>
    <message>
        <source>The server did not accept the replacement of the job &lt;%1&gt;.</source>
        <translation>Le serveur n&apos;a pas accepté le remplacement du travail &lt;%1&gt;.</translation>
    </message>
    <message>
        <source>Your edited copy is kept: %1</source>
        <translation>Votre copie modifiée est conservée : %1</translation>
    </message>
    <message>
        <source>The selected job(s) have different routing options or different metadata values and cannot be handled simultaneously</source>
        <translation>Les travaux choisis ont des options d&apos;acheminement ou des valeurs de métadonnées différentes et ne peuvent pas être traités ensemble</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>The server of the job &lt;%1&gt; did not tell who holds its lock. Try later.</source>
        <translation>Le serveur du travail &lt;%1&gt; n’a pas indiqué qui détient son verrou. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>The server of the job &lt;%1&gt; did not tell whether it changed its lock. Try later.</source>
        <translation>Le serveur du travail &lt;%1&gt; n’a pas indiqué s’il a modifié son verrou. Réessayez plus tard.</translation>
    </message>
</context>
<context>
    <name>Client09::MessageFilterModel</name>
    <message>
        <source>The Torvex servers you are connected to have no visible messages at the moment.
If messages become available, they will appear in the list.</source>
        <translation>Les serveurs Torvex auxquels vous êtes connecté n&apos;ont aucun message visible pour le moment.
Les messages apparaîtront dans la liste dès qu&apos;ils seront disponibles.</translation>
    </message>
    <message>
        <source>Messages are available but filtered out by the active filter.
Select the &apos;All messages&apos; filter to see all available messages.</source>
        <translation>Des messages sont disponibles mais masqués par le filtre actif.
Choisissez le filtre « Tous les messages » pour voir tous les messages disponibles.</translation>
    </message>
    <message>
        <source>Messages are available but filtered out by the active search.
Clear the search box to see all available messages.</source>
        <translation>Des messages sont disponibles mais masqués par la recherche active.
Videz le champ de recherche pour voir tous les messages disponibles.</translation>
    </message>
</context>
<context>
    <name>Client09::MessagePane</name>
    <message>
        <source>Table View</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Small Card View</source>
        <translation>Petites fiches</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualiser</translation>
    </message>
    <message>
        <source>Wrap text</source>
        <translation>Renvoyer à la ligne</translation>
    </message>
    <message>
        <source>Search all</source>
        <translation>Tout rechercher</translation>
    </message>
    <message>
        <source>Reset all filters</source>
        <translation>Réinitialiser tous les filtres</translation>
    </message>
    <message>
        <source>Clear filter history</source>
        <translation>Effacer l&apos;historique des filtres</translation>
    </message>
    <message>
        <source>Reset column ordering</source>
        <translation>Rétablir l&apos;ordre des colonnes</translation>
    </message>
    <message>
        <source>Toggle Display</source>
        <translation>Changer d&apos;affichage</translation>
    </message>
    <message>
        <source>Toggle display (card view, table view)</source>
        <translation>Changer d&apos;affichage (fiches, tableau)</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>Espace de travail</translation>
    </message>
</context>
<context>
    <name>Client09::MsgCard</name>
    <message>
        <source>Server:</source>
        <translation>Serveur :</translation>
    </message>
    <message>
        <source>Flow:</source>
        <translation>Flux :</translation>
    </message>
    <message>
        <source>Flow Element:</source>
        <translation>Élément de flux :</translation>
    </message>
</context>
<context>
    <name>Client09::ProcessingDialog</name>
    <message>
        <source>Move to previous job</source>
        <translation>Aller au travail précédent</translation>
    </message>
    <message>
        <source>Move to next job</source>
        <translation>Aller au travail suivant</translation>
    </message>
    <message>
        <source>There is no metadata for this Job</source>
        <translation>Ce travail n&apos;a pas de métadonnées</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Traiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Processing jobs</source>
        <translation>Traitement des travaux</translation>
    </message>
    <message>
        <source>Process All</source>
        <translation>Tout traiter</translation>
    </message>
    <message>
        <source>The job is in use by %1</source>
        <translation>Le travail est utilisé par %1</translation>
    </message>
    <message>
        <source>Some of the selected jobs are in use</source>
        <translation>Certains des travaux choisis sont utilisés</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>The Job &lt;%1&gt; can&apos;t be locked</source>
        <translation>Le travail &lt;%1&gt; ne peut pas être verrouillé</translation>
    </message>
    <message>
        <source>The job is in use by %1. Try later</source>
        <translation>Le travail est utilisé par %1. Réessayez plus tard</translation>
    </message>
    <message>
        <source>Same metadata and routing decision will be applied to all jobs</source>
        <translation>Les mêmes métadonnées et la même décision d&apos;acheminement seront appliquées à tous les travaux</translation>
    </message>
    <message>
        <source>Job Info:</source>
        <translation>Informations du travail :</translation>
    </message>
    <message>
        <source>Job Ticket:</source>
        <translation>Fiche du travail :</translation>
    </message>
    <message>
        <source>These jobs are shown for viewing: only alert jobs with the same routing and metadata are processed together.</source>
        <translation>Ces travaux sont affichés pour consultation : seuls les travaux en alerte ayant le même routage et les mêmes métadonnées sont traités ensemble.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no outgoing connection to route it to.</source>
        <translation>« %1 » n&apos;a aucune connexion sortante vers laquelle l&apos;acheminer.</translation>
    </message>
    <message>
        <source>Choose where to route the job in &quot;Route to&quot;.</source>
        <translation>Choisissez où acheminer le travail dans « Acheminer vers ».</translation>
    </message>
    <message>
        <source>The server &quot;%1&quot; of &quot;%2&quot; is not connected.</source>
        <translation>Le serveur « %1 » de « %2 » n&apos;est pas connecté.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in use by %2.</source>
        <translation>« %1 » est utilisé par %2.</translation>
    </message>
    <message>
        <source>Checking whether &quot;%1&quot; is in use...</source>
        <translation>Vérification de l’utilisation de « %1 »...</translation>
    </message>
    <message>
        <source>The server &quot;%1&quot; did not tell whether &quot;%2&quot; is in use. It is asked again when it is back and at your next step here.</source>
        <translation>Le serveur « %1 » n’a pas indiqué si « %2 » est utilisé. Il sera interrogé de nouveau dès son retour et à votre prochaine étape ici.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not routed: its server did not tell whether it is in use. Try later.</source>
        <translation>« %1 » n’a pas été acheminé : son serveur n’a pas indiqué s’il est utilisé. Réessayez plus tard.</translation>
    </message>
</context>
<context>
    <name>Client09::ProcessingJobCard</name>
    <message>
        <source>More Actions</source>
        <translation>Autres actions</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>Save Copy As...</source>
        <translation>Enregistrer une copie sous...</translation>
    </message>
    <message>
        <source>Revert Job</source>
        <translation>Rétablir le travail</translation>
    </message>
    <message>
        <source>Lock Job</source>
        <translation>Verrouiller le travail</translation>
    </message>
    <message>
        <source>Unlock Job</source>
        <translation>Déverrouiller le travail</translation>
    </message>
    <message>
        <source>Replace Job</source>
        <translation>Remplacer le travail</translation>
    </message>
    <message>
        <source>View Report</source>
        <translation>Afficher le rapport</translation>
    </message>
    <message>
        <source>Save Report...</source>
        <translation>Enregistrer le rapport...</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flux</translation>
    </message>
    <message>
        <source>Submitted to</source>
        <translation>Soumis à</translation>
    </message>
    <message>
        <source>Checkpoint</source>
        <translation>Point de contrôle</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Initiated</source>
        <translation>Lancé</translation>
    </message>
    <message>
        <source>Refreshed</source>
        <translation>Actualisé</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Transferred</source>
        <translation>Transféré</translation>
    </message>
    <message>
        <source>In State Since</source>
        <translation>Dans cet état depuis</translation>
    </message>
    <message>
        <source>On Alert Since</source>
        <translation>En alerte depuis</translation>
    </message>
    <message>
        <source>The Job &apos;%1&apos; is locked by %2</source>
        <translation>Le travail « %1 » est verrouillé par %2</translation>
    </message>
    <message>
        <source>The Job &apos;%1&apos; is not locked</source>
        <translation>Le travail « %1 » n&apos;est pas verrouillé</translation>
    </message>
    <message>
        <source>View</source>
        <comment>link: open the job&apos;s file to look at it</comment>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>link: open the job&apos;s file to change it</comment>
        <translation>Modifier</translation>
    </message>
</context>
<context>
    <name>Client09::PushJobWidget</name>
    <message>
        <source>Route to </source>
        <translation>Acheminer vers </translation>
    </message>
</context>
<context>
    <name>Client09::RemoveCustomFilterDialog</name>
    <message>
        <source>Remove Custom Filter</source>
        <translation>Supprimer le filtre personnalisé</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>There is no custom filter to remove.</source>
        <translation>Il n&apos;y a aucun filtre personnalisé à supprimer.</translation>
    </message>
    <message>
        <source>Choose the filters to remove.</source>
        <translation>Choisissez les filtres à supprimer.</translation>
    </message>
</context>
<context>
    <name>Client09::SearchWidget</name>
    <message>
        <source>Search &amp;job name</source>
        <translation>Rechercher le nom du &amp;travail</translation>
    </message>
    <message>
        <source>Search &amp;job card</source>
        <translation>Rechercher la &amp;fiche du travail</translation>
    </message>
    <message>
        <source>Search &amp;message</source>
        <translation>Rechercher le &amp;message</translation>
    </message>
    <message>
        <source>Search &amp;module</source>
        <translation>Rechercher le m&amp;odule</translation>
    </message>
    <message>
        <source>Search &amp;flow</source>
        <translation>Rechercher le &amp;flux</translation>
    </message>
    <message>
        <source>Search &amp;flow element</source>
        <translation>Rechercher l&apos;élément de f&amp;lux</translation>
    </message>
</context>
<context>
    <name>Client09::SelectSPHeader</name>
    <message>
        <source>Show Columns</source>
        <translation>Afficher les colonnes</translation>
    </message>
    <message>
        <source>Reset Hidden Columns</source>
        <translation>Rétablir les colonnes masquées</translation>
    </message>
    <message>
        <source>Reset Ordering</source>
        <translation>Rétablir l&apos;ordre</translation>
    </message>
</context>
<context>
    <name>Client09::SelectSubmitPointDialog</name>
    <message>
        <source>Select submit point</source>
        <translation>Choisir un point de soumission</translation>
    </message>
</context>
<context>
    <name>Client09::SelectSubmitPointView</name>
    <message>
        <source>Icon</source>
        <translation>Icône</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>Nom du serveur</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flux</translation>
    </message>
    <message>
        <source>Element name</source>
        <translation>Nom de l&apos;élément</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Nom affiché</translation>
    </message>
</context>
<context>
    <name>Client09::ServerFinder</name>
    <message>
        <source>No server&apos;s answer can arrive: UDP port %1 cannot be opened for them (%2).</source>
        <translation>Aucune réponse de serveur ne peut arriver : le port UDP %1 ne peut pas être ouvert pour elles (%2).</translation>
    </message>
    <message>
        <source>The search could not be sent on the network: %1.</source>
        <translation>La recherche n&apos;a pas pu être envoyée sur le réseau : %1.</translation>
    </message>
</context>
<context>
    <name>Client09::SubmittingDialog</name>
    <message>
        <source>Submitting jobs</source>
        <translation>Soumission de travaux</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Choisir...</translation>
    </message>
    <message>
        <source>Submit as:</source>
        <translation>Soumettre comme :</translation>
    </message>
    <message>
        <source>Submit to: </source>
        <translation>Soumettre à : </translation>
    </message>
    <message>
        <source>Submitting file: </source>
        <translation>Fichier soumis : </translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Original Files:</source>
        <translation>Fichiers d&apos;origine :</translation>
    </message>
    <message>
        <source>Job Name:</source>
        <translation>Nom du travail :</translation>
    </message>
    <message>
        <source>1 Job</source>
        <translation>1 travail</translation>
    </message>
    <message>
        <source>Separate Jobs</source>
        <translation>Travaux séparés</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Enter a job name to rename individual files or to define the name of the folder when multiple jobs are collected into one jobfolder.</source>
        <translation>Saisissez un nom de travail pour renommer les fichiers un à un, ou pour nommer le dossier quand plusieurs travaux sont réunis dans un dossier de travail.</translation>
    </message>
    <message>
        <source>Submitting %1 files and %2 folders</source>
        <translation>Soumission de %1 fichiers et %2 dossiers</translation>
    </message>
    <message>
        <source>Submitting %1 files</source>
        <translation>Soumission de %1 fichiers</translation>
    </message>
    <message>
        <source>Submitting %1 folders</source>
        <translation>Soumission de %1 dossiers</translation>
    </message>
    <message>
        <source>Failed to create a job folder in %1</source>
        <translation>Impossible de créer un dossier de travail dans %1</translation>
    </message>
    <message>
        <source>Failed to copy %1 to %2</source>
        <translation>Impossible de copier %1 vers %2</translation>
    </message>
    <message>
        <source>Can&apos;t submit job</source>
        <translation>Soumission du travail impossible</translation>
    </message>
    <message>
        <source>Choose a submit point with &quot;Select...&quot;.</source>
        <translation>Choisissez un point de soumission avec « Choisir... ».</translation>
    </message>
    <message>
        <source>Enter a job name: the files go as one job folder.</source>
        <translation>Saisissez un nom de travail : les fichiers partent en un seul dossier de travail.</translation>
    </message>
    <message>
        <source>Submitting file: &apos;%1&apos;</source>
        <translation>Fichier soumis : &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Submitting folder: &apos;%1&apos;</source>
        <translation>Dossier soumis : &apos;%1&apos;</translation>
    </message>
    <message>
        <source>The job name</source>
        <translation>Le nom du travail</translation>
    </message>
</context>
<context>
    <name>Client09::SystemTray</name>
    <message>
        <source>Show jobs</source>
        <translation>Afficher les travaux</translation>
    </message>
    <message>
        <source>Refresh alert jobs</source>
        <translation>Actualiser les travaux en alerte</translation>
    </message>
    <message>
        <source>&amp;Submit file</source>
        <translation>&amp;Soumettre un fichier</translation>
    </message>
    <message>
        <source>&amp;Submit folder</source>
        <translation>Soumettre un &amp;dossier</translation>
    </message>
    <message>
        <source>&amp;Show messages</source>
        <translation>Afficher les &amp;messages</translation>
    </message>
    <message>
        <source>&amp;Show connections</source>
        <translation>Afficher les &amp;connexions</translation>
    </message>
    <message>
        <source>&amp;Show preferences</source>
        <translation>Afficher les &amp;préférences</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>1 alert job requires your attention. Click this message to handle this job</source>
        <translation>1 travail en alerte demande votre attention. Cliquez sur ce message pour le traiter</translation>
    </message>
    <message>
        <source>Job %1 requires your attention. Click this message to handle it</source>
        <translation>Le travail %1 demande votre attention. Cliquez sur ce message pour le traiter</translation>
    </message>
    <message>
        <source>%1 alert jobs require your attention. Click this message to handle these jobs</source>
        <translation>%1 travaux en alerte demandent votre attention. Cliquez sur ce message pour les traiter</translation>
    </message>
    <message>
        <source>%1 alert jobs remains unprocessed. Click this message to handle it</source>
        <translation>%1 travaux en alerte restent à traiter. Cliquez sur ce message pour les traiter</translation>
    </message>
    <message>
        <source>Job %1 remains unprocessed. Click this message to handle it</source>
        <translation>Le travail %1 reste à traiter. Cliquez sur ce message pour le traiter</translation>
    </message>
</context>
<context>
    <name>Client09::ThumbnailManager</name>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Icon...</source>
        <translation>Icône...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>entity and external declarations are not allowed</source>
        <translation>les déclarations d&apos;entités et externes ne sont pas permises</translation>
    </message>
    <message>
        <source>the document element is %1, not Root</source>
        <translation>l&apos;élément du document est %1, pas Root</translation>
    </message>
    <message>
        <source>the rules nest deeper than %1 groups</source>
        <translation>les règles sont imbriquées sur plus de %1 groupes</translation>
    </message>
    <message>
        <source>entity references are not allowed</source>
        <translation>les références d&apos;entités ne sont pas permises</translation>
    </message>
    <message>
        <source>contains</source>
        <translation>contient</translation>
    </message>
    <message>
        <source>does not contain</source>
        <translation>ne contient pas</translation>
    </message>
    <message>
        <source>is</source>
        <translation>est</translation>
    </message>
    <message>
        <source>is not</source>
        <translation>n&apos;est pas</translation>
    </message>
    <message>
        <source>starts with</source>
        <translation>commence par</translation>
    </message>
    <message>
        <source>ends with</source>
        <translation>finit par</translation>
    </message>
    <message>
        <source>is after</source>
        <translation>est après</translation>
    </message>
    <message>
        <source>is before</source>
        <translation>est avant</translation>
    </message>
    <message>
        <source>is in the last</source>
        <translation>est dans les derniers</translation>
    </message>
    <message>
        <source>is not in the last</source>
        <translation>n&apos;est pas dans les derniers</translation>
    </message>
    <message>
        <source>is in the range</source>
        <translation>est dans la plage</translation>
    </message>
    <message>
        <source>is greater than</source>
        <translation>est supérieur à</translation>
    </message>
    <message>
        <source>is less than</source>
        <translation>est inférieur à</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Toutes</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>L&apos;une</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Travaux</translation>
    </message>
    <message>
        <source>All Jobs</source>
        <translation>Tous les travaux</translation>
    </message>
    <message>
        <source>My Jobs</source>
        <translation>Mes travaux</translation>
    </message>
    <message>
        <source>Alert Jobs</source>
        <translation>Travaux en alerte</translation>
    </message>
    <message>
        <source>Active Jobs</source>
        <translation>Travaux actifs</translation>
    </message>
    <message>
        <source>Unknown Filter</source>
        <translation>Filtre inconnu</translation>
    </message>
    <message>
        <source>Finished Jobs</source>
        <translation>Travaux terminés</translation>
    </message>
    <message>
        <source>Torvex Servers</source>
        <translation>Serveurs Torvex</translation>
    </message>
    <message>
        <source>All Servers</source>
        <translation>Tous les serveurs</translation>
    </message>
    <message>
        <source>Message Type</source>
        <translation>Type de message</translation>
    </message>
    <message>
        <source>All types</source>
        <translation>Tous les types</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Info &amp; Warning</source>
        <translation>Information et avertissement</translation>
    </message>
    <message>
        <source>Warning &amp; Error</source>
        <translation>Avertissement et erreur</translation>
    </message>
    <message>
        <source>All Messages</source>
        <translation>Tous les messages</translation>
    </message>
    <message>
        <source>Listed Jobs</source>
        <translation>Travaux listés</translation>
    </message>
    <message>
        <source>Custom filter item created by the user</source>
        <translation>Filtre personnalisé créé par l&apos;utilisateur</translation>
    </message>
    <message>
        <source>&lt;UNKNOWN SERVER&gt;</source>
        <translation>&lt;SERVEUR INCONNU&gt;</translation>
    </message>
    <message>
        <source>&lt;EMPTY ITEM&gt;</source>
        <translation>&lt;ÉLÉMENT VIDE&gt;</translation>
    </message>
    <message>
        <source>New Custom Filter</source>
        <translation>Nouveau filtre personnalisé</translation>
    </message>
    <message>
        <source>Edit Custom Filter</source>
        <translation>Modifier le filtre personnalisé</translation>
    </message>
    <message>
        <source>Duplicate Custom Filter</source>
        <translation>Dupliquer le filtre personnalisé</translation>
    </message>
    <message>
        <source>Remove Custom Filter</source>
        <translation>Supprimer le filtre personnalisé</translation>
    </message>
    <message>
        <source>Error in duplicating custom filter!</source>
        <translation>Erreur lors de la duplication du filtre personnalisé !</translation>
    </message>
    <message>
        <source>Submitted</source>
        <translation>Soumis</translation>
    </message>
    <message>
        <source>Submitting</source>
        <translation>Soumission en cours</translation>
    </message>
    <message>
        <source>Replacing</source>
        <translation>Remplacement en cours</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>En traitement</translation>
    </message>
    <message>
        <source>On hold</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alerte</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Indéfini</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>Ko</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>octets</translation>
    </message>
    <message>
        <source>days</source>
        <translation>jours</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>semaines</translation>
    </message>
    <message>
        <source>months</source>
        <translation>mois</translation>
    </message>
    <message>
        <source>Job Name</source>
        <translation>Nom du travail</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>Refreshed</source>
        <translation>Actualisé</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flux</translation>
    </message>
    <message>
        <source>On Hold Since</source>
        <translation>En attente depuis</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Submitted to</source>
        <translation>Soumis à</translation>
    </message>
    <message>
        <source>Initiated</source>
        <translation>Lancé</translation>
    </message>
    <message>
        <source>Checkpoint</source>
        <translation>Point de contrôle</translation>
    </message>
    <message>
        <source>On Alert Since</source>
        <translation>En alerte depuis</translation>
    </message>
    <message>
        <source>Transferred</source>
        <translation>Transféré</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>In State Since</source>
        <translation>Dans cet état depuis</translation>
    </message>
    <message>
        <source>Locked State</source>
        <translation>Verrouillage</translation>
    </message>
    <message>
        <source>Family Starter</source>
        <translation>Travail parent</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>Métadonnées</translation>
    </message>
    <message>
        <source>%1: connected as %2 on server %3</source>
        <translation>%1 : connecté en tant que %2 sur le serveur %3</translation>
    </message>
</context>
</TS>
