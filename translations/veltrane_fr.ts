<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CommandLine</name>
    <message>
        <source>
Exit status:
  0  done
  1  the work could not be done, or another erase of the profile is under way;
     an erase changed nothing
  2  the command line was wrong
  3  Firefox holds the profile: the erase was refused, or Firefox would not close
  4  erased, but some of it is still left: old bytes in a file, icons, or a profile
     store left as it was
</source>
        <translation>
Code de sortie&#xa0;:
  0  terminé
  1  le travail n&apos;a pas pu être fait, ou un autre effacement du profil est en cours&#x202f;;
     un effacement n&apos;a rien changé
  2  la ligne de commande était erronée
  3  Firefox tient le profil&#xa0;: l&apos;effacement a été refusé, ou Firefox ne s&apos;est pas fermé
  4  effacé, mais il en reste une partie&#xa0;: d&apos;anciens octets dans un fichier, des icônes,
     ou un stockage du profil laissé tel quel
</translation>
    </message>
    <message>
        <source>Shows, exports and erases the browsing history that Firefox keeps in a profile&apos;s
places.sqlite. Without options it opens the window, with FILE in the path box and loaded.</source>
        <translation>Affiche, exporte et efface l&apos;historique de navigation que Firefox garde dans le fichier
places.sqlite d&apos;un profil. Sans option, ouvre la fenêtre, FILE chargé dans le champ du chemin.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Afficher la version du programme et quitter.</translation>
    </message>
    <message>
        <source>Write the history of FILE (or of the default profile) as FORMAT: html, txt, xml or csv. Needs --output. Opens no window.</source>
        <translation>Écrire l&apos;historique de FILE (ou du profil par défaut) au FORMAT&#xa0;: html, txt, xml ou csv. Exige --output. N&apos;ouvre aucune fenêtre.</translation>
    </message>
    <message>
        <source>Write the report to OUT; - is standard output.</source>
        <translation>Écrire le rapport dans OUT&#x202f;; - est la sortie standard.</translation>
    </message>
    <message>
        <source>Erase from FILE (or from the default profile&apos;s history) without a window or a question: all (every address no bookmark points to), site HOST (everything of HOST&apos;s site), older-than DAYS (the visits older than DAYS days) or since DATE (the visits since the day DATE, YYYY-MM-DD, began in local time). Prints what was removed.</source>
        <translation>Effacer de FILE (ou de l&apos;historique du profil par défaut) sans fenêtre ni question&#xa0;: all (chaque adresse qu&apos;aucun marque-page ne désigne), site HOST (tout ce qui est du site de HOST), older-than DAYS (les visites de plus de DAYS jours) ou since DATE (les visites depuis le début du jour DATE, AAAA-MM-JJ, en heure locale). Affiche ce qui a été supprimé.</translation>
    </message>
    <message>
        <source>With --erase: close the Firefox that holds the profile first; without it, the erase is refused while that Firefox runs.</source>
        <translation>Avec --erase&#xa0;: fermer d&apos;abord le Firefox qui tient le profil&#x202f;; sans elle, l&apos;effacement est refusé tant que ce Firefox tourne.</translation>
    </message>
    <message>
        <source>With --erase: print what would be removed, and change nothing.</source>
        <translation>Avec --erase&#xa0;: afficher ce qui serait supprimé, sans rien changer.</translation>
    </message>
    <message>
        <source>Do not ask the maker&apos;s server for a newer version.</source>
        <translation>Ne pas demander au serveur de l&apos;éditeur s&apos;il existe une version plus récente.</translation>
    </message>
    <message>
        <source>--%1 needs --erase</source>
        <translation>--%1 exige --erase</translation>
    </message>
    <message>
        <source>--erase and --%1 exclude each other</source>
        <translation>--erase et --%1 s&apos;excluent</translation>
    </message>
    <message>
        <source>--erase may be given only once</source>
        <translation>--erase ne peut être donné qu&apos;une fois</translation>
    </message>
    <message>
        <source>only one FILE may be given</source>
        <translation>un seul FILE peut être donné</translation>
    </message>
    <message>
        <source>--export and --list-profiles exclude each other</source>
        <translation>--export et --list-profiles s&apos;excluent</translation>
    </message>
    <message>
        <source>--list-profiles takes no FILE</source>
        <translation>--list-profiles ne prend aucun FILE</translation>
    </message>
    <message>
        <source>--output needs --export</source>
        <translation>--output exige --export</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos; (use html, txt, xml or csv)</source>
        <translation>format inconnu «&#xa0;%1&#xa0;» (utilisez html, txt, xml ou csv)</translation>
    </message>
    <message>
        <source>--export needs --output OUT (- for standard output)</source>
        <translation>--export exige --output OUT (- pour la sortie standard)</translation>
    </message>
    <message>
        <source>--output needs a file name or -</source>
        <translation>--output exige un nom de fichier ou -</translation>
    </message>
    <message>
        <source>A Firefox history file (places.sqlite).</source>
        <translation>Un fichier d&apos;historique de Firefox (places.sqlite).</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]... [FILE]
  or:  %1 --erase all|site HOST|older-than DAYS|since DATE [--close-firefox] [--dry-run] [FILE]
</source>
        <translation>Utilisation&#xa0;: %1 [OPTION]... [FILE]
  ou&#xa0;:  %1 --erase all|site HOST|older-than DAYS|since DATE [--close-firefox] [--dry-run] [FILE]
</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.
</source>
        <translation>Essayez «&#xa0;%1 --help&#xa0;» pour plus d&apos;informations.
</translation>
    </message>
    <message>
        <source>no Firefox profile found
</source>
        <translation>aucun profil Firefox trouvé
</translation>
    </message>
    <message>
        <source>: would overwrite the history file; choose another output
</source>
        <translation>&#xa0;: écraserait le fichier d&apos;historique&#x202f;; choisissez une autre sortie
</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>sortie standard</translation>
    </message>
    <message>
        <source>: cannot write the report
</source>
        <translation>&#xa0;: impossible d&apos;écrire le rapport
</translation>
    </message>
    <message>
        <source>: only part of the history could be read: the file is damaged
</source>
        <translation>&#xa0;: seule une partie de l&apos;historique a pu être lue&#xa0;: le fichier est endommagé
</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a site this profile has visited: name a site such as example.com</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un site que ce profil a visité&#xa0;: indiquez un site comme example.com</translation>
    </message>
    <message>
        <source>the window cannot open here
</source>
        <translation>la fenêtre ne peut pas s&apos;ouvrir ici
</translation>
    </message>
    <message>
        <source>no display to open the window on; --export writes a report without one (see --help)
</source>
        <translation>aucun écran où ouvrir la fenêtre&#x202f;; --export écrit un rapport sans écran (voir --help)
</translation>
    </message>
    <message>
        <source>%1: cannot be started</source>
        <translation>%1&#xa0;: impossible de le démarrer</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a public suffix that many sites share, not a site: name one site under it, such as example.%2</source>
        <translation>«&#xa0;%1&#xa0;» est un suffixe public que partagent de nombreux sites, pas un site&#xa0;: indiquez un site sous lui, comme example.%2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole IP address: name a site, or a whole address such as 127.0.0.1</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une adresse IP complète&#xa0;: indiquez un site, ou une adresse complète comme 127.0.0.1</translation>
    </message>
    <message>
        <source>HOST must be a host name such as www.example.com, not &apos;%1&apos;</source>
        <translation>HOST doit être un nom d&apos;hôte comme www.example.com, pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>DAYS must be a whole number from 0 to %1, not &apos;%2&apos;</source>
        <translation>DAYS doit être un nombre entier de 0 à %1, pas «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>DATE must be a day written YYYY-MM-DD, not &apos;%1&apos;</source>
        <translation>DATE doit être un jour écrit YYYY-MM-DD, pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>unknown erase &apos;%1&apos; (use all, site HOST, older-than DAYS or since DATE)</source>
        <translation>effacement inconnu «&#xa0;%1&#xa0;» (utilisez all, site HOST, older-than DAYS ou since DATE)</translation>
    </message>
    <message>
        <source>--erase %1 needs %2 right after it</source>
        <translation>--erase %1 exige %2 juste après</translation>
    </message>
    <message numerus="yes">
        <source>%1 would be removed, with all their visits. Bookmarked addresses stay.</source>
        <translation>
            <numerusform>%1 serait supprimée, avec toutes ses visites. Les adresses marquées restent.</numerusform>
            <numerusform>%1 seraient supprimées, avec toutes leurs visites. Les adresses marquées restent.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 would be removed.</source>
        <translation>%1&#xa0;: %2 seraient supprimés.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 would be removed.</source>
        <translation>
            <numerusform>%1 de %2 serait supprimée.</numerusform>
            <numerusform>%1 de %2 seraient supprimées.</numerusform>
        </translation>
    </message>
    <message>
        <source>its old text is still in the history file&apos;s log</source>
        <translation>son ancien texte est encore dans le journal du fichier d&apos;historique</translation>
    </message>
    <message>
        <source>the icon file still holds some of it</source>
        <translation>le fichier des icônes en contient encore une partie</translation>
    </message>
    <message>
        <source>its icons could not be removed</source>
        <translation>ses icônes n&apos;ont pas pu être supprimées</translation>
    </message>
    <message>
        <source>left as they were: %1</source>
        <translation>laissés tels quels&#xa0;: %1</translation>
    </message>
    <message>
        <source>Firefox would not close, so nothing was erased</source>
        <translation>Firefox ne s&apos;est pas fermé, donc rien n&apos;a été effacé</translation>
    </message>
    <message>
        <source>erased, but not all of it is gone: %1</source>
        <translation>effacé, mais tout n&apos;a pas disparu&#xa0;: %1</translation>
    </message>
    <message>
        <source>only part of the history could be read: the file is damaged; nothing was erased</source>
        <translation>seule une partie de l&apos;historique a pu être lue&#xa0;: le fichier est endommagé&#x202f;; rien n&apos;a été effacé</translation>
    </message>
    <message>
        <source>%1: Firefox is running on this profile, so nothing was erased; --close-firefox closes it first</source>
        <translation>%1&#xa0;: Firefox tourne sur ce profil, donc rien n&apos;a été effacé&#x202f;; --close-firefox le ferme d&apos;abord</translation>
    </message>
    <message>
        <source>%1: cannot count what the erase takes: %2; nothing was erased</source>
        <translation>%1&#xa0;: impossible de compter ce que l&apos;effacement prend&#xa0;: %2&#x202f;; rien n&apos;a été effacé</translation>
    </message>
    <message>
        <source>%1: the erase could not start; nothing was erased</source>
        <translation>%1&#xa0;: l&apos;effacement n&apos;a pas pu commencer&#x202f;; rien n&apos;a été effacé</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>cannot copy it into the private temporary folder</source>
        <translation>impossible de le copier dans le dossier temporaire privé</translation>
    </message>
    <message>
        <source>cannot open it as an SQLite database</source>
        <translation>impossible de l&apos;ouvrir comme base de données SQLite</translation>
    </message>
    <message>
        <source>not a Firefox history file</source>
        <translation>pas un fichier d&apos;historique de Firefox</translation>
    </message>
    <message>
        <source>cannot read it: %1</source>
        <translation>impossible de le lire&#xa0;: %1</translation>
    </message>
    <message>
        <source>not enough free space in the temporary folder to copy it (%1 needed, %2 free)</source>
        <translation>pas assez d&apos;espace libre dans le dossier temporaire pour le copier (%1 nécessaires, %2 libres)</translation>
    </message>
    <message>
        <source>no history file given</source>
        <translation>aucun fichier d&apos;historique donné</translation>
    </message>
    <message>
        <source>no default Firefox profile found; name the history file (see --list-profiles)</source>
        <translation>aucun profil Firefox par défaut trouvé&#x202f;; indiquez le fichier d&apos;historique (voir --list-profiles)</translation>
    </message>
    <message>
        <source>List every profile found of Firefox and the browsers built on it (LibreWolf, Waterfox, Floorp, Zen) and of Chrome and the browsers built on Chromium (Chromium, Brave, Edge, Vivaldi, Opera), one per line: the browser, the profile&apos;s name and its history file, separated by tabs; * marks a browser&apos;s default.</source>
        <translation>Lister chaque profil trouvé de Firefox et des navigateurs bâtis sur lui (LibreWolf, Waterfox, Floorp, Zen) et de Chrome et des navigateurs bâtis sur Chromium (Chromium, Brave, Edge, Vivaldi, Opera), un par ligne&#xa0;: le navigateur, le nom du profil et son fichier d&apos;historique, séparés par des tabulations&#x202f;; * marque le profil par défaut d&apos;un navigateur.</translation>
    </message>
    <message>
        <source>%1 Nothing was erased.</source>
        <translation>%1 Rien n&apos;a été effacé.</translation>
    </message>
</context>
<context>
    <name>EraseTexts</name>
    <message>
        <source>the session files</source>
        <translation>les fichiers de session</translation>
    </message>
    <message>
        <source>the cache</source>
        <translation>le cache</translation>
    </message>
    <message>
        <source>cookies</source>
        <translation>les cookies</translation>
    </message>
    <message>
        <source>permissions</source>
        <translation>les permissions</translation>
    </message>
    <message>
        <source>site preferences</source>
        <translation>les préférences de site</translation>
    </message>
    <message>
        <source>local storage</source>
        <translation>le stockage local</translation>
    </message>
    <message>
        <source>site data</source>
        <translation>les données de site</translation>
    </message>
    <message>
        <source>HTTPS settings</source>
        <translation>les réglages HTTPS</translation>
    </message>
    <message>
        <source>alternative services</source>
        <translation>les services alternatifs</translation>
    </message>
    <message>
        <source>thumbnails</source>
        <translation>les miniatures</translation>
    </message>
    <message>
        <source>page previews</source>
        <translation>les aperçus de pages</translation>
    </message>
    <message>
        <source>The disk that holds the file is full. Make room on it and try again.</source>
        <translation>Le disque qui contient le fichier est plein. Libérez de la place et réessayez.</translation>
    </message>
    <message>
        <source>The file or its folder cannot be written: it may be on read-only media, or you may not have the right to change it.</source>
        <translation>Le fichier ou son dossier ne peut pas être écrit&#xa0;: il est peut-être sur un support en lecture seule, ou vous n&apos;avez pas le droit de le modifier.</translation>
    </message>
    <message>
        <source>Another program is using the file. Close that program and try again.</source>
        <translation>Un autre programme utilise le fichier. Fermez ce programme et réessayez.</translation>
    </message>
    <message>
        <source>Another erase of this profile is under way in Veltrane. Wait until it has finished and try again.</source>
        <translation>Un autre effacement de ce profil est en cours dans Veltrane. Attendez qu&apos;il soit terminé et réessayez.</translation>
    </message>
    <message>
        <source>The file has changed since its history was shown, and nothing was removed. Press &quot;Show History&quot; to show it again.</source>
        <translation>Le fichier a changé depuis l&apos;affichage de son historique, et rien n&apos;a été supprimé. Cliquez sur «&#xa0;Afficher l&apos;historique&#xa0;» pour l&apos;afficher de nouveau.</translation>
    </message>
    <message>
        <source>The file is not a Firefox history file, or it is damaged.</source>
        <translation>Le fichier n&apos;est pas un fichier d&apos;historique de Firefox, ou il est endommagé.</translation>
    </message>
    <message>
        <source>The file could not be changed.</source>
        <translation>Le fichier n&apos;a pas pu être modifié.</translation>
    </message>
    <message>
        <source> until the other programs that are using them let go</source>
        <translation> jusqu&apos;à ce que les autres programmes qui les utilisent les libèrent</translation>
    </message>
    <message>
        <source> until another program that is using it lets go</source>
        <translation> jusqu&apos;à ce qu&apos;un autre programme qui l&apos;utilise le libère</translation>
    </message>
    <message>
        <source> until Firefox is closed</source>
        <translation> jusqu&apos;à la fermeture de Firefox</translation>
    </message>
    <message>
        <source> until the other erase of this profile has finished</source>
        <translation> jusqu&apos;à la fin de l&apos;autre effacement de ce profil</translation>
    </message>
    <message>
        <source> until the disk has room</source>
        <translation> jusqu&apos;à ce que le disque ait de la place</translation>
    </message>
    <message>
        <source>: the history file has changed since it was shown, so Veltrane has stopped clearing it</source>
        <translation>&#xa0;: le fichier d&apos;historique a changé depuis son affichage, donc Veltrane a cessé de le nettoyer</translation>
    </message>
    <message>
        <source> for now</source>
        <translation> pour l&apos;instant</translation>
    </message>
    <message>
        <source> for now (%1)</source>
        <translation> pour l&apos;instant (%1)</translation>
    </message>
    <message>
        <source>the history file&apos;s log</source>
        <translation>le journal du fichier d&apos;historique</translation>
    </message>
    <message>
        <source>the icon file</source>
        <translation>le fichier des icônes</translation>
    </message>
    <message>
        <source>the icon file&apos;s log</source>
        <translation>le journal du fichier des icônes</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source> Their old text stays in %1%2.</source>
        <translation> Leur ancien texte reste dans %1%2.</translation>
    </message>
    <message>
        <source>Details: %1.</source>
        <translation>Détails&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Removed %1 and %2.</source>
        <translation>%1 et %2 supprimées.</translation>
    </message>
    <message>
        <source>Removed %1 and %2 from the history file.</source>
        <translation>%1 et %2 supprimées du fichier d&apos;historique.</translation>
    </message>
    <message>
        <source> What was left of them is gone now too.</source>
        <translation> Ce qu&apos;il en restait a maintenant disparu aussi.</translation>
    </message>
    <message>
        <source> Their icons could not be removed from the icon file. </source>
        <translation> Leurs icônes n&apos;ont pas pu être supprimées du fichier des icônes. </translation>
    </message>
    <message>
        <source>Also removed from the profile: %1.</source>
        <translation>Également supprimés du profil&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Left as they were: %1.</source>
        <translation>Laissés tels quels&#xa0;: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n address</source>
        <translation>
            <numerusform>%n adresse</numerusform>
            <numerusform>%n adresses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n addresses</source>
        <translation>
            <numerusform>%n adresse</numerusform>
            <numerusform>%n adresses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visit</source>
        <translation>
            <numerusform>%n visite</numerusform>
            <numerusform>%n visites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visits</source>
        <translation>
            <numerusform>%n visite</numerusform>
            <numerusform>%n visites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cookie</source>
        <translation>
            <numerusform>%n cookie</numerusform>
            <numerusform>%n cookies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cookies</source>
        <translation>
            <numerusform>%n cookie</numerusform>
            <numerusform>%n cookies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entry could not be read</source>
        <translation>
            <numerusform>%n entrée n&apos;a pas pu être lue</numerusform>
            <numerusform>%n entrées n&apos;ont pas pu être lues</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries could not be read</source>
        <translation>
            <numerusform>%n entrée n&apos;a pas pu être lue</numerusform>
            <numerusform>%n entrées n&apos;ont pas pu être lues</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to remove the selected Website from the Firefox history file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>Impossible de supprimer le site sélectionné du fichier d&apos;historique de Firefox.

Assurez-vous que Firefox ne tourne pas sur votre système. Si c&apos;est le cas, fermez-le et réessayez.</translation>
    </message>
    <message>
        <source>Failed to remove all the websites from the Firefox History file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>Impossible de supprimer tous les sites du fichier d&apos;historique de Firefox.

Assurez-vous que Firefox ne tourne pas sur votre système. Si c&apos;est le cas, fermez-le et réessayez.</translation>
    </message>
    <message>
        <source>Failed to remove the site from the Firefox history file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>Impossible de supprimer le site du fichier d&apos;historique de Firefox.

Assurez-vous que Firefox ne tourne pas sur votre système. Si c&apos;est le cas, fermez-le et réessayez.</translation>
    </message>
    <message>
        <source>Failed to remove the visits of that time from the Firefox history file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>Impossible de supprimer les visites de cette période du fichier d&apos;historique de Firefox.

Assurez-vous que Firefox ne tourne pas sur votre système. Si c&apos;est le cas, fermez-le et réessayez.</translation>
    </message>
    <message>
        <source>Finding what to remove...</source>
        <translation>Recherche de ce qu&apos;il faut supprimer…</translation>
    </message>
    <message>
        <source>Removing the visits...</source>
        <translation>Suppression des visites…</translation>
    </message>
    <message>
        <source>Removing the addresses...</source>
        <translation>Suppression des adresses…</translation>
    </message>
    <message>
        <source>Shrinking the history file...</source>
        <translation>Réduction du fichier d&apos;historique…</translation>
    </message>
    <message>
        <source>Removing the icons...</source>
        <translation>Suppression des icônes…</translation>
    </message>
    <message>
        <source>Removing from the profile&apos;s other files...</source>
        <translation>Suppression dans les autres fichiers du profil…</translation>
    </message>
    <message>
        <source>Erasing the history of this browser is not supported yet. Veltrane can show this history and save it as a report.</source>
        <translation>L&apos;effacement de l&apos;historique de ce navigateur n&apos;est pas encore pris en charge. Veltrane peut afficher cet historique et l&apos;enregistrer comme rapport.</translation>
    </message>
    <message>
        <source>visited links</source>
        <translation>liens visités</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Auteur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Email: %1</source>
        <translation>Courriel&#xa0;: %1</translation>
    </message>
    <message>
        <source>Click here to get the latest version of Veltrane</source>
        <translation>Cliquez ici pour obtenir la dernière version de Veltrane</translation>
    </message>
    <message>
        <source>Profiles Found</source>
        <translation>Profils trouvés</translation>
    </message>
    <message>
        <source>No profile found</source>
        <translation>Aucun profil trouvé</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (par défaut)</translation>
    </message>
    <message>
        <source>Firefox History File:</source>
        <translation>Fichier d&apos;historique&#xa0;:</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>Afficher le mot de passe</translation>
    </message>
    <message>
        <source>Firefox History</source>
        <translation>Historique de Firefox</translation>
    </message>
    <message>
        <source>Download 100+ Free Password Security Tools</source>
        <translation>Télécharger plus de 100 outils gratuits de sécurité des mots de passe</translation>
    </message>
    <message>
        <source>website</source>
        <translation>site</translation>
    </message>
    <message>
        <source>websites</source>
        <translation>sites</translation>
    </message>
    <message>
        <source>Click here to view web browsing history from Firefox</source>
        <translation>Cliquez ici pour afficher l&apos;historique de navigation de Firefox</translation>
    </message>
    <message>
        <source>Select the Firefox History file</source>
        <translation>Choisir le fichier d&apos;historique de Firefox</translation>
    </message>
    <message>
        <source>Save the Firefox history list to HTML/XML/TEXT/CSV file.</source>
        <translation>Enregistrer l&apos;historique de Firefox dans un fichier HTML, XML, texte ou CSV.</translation>
    </message>
    <message>
        <source>Remove the selected website data from Firefox history file.</source>
        <translation>Supprimer les sites sélectionnés du fichier d&apos;historique de Firefox.</translation>
    </message>
    <message>
        <source>Remove All the website data from Firefox History file.</source>
        <translation>Supprimer tous les sites du fichier d&apos;historique de Firefox.</translation>
    </message>
    <message>
        <source>Click here to get New version of Veltrane</source>
        <translation>Cliquez ici pour obtenir la nouvelle version de Veltrane</translation>
    </message>
    <message>
        <source>Click here to download more Free Password Security Tools from Orvexa</source>
        <translation>Cliquez ici pour télécharger d&apos;autres outils gratuits de sécurité des mots de passe d&apos;Orvexa</translation>
    </message>
    <message>
        <source>1 site</source>
        <translation>1 site</translation>
    </message>
    <message>
        <source>%1 sites</source>
        <translation>%1 sites</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Website URL</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Website Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Visits</source>
        <translation>Visites</translation>
    </message>
    <message>
        <source>Visited Date</source>
        <translation>Date de visite</translation>
    </message>
    <message>
        <source>HTML File (*.html)</source>
        <translation>Fichier HTML (*.html)</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Fichier texte (*.txt)</translation>
    </message>
    <message>
        <source>XML File (*.xml)</source>
        <translation>Fichier XML (*.xml)</translation>
    </message>
    <message>
        <source>CSV File (*.csv)</source>
        <translation>Fichier CSV (*.csv)</translation>
    </message>
    <message>
        <source>Failed to create file for saving Firefox history list.
Make sure you have specified valid file path.</source>
        <translation>Impossible de créer le fichier pour enregistrer l&apos;historique de Firefox.
Assurez-vous d&apos;avoir indiqué un chemin de fichier valide.</translation>
    </message>
    <message>
        <source>Failed to create file for saving the Firefox history list.
Make sure you have specified valid file path.</source>
        <translation>Impossible de créer le fichier pour enregistrer l&apos;historique de Firefox.
Assurez-vous d&apos;avoir indiqué un chemin de fichier valide.</translation>
    </message>
    <message>
        <source>Failed to create CSV file for exporting the history list.
Make sure you have specified valid file path.</source>
        <translation>Impossible de créer le fichier CSV pour exporter l&apos;historique.
Assurez-vous d&apos;avoir indiqué un chemin de fichier valide.</translation>
    </message>
    <message>
        <source>Kindly specify the valid Firefox History File to view the history</source>
        <translation>Veuillez indiquer un fichier d&apos;historique de Firefox valide pour afficher l&apos;historique</translation>
    </message>
    <message>
        <source>Firefox History File that you have entered is not found.</source>
        <translation>Le fichier d&apos;historique de Firefox indiqué est introuvable.</translation>
    </message>
    <message>
        <source>Failed to create temporary file to store the Firefox history file.</source>
        <translation>Impossible de créer le fichier temporaire pour le fichier d&apos;historique de Firefox.</translation>
    </message>
    <message>
        <source>Failed to open Firefox history database file.</source>
        <translation>Impossible d&apos;ouvrir la base de données d&apos;historique de Firefox.</translation>
    </message>
    <message>
        <source>Failed to find proper history data. Make sure you have specified correct Firefox history file.</source>
        <translation>Aucune donnée d&apos;historique valide trouvée. Assurez-vous d&apos;avoir indiqué le bon fichier d&apos;historique de Firefox.</translation>
    </message>
    <message>
        <source>Only part of the history could be read: the Firefox history file is damaged.</source>
        <translation>Seule une partie de l&apos;historique a pu être lue&#xa0;: le fichier d&apos;historique de Firefox est endommagé.</translation>
    </message>
    <message>
        <source>Failed to read the Firefox history file: %1.</source>
        <translation>Impossible de lire le fichier d&apos;historique de Firefox&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Not enough free space in the temporary folder to copy the Firefox history file: %1 needed, %2 free.</source>
        <translation>Pas assez d&apos;espace libre dans le dossier temporaire pour copier le fichier d&apos;historique de Firefox&#xa0;: %1 nécessaires, %2 libres.</translation>
    </message>
    <message>
        <source>New Version %1 is Available, Download Now</source>
        <translation>Nouvelle version %1 disponible, téléchargez-la</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a public suffix that many sites share, not a site</source>
        <translation>«&#xa0;%1&#xa0;» est un suffixe public que partagent de nombreux sites, pas un site</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole IP address</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une adresse IP complète</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid host name</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un nom d&apos;hôte valide</translation>
    </message>
    <message>
        <source>&amp;About Veltrane...</source>
        <translation>À &amp;propos de Veltrane…</translation>
    </message>
    <message>
        <source>&lt;Drag &amp; Drop the Firefox History file (places.sqlite) here&gt;</source>
        <translation>&lt;Déposez ici le fichier d&apos;historique de Firefox (places.sqlite)&gt;</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Show History</source>
        <translation>Afficher l&apos;historique</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>Remove &amp;All</source>
        <translation>&amp;Tout supprimer</translation>
    </message>
    <message>
        <source>Sort &amp;by</source>
        <translation>T&amp;rier par</translation>
    </message>
    <message>
        <source>Website Actions</source>
        <translation>Actions sur les sites</translation>
    </message>
    <message>
        <source>&amp;Open in Browser</source>
        <translation>&amp;Ouvrir dans le navigateur</translation>
    </message>
    <message>
        <source>&amp;Copy Address</source>
        <translation>&amp;Copier l&apos;adresse</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Forget This Site</source>
        <translation>O&amp;ublier ce site</translation>
    </message>
    <message>
        <source>Please enter the &apos;Firefox History File&apos;</source>
        <translation>Veuillez indiquer le «&#xa0;fichier d&apos;historique Firefox&#xa0;»</translation>
    </message>
    <message>
        <source>Specified &apos;Firefox History File&apos; does not exist.Make sure you have entered valid path.</source>
        <translation>Le «&#xa0;fichier d&apos;historique Firefox&#xa0;» indiqué n&apos;existe pas. Assurez-vous d&apos;avoir saisi un chemin valide.</translation>
    </message>
    <message>
        <source>No website data found in the specified Firefox history file.</source>
        <translation>Aucun site trouvé dans le fichier d&apos;historique de Firefox indiqué.</translation>
    </message>
    <message>
        <source>Firefox History Files (*.sqlite)</source>
        <translation>Fichiers d&apos;historique Firefox (*.sqlite)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Are you sure you want to permanently remove the selected Website from the Firefox history file?

Note: This warning is shown first time only.</source>
        <translation>Voulez-vous vraiment supprimer définitivement le site sélectionné du fichier d&apos;historique de Firefox&#x202f;?

Remarque&#xa0;: cet avertissement ne s&apos;affiche que la première fois.</translation>
    </message>
    <message>
        <source>Are you sure you want to PERMANENTLY remove ALL the Websites from the Firefox History file?</source>
        <translation>Voulez-vous vraiment supprimer DÉFINITIVEMENT TOUS les sites du fichier d&apos;historique de Firefox&#x202f;?</translation>
    </message>
    <message>
        <source>Firefox browser is running currently. We need to close it before we proceed further.

Do you want us to close it and proceed?</source>
        <translation>Firefox est en cours d&apos;exécution. Il doit être fermé avant de continuer.

Voulez-vous que Veltrane le ferme et continue&#x202f;?</translation>
    </message>
    <message>
        <source>Unable to close Firefox browser running on your system. 

Kindly close it manually or try running this application as Administrator.</source>
        <translation>Impossible de fermer Firefox sur votre système.

Veuillez le fermer vous-même, ou lancer ce programme en tant qu&apos;administrateur.</translation>
    </message>
    <message>
        <source>The path box names another file than the one whose history is shown.

Press &quot;Show History&quot; to show that file&apos;s history before removing any of it.</source>
        <translation>Le champ du chemin indique un autre fichier que celui dont l&apos;historique est affiché.

Cliquez sur «&#xa0;Afficher l&apos;historique&#xa0;» pour afficher l&apos;historique de ce fichier avant d&apos;en supprimer quoi que ce soit.</translation>
    </message>
    <message>
        <source>Removing from the history file...</source>
        <translation>Suppression dans le fichier d&apos;historique…</translation>
    </message>
    <message>
        <source>Waiting for Firefox to close...</source>
        <translation>Attente de la fermeture de Firefox…</translation>
    </message>
    <message>
        <source>Saving the report...</source>
        <translation>Enregistrement du rapport…</translation>
    </message>
    <message>
        <source>Sorting the list...</source>
        <translation>Tri de la liste…</translation>
    </message>
    <message>
        <source>Filter addresses and titles</source>
        <translation>Filtrer les adresses et les titres</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Remove %1 sites from the Firefox history?</source>
        <translation>Supprimer %1 sites de l&apos;historique de Firefox&#x202f;?</translation>
    </message>
    <message>
        <source>Forget %1?

This removes %2 of the site from the Firefox profile, with its permissions, cache and closed tabs, as Firefox&apos;s &quot;Forget About This Site&quot; does. Addresses that a bookmark keeps stay.</source>
        <translation>Oublier %1&#x202f;?

Cela supprime %2 du site du profil Firefox, avec ses permissions, son cache et ses onglets fermés, comme le fait «&#xa0;Oublier ce site&#xa0;» dans Firefox. Les adresses gardées par un marque-page restent.</translation>
    </message>
    <message>
        <source>The Firefox history holds no address of %1 to remove.</source>
        <translation>L&apos;historique de Firefox ne contient aucune adresse de %1 à supprimer.</translation>
    </message>
    <message>
        <source>%1, so it cannot be forgotten.

To remove its addresses, select them and press Remove.</source>
        <translation>%1, on ne peut donc pas l&apos;oublier.

Pour supprimer ses adresses, sélectionnez-les et cliquez sur «&#xa0;Supprimer&#xa0;».</translation>
    </message>
    <message>
        <source>Counting the site&apos;s addresses...</source>
        <translation>Décompte des adresses du site…</translation>
    </message>
    <message>
        <source>Erase by &amp;Date…</source>
        <translation>Effacer par &amp;date…</translation>
    </message>
    <message>
        <source>Remove the visits of a time range from the Firefox History file.</source>
        <translation>Supprimer les visites d&apos;une période du fichier d&apos;historique de Firefox.</translation>
    </message>
    <message>
        <source>Erase by Date</source>
        <translation>Effacer par date</translation>
    </message>
    <message>
        <source>Remove the visits:</source>
        <translation>Supprimer les visites&#xa0;:</translation>
    </message>
    <message>
        <source>Older than 30 days</source>
        <translation>De plus de 30 jours</translation>
    </message>
    <message>
        <source>Older than 90 days</source>
        <translation>De plus de 90 jours</translation>
    </message>
    <message>
        <source>Older than a year</source>
        <translation>De plus d&apos;un an</translation>
    </message>
    <message>
        <source>Older than a date:</source>
        <translation>Antérieures à une date&#xa0;:</translation>
    </message>
    <message>
        <source>The last hour</source>
        <translation>De la dernière heure</translation>
    </message>
    <message>
        <source>The last two hours</source>
        <translation>Des deux dernières heures</translation>
    </message>
    <message>
        <source>The last four hours</source>
        <translation>Des quatre dernières heures</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>D&apos;aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Counting the visits...</source>
        <translation>Décompte des visites…</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>Décompte…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 will be removed.</source>
        <translation>
            <numerusform>%1 de %2 sera supprimée.</numerusform>
            <numerusform>%1 de %2 seront supprimées.</numerusform>
        </translation>
    </message>
    <message>
        <source>No visit of that time is in the history.</source>
        <translation>L&apos;historique ne contient aucune visite de cette période.</translation>
    </message>
    <message>
        <source>The history file could not be read: %1</source>
        <translation>Le fichier d&apos;historique n&apos;a pas pu être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>The history cannot be counted while other work runs.</source>
        <translation>L&apos;historique ne peut pas être compté pendant qu&apos;un autre travail est en cours.</translation>
    </message>
    <message>
        <source>&amp;Erase</source>
        <translation>&amp;Effacer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ReportTexts</name>
    <message>
        <source>Firefox Browsing History Report by Veltrane</source>
        <translation>Rapport de l&apos;historique de navigation de Firefox par Veltrane</translation>
    </message>
    <message>
        <source>Firefox Browsing History Report</source>
        <translation>Rapport de l&apos;historique de navigation de Firefox</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Website Title</source>
        <translation>Titre du site</translation>
    </message>
    <message>
        <source>Visit Count</source>
        <translation>Nombre de visites</translation>
    </message>
    <message>
        <source>Website Visited Date</source>
        <translation>Date de visite</translation>
    </message>
    <message>
        <source>Website URL</source>
        <translation>Adresse du site</translation>
    </message>
    <message>
        <source>Report generated by &lt;b&gt;&apos;Veltrane&apos;&lt;/b&gt; Application (version %1) from %2</source>
        <extracomment>%1 is the version, %2 the link to the product&apos;s page.</extracomment>
        <translation>Rapport généré par l&apos;application &lt;b&gt;«&#xa0;Veltrane&#xa0;»&lt;/b&gt; (version %1) de %2</translation>
    </message>
    <message>
        <source>Firefox History Report</source>
        <translation>Rapport de l&apos;historique de Firefox</translation>
    </message>
    <message>
        <source>Website URL:</source>
        <translation>Adresse du site&#xa0;:</translation>
    </message>
    <message>
        <source>Website Title:</source>
        <translation>Titre du site&#xa0;:</translation>
    </message>
    <message>
        <source>Visits:</source>
        <translation>Visites&#xa0;:</translation>
    </message>
    <message>
        <source>Visited Date:</source>
        <translation>Date de visite&#xa0;:</translation>
    </message>
    <message>
        <source>Produced by Veltrane from %1</source>
        <extracomment>%1 is the maker&apos;s web address.</extracomment>
        <translation>Produit par Veltrane de %1</translation>
    </message>
</context>
</TS>
