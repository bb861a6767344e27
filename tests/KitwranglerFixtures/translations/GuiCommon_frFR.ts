<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutLayer::GabAboutDialog</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Support info</source>
        <translation>Informations d&apos;assistance</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
</context>
<context>
    <name>AboutLayer::GabAboutTab</name>
    <message>
        <source>View Copyrights</source>
        <translation>Voir les droits d&apos;auteur</translation>
    </message>
</context>
<context>
    <name>AboutLayer::GabCopyrightsDialog</name>
    <message>
        <source>Copyrights</source>
        <translation>Droits d&apos;auteur</translation>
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
        <translation>Indiquez ces informations lorsque vous contactez l&apos;assistance Korvane</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Generating support info, this might take a few minutes.</source>
        <translation>Création des informations d&apos;assistance, cela peut prendre quelques minutes.</translation>
    </message>
</context>
<context>
    <name>ClearButton</name>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>ConditionComponentWidget</name>
    <message>
        <source>Define text with variables</source>
        <translation>Définir un texte avec variables</translation>
    </message>
    <message>
        <source>Single-line text with variables defined</source>
        <translation>Texte sur une ligne avec variables défini</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Specify the left hand side of the condition</source>
        <translation>Indiquez le membre de gauche de la condition</translation>
    </message>
    <message>
        <source>Specify the comparison operator to be used</source>
        <translation>Indiquez l&apos;opérateur de comparaison à utiliser</translation>
    </message>
    <message>
        <source>Specify the right hand side of the condititon</source>
        <translation>Indiquez le membre de droite de la condition</translation>
    </message>
    <message>
        <source>&lt;Specify a value&gt;</source>
        <translation>&lt;Indiquez une valeur&gt;</translation>
    </message>
    <message>
        <source>Click here to see the list of available editors</source>
        <translation>Cliquez ici pour voir la liste des éditeurs disponibles</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Define inline value</source>
        <translation>Définir une valeur directe</translation>
    </message>
    <message>
        <source>Define single-line text with variable</source>
        <translation>Définir un texte sur une ligne avec variable</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Anonymous login</source>
        <translation>Connexion anonyme</translation>
    </message>
    <message>
        <source>Email address for anonymous login</source>
        <translation>Adresse e-mail pour la connexion anonyme</translation>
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
        <translation>Parcourir %1</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonyme</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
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
        <source>%1 directory</source>
        <translation>Dossier %1</translation>
    </message>
    <message>
        <source>%1 Log</source>
        <translation>Journal %1</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Connecté à %1</translation>
    </message>
    <message>
        <source>Logged onto %1</source>
        <translation>Session ouverte sur %1</translation>
    </message>
    <message>
        <source>Changed current directory to %1</source>
        <translation>Dossier courant changé en %1</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Connexion à %1...</translation>
    </message>
    <message>
        <source>The form fixes the user or the password: they cannot change here.</source>
        <translation>Le formulaire fixe l’utilisateur ou le mot de passe : ils ne peuvent pas être changés ici.</translation>
    </message>
    <message>
        <source>The server listed only part of %1, saying &quot;%2&quot;: what it did not list is not shown.</source>
        <translation>Le serveur n&apos;a listé qu&apos;une partie de %1, en disant « %2 » : ce qu&apos;il n&apos;a pas listé n&apos;est pas affiché.</translation>
    </message>
    <message>
        <source>The folder chosen before; the server did not list it, as it listed only part of this folder.</source>
        <translation>Le dossier choisi auparavant ; le serveur ne l&apos;a pas listé, car il n&apos;a listé qu&apos;une partie de ce dossier.</translation>
    </message>
    <message>
        <source>No folder is chosen: connect to list the server&apos;s folders.</source>
        <translation>Aucun dossier choisi : connectez-vous pour lister les dossiers du serveur.</translation>
    </message>
</context>
<context>
    <name>GnvFtpConnectWgt</name>
    <message>
        <source>Server:</source>
        <translation>Serveur :</translation>
    </message>
    <message>
        <source>IP address or hostname of the host</source>
        <translation>Adresse IP ou nom de l&apos;hôte</translation>
    </message>
    <message>
        <source>%1 server is running on</source>
        <translation>Le serveur %1 fonctionne sur</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Passive mode</source>
        <translation>Mode passif</translation>
    </message>
    <message>
        <source>Use passive mode to connect to the FTP server</source>
        <translation>Utiliser le mode passif pour se connecter au serveur FTP</translation>
    </message>
</context>
<context>
    <name>GuiLib::AbsBasicMessagePane</name>
    <message>
        <source>No data loaded</source>
        <translation>Aucune donnée chargée</translation>
    </message>
    <message>
        <source>Showing %1 messages out of %2 since %3</source>
        <translation>%1 messages affichés sur %2 depuis %3</translation>
    </message>
    <message>
        <source>Unexpected error happened; restart Torvex to resolve the problem</source>
        <translation>Une erreur inattendue s&apos;est produite ; redémarrez Torvex pour résoudre le problème</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>Filtrage...</translation>
    </message>
    <message>
        <source>Sorting...</source>
        <translation>Tri...</translation>
    </message>
    <message>
        <source>Showing %1 messages out of %2 since %3; %4</source>
        <translation>%1 messages affichés sur %2 depuis %3 ; %4</translation>
    </message>
</context>
<context>
    <name>GuiLib::AccountsTableView</name>
    <message>
        <source>User name (login)</source>
        <translation>Nom d&apos;utilisateur (identifiant)</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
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
        <translation>Indice</translation>
    </message>
    <message>
        <source>Selects a single item from the list indicated by the specified one-based index</source>
        <translation>Choisit un seul élément de la liste, désigné par l&apos;indice indiqué (à partir de 1)</translation>
    </message>
    <message>
        <source>The one-based index of the desired list item</source>
        <translation>L&apos;indice (à partir de 1) de l&apos;élément de liste voulu</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Séparateur</translation>
    </message>
    <message>
        <source>Concatenates all list items on a single line with the specified separator (default separator is semicolon)</source>
        <translation>Concatène tous les éléments de la liste sur une seule ligne avec le séparateur indiqué (point-virgule par défaut)</translation>
    </message>
    <message>
        <source>The character or string to be inserted between consecutive items</source>
        <translation>Le caractère ou la chaîne à insérer entre deux éléments consécutifs</translation>
    </message>
    <message>
        <source>Prefix
Suffix</source>
        <translation>Préfixe
Suffixe</translation>
    </message>
    <message>
        <source>Produces a line for each list item with the specified prefix and suffix on each line (at least one of both must be nonempty)</source>
        <translation>Produit une ligne par élément de la liste avec le préfixe et le suffixe indiqués (au moins l&apos;un des deux ne doit pas être vide)</translation>
    </message>
    <message>
        <source>The string added at the beginning of each line</source>
        <translation>La chaîne ajoutée au début de chaque ligne</translation>
    </message>
    <message>
        <source>The string added at the end of each line</source>
        <translation>La chaîne ajoutée à la fin de chaque ligne</translation>
    </message>
    <message>
        <source>Build location path</source>
        <translation>Construire le chemin d&apos;emplacement</translation>
    </message>
    <message>
        <source>Invoke build location path dialog</source>
        <translation>Ouvrir la boîte de dialogue de construction du chemin d&apos;emplacement</translation>
    </message>
    <message>
        <source>Text manipulations</source>
        <translation>Manipulations du texte</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espaces</translation>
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
        <translation>trim = espaces de début et de fin supprimés
norm = comme trim, et espaces consécutifs réduits à un seul</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Casse</translation>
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
        <translation>La chaîne convertie dans la casse indiquée
(first = premier caractère en majuscule ;
word = premier caractère de chaque mot en majuscule)</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>The substring after (and not including) the last occurrence of the search string</source>
        <translation>La sous-chaîne après la dernière occurrence de la chaîne recherchée (non comprise)</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>The substring before (and not including) the first occurrence of the search string</source>
        <translation>La sous-chaîne avant la première occurrence de la chaîne recherchée (non comprise)</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>The substring between and including the characters indicated by the indices</source>
        <translation>La sous-chaîne comprise entre les caractères désignés par les indices (inclus)</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>The first substring that matches the regular expression</source>
        <translation>La première sous-chaîne qui correspond à l&apos;expression régulière</translation>
    </message>
    <message>
        <source>----</source>
        <translation>----</translation>
    </message>
    <message>
        <source>Date format string; leave blank for standard ISO 8601 format: yyyy-MM-ddThh:mm:ss.zzzZ</source>
        <translation>Format de date ; laissez vide pour le format ISO 8601 standard : yyyy-MM-ddThh:mm:ss.zzzZ</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Précision</translation>
    </message>
    <message>
        <source>The number of digits after the decimal point (minimum 1, maximum 15); leave blank for rational format (e.g. 3/8)</source>
        <translation>Le nombre de chiffres après la virgule (de 1 à 15) ; laissez vide pour le format rationnel (par ex. 3/8)</translation>
    </message>
    <message>
        <source>The name of the external dataset to be accessed, or empty/missing to indicate
the embedded dataset</source>
        <translation>Le nom du jeu de données externe à consulter, ou vide/absent pour désigner
le jeu de données intégré</translation>
    </message>
    <message>
        <source>The data model used for querying the data set; when empty/missing the data model is
derived from the dataset; allowed values are &apos;XML&apos;, &apos;JDF&apos; and &apos;XMP&apos;
This argument can be omitted except when forcing a JDF data model to be queried using
regular XML semantics (i.e. using &apos;evalToString&apos; rather than &apos;getString&apos;)</source>
        <translation>Le modèle de données utilisé pour interroger le jeu de données ; vide/absent, il est
déduit du jeu de données ; valeurs permises : &apos;XML&apos;, &apos;JDF&apos; et &apos;XMP&apos;
Cet argument peut être omis, sauf pour interroger un modèle de données JDF avec
la sémantique XML ordinaire (c.-à-d. avec &apos;evalToString&apos; au lieu de &apos;getString&apos;)</translation>
    </message>
    <message>
        <source>The location path or expression for selecting a field (or calculating a value) using syntax
appropriate for the data model:
    - XML: XPath expression (which includes XML location paths)
    - JDF: JDF location path (which is really the same as an XML location path)
    - XMP: XMP location path
All prefixes used in the location path or expression must occur in the default namespace
map for the data set; there is no way to specify explicit mappings</source>
        <translation>Le chemin d&apos;emplacement ou l&apos;expression qui choisit un champ (ou calcule une valeur), dans la syntaxe
propre au modèle de données :
    - XML : expression XPath (qui comprend les chemins d&apos;emplacement XML)
    - JDF : chemin d&apos;emplacement JDF (en fait identique à un chemin d&apos;emplacement XML)
    - XMP : chemin d&apos;emplacement XMP
Tous les préfixes utilisés dans le chemin ou l&apos;expression doivent figurer dans la table d&apos;espaces de noms
par défaut du jeu de données ; il n&apos;est pas possible d&apos;indiquer d&apos;autres correspondances</translation>
    </message>
    <message>
        <source>&lt;NONAME 1&gt;</source>
        <translation>&lt;SANS NOM 1&gt;</translation>
    </message>
    <message>
        <source>&lt;NONAME 2&gt;</source>
        <translation>&lt;SANS NOM 2&gt;</translation>
    </message>
    <message>
        <source>&lt;NONAME 3&gt;</source>
        <translation>&lt;SANS NOM 3&gt;</translation>
    </message>
    <message>
        <source>Refer to the variable description to the left</source>
        <translation>Voir la description de la variable à gauche</translation>
    </message>
    <message>
        <source>Build SQL statement</source>
        <translation>Construire l&apos;instruction SQL</translation>
    </message>
    <message>
        <source>A segment is two positions of one to three digits with &quot;-&quot; or &quot;,&quot; between them, such as 3-5 or 1,2.</source>
        <translation>Un segment est formé de deux positions d’un à trois chiffres séparées par « - » ou « , », par exemple 3-5 ou 1,2.</translation>
    </message>
</context>
<context>
    <name>GuiLib::BasicLogModel</name>
    <message>
        <source>Messages are not loaded yet</source>
        <translation>Les messages ne sont pas encore chargés</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Horodatage</translation>
    </message>
    <message>
        <source>The moment in time when this message was issued</source>
        <translation>Le moment où ce message a été émis</translation>
    </message>
    <message>
        <source>Enter a number to show messages that have been logged in the last N hours
enter a text string with : or / delimiter(s) to show messages with a time stamp that
contains that string</source>
        <translation>Saisissez un nombre pour afficher les messages enregistrés dans les N dernières heures,
ou un texte avec des séparateurs : ou / pour afficher les messages dont l&apos;horodatage
contient ce texte</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>The message type</source>
        <translation>Le type du message</translation>
    </message>
    <message>
        <source>Enter one or more messages types - separated by a space - to show messages of those types</source>
        <translation>Saisissez un ou plusieurs types de messages, séparés par une espace, pour afficher les messages de ces types</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>The name of the module that issued this message</source>
        <translation>Le nom du module qui a émis ce message</translation>
    </message>
    <message>
        <source>Enter one or more (possibly partial) module names - separated by a space - to show messages for those modules</source>
        <translation>Saisissez un ou plusieurs noms de modules (éventuellement partiels), séparés par une espace, pour afficher les messages de ces modules</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flux</translation>
    </message>
    <message>
        <source>The name of the flow driving the operation</source>
        <translation>Le nom du flux qui conduit l&apos;opération</translation>
    </message>
    <message>
        <source>Enter one or more text strings - separated by a space - to show messages
for a flow with a name that contains one of these strings</source>
        <translation>Saisissez un ou plusieurs textes, séparés par une espace, pour afficher les messages
d&apos;un flux dont le nom contient l&apos;un de ces textes</translation>
    </message>
    <message>
        <source>Flow Element</source>
        <translation>Élément de flux</translation>
    </message>
    <message>
        <source>The name of the flow element causing the operation</source>
        <translation>Le nom de l&apos;élément de flux à l&apos;origine de l&apos;opération</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
for a flow element with a name that contains one of these strings</source>
        <translation>Saisissez un ou plusieurs textes, séparés par une espace, pour afficher les messages
d&apos;un élément de flux dont le nom contient l&apos;un de ces textes</translation>
    </message>
    <message>
        <source>Job Prefix</source>
        <translation>Préfixe du travail</translation>
    </message>
    <message>
        <source>The unique name prefix of the job for the operation</source>
        <translation>Le préfixe unique du nom du travail de l&apos;opération</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
for a job with a prefix that contains one of these strings</source>
        <translation>Saisissez un ou plusieurs textes, séparés par une espace, pour afficher les messages
d&apos;un travail dont le préfixe contient l&apos;un de ces textes</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Travail</translation>
    </message>
    <message>
        <source>The name of the job for the operation</source>
        <translation>Le nom du travail de l&apos;opération</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
for a job with a name that contains one of these strings</source>
        <translation>Saisissez un ou plusieurs textes, séparés par une espace, pour afficher les messages
d&apos;un travail dont le nom contient l&apos;un de ces textes</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>The message text</source>
        <translation>Le texte du message</translation>
    </message>
    <message>
        <source>Enter one or more strings - separated by a space - to show messages
that contain one of these strings </source>
        <translation>Saisissez un ou plusieurs textes, séparés par une espace, pour afficher les messages
qui contiennent l&apos;un de ces textes </translation>
    </message>
    <message>
        <source>Loading messages...</source>
        <translation>Chargement des messages...</translation>
    </message>
    <message>
        <source>Error loading messages: %1</source>
        <translation>Erreur lors du chargement des messages : %1</translation>
    </message>
    <message>
        <source>Cannot perform database search</source>
        <translation>Impossible de rechercher dans la base de données</translation>
    </message>
    <message>
        <source>Aborting search (this may take several seconds; please wait)...</source>
        <translation>Abandon de la recherche (cela peut prendre plusieurs secondes ; veuillez patienter)...</translation>
    </message>
    <message>
        <source>Searching database: initializing...</source>
        <translation>Recherche dans la base de données : initialisation...</translation>
    </message>
    <message>
        <source>Terminating database search...</source>
        <translation>Fin de la recherche dans la base de données...</translation>
    </message>
    <message>
        <source>Searching finished: loading data...</source>
        <translation>Recherche terminée : chargement des données...</translation>
    </message>
    <message>
        <source>Searching error: %1</source>
        <translation>Erreur de recherche : %1</translation>
    </message>
    <message>
        <source>Searching database: %1% (%2 out of %3 checked)...</source>
        <translation>Recherche dans la base de données : %1 % (%2 sur %3 vérifiés)...</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Hier</translation>
    </message>
    <message>
        <source>Search all</source>
        <translation>Tout rechercher</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Abandon...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>To enable searching, enter search terms in the filter fields at the top</source>
        <translation>Pour pouvoir rechercher, saisissez des termes dans les champs de filtre en haut</translation>
    </message>
    <message>
        <source>The database is empty</source>
        <translation>La base de données est vide</translation>
    </message>
    <message>
        <source>All messages in the database are shown</source>
        <translation>Tous les messages de la base de données sont affichés</translation>
    </message>
    <message>
        <source>To enable searching, adjust the filter so that a smaller number of messages match</source>
        <translation>Pour pouvoir rechercher, ajustez le filtre afin que moins de messages correspondent</translation>
    </message>
    <message>
        <source>All messages in the database have been searched</source>
        <translation>Tous les messages de la base de données ont été parcourus</translation>
    </message>
    <message>
        <source>The database may contain more messages matching current filter</source>
        <translation>La base de données peut contenir d&apos;autres messages correspondant au filtre</translation>
    </message>
    <message>
        <source>Abort the on-going search</source>
        <translation>Abandonner la recherche en cours</translation>
    </message>
    <message>
        <source>Aborting may take several seconds; please wait</source>
        <translation>L&apos;abandon peut prendre plusieurs secondes ; veuillez patienter</translation>
    </message>
    <message>
        <source>Search for more messages matching the current filter</source>
        <translation>Rechercher d&apos;autres messages correspondant au filtre</translation>
    </message>
    <message>
        <source>loading newer messages...</source>
        <translation>chargement des messages plus récents...</translation>
    </message>
</context>
<context>
    <name>GuiLib::CalendarDialog</name>
    <message>
        <source>Select date</source>
        <translation>Choisir une date</translation>
    </message>
    <message>
        <source>No date chosen</source>
        <translation>Aucune date choisie</translation>
    </message>
</context>
<context>
    <name>GuiLib::CheckMessageBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Don&apos;t ask me again</source>
        <translation>Ne plus me demander</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Choose metadata fields from SubmitPoints</source>
        <translation>Choisir des champs de métadonnées des points de soumission</translation>
    </message>
    <message>
        <source>Metadata Fields From SubmitPoints</source>
        <translation>Champs de métadonnées des points de soumission</translation>
    </message>
</context>
<context>
    <name>GuiLib::ComparisonModel</name>
    <message>
        <source>Equal to</source>
        <translation>Égal à</translation>
    </message>
    <message>
        <source>Not equal to</source>
        <translation>Différent de</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Contient</translation>
    </message>
    <message>
        <source>Does not contain</source>
        <translation>Ne contient pas</translation>
    </message>
    <message>
        <source>Starts with</source>
        <translation>Commence par</translation>
    </message>
    <message>
        <source>Does not start with</source>
        <translation>Ne commence pas par</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Correspond à</translation>
    </message>
    <message>
        <source>Does not match</source>
        <translation>Ne correspond pas à</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Vrai</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Faux</translation>
    </message>
    <message>
        <source>Less than</source>
        <translation>Inférieur à</translation>
    </message>
    <message>
        <source>Less than or equal</source>
        <translation>Inférieur ou égal à</translation>
    </message>
    <message>
        <source>Greater than</source>
        <translation>Supérieur à</translation>
    </message>
    <message>
        <source>Greater than or equal</source>
        <translation>Supérieur ou égal à</translation>
    </message>
    <message>
        <source>Earlier than</source>
        <translation>Antérieur à</translation>
    </message>
    <message>
        <source>Earlier than or same</source>
        <translation>Antérieur ou égal à</translation>
    </message>
    <message>
        <source>Later than</source>
        <translation>Postérieur à</translation>
    </message>
    <message>
        <source>Later than or same</source>
        <translation>Postérieur ou égal à</translation>
    </message>
</context>
<context>
    <name>GuiLib::ConditionDialog</name>
    <message>
        <source>Condition warning</source>
        <translation>Avertissement sur la condition</translation>
    </message>
    <message>
        <source>Condition with variables in property &apos;%1&apos; is incomplete or invalid: %2</source>
        <translation>La condition avec variables de la propriété « %1 » est incomplète ou non valide : %2</translation>
    </message>
    <message>
        <source>Condition error</source>
        <translation>Erreur dans la condition</translation>
    </message>
    <message>
        <source>Condition with variables in property &apos;%1&apos; is invalid</source>
        <translation>La condition avec variables de la propriété « %1 » n&apos;est pas valide</translation>
    </message>
    <message>
        <source>Sample jobs</source>
        <translation>Travaux d&apos;exemple</translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation>Valeur d&apos;exemple</translation>
    </message>
    <message>
        <source>The left side of line %1</source>
        <translation>Le membre de gauche de la ligne %1</translation>
    </message>
    <message>
        <source>The value of line %1</source>
        <translation>La valeur de la ligne %1</translation>
    </message>
    <message>
        <source>Line 1 has neither a left side nor a value. Choose a variable for it, then press OK again.</source>
        <translation>La ligne 1 n&apos;a ni membre gauche ni valeur. Choisissez-lui une variable, puis cliquez de nouveau sur OK.</translation>
    </message>
    <message>
        <source>Line %1 has neither a left side nor a value. Choose a variable for it, or remove it by choosing &quot;----&quot; as its connector, then press OK again.</source>
        <translation>La ligne %1 n&apos;a ni membre gauche ni valeur. Choisissez-lui une variable, ou supprimez-la en choisissant « ---- » comme connecteur, puis cliquez de nouveau sur OK.</translation>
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
        <translation>ET</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>OU</translation>
    </message>
    <message>
        <source>Add or remove a condition line.</source>
        <translation>Ajouter ou supprimer une ligne de condition.</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Condition</translation>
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
        <translation>ET</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>OU</translation>
    </message>
    <message>
        <source>Add or remove a condition line.</source>
        <translation>Ajouter ou supprimer une ligne de condition.</translation>
    </message>
    <message>
        <source>&lt;Select a variable&gt;</source>
        <translation>&lt;Choisissez une variable&gt;</translation>
    </message>
    <message>
        <source>Specify the left hand side of the condition.

The left hand side is a text with variables. Click on the dots or
double-click on the value to change it.

If the left hand side is a single variable, its type will be used
for determining available comparison operators. In case the left
hand side contains text with one or more variables, the text
matching operators will be available.</source>
        <translation>Indiquez le membre de gauche de la condition.

Le membre de gauche est un texte avec variables. Cliquez sur les points ou
double-cliquez sur la valeur pour le modifier.

Si le membre de gauche est une seule variable, son type détermine
les opérateurs de comparaison disponibles. Si le membre de gauche
contient du texte avec une ou plusieurs variables, les opérateurs
de comparaison de texte sont disponibles.</translation>
    </message>
    <message>
        <source>Click here to edit the left hand side of the condition.</source>
        <translation>Cliquez ici pour modifier le membre de gauche de la condition.</translation>
    </message>
    <message>
        <source>Specify the comparison operator to be used.</source>
        <translation>Indiquez l&apos;opérateur de comparaison à utiliser.</translation>
    </message>
    <message>
        <source>The type of the left and right hand parts of the condition. This type is
used by Torvex when evaluating the condition.</source>
        <translation>Le type des membres de gauche et de droite de la condition. Torvex utilise
ce type pour évaluer la condition.</translation>
    </message>
    <message>
        <source>Specify the right hand side of the condition.</source>
        <translation>Indiquez le membre de droite de la condition.</translation>
    </message>
    <message>
        <source>&lt;Specify a value&gt;</source>
        <translation>&lt;Indiquez une valeur&gt;</translation>
    </message>
    <message>
        <source>The right hand side of the condition:

%1</source>
        <translation>Le membre de droite de la condition :

%1</translation>
    </message>
    <message>
        <source>RegExp</source>
        <translation>Expr. rég.</translation>
    </message>
    <message>
        <source>Define text with variables</source>
        <translation>Définir un texte avec variables</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Balise</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>Jeu de données</translation>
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
        <translation>Opaque</translation>
    </message>
    <message>
        <source>Choose metadata backing file...</source>
        <translation>Choisir le fichier de métadonnées associé...</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Balises</translation>
    </message>
    <message>
        <source>Metadata files</source>
        <translation>Fichiers de métadonnées</translation>
    </message>
    <message>
        <source>Choose metadata backing file</source>
        <translation>Choisir le fichier de métadonnées associé</translation>
    </message>
    <message>
        <source>MyTag</source>
        <translation>MaBalise</translation>
    </message>
</context>
<context>
    <name>GuiLib::DataSourceDialog</name>
    <message>
        <source>ODBC data sources</source>
        <translation>Sources de données ODBC</translation>
    </message>
    <message>
        <source>ODBC sources</source>
        <translation>Sources ODBC</translation>
    </message>
    <message>
        <source>Check connection</source>
        <translation>Vérifier la connexion</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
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
        <source>Data Source</source>
        <translation>Source de données</translation>
    </message>
    <message>
        <source>Data source password</source>
        <translation>Mot de passe de la source de données</translation>
    </message>
    <message>
        <source>The password of the data source &quot;%1&quot; was stored with another scrambling key than the one now set (&quot;ExternalData/DatabasePasswordKey&quot;), so it cannot be read. Please enter the password again; until you do, the stored one is kept as it is.</source>
        <translation>Le mot de passe de la source de données « %1 » a été enregistré avec une autre clé de brouillage que celle définie maintenant (« ExternalData/DatabasePasswordKey ») ; il ne peut donc pas être lu. Veuillez saisir de nouveau le mot de passe ; d&apos;ici là, celui enregistré est conservé tel quel.</translation>
    </message>
    <message>
        <source>Check result</source>
        <translation>Résultat de la vérification</translation>
    </message>
    <message>
        <source>Connection successful</source>
        <translation>Connexion réussie</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>A user name or password cannot hold &quot;;&quot;.</source>
        <translation>Un nom d&apos;utilisateur ou un mot de passe ne peut pas contenir « ; ».</translation>
    </message>
</context>
<context>
    <name>GuiLib::EmailInfoDialog</name>
    <message>
        <source>&lt;all&gt;</source>
        <translation>&lt;tous&gt;</translation>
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
        <source>Enter one or more email adresses, one per line</source>
        <translation>Saisissez une ou plusieurs adresses e-mail, une par ligne</translation>
    </message>
    <message>
        <source>Body text: enter one or more paragraphs.</source>
        <translation>Corps du message : saisissez un ou plusieurs paragraphes.</translation>
    </message>
    <message>
        <source>Define variables</source>
        <translation>Définir des variables</translation>
    </message>
    <message>
        <source>Invalid email address defined</source>
        <translation>Adresse e-mail non valide</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Map key</source>
        <translation>Clé de correspondance</translation>
    </message>
    <message>
        <source>Email address is not defined for key:</source>
        <translation>Aucune adresse e-mail n&apos;est définie pour la clé :</translation>
    </message>
    <message>
        <source>Email address is not defined for keys:</source>
        <translation>Aucune adresse e-mail n&apos;est définie pour les clés :</translation>
    </message>
    <message>
        <source>Invalid email address defined for one of the keys</source>
        <translation>Adresse e-mail non valide pour l&apos;une des clés</translation>
    </message>
    <message>
        <source>Invalid email address for the key</source>
        <translation>Adresse e-mail non valide pour la clé</translation>
    </message>
    <message>
        <source>Define text with variables</source>
        <translation>Définir un texte avec variables</translation>
    </message>
    <message>
        <source>key </source>
        <translation>clé </translation>
    </message>
</context>
<context>
    <name>GuiLib::FileChooser</name>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
</context>
<context>
    <name>GuiLib::FilterComboBox</name>
    <message>
        <source>no filtering</source>
        <translation>aucun filtre</translation>
    </message>
    <message numerus="yes">
        <source>%n more: type to filter</source>
        <translation>
            <numerusform>%n de plus : tapez pour filtrer</numerusform>
            <numerusform>%n de plus : tapez pour filtrer</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GuiLib::FilterHeaderView</name>
    <message>
        <source>no filtering</source>
        <translation>aucun filtre</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Portée</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Balise</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Balises</translation>
    </message>
    <message>
        <source>MyTag</source>
        <translation>MaBalise</translation>
    </message>
</context>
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
        <translation>Obtenir de l&apos;&amp;assistance</translation>
    </message>
    <message>
        <source>&amp;Online documentation</source>
        <translation>Documentation en &amp;ligne</translation>
    </message>
    <message>
        <source>Online resources</source>
        <translation>Ressources en ligne</translation>
    </message>
    <message>
        <source>&amp;Korvane home page</source>
        <translation>Page d&apos;accueil de &amp;Korvane</translation>
    </message>
    <message>
        <source>&amp;Meridale home page...</source>
        <translation>Page d&apos;accueil de &amp;Meridale...</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;Read me (PDF)</source>
        <translation>&amp;Lisez-moi (PDF)</translation>
    </message>
    <message>
        <source>&amp;License agreement (PDF)</source>
        <translation>&amp;Contrat de licence (PDF)</translation>
    </message>
    <message>
        <source>&amp;Knowledge base</source>
        <translation>Base de &amp;connaissances</translation>
    </message>
    <message>
        <source>Au&amp;tomating applications</source>
        <translation>Au&amp;tomatiser les applications</translation>
    </message>
    <message>
        <source>&amp;Flow library</source>
        <translation>Bibliothèque de &amp;flux</translation>
    </message>
    <message>
        <source>&amp;Script library</source>
        <translation>Bibliothèque de &amp;scripts</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; is not installed on this computer. It was looked for in:
%2</source>
        <translation>Le document « %1 » n&apos;est pas installé sur cet ordinateur. Il a été cherché dans :
%2</translation>
    </message>
    <message>
        <source>The pack installer is not installed on this computer. It belongs in:
%1</source>
        <translation>Le programme d&apos;installation des packs n&apos;est pas installé sur cet ordinateur. Sa place est :
%1</translation>
    </message>
    <message>
        <source>The pack installer could not be started:
%1</source>
        <translation>Le programme d&apos;installation des packs n&apos;a pas pu être lancé :
%1</translation>
    </message>
</context>
<context>
    <name>GuiLib::LocationControls</name>
    <message>
        <source>Metadata dataset</source>
        <translation>Jeu de métadonnées</translation>
    </message>
    <message>
        <source>Location path syntax</source>
        <translation>Syntaxe du chemin d&apos;emplacement</translation>
    </message>
    <message>
        <source>Result data type</source>
        <translation>Type de données du résultat</translation>
    </message>
    <message>
        <source>Embedded</source>
        <translation>Intégré</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Externe</translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation>Chemin d&apos;emplacement XMP</translation>
    </message>
    <message>
        <source>XML location path</source>
        <translation>Chemin d&apos;emplacement XML</translation>
    </message>
    <message>
        <source>JDF location path</source>
        <translation>Chemin d&apos;emplacement JDF</translation>
    </message>
    <message>
        <source>XPath expression</source>
        <translation>Expression XPath</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>Opaque</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Text Indexed</source>
        <translation>Texte indexé</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Booléen</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entier</translation>
    </message>
    <message>
        <source>Rational</source>
        <translation>Rationnel</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>%1 data model</source>
        <translation>Modèle de données %1</translation>
    </message>
    <message>
        <source>XMP data tree</source>
        <translation>Arborescence des données XMP</translation>
    </message>
    <message>
        <source>XML data tree</source>
        <translation>Arborescence des données XML</translation>
    </message>
    <message>
        <source>JDF data tree</source>
        <translation>Arborescence des données JDF</translation>
    </message>
    <message>
        <source>%1 data model - no access possible</source>
        <translation>Modèle de données %1 - aucun accès possible</translation>
    </message>
</context>
<context>
    <name>GuiLib::LocationPathDialog</name>
    <message>
        <source>The selected node is uncompatible with the selected result data type</source>
        <translation>Le nœud choisi n&apos;est pas compatible avec le type de données du résultat choisi</translation>
    </message>
    <message>
        <source>Select sample job</source>
        <translation>Choisir un travail d&apos;exemple</translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation>Chemin d&apos;emplacement XMP</translation>
    </message>
    <message>
        <source>XMP data tree</source>
        <translation>Arborescence des données XMP</translation>
    </message>
    <message>
        <source>Invalid metadata field definition</source>
        <translation>Définition de champ de métadonnées non valide</translation>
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
        <source>There is no available sample job(s)</source>
        <translation>Aucun travail d&apos;exemple n&apos;est disponible</translation>
    </message>
    <message>
        <source>The selected node is unavailable</source>
        <translation>Le nœud choisi n&apos;est pas disponible</translation>
    </message>
    <message>
        <source>None or invalid location path.</source>
        <translation>Chemin d&apos;emplacement absent ou non valide.</translation>
    </message>
    <message>
        <source>There is no selected node. A location path is valid only when it indicates a single node</source>
        <translation>Aucun nœud n&apos;est choisi. Un chemin d&apos;emplacement n&apos;est valide que s&apos;il désigne un seul nœud</translation>
    </message>
    <message>
        <source>There are %1 selected nodes. A location path is valid only when it indicates a single node</source>
        <translation>%1 nœuds sont choisis. Un chemin d&apos;emplacement n&apos;est valide que s&apos;il désigne un seul nœud</translation>
    </message>
</context>
<context>
    <name>GuiLib::MetadataFieldsDialog</name>
    <message>
        <source>Metadata Fields</source>
        <translation>Champs de métadonnées</translation>
    </message>
    <message>
        <source>Field Properties</source>
        <translation>Propriétés du champ</translation>
    </message>
    <message>
        <source>Add field</source>
        <translation>Ajouter un champ</translation>
    </message>
    <message>
        <source>Add fields from submit points </source>
        <translation>Ajouter des champs des points de soumission </translation>
    </message>
    <message>
        <source>Remove field</source>
        <translation>Supprimer le champ</translation>
    </message>
    <message>
        <source>Make field dependent</source>
        <translation>Rendre le champ dépendant</translation>
    </message>
    <message>
        <source>Make field independent</source>
        <translation>Rendre le champ indépendant</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>GuiLib::MetadataProperties</name>
    <message>
        <source>Select a default value. When set to &quot;None&quot; or whenever this value does not match an item in the list, &lt;Please select a value&gt; will be shown in TorvexClient.</source>
        <translation>Choisissez une valeur par défaut. Si elle vaut « Aucun » ou ne correspond à aucun élément de la liste, TorvexClient affiche &lt;Veuillez choisir une valeur&gt;.</translation>
    </message>
</context>
<context>
    <name>GuiLib::MetadataTree</name>
    <message>
        <source>Metadata Field %1</source>
        <translation>Champ de métadonnées %1</translation>
    </message>
</context>
<context>
    <name>GuiLib::OutsideLibrary</name>
    <message>
        <source>Not in the library</source>
        <translation>Absent de la bibliothèque</translation>
    </message>
    <message>
        <source>The library offers nothing to choose from.</source>
        <translation>La bibliothèque ne propose rien à choisir.</translation>
    </message>
</context>
<context>
    <name>GuiLib::PasswordListDialog</name>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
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
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>GuiLib::PrecedenceWidget</name>
    <message>
        <source>Operator precedence:</source>
        <translation>Priorité des opérateurs :</translation>
    </message>
    <message>
        <source>AND then OR   A OR (B AND C)</source>
        <translation>ET puis OU   A OU (B ET C)</translation>
    </message>
    <message>
        <source>OR then AND   (A OR B) AND C</source>
        <translation>OU puis ET   (A OU B) ET C</translation>
    </message>
</context>
<context>
    <name>GuiLib::RecordListSteps</name>
    <message>
        <source>A name is needed.</source>
        <translation>Un nom est nécessaire.</translation>
    </message>
    <message>
        <source>This name is taken: another entry has it, or it differs from this entry&apos;s own name only in letter case or blanks around it.</source>
        <translation>Ce nom est déjà pris : une autre entrée le porte, ou il ne diffère du nom de cette entrée que par la casse ou les blancs qui l&apos;entourent.</translation>
    </message>
</context>
<context>
    <name>GuiLib::SampleJobsModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Job prefix</source>
        <translation>Préfixe du travail</translation>
    </message>
    <message>
        <source>Flow element</source>
        <translation>Élément de flux</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The current value stays choosable.</source>
        <translation>La valeur actuelle reste disponible.</translation>
    </message>
    <message>
        <source>The current value is not in the library; it stays choosable at the top.</source>
        <translation>La valeur actuelle n&apos;est pas dans la bibliothèque ; elle reste disponible en tête de liste.</translation>
    </message>
</context>
<context>
    <name>GuiLib::SelectFromListDialog</name>
    <message>
        <source>Add &gt;</source>
        <translation>Ajouter &gt;</translation>
    </message>
    <message>
        <source>&lt; Remove</source>
        <translation>&lt; Supprimer</translation>
    </message>
    <message>
        <source>&lt;&lt; Remove All</source>
        <translation>&lt;&lt; Tout supprimer</translation>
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
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Values in italics are not in the library; removed, they go back to the top of the list on the left.</source>
        <translation>Les valeurs en italique ne sont pas dans la bibliothèque. Retirées, elles reviennent en tête de la liste de gauche.</translation>
    </message>
</context>
<context>
    <name>GuiLib::StyleSheetEditor</name>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
    <message>
        <source>Style Editor</source>
        <translation>Éditeur de style</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style :</translation>
    </message>
    <message>
        <source>Style Sheet:</source>
        <translation>Feuille de style :</translation>
    </message>
</context>
<context>
    <name>GuiLib::TorvexEditorManager</name>
    <message>
        <source>Build location path</source>
        <translation>Construire le chemin d&apos;emplacement</translation>
    </message>
    <message>
        <source>Can not find application &apos;%1&apos;</source>
        <translation>Impossible de trouver l&apos;application « %1 »</translation>
    </message>
    <message>
        <source>Can not make a working copy for &apos;%1&apos;</source>
        <translation>Impossible de créer une copie de travail de « %1 »</translation>
    </message>
    <message>
        <source>Failed to start &apos;%1&apos;</source>
        <translation>Impossible de démarrer « %1 »</translation>
    </message>
    <message>
        <source>%1 exceeded timeout and will be aborted</source>
        <translation>%1 a dépassé le délai et va être arrêté</translation>
    </message>
    <message>
        <source>External editor</source>
        <translation>Éditeur externe</translation>
    </message>
    <message>
        <source>%1 comes with no list of file types.</source>
        <translation>%1 n&apos;est fourni avec aucune liste de types de fichiers.</translation>
    </message>
    <message>
        <source>No ODBC data sources are available to %1.</source>
        <translation>Aucune source de données ODBC n&apos;est disponible pour %1.</translation>
    </message>
    <message>
        <source>No library items are available to %1 for &quot;%2&quot;.</source>
        <translation>Aucun élément de bibliothèque n&apos;est disponible pour %1 pour « %2 ».</translation>
    </message>
    <message>
        <source>No application is named to edit &quot;%1&quot;, so none was started.</source>
        <translation>Aucune application n&apos;est indiquée pour modifier « %1 » ; aucune n&apos;a donc été lancée.</translation>
    </message>
</context>
<context>
    <name>GuiLib::UpdateXMPRulesDialog</name>
    <message>
        <source>Update XMP data</source>
        <translation>Mettre à jour les données XMP</translation>
    </message>
    <message>
        <source>Update rules</source>
        <translation>Règles de mise à jour</translation>
    </message>
    <message>
        <source>Rule Properties</source>
        <translation>Propriétés de la règle</translation>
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
        <source>Update Rule %1</source>
        <translation>Règle de mise à jour %1</translation>
    </message>
</context>
<context>
    <name>GuiLib::UserPreferences</name>
    <message>
        <source>These preferences configure some aspects of the %1 user interface</source>
        <translation>Ces préférences règlent certains aspects de l&apos;interface de %1</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>A pull down menu with the available %1 language packs</source>
        <translation>Un menu déroulant des packs de langue %1 disponibles</translation>
    </message>
    <message>
        <source>Launch at system startup</source>
        <translation>Lancer au démarrage du système</translation>
    </message>
    <message>
        <source>When set to yes, %1 is launched automatically when the user logs into the system</source>
        <translation>Si la valeur est oui, %1 est lancé automatiquement quand l&apos;utilisateur ouvre une session</translation>
    </message>
    <message>
        <source>Display thumbnail images</source>
        <translation>Afficher les vignettes</translation>
    </message>
    <message>
        <source>Visualize thumbnail images</source>
        <translation>Afficher les images en vignette</translation>
    </message>
    <message>
        <source>Preference items related to communication with %1 servers.</source>
        <translation>Préférences de la communication avec les serveurs %1.</translation>
    </message>
    <message>
        <source>Specifies the refresh interval (in minutes) of the jobs displayed in %1.</source>
        <translation>Indique l&apos;intervalle d&apos;actualisation (en minutes) des travaux affichés dans %1.</translation>
    </message>
    <message>
        <source>Specifies the time (in hours) when a processed job card should be removed from the job list in %1</source>
        <translation>Indique après combien de temps (en heures) la fiche d&apos;un travail traité est retirée de la liste des travaux de %1</translation>
    </message>
    <message>
        <source>These preferences configure notification of a system administrator in case of execution problems.</source>
        <translation>Ces préférences règlent la notification d&apos;un administrateur système en cas de problème d&apos;exécution.</translation>
    </message>
    <message>
        <source>Show alert balloon</source>
        <translation>Afficher une bulle d&apos;alerte</translation>
    </message>
    <message>
        <source>When set to yes, the system tray or dock icon shows a balloon when an alert job is first detected</source>
        <translation>Si la valeur est oui, l&apos;icône de la zone de notification ou du Dock affiche une bulle quand un travail en alerte est détecté pour la première fois</translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation>Jouer un son</translation>
    </message>
    <message>
        <source>Configures the sound to be played when an alert job is first detected</source>
        <translation>Règle le son joué quand un travail en alerte est détecté pour la première fois</translation>
    </message>
    <message>
        <source>Repeat alert every (minutes)</source>
        <translation>Répéter l&apos;alerte toutes les (minutes)</translation>
    </message>
    <message>
        <source>Configures the frequency with which the alert is repeated when an alert job remains unprocessed</source>
        <translation>Règle la fréquence de répétition de l&apos;alerte quand un travail en alerte reste à traiter</translation>
    </message>
    <message>
        <source>User preferences</source>
        <translation>Préférences de l&apos;utilisateur</translation>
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
        <source>%1 restart is required</source>
        <translation>Il faut redémarrer %1</translation>
    </message>
    <message>
        <source>Refresh interval (minutes)</source>
        <translation>Intervalle d&apos;actualisation (minutes)</translation>
    </message>
    <message>
        <source>Information period (hours)</source>
        <translation>Période d&apos;information (heures)</translation>
    </message>
    <message>
        <source>The following preferences should be filled:
%1</source>
        <translation>Les préférences suivantes doivent être renseignées :
%1</translation>
    </message>
    <message>
        <source>The following preferences should be filled:%1</source>
        <translation>Les préférences suivantes doivent être renseignées :%1</translation>
    </message>
</context>
<context>
    <name>GuiLib::ValidatedTextDialog</name>
    <message>
        <source>Define variables</source>
        <translation>Définir des variables</translation>
    </message>
    <message>
        <source>Syntax error</source>
        <translation>Erreur de syntaxe</translation>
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
        <source>Define text with variables</source>
        <translation>Définir un texte avec variables</translation>
    </message>
</context>
<context>
    <name>GuiLib::VariablesModel</name>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Booléen</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entier</translation>
    </message>
    <message>
        <source>Rational</source>
        <translation>Rationnel</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>GuiLib::VariablesTextDialog</name>
    <message>
        <source>Sample jobs</source>
        <translation>Travaux d&apos;exemple</translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation>Valeur d&apos;exemple</translation>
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
        <source>Text with variables</source>
        <translation>Texte avec variables</translation>
    </message>
    <message>
        <source>%1 - unknown variable(s)</source>
        <translation>%1 - variable(s) inconnue(s)</translation>
    </message>
</context>
<context>
    <name>GuiLib::VariablesView</name>
    <message>
        <source>Job variables</source>
        <translation>Variables du travail</translation>
    </message>
    <message>
        <source>Job.Size (Text)</source>
        <translation>Job.Size (Texte)</translation>
    </message>
    <message>
        <source>Description of the Group/Variable</source>
        <translation>Description du groupe ou de la variable</translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation>Valeur d&apos;exemple</translation>
    </message>
    <message>
        <source>Insert variable</source>
        <translation>Insérer la variable</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Update variable</source>
        <translation>Mettre à jour la variable</translation>
    </message>
    <message>
        <source>Build location path</source>
        <translation>Construire le chemin d&apos;emplacement</translation>
    </message>
    <message>
        <source>%1 variables</source>
        <translation>Variables %1</translation>
    </message>
</context>
<context>
    <name>GuiLib::XMPModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>%1 (alt container)</source>
        <translation>%1 (conteneur alt)</translation>
    </message>
    <message>
        <source>%1 (bag container)</source>
        <translation>%1 (conteneur bag)</translation>
    </message>
    <message>
        <source>%1 (seq container)</source>
        <translation>%1 (conteneur seq)</translation>
    </message>
</context>
<context>
    <name>GuiLib::XPathView</name>
    <message>
        <source>Auto-indent</source>
        <translation>Indentation automatique</translation>
    </message>
    <message>
        <source>Color-code</source>
        <translation>Coloration syntaxique</translation>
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
        <translation>Impossible d&apos;analyser le XML source</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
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
    <name>PreferenceGroup</name>
    <message>
        <source>User interface</source>
        <translation>Interface utilisateur</translation>
    </message>
    <message>
        <source>Torvex server</source>
        <translation>Serveur Torvex</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
</context>
<context>
    <name>PropertyEnums</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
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
        <translation>Texte sur une ligne</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Hours and minutes</source>
        <translation>Heures et minutes</translation>
    </message>
    <message>
        <source>No-yes list</source>
        <translation>Liste non-oui</translation>
    </message>
    <message>
        <source>Dropdown list</source>
        <translation>Liste déroulante</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Chaîne</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Booléen</translation>
    </message>
    <message>
        <source>Localized text</source>
        <translation>Texte localisé</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
</context>
<context>
    <name>PropertyTagName</name>
    <message>
        <source>Database Connection</source>
        <translation>Connexion à la base de données</translation>
    </message>
    <message>
        <source>Data source</source>
        <translation>Source de données</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>DSN</source>
        <translation>DSN</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Query codec</source>
        <translation>Codec des requêtes</translation>
    </message>
    <message>
        <source>Data codec</source>
        <translation>Codec des données</translation>
    </message>
    <message>
        <source>MetadataFieldProperties</source>
        <translation>Propriétés du champ de métadonnées</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Libellé</translation>
    </message>
    <message>
        <source>Show if parent equals</source>
        <translation>Afficher si le parent vaut</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Type de données</translation>
    </message>
    <message>
        <source>Data format</source>
        <translation>Format des données</translation>
    </message>
    <message>
        <source>Data values</source>
        <translation>Valeurs des données</translation>
    </message>
    <message>
        <source>Default value</source>
        <translation>Valeur par défaut</translation>
    </message>
    <message>
        <source>Remember last value</source>
        <translation>Retenir la dernière valeur</translation>
    </message>
    <message>
        <source>Value is required</source>
        <translation>Valeur obligatoire</translation>
    </message>
    <message>
        <source>Read only</source>
        <translation>Lecture seule</translation>
    </message>
    <message>
        <source>Display metadata field</source>
        <translation>Afficher le champ de métadonnées</translation>
    </message>
    <message>
        <source>Update XMP rule</source>
        <translation>Règle de mise à jour XMP</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation>Chemin d&apos;emplacement XMP</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Nouvelle valeur</translation>
    </message>
    <message>
        <source>Value type</source>
        <translation>Type de valeur</translation>
    </message>
    <message>
        <source>Generic language</source>
        <translation>Langue générique</translation>
    </message>
    <message>
        <source>Specific language</source>
        <translation>Langue spécifique</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Précision</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
</context>
<context>
    <name>PropertyTooltip</name>
    <message>
        <source>Set a name for this data source.</source>
        <translation>Donnez un nom à cette source de données.</translation>
    </message>
    <message>
        <source>Give a description for this data source.</source>
        <translation>Décrivez cette source de données.</translation>
    </message>
    <message>
        <source>Select a data source. These sources should be defined in your OS DSN settings.</source>
        <translation>Choisissez une source de données. Ces sources sont définies dans les réglages DSN de votre système.</translation>
    </message>
    <message>
        <source>Username to access the data source (can be left blank if no username is required or if already set for the selected DSN).</source>
        <translation>Nom d&apos;utilisateur pour accéder à la source de données (peut rester vide si aucun n&apos;est requis ou s&apos;il est déjà défini pour le DSN choisi).</translation>
    </message>
    <message>
        <source>Password to access the data source (can be left blank if no username is required or if already set for the selected DSN).</source>
        <translation>Mot de passe pour accéder à la source de données (peut rester vide si aucun nom d&apos;utilisateur n&apos;est requis ou s&apos;il est déjà défini pour le DSN choisi).</translation>
    </message>
    <message>
        <source>Select the optional codec to communicate with the database. Set to &apos;none&apos; if no specific codec needs to be defined or if already set for the selected DSN.</source>
        <translation>Choisissez le codec facultatif de communication avec la base de données. Choisissez « aucun » si aucun codec particulier n&apos;est nécessaire ou s&apos;il est déjà défini pour le DSN choisi.</translation>
    </message>
    <message>
        <source>Select the optional codec to retrieve data. Set to &apos;none&apos; if no specific codec needs to be defined or if already set for the selected DSN.</source>
        <translation>Choisissez le codec facultatif de lecture des données. Choisissez « aucun » si aucun codec particulier n&apos;est nécessaire ou s&apos;il est déjà défini pour le DSN choisi.</translation>
    </message>
    <message>
        <source>Label for this field</source>
        <translation>Libellé de ce champ</translation>
    </message>
    <message>
        <source>Description for this field.  This description is shown as tool tip when a user hovers over the label or the data field in TorvexClient.</source>
        <translation>Description de ce champ. Elle s&apos;affiche en info-bulle quand l&apos;utilisateur survole le libellé ou le champ dans TorvexClient.</translation>
    </message>
    <message>
        <source>The value (string) of the parent field on which this child field depends.  Dependency is set using the arrow keys in the field list. This property is grayed out if no dependency is set</source>
        <translation>La valeur (chaîne) du champ parent dont dépend ce champ enfant. La dépendance se règle avec les flèches de la liste des champs. Cette propriété est grisée si aucune dépendance n&apos;est définie</translation>
    </message>
    <message>
        <source>Data type for this field</source>
        <translation>Type de données de ce champ</translation>
    </message>
    <message>
        <source>Format the metadata field using a regular expression.  Leave empty to not set any special formatting.</source>
        <translation>Format du champ de métadonnées sous forme d&apos;expression régulière. Laissez vide pour ne pas imposer de format.</translation>
    </message>
    <message>
        <source>Define the dropdown list items.</source>
        <translation>Définissez les éléments de la liste déroulante.</translation>
    </message>
    <message>
        <source>Default value for this field.</source>
        <translation>Valeur par défaut de ce champ.</translation>
    </message>
    <message>
        <source>Set to yes to show the previous value in this field</source>
        <translation>Choisissez oui pour afficher la valeur précédente dans ce champ</translation>
    </message>
    <message>
        <source>Set to yes to make this field mandatory.</source>
        <translation>Choisissez oui pour rendre ce champ obligatoire.</translation>
    </message>
    <message>
        <source>Set to yes to make this field read only</source>
        <translation>Choisissez oui pour mettre ce champ en lecture seule</translation>
    </message>
    <message>
        <source>Set to yes to display this field, set to no to hide this field</source>
        <translation>Choisissez oui pour afficher ce champ, non pour le masquer</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>XMP location path</source>
        <translation>Chemin d&apos;emplacement XMP</translation>
    </message>
    <message>
        <source>New value

The new value is interpreted according to the value type specified below. In case the value type is &apos;Date&apos; the new value must be a string representing datetime in ISO 8601 format as described here: https://www.w3.org/TR/NOTE-datetime</source>
        <translation>Nouvelle valeur

La nouvelle valeur est interprétée selon le type de valeur indiqué ci-dessous. Si le type de valeur est « Date », la nouvelle valeur doit être une chaîne représentant une date et heure au format ISO 8601 décrit ici : https://www.w3.org/TR/NOTE-datetime</translation>
    </message>
    <message>
        <source>Value type</source>
        <translation>Type de valeur</translation>
    </message>
    <message>
        <source>Generic language

The name of the generic language. E.g. &apos;en&apos;. This language is used if the specific language doesn&apos;t mach. Make sure the format complies with the RFC 3066 standard or leave this field empty.</source>
        <translation>Langue générique

Le nom de la langue générique, par ex. « en ». Cette langue est utilisée si la langue spécifique ne correspond pas. Respectez le format de la norme RFC 3066 ou laissez ce champ vide.</translation>
    </message>
    <message>
        <source>Specific language

The name of the specific language. E.g. &apos;en-UK&apos; or &apos;en-US&apos;. This language will be selected when there is an exact match. Make sure the format complies with the RFC 3066 standard or use &apos;x-default&apos; as artificial language to denote a default item in an alt-text array. This field cannot be empty.</source>
        <translation>Langue spécifique

Le nom de la langue spécifique, par ex. « en-UK » ou « en-US ». Cette langue est choisie en cas de correspondance exacte. Respectez le format de la norme RFC 3066 ou utilisez « x-default » comme langue artificielle pour désigner l&apos;élément par défaut d&apos;un tableau de textes alternatifs. Ce champ ne peut pas être vide.</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Précision</translation>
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
<context>
    <name>SqlStatementDialog</name>
    <message>
        <source>The ODBC data source is empty</source>
        <translation>La source de données ODBC est vide</translation>
    </message>
    <message>
        <source>The ODBC data source &apos;%1&apos; is not valid</source>
        <translation>La source de données ODBC « %1 » n&apos;est pas valide</translation>
    </message>
    <message>
        <source>The ODBC data source &apos;%1&apos; is not available</source>
        <translation>La source de données ODBC « %1 » n&apos;est pas disponible</translation>
    </message>
    <message>
        <source>The SQL statement is available for manual editing only</source>
        <translation>L&apos;instruction SQL ne peut être modifiée que manuellement</translation>
    </message>
    <message>
        <source>Build SQL statement</source>
        <translation>Construire l&apos;instruction SQL</translation>
    </message>
    <message>
        <source>Are you sure to switch off manual editing mode?
This might result in loosing the current SQL statement.</source>
        <translation>Voulez-vous vraiment quitter le mode de modification manuelle ?
L&apos;instruction SQL actuelle risque d&apos;être perdue.</translation>
    </message>
    <message>
        <source>Define text with variables</source>
        <translation>Définir un texte avec variables</translation>
    </message>
    <message>
        <source>Define data sources</source>
        <translation>Définir les sources de données</translation>
    </message>
    <message>
        <source>Cannot perform SQL statement validation: ODBC data source is not defined</source>
        <translation>Impossible de valider l&apos;instruction SQL : la source de données ODBC n&apos;est pas définie</translation>
    </message>
    <message>
        <source>Cannot perform SQL statement validation: no sample jobs available</source>
        <translation>Impossible de valider l&apos;instruction SQL : aucun travail d&apos;exemple n&apos;est disponible</translation>
    </message>
    <message>
        <source>Cannot perform SQL statement validation: sample job is not selected</source>
        <translation>Impossible de valider l&apos;instruction SQL : aucun travail d&apos;exemple n&apos;est choisi</translation>
    </message>
    <message>
        <source>Unknown error during SQL statement validation</source>
        <translation>Erreur inconnue lors de la validation de l&apos;instruction SQL</translation>
    </message>
    <message>
        <source>SQL statement executed successfully but returned no value or information</source>
        <translation>L&apos;instruction SQL s&apos;est exécutée sans erreur mais n&apos;a renvoyé aucune valeur ni information</translation>
    </message>
    <message>
        <source>SQL statement returned too many values</source>
        <translation>L&apos;instruction SQL a renvoyé trop de valeurs</translation>
    </message>
    <message>
        <source>The statement</source>
        <translation>L&apos;instruction</translation>
    </message>
    <message>
        <source>Sample jobs</source>
        <translation>Travaux d&apos;exemple</translation>
    </message>
    <message>
        <source>ODBC source</source>
        <translation>Source ODBC</translation>
    </message>
    <message>
        <source>Configure ODBC data sources</source>
        <translation>Configurer les sources de données ODBC</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Configurer</translation>
    </message>
    <message>
        <source>Manual editing</source>
        <translation>Modification manuelle</translation>
    </message>
    <message>
        <source>Validate SQL statement</source>
        <translation>Valider l&apos;instruction SQL</translation>
    </message>
    <message>
        <source>Validate statement</source>
        <translation>Valider l&apos;instruction</translation>
    </message>
    <message>
        <source>Insert text with variables</source>
        <translation>Insérer un texte avec variables</translation>
    </message>
    <message>
        <source>Define variables</source>
        <translation>Définir des variables</translation>
    </message>
    <message>
        <source>Sample value</source>
        <translation>Valeur d&apos;exemple</translation>
    </message>
    <message>
        <source>Type the SQL statement.</source>
        <translation>Saisissez l&apos;instruction SQL.</translation>
    </message>
    <message>
        <source>Add an ODBC data source with &quot;Configure&quot;.</source>
        <translation>Ajoutez une source de données ODBC avec « Configurer ».</translation>
    </message>
    <message>
        <source>The ODBC data source &quot;%1&quot; lists no tables: type the statement under &quot;Manual editing&quot;.</source>
        <translation>La source de données ODBC « %1 » ne contient aucune table : saisissez l&apos;instruction sous « Modification manuelle ».</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; lists no columns: type the statement under &quot;Manual editing&quot;.</source>
        <translation>La table « %1 » ne contient aucune colonne : saisissez l&apos;instruction sous « Modification manuelle ».</translation>
    </message>
    <message>
        <source>Choose a table.</source>
        <translation>Choisissez une table.</translation>
    </message>
</context>
<context>
    <name>SqlWizardWidget</name>
    <message>
        <source>Add or remove a condition line.</source>
        <translation>Ajouter ou supprimer une ligne de condition.</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Table:</source>
        <translation>Table :</translation>
    </message>
    <message>
        <source>Select table</source>
        <translation>Choisir la table</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>Colonne :</translation>
    </message>
    <message>
        <source>Select column</source>
        <translation>Choisir la colonne</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Operator precedence:</source>
        <translation>Priorité des opérateurs :</translation>
    </message>
    <message>
        <source>OR then AND    (A OR B) AND C</source>
        <translation>OU puis ET    (A OU B) ET C</translation>
    </message>
    <message>
        <source>AND then OR    A OR (B AND C)</source>
        <translation>ET puis OU    A OU (B ET C)</translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::GenericPropertyEditor</name>
    <message>
        <source>Click here to see the list of available editors</source>
        <translation>Cliquez ici pour voir la liste des éditeurs disponibles</translation>
    </message>
    <message>
        <source>Please select a value</source>
        <translation>Veuillez choisir une valeur</translation>
    </message>
    <message>
        <source>Enter a list of dropdown items, one per line</source>
        <translation>Saisissez les éléments de la liste déroulante, un par ligne</translation>
    </message>
    <message>
        <source>Enter a list of e-mail addresses, one per line</source>
        <translation>Saisissez une liste d&apos;adresses e-mail, une par ligne</translation>
    </message>
    <message>
        <source>Enter a e-mail body text</source>
        <translation>Saisissez le corps du message</translation>
    </message>
    <message>
        <source>Enter a hierarchy info</source>
        <translation>Saisissez une information de hiérarchie</translation>
    </message>
    <message>
        <source>Enter a description for the flow</source>
        <translation>Saisissez une description du flux</translation>
    </message>
    <message>
        <source>Enter a description...</source>
        <translation>Saisissez une description...</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to boolean value (true or false)</source>
        <translation>Saisissez une expression JavaScript dont la valeur est booléenne (true ou false)</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to one of the enumerated values available for the property</source>
        <translation>Saisissez une expression JavaScript dont la valeur est l&apos;une des valeurs énumérées de la propriété</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to a file or folder path string</source>
        <translation>Saisissez une expression JavaScript dont la valeur est le chemin d&apos;un fichier ou d&apos;un dossier</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to a numeric value</source>
        <translation>Saisissez une expression JavaScript dont la valeur est numérique</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression that evaluates to a string value</source>
        <translation>Saisissez une expression JavaScript dont la valeur est une chaîne</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression.

A file matches the filter if the expression evaluates to boolean value true</source>
        <translation>Saisissez une expression JavaScript.

Un fichier correspond au filtre si l&apos;expression vaut true</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression.

A folder matches the filter if the expression evaluates to boolean value true</source>
        <translation>Saisissez une expression JavaScript.

Un dossier correspond au filtre si l&apos;expression vaut true</translation>
    </message>
    <message>
        <source>Enter a JavaScript expression</source>
        <translation>Saisissez une expression JavaScript</translation>
    </message>
    <message>
        <source>Define mail accounts</source>
        <translation>Définir les comptes de messagerie</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>All folders</source>
        <translation>Tous les dossiers</translation>
    </message>
    <message>
        <source>All other files</source>
        <translation>Tous les autres fichiers</translation>
    </message>
    <message>
        <source>All other folders</source>
        <translation>Tous les autres dossiers</translation>
    </message>
    <message>
        <source>Select from library</source>
        <translation>Choisir dans la bibliothèque</translation>
    </message>
    <message>
        <source>Select many from library</source>
        <translation>Choisir plusieurs éléments dans la bibliothèque</translation>
    </message>
    <message>
        <source>Auto-managed</source>
        <translation>Géré automatiquement</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Choose FTP directory</source>
        <translation>Choisir le dossier FTP</translation>
    </message>
    <message>
        <source>External editor</source>
        <translation>Éditeur externe</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Data model</source>
        <translation>Modèle de données</translation>
    </message>
    <message>
        <source>Edit multi-line text</source>
        <translation>Modifier le texte sur plusieurs lignes</translation>
    </message>
    <message>
        <source>Define email info</source>
        <translation>Définir les informations e-mail</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Type de fichier</translation>
    </message>
    <message>
        <source>Job name</source>
        <translation>Nom du travail</translation>
    </message>
    <message>
        <source>Inline value</source>
        <translation>Valeur directe</translation>
    </message>
    <message>
        <source>Define email info map</source>
        <translation>Définir la correspondance des informations e-mail</translation>
    </message>
    <message>
        <source>Define metadata fields</source>
        <translation>Définir les champs de métadonnées</translation>
    </message>
    <message>
        <source>Define global data fields</source>
        <translation>Définir les champs de données globaux</translation>
    </message>
    <message>
        <source>Define private data fields</source>
        <translation>Définir les champs de données privées</translation>
    </message>
    <message>
        <source>Define metadata fields (Editable)</source>
        <translation>Définir les champs de métadonnées (modifiables)</translation>
    </message>
    <message>
        <source>Define metadata fields (Read Only)</source>
        <translation>Définir les champs de métadonnées (lecture seule)</translation>
    </message>
    <message>
        <source>No files</source>
        <translation>Aucun fichier</translation>
    </message>
    <message>
        <source>No folders</source>
        <translation>Aucun dossier</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Define passwords</source>
        <translation>Définir les mots de passe</translation>
    </message>
    <message>
        <source>Define string list</source>
        <translation>Définir la liste de chaînes</translation>
    </message>
    <message>
        <source>Define file patterns</source>
        <translation>Définir les modèles de noms de fichiers</translation>
    </message>
    <message>
        <source>Define folder patterns</source>
        <translation>Définir les modèles de noms de dossiers</translation>
    </message>
    <message>
        <source>Define regular expression</source>
        <translation>Définir l&apos;expression régulière</translation>
    </message>
    <message>
        <source>Define script expression</source>
        <translation>Définir l&apos;expression de script</translation>
    </message>
    <message>
        <source>Define values from dataset</source>
        <translation>Définir des valeurs d&apos;un jeu de données</translation>
    </message>
    <message>
        <source>Define XMP location path</source>
        <translation>Définir le chemin d&apos;emplacement XMP</translation>
    </message>
    <message>
        <source>Define values from ODBC data source</source>
        <translation>Définir des valeurs d&apos;une source de données ODBC</translation>
    </message>
    <message>
        <source>System data</source>
        <translation>Données système</translation>
    </message>
    <message>
        <source>Define file types</source>
        <translation>Définir les types de fichiers</translation>
    </message>
    <message>
        <source>Define single-line text with variables</source>
        <translation>Définir un texte sur une ligne avec variables</translation>
    </message>
    <message>
        <source>Define multi-line text with variables</source>
        <translation>Définir un texte sur plusieurs lignes avec variables</translation>
    </message>
    <message>
        <source>Define condition with variables</source>
        <translation>Définir une condition avec variables</translation>
    </message>
    <message>
        <source>Define update XMP rules</source>
        <translation>Définir les règles de mise à jour XMP</translation>
    </message>
    <message>
        <source>Define database connections</source>
        <translation>Définir les connexions aux bases de données</translation>
    </message>
    <message>
        <source>Private data</source>
        <translation>Données privées</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Define print settings</source>
        <translation>Définir les réglages d&apos;impression</translation>
    </message>
    <message>
        <source>Define remount volumes</source>
        <translation>Définir les volumes à remonter</translation>
    </message>
    <message>
        <source>Date picker</source>
        <translation>Sélecteur de date</translation>
    </message>
    <message>
        <source>Choose file</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>A file matches the filter if its filename matches at least one of the patterns.

Enter one or more filename patterns (such as *.pdf or ??Job.*); enter one pattern per line</source>
        <translation>Un fichier correspond au filtre si son nom correspond à au moins un des modèles.

Saisissez un ou plusieurs modèles de noms de fichiers (comme *.pdf ou ??Job.*), un modèle par ligne</translation>
    </message>
    <message>
        <source>Enter a multi-line text with variables...</source>
        <translation>Saisissez un texte sur plusieurs lignes avec variables...</translation>
    </message>
    <message>
        <source>Enter a list of passwords, one per line</source>
        <translation>Saisissez une liste de mots de passe, un par ligne</translation>
    </message>
    <message>
        <source>Enter a list of strings, one per line</source>
        <translation>Saisissez une liste de chaînes, une par ligne</translation>
    </message>
    <message>
        <source>A folder matches the filter if its foldername matches at least one of the patterns.

Enter one or more foldername patterns (such as *.pdf or ??Job.*); enter one pattern per line</source>
        <translation>Un dossier correspond au filtre si son nom correspond à au moins un des modèles.

Saisissez un ou plusieurs modèles de noms de dossiers (comme *.pdf ou ??Job.*), un modèle par ligne</translation>
    </message>
    <message>
        <source>Enter a regular expression (the regexp is automatically anchored at both ends).

A file matches the filter if its filename matches the regular expression</source>
        <translation>Saisissez une expression régulière (elle est automatiquement ancrée aux deux extrémités).

Un fichier correspond au filtre si son nom correspond à l&apos;expression régulière</translation>
    </message>
    <message>
        <source>Select an item from the list</source>
        <translation>Choisissez un élément de la liste</translation>
    </message>
    <message>
        <source>A file matches the filter if its filename extension and/or its Mac file type match at least one of the listed types. A folder matches the filter if any of the files at the topmost level inside the folder match any of the specified types (or if the list of types contains the special &quot;folder&quot; type).

Select one or more types in the list of available types and press the Add button</source>
        <translation>Un fichier correspond au filtre si l&apos;extension de son nom ou son type de fichier Mac correspond à au moins un des types listés. Un dossier correspond au filtre si l&apos;un des fichiers de son premier niveau correspond à l&apos;un des types indiqués (ou si la liste contient le type spécial « folder »).

Choisissez un ou plusieurs types dans la liste des types disponibles et cliquez sur le bouton Ajouter</translation>
    </message>
    <message>
        <source>Select one or more items in the list of available library lists and press the &apos;Add button&apos;. The library lists are executed in the order they are listed in the box at the right</source>
        <translation>Choisissez un ou plusieurs éléments dans la liste des listes de bibliothèque disponibles et cliquez sur « Ajouter ». Les listes de bibliothèque s&apos;exécutent dans l&apos;ordre où elles figurent dans la zone de droite</translation>
    </message>
    <message>
        <source>Enter one or more email accounts</source>
        <translation>Saisissez un ou plusieurs comptes de messagerie</translation>
    </message>
    <message>
        <source>Enter a regular expression (the regexp is automatically anchored at both ends).

A folder matches the filter if its foldername matches the regular expression</source>
        <translation>Saisissez une expression régulière (elle est automatiquement ancrée aux deux extrémités).

Un dossier correspond au filtre si son nom correspond à l&apos;expression régulière</translation>
    </message>
    <message>
        <source>A folder matches the filter if its foldername extension and/or its Mac folder type match at least one of the listed types. A folder matches the filter if any of the folders at the topmost level inside the folder match any of the specified types (or if the list of types contains the special &quot;folder&quot; type).

Select one or more types in the list of available types and press the Add button</source>
        <translation>Un dossier correspond au filtre si l&apos;extension de son nom ou son type de dossier Mac correspond à au moins un des types listés. Un dossier correspond au filtre si l&apos;un des dossiers de son premier niveau correspond à l&apos;un des types indiqués (ou si la liste contient le type spécial « folder »).

Choisissez un ou plusieurs types dans la liste des types disponibles et cliquez sur le bouton Ajouter</translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::GenericValueOverrider</name>
    <message>
        <source>Condition with variables defined</source>
        <translation>Condition avec variables définie</translation>
    </message>
    <message>
        <source>Single-line text with variables defined</source>
        <translation>Texte sur une ligne avec variables défini</translation>
    </message>
    <message>
        <source>Multi-line text with variables defined</source>
        <translation>Texte sur plusieurs lignes avec variables défini</translation>
    </message>
    <message>
        <source>Update XMP rules defined</source>
        <translation>Règles de mise à jour XMP définies</translation>
    </message>
    <message>
        <source>Values from dataset defined</source>
        <translation>Valeurs du jeu de données définies</translation>
    </message>
    <message>
        <source>Values from ODBC data source defined</source>
        <translation>Valeurs de la source de données ODBC définies</translation>
    </message>
    <message>
        <source>Database connections defined</source>
        <translation>Connexions aux bases de données définies</translation>
    </message>
    <message>
        <source>Script expression defined</source>
        <translation>Expression de script définie</translation>
    </message>
    <message>
        <source>Regular expression defined</source>
        <translation>Expression régulière définie</translation>
    </message>
    <message>
        <source>File types defined</source>
        <translation>Types de fichiers définis</translation>
    </message>
    <message>
        <source>Email info map defined</source>
        <translation>Correspondance des informations e-mail définie</translation>
    </message>
    <message>
        <source>Email info defined</source>
        <translation>Informations e-mail définies</translation>
    </message>
    <message>
        <source>Email accounts defined</source>
        <translation>Comptes e-mail définis</translation>
    </message>
    <message>
        <source>Editable metadata fields defined</source>
        <translation>Champs de métadonnées modifiables définis</translation>
    </message>
    <message>
        <source>Read-only metadata fields defined</source>
        <translation>Champs de métadonnées en lecture seule définis</translation>
    </message>
    <message>
        <source>Global data fields defined</source>
        <translation>Champs de données globaux définis</translation>
    </message>
    <message>
        <source>Private data fields defined</source>
        <translation>Champs de données privés définis</translation>
    </message>
    <message>
        <source>Metadata fields defined</source>
        <translation>Champs de métadonnées définis</translation>
    </message>
    <message>
        <source>String list defined</source>
        <translation>Liste de chaînes définie</translation>
    </message>
    <message>
        <source>Auto-managed</source>
        <translation>Géré automatiquement</translation>
    </message>
    <message>
        <source>Data model</source>
        <translation>Modèle de données</translation>
    </message>
    <message>
        <source>Job name</source>
        <translation>Nom du travail</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>System data</source>
        <translation>Données système</translation>
    </message>
    <message>
        <source>User data</source>
        <translation>Données utilisateur</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Select many from library defined</source>
        <translation>Choix multiple dans la bibliothèque défini</translation>
    </message>
    <message>
        <source>Passwords defined</source>
        <translation>Mots de passe définis</translation>
    </message>
    <message>
        <source>To: %1</source>
        <translation>À : %1</translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::PropertiesExplorer</name>
    <message>
        <source>%1 cannot take what was typed. It keeps its value.</source>
        <translation>%1 ne peut pas accepter ce qui a été saisi. Sa valeur est conservée.</translation>
    </message>
    <message>
        <source>%1 cannot be &quot;%2&quot;: enter a whole number from %3 to %4. It stays %5.</source>
        <translation>%1 ne peut pas valoir « %2 » : saisissez un nombre entier de %3 à %4. Il reste à %5.</translation>
    </message>
    <message>
        <source>%1 cannot be &quot;%2&quot;. It stays &quot;%3&quot;.</source>
        <translation>%1 ne peut pas valoir « %2 ». Il reste « %3 ».</translation>
    </message>
    <message>
        <source>%1 cannot be &quot;%2&quot;: enter a whole number from %3 to %4. It stays empty.</source>
        <translation>%1 ne peut pas valoir « %2 » : saisissez un nombre entier de %3 à %4. Il reste vide.</translation>
    </message>
    <message>
        <source>%1 cannot be &quot;%2&quot;. It stays empty.</source>
        <translation>%1 ne peut pas valoir « %2 ». Il reste vide.</translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::PropertiesExplorerModel</name>
    <message>
        <source>&lt;noname&gt;</source>
        <translation>&lt;sans nom&gt;</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Propriété</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
</context>
<context>
    <name>TorvexSupportCommon::StorableText</name>
    <message>
        <source>%1 holds the control character %2 at position %3, which cannot be stored.</source>
        <translation>%1 contient le caractère de contrôle %2 à la position %3, qui ne peut pas être enregistré.</translation>
    </message>
    <message>
        <source>Remove it, then press OK again.</source>
        <translation>Supprimez-le, puis cliquez de nouveau sur OK.</translation>
    </message>
    <message>
        <source>The text</source>
        <translation>Le texte</translation>
    </message>
    <message>
        <source>The change was not taken.</source>
        <translation>La modification n&apos;a pas été prise en compte.</translation>
    </message>
</context>
<context>
    <name>TorvexSupportUI::GTSUMetadataExplorer</name>
    <message>
        <source>Correct &quot;%1&quot;: its value is not valid.</source>
        <translation>Corrigez « %1 » : sa valeur n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>Fill in &quot;%1&quot;: it is required.</source>
        <translation>Remplissez « %1 » : ce champ est obligatoire.</translation>
    </message>
</context>
<context>
    <name>metadataFieldEditWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Label:</source>
        <translation>Libellé :</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Show if parent is:</source>
        <translation>Afficher si le parent vaut :</translation>
    </message>
    <message>
        <source>Data type:</source>
        <translation>Type de données :</translation>
    </message>
    <message>
        <source>Single-line text</source>
        <translation>Texte sur une ligne</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Hours and minutes</source>
        <translation>Heures et minutes</translation>
    </message>
    <message>
        <source>No/yes list</source>
        <translation>Liste non/oui</translation>
    </message>
    <message>
        <source>Dropdown list</source>
        <translation>Liste déroulante</translation>
    </message>
    <message>
        <source>Data format:</source>
        <translation>Format des données :</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Expression régulière</translation>
    </message>
    <message>
        <source>Data values:</source>
        <translation>Valeurs des données :</translation>
    </message>
    <message>
        <source>Multi-line text</source>
        <translation>Texte sur plusieurs lignes</translation>
    </message>
    <message>
        <source>Multi-line text with variables</source>
        <translation>Texte sur plusieurs lignes avec variables</translation>
    </message>
    <message>
        <source>Script expression</source>
        <translation>Expression de script</translation>
    </message>
    <message>
        <source>Values from dataset</source>
        <translation>Valeurs d&apos;un jeu de données</translation>
    </message>
    <message>
        <source>Values from database</source>
        <translation>Valeurs d&apos;une base de données</translation>
    </message>
    <message>
        <source>Default value:</source>
        <translation>Valeur par défaut :</translation>
    </message>
    <message>
        <source>Single-line text with variable</source>
        <translation>Texte sur une ligne avec variable</translation>
    </message>
    <message>
        <source>Condition with variables</source>
        <translation>Condition avec variables</translation>
    </message>
    <message>
        <source>Remember last value: </source>
        <translation>Retenir la dernière valeur : </translation>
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
        <source>Value is required:</source>
        <translation>Valeur obligatoire :</translation>
    </message>
    <message>
        <source>Read only:</source>
        <translation>Lecture seule :</translation>
    </message>
    <message>
        <source>Display metadata field:</source>
        <translation>Afficher le champ de métadonnées :</translation>
    </message>
</context>
</TS>
