<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ClientLib09::PersistActionList</name>
    <message>
        <source>Submissions or pushes left pending when the client last closed are sent now without the passwords typed into their metadata, which could not be kept: those fields go empty.</source>
        <translation>Les soumissions ou envois restés en attente à la dernière fermeture du client sont envoyés maintenant sans les mots de passe saisis dans leurs métadonnées, qui n&apos;ont pas pu être conservés : ces champs restent vides.</translation>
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
    <name>GflSupportInfo</name>
    <message>
        <source>built into the program</source>
        <translation>intégrées au programme</translation>
    </message>
    <message>
        <source> does not exist.</source>
        <translation> n&apos;existe pas.</translation>
    </message>
    <message>
        <source> contains no files.</source>
        <translation> ne contient aucun fichier.</translation>
    </message>
    <message>
        <source> contains %1 files, size = %2</source>
        <translation> contient %1 fichiers, taille = %2</translation>
    </message>
</context>
<context>
    <name>LangSupport</name>
    <message>
        <source>language</source>
        <comment>The translation string should be the name of the language in the target language, for example &apos;Deutsch&apos; if we are translating to German</comment>
        <translation>Français</translation>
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
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Débogage</translation>
    </message>
    <message>
        <source>Assert</source>
        <translation>Assertion</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Waiting for connection...</source>
        <translation>En attente de connexion...</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Error: the file or folder no longer exists</source>
        <translation>Erreur : le fichier ou le dossier n&apos;existe plus</translation>
    </message>
    <message>
        <source>Error: its server connection was removed</source>
        <translation>Erreur : sa connexion au serveur a été supprimée</translation>
    </message>
    <message>
        <source>Not confirmed: the server may have it</source>
        <translation>Non confirmé : le serveur l&apos;a peut-être</translation>
    </message>
    <message>
        <source>Not confirmed: asking the server...</source>
        <translation>Non confirmé : interrogation du serveur...</translation>
    </message>
</context>
<context>
    <name>QVCore::AnswerReader</name>
    <message>
        <source>The answer is larger than %1 bytes.</source>
        <translation>La réponse dépasse %1 octets.</translation>
    </message>
    <message>
        <source>The answer declares a document type.</source>
        <translation>La réponse déclare un type de document.</translation>
    </message>
    <message>
        <source>The answer could not be read.</source>
        <translation>La réponse n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>The answer refers to an entity.</source>
        <translation>La réponse fait référence à une entité.</translation>
    </message>
    <message>
        <source>The answer is not well-formed XML.</source>
        <translation>La réponse n&apos;est pas du XML bien formé.</translation>
    </message>
</context>
<context>
    <name>QVCore::BaseFileHandler</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 Go</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 To</translation>
    </message>
</context>
<context>
    <name>QVCore::BasicRequest</name>
    <message>
        <source>The server did not carry out the request.</source>
        <translation>Le serveur n&apos;a pas exécuté la requête.</translation>
    </message>
</context>
<context>
    <name>QVCore::BasicRequestCollector</name>
    <message>
        <source>The request could not be sent.</source>
        <translation>La requête n&apos;a pas pu être envoyée.</translation>
    </message>
    <message>
        <source>The request&apos;s status could not be asked for.</source>
        <translation>L&apos;état de la requête n&apos;a pas pu être demandé.</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Le serveur n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>La réponse du serveur n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>The server did not carry out the request.</source>
        <translation>Le serveur n&apos;a pas exécuté la requête.</translation>
    </message>
    <message>
        <source>The server&apos;s answer did not mention the request.</source>
        <translation>La réponse du serveur ne mentionnait pas la requête.</translation>
    </message>
    <message>
        <source>Server request</source>
        <translation>Requête au serveur</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminée</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
</context>
<context>
    <name>QVCore::SDocument</name>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>not well-formed XML</source>
        <translation>XML mal formé</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>invalid XPath expression</source>
        <translation>expression XPath non valide</translation>
    </message>
    <message>
        <source>no document</source>
        <translation>aucun document</translation>
    </message>
</context>
<context>
    <name>QVCore::StaticVariableManager</name>
    <message>
        <source>the variable reference at position %1 is not closed with &quot;]&quot; (a literal &quot;[&quot; is written &quot;[[&quot;)</source>
        <translation>la référence de variable à la position %1 n&apos;est pas fermée par « ] » (un « [ » littéral s&apos;écrit « [[ »)</translation>
    </message>
    <message>
        <source>invalid variable name in &quot;%1&quot; at position %2</source>
        <translation>nom de variable non valide dans « %1 » à la position %2</translation>
    </message>
    <message>
        <source>invalid arguments in &quot;%1&quot; at position %2</source>
        <translation>arguments non valides dans « %1 » à la position %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>A condition line holds a number that is not a whole number.</source>
        <translation>Une ligne de la condition contient un nombre qui n&apos;est pas entier.</translation>
    </message>
    <message>
        <source>The condition is not readable XML: %1</source>
        <translation>La condition n&apos;est pas du XML lisible : %1</translation>
    </message>
    <message>
        <source>The condition is not readable XML.</source>
        <translation>La condition n&apos;est pas du XML lisible.</translation>
    </message>
    <message>
        <source>The text is not a condition.</source>
        <translation>Le texte n&apos;est pas une condition.</translation>
    </message>
    <message>
        <source>The condition&apos;s precedence is not a whole number.</source>
        <translation>La priorité de la condition n&apos;est pas un nombre entier.</translation>
    </message>
    <message>
        <source>A connector of the condition is not a whole number.</source>
        <translation>Un connecteur de la condition n&apos;est pas un nombre entier.</translation>
    </message>
    <message>
        <source>The condition&apos;s lines and connectors do not fit together.</source>
        <translation>Les lignes et les connecteurs de la condition ne correspondent pas.</translation>
    </message>
    <message>
        <source>The value cannot go into a variable reference as it is: its &quot; at position %1 is followed by %2, which ends a value there, so the rest would be read as something else.</source>
        <translation>La valeur ne peut pas entrer telle quelle dans une référence de variable : son &quot; à la position %1 est suivi de %2, ce qui y termine une valeur, et le reste serait lu comme autre chose.</translation>
    </message>
</context>
<context>
    <name>QVCore::WriteFailure</name>
    <message>
        <source>there is not enough free space on the disk</source>
        <translation>il n&apos;y a pas assez d&apos;espace libre sur le disque</translation>
    </message>
    <message>
        <source>you have no permission to write to that folder</source>
        <translation>vous n&apos;avez pas l&apos;autorisation d&apos;écrire dans ce dossier</translation>
    </message>
    <message>
        <source>a file or folder of that name is already there</source>
        <translation>un fichier ou un dossier de ce nom s&apos;y trouve déjà</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>le dossier n&apos;existe pas</translation>
    </message>
    <message>
        <source>its downloaded copy could not be read</source>
        <translation>sa copie téléchargée n&apos;a pas pu être lue</translation>
    </message>
    <message>
        <source>it could not be written there</source>
        <translation>il n&apos;a pas pu y être écrit</translation>
    </message>
</context>
<context>
    <name>ServerConnection</name>
    <message>
        <source>Never connected</source>
        <translation>Jamais connecté</translation>
    </message>
    <message>
        <source>Secure connection failed</source>
        <translation>Échec de la connexion sécurisée</translation>
    </message>
    <message>
        <source>Server not found</source>
        <translation>Serveur introuvable</translation>
    </message>
    <message>
        <source>Connected securely</source>
        <translation>Connecté de façon sécurisée</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Incompatible Torvex server version</source>
        <translation>Version du serveur Torvex incompatible</translation>
    </message>
    <message>
        <source>Incorrect user information</source>
        <translation>Informations d&apos;utilisateur incorrectes</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Server not responding</source>
        <translation>Le serveur ne répond pas</translation>
    </message>
    <message>
        <source>Connection reset by the server</source>
        <translation>Connexion réinitialisée par le serveur</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>Serveur injoignable</translation>
    </message>
    <message>
        <source>Server error</source>
        <translation>Erreur du serveur</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Connexion perdue</translation>
    </message>
</context>
<context>
    <name>VariableDescriptions</name>
    <message>
        <source>The job&apos;s file or folder name, with its extension.</source>
        <translation>Le nom du fichier ou du dossier du travail, avec son extension.</translation>
    </message>
    <message>
        <source>The job&apos;s name without its extension.</source>
        <translation>Le nom du travail sans son extension.</translation>
    </message>
    <message>
        <source>The job&apos;s file name extension, without the dot.</source>
        <translation>L&apos;extension du nom de fichier du travail, sans le point.</translation>
    </message>
    <message>
        <source>The job&apos;s size in bytes; a folder counts its content.</source>
        <translation>La taille du travail en octets ; un dossier compte son contenu.</translation>
    </message>
    <message>
        <source>The job&apos;s priority.</source>
        <translation>La priorité du travail.</translation>
    </message>
    <message>
        <source>True when the job is a folder.</source>
        <translation>Vrai quand le travail est un dossier.</translation>
    </message>
    <message>
        <source>The folder names the job&apos;s location was built from.</source>
        <translation>Les noms de dossiers à partir desquels l&apos;emplacement du travail a été formé.</translation>
    </message>
    <message>
        <source>The e-mail addresses attached to the job.</source>
        <translation>Les adresses e-mail associées au travail.</translation>
    </message>
    <message>
        <source>The private data the job carries under a key.</source>
        <translation>Les données privées que le travail porte sous une clé.</translation>
    </message>
    <message>
        <source>The moment the job entered the flow.</source>
        <translation>Le moment où le travail est entré dans le flux.</translation>
    </message>
    <message>
        <source>The number of pages of the job&apos;s document.</source>
        <translation>Le nombre de pages du document du travail.</translation>
    </message>
    <message>
        <source>The document&apos;s title.</source>
        <translation>Le titre du document.</translation>
    </message>
    <message>
        <source>The image&apos;s resolution in pixels per inch.</source>
        <translation>La résolution de l&apos;image en pixels par pouce.</translation>
    </message>
    <message>
        <source>The image&apos;s colour mode.</source>
        <translation>Le mode colorimétrique de l&apos;image.</translation>
    </message>
    <message>
        <source>The city of the IPTC record.</source>
        <translation>La ville de l&apos;enregistrement IPTC.</translation>
    </message>
    <message>
        <source>The headline of the IPTC record.</source>
        <translation>Le titre de l&apos;enregistrement IPTC.</translation>
    </message>
    <message>
        <source>The keywords of the IPTC record.</source>
        <translation>Les mots-clés de l&apos;enregistrement IPTC.</translation>
    </message>
    <message>
        <source>The current date and time.</source>
        <translation>La date et l&apos;heure actuelles.</translation>
    </message>
    <message>
        <source>A counter that grows with every use.</source>
        <translation>Un compteur qui augmente à chaque utilisation.</translation>
    </message>
    <message>
        <source>The text found at a location in a dataset of the job.</source>
        <translation>Le texte trouvé à un emplacement d&apos;un jeu de données du travail.</translation>
    </message>
    <message>
        <source>The texts found at a location in a dataset of the job.</source>
        <translation>Les textes trouvés à un emplacement d&apos;un jeu de données du travail.</translation>
    </message>
    <message>
        <source>The truth value found at a location in a dataset of the job.</source>
        <translation>La valeur de vérité trouvée à un emplacement d&apos;un jeu de données du travail.</translation>
    </message>
    <message>
        <source>The whole number found at a location in a dataset of the job.</source>
        <translation>Le nombre entier trouvé à un emplacement d&apos;un jeu de données du travail.</translation>
    </message>
    <message>
        <source>The number found at a location in a dataset of the job.</source>
        <translation>Le nombre trouvé à un emplacement d&apos;un jeu de données du travail.</translation>
    </message>
    <message>
        <source>The date found at a location in a dataset of the job.</source>
        <translation>La date trouvée à un emplacement d&apos;un jeu de données du travail.</translation>
    </message>
    <message>
        <source>The first value an SQL statement gives.</source>
        <translation>La première valeur que donne une instruction SQL.</translation>
    </message>
    <message>
        <source>The values an SQL statement gives.</source>
        <translation>Les valeurs que donne une instruction SQL.</translation>
    </message>
    <message>
        <source>The job being processed.</source>
        <translation>Le travail en cours de traitement.</translation>
    </message>
    <message>
        <source>The job&apos;s document.</source>
        <translation>Le document du travail.</translation>
    </message>
    <message>
        <source>The job&apos;s image.</source>
        <translation>L&apos;image du travail.</translation>
    </message>
    <message>
        <source>The IPTC record embedded in the job.</source>
        <translation>L&apos;enregistrement IPTC intégré au travail.</translation>
    </message>
    <message>
        <source>The server&apos;s own values.</source>
        <translation>Les valeurs propres au serveur.</translation>
    </message>
    <message>
        <source>Values found in the job&apos;s metadata datasets.</source>
        <translation>Les valeurs trouvées dans les jeux de métadonnées du travail.</translation>
    </message>
    <message>
        <source>Values an SQL statement reads from a data source.</source>
        <translation>Les valeurs qu&apos;une instruction SQL lit dans une source de données.</translation>
    </message>
</context>
</TS>
