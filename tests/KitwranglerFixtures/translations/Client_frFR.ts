<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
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
        <translation>Changer d'affichage</translation>
    </message>
    <message>
        <source>Toggle display (small card view, large card view, table view)</source>
        <translation>Changer d'affichage (petites fiches, grandes fiches, tableau)</translation>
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
</context>
<context>
    <name>Client09::ClientWindow</name>
    <message>
        <source>Filters</source>
        <translation>Filtres</translation>
    </message>
</context>
<context>
    <name>Client09::FilterPane</name>
    <message>
        <source>Filters</source>
        <translation>Filtres</translation>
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
        <translation>Rechercher l'élément de f&amp;lux</translation>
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
        <source>Submitting folder: </source>
        <translation>Dossier soumis : </translation>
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
        <translation>Fichiers d'origine :</translation>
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
        <translation>Nom de l'élément</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Nom affiché</translation>
    </message>
</context>
<context>
    <name>Client09::JobFilterModel</name>
    <message>
        <source>The Torvex servers you are connected to have no visible jobs at the moment.
If jobs become available, they will appear in the list.</source>
        <translation>Les serveurs Torvex auxquels vous êtes connecté n'ont aucun travail visible pour le moment.
Les travaux apparaîtront dans la liste dès qu'ils seront disponibles.</translation>
    </message>
    <message>
        <source>Jobs are available but filtered out by the active filter.
Select the 'All jobs' filter to see all available jobs.</source>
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
    <name>Client09::MessageFilterModel</name>
    <message>
        <source>The Torvex servers you are connected to have no visible messages at the moment.
If messages become available, they will appear in the list.</source>
        <translation>Les serveurs Torvex auxquels vous êtes connecté n'ont aucun message visible pour le moment.
Les messages apparaîtront dans la liste dès qu'ils seront disponibles.</translation>
    </message>
</context>
</TS>
