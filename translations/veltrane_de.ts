<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
Rückgabewert:
  0  erledigt
  1  die Arbeit konnte nicht getan werden, oder ein anderes Löschen des Profils läuft;
     ein Löschen hat nichts geändert
  2  die Befehlszeile war falsch
  3  Firefox hält das Profil: das Löschen wurde abgelehnt, oder Firefox wollte sich nicht
     beenden
  4  gelöscht, aber etwas davon ist noch übrig: alte Bytes in einer Datei, Symbole oder
     ein Speicher des Profils, der blieb, wie er war
</translation>
    </message>
    <message>
        <source>Shows, exports and erases the browsing history that Firefox keeps in a profile&apos;s
places.sqlite. Without options it opens the window, with FILE in the path box and loaded.</source>
        <translation>Zeigt, exportiert und löscht die Chronik, die Firefox in der places.sqlite eines Profils
führt. Ohne Optionen öffnet es das Fenster, mit FILE im Pfadfeld und geladen.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Die Version des Programms anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Write the history of FILE (or of the default profile) as FORMAT: html, txt, xml or csv. Needs --output. Opens no window.</source>
        <translation>Die Chronik von FILE (oder des Standardprofils) als FORMAT schreiben: html, txt, xml oder csv. Braucht --output. Öffnet kein Fenster.</translation>
    </message>
    <message>
        <source>Write the report to OUT; - is standard output.</source>
        <translation>Den Bericht nach OUT schreiben; - ist die Standardausgabe.</translation>
    </message>
    <message>
        <source>Erase from FILE (or from the default profile&apos;s history) without a window or a question: all (every address no bookmark points to), site HOST (everything of HOST&apos;s site), older-than DAYS (the visits older than DAYS days) or since DATE (the visits since the day DATE, YYYY-MM-DD, began in local time). Prints what was removed.</source>
        <translation>Aus FILE (oder aus der Chronik des Standardprofils) ohne Fenster und ohne Rückfrage löschen: all (jede Adresse, auf die kein Lesezeichen zeigt), site HOST (alles der Website von HOST), older-than DAYS (die Besuche, die älter als DAYS Tage sind) oder since DATE (die Besuche seit Beginn des Tages DATE, JJJJ-MM-TT, in Ortszeit). Gibt aus, was entfernt wurde.</translation>
    </message>
    <message>
        <source>With --erase: close the Firefox that holds the profile first; without it, the erase is refused while that Firefox runs.</source>
        <translation>Mit --erase: zuerst den Firefox beenden, der das Profil hält; ohne diese Option wird das Löschen abgelehnt, solange dieser Firefox läuft.</translation>
    </message>
    <message>
        <source>With --erase: print what would be removed, and change nothing.</source>
        <translation>Mit --erase: ausgeben, was entfernt würde, und nichts ändern.</translation>
    </message>
    <message>
        <source>Do not ask the maker&apos;s server for a newer version.</source>
        <translation>Den Server des Herstellers nicht nach einer neueren Version fragen.</translation>
    </message>
    <message>
        <source>--%1 needs --erase</source>
        <translation>--%1 braucht --erase</translation>
    </message>
    <message>
        <source>--erase and --%1 exclude each other</source>
        <translation>--erase und --%1 schließen einander aus</translation>
    </message>
    <message>
        <source>--erase may be given only once</source>
        <translation>--erase darf nur einmal angegeben werden</translation>
    </message>
    <message>
        <source>only one FILE may be given</source>
        <translation>nur eine FILE darf angegeben werden</translation>
    </message>
    <message>
        <source>--export and --list-profiles exclude each other</source>
        <translation>--export und --list-profiles schließen einander aus</translation>
    </message>
    <message>
        <source>--list-profiles takes no FILE</source>
        <translation>--list-profiles nimmt keine FILE</translation>
    </message>
    <message>
        <source>--output needs --export</source>
        <translation>--output braucht --export</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos; (use html, txt, xml or csv)</source>
        <translation>unbekanntes Format „%1“ (html, txt, xml oder csv verwenden)</translation>
    </message>
    <message>
        <source>--export needs --output OUT (- for standard output)</source>
        <translation>--export braucht --output OUT (- für die Standardausgabe)</translation>
    </message>
    <message>
        <source>--output needs a file name or -</source>
        <translation>--output braucht einen Dateinamen oder -</translation>
    </message>
    <message>
        <source>A Firefox history file (places.sqlite).</source>
        <translation>Eine Chronik-Datei von Firefox (places.sqlite).</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]... [FILE]
  or:  %1 --erase all|site HOST|older-than DAYS|since DATE [--close-firefox] [--dry-run] [FILE]
</source>
        <translation>Aufruf: %1 [OPTION]... [FILE]
  oder:  %1 --erase all|site HOST|older-than DAYS|since DATE [--close-firefox] [--dry-run] [FILE]
</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.
</source>
        <translation>„%1 --help“ gibt weitere Informationen.
</translation>
    </message>
    <message>
        <source>no Firefox profile found
</source>
        <translation>kein Firefox-Profil gefunden
</translation>
    </message>
    <message>
        <source>: would overwrite the history file; choose another output
</source>
        <translation>: würde die Chronik-Datei überschreiben; eine andere Ausgabe wählen
</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>: cannot write the report
</source>
        <translation>: der Bericht kann nicht geschrieben werden
</translation>
    </message>
    <message>
        <source>: only part of the history could be read: the file is damaged
</source>
        <translation>: nur ein Teil der Chronik konnte gelesen werden: die Datei ist beschädigt
</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a site this profile has visited: name a site such as example.com</source>
        <translation>„%1“ ist keine Website, die dieses Profil besucht hat: eine Website wie example.com nennen</translation>
    </message>
    <message>
        <source>the window cannot open here
</source>
        <translation>das Fenster kann sich hier nicht öffnen
</translation>
    </message>
    <message>
        <source>no display to open the window on; --export writes a report without one (see --help)
</source>
        <translation>kein Bildschirm, auf dem sich das Fenster öffnen kann; --export schreibt einen Bericht ohne ihn (siehe --help)
</translation>
    </message>
    <message>
        <source>%1: cannot be started</source>
        <translation>%1: kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a public suffix that many sites share, not a site: name one site under it, such as example.%2</source>
        <translation>„%1“ ist eine öffentliche Endung, die viele Websites teilen, keine Website: eine Website darunter nennen, etwa example.%2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole IP address: name a site, or a whole address such as 127.0.0.1</source>
        <translation>„%1“ ist keine vollständige IP-Adresse: eine Website nennen oder eine ganze Adresse wie 127.0.0.1</translation>
    </message>
    <message>
        <source>HOST must be a host name such as www.example.com, not &apos;%1&apos;</source>
        <translation>HOST muss ein Hostname wie www.example.com sein, nicht „%1“</translation>
    </message>
    <message>
        <source>DAYS must be a whole number from 0 to %1, not &apos;%2&apos;</source>
        <translation>DAYS muss eine ganze Zahl von 0 bis %1 sein, nicht „%2“</translation>
    </message>
    <message>
        <source>DATE must be a day written YYYY-MM-DD, not &apos;%1&apos;</source>
        <translation>DATE muss ein Tag in der Form YYYY-MM-DD sein, nicht „%1“</translation>
    </message>
    <message>
        <source>unknown erase &apos;%1&apos; (use all, site HOST, older-than DAYS or since DATE)</source>
        <translation>unbekanntes Löschen „%1“ (all, site HOST, older-than DAYS oder since DATE verwenden)</translation>
    </message>
    <message>
        <source>--erase %1 needs %2 right after it</source>
        <translation>--erase %1 braucht %2 direkt danach</translation>
    </message>
    <message numerus="yes">
        <source>%1 would be removed, with all their visits. Bookmarked addresses stay.</source>
        <translation>
            <numerusform>%1 würde entfernt, mit all ihren Besuchen. Adressen mit Lesezeichen bleiben.</numerusform>
            <numerusform>%1 würden entfernt, mit all ihren Besuchen. Adressen mit Lesezeichen bleiben.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 would be removed.</source>
        <translation>%1: %2 würden entfernt.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 would be removed.</source>
        <translation>
            <numerusform>%1 von %2 würde entfernt.</numerusform>
            <numerusform>%1 von %2 würden entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>its old text is still in the history file&apos;s log</source>
        <translation>sein alter Text ist noch im Protokoll der Chronik-Datei</translation>
    </message>
    <message>
        <source>the icon file still holds some of it</source>
        <translation>die Symboldatei enthält noch etwas davon</translation>
    </message>
    <message>
        <source>its icons could not be removed</source>
        <translation>seine Symbole konnten nicht entfernt werden</translation>
    </message>
    <message>
        <source>left as they were: %1</source>
        <translation>blieben, wie sie waren: %1</translation>
    </message>
    <message>
        <source>Firefox would not close, so nothing was erased</source>
        <translation>Firefox wollte sich nicht beenden, daher wurde nichts gelöscht</translation>
    </message>
    <message>
        <source>erased, but not all of it is gone: %1</source>
        <translation>gelöscht, aber nicht alles ist weg: %1</translation>
    </message>
    <message>
        <source>only part of the history could be read: the file is damaged; nothing was erased</source>
        <translation>nur ein Teil der Chronik konnte gelesen werden: die Datei ist beschädigt; nichts wurde gelöscht</translation>
    </message>
    <message>
        <source>%1: Firefox is running on this profile, so nothing was erased; --close-firefox closes it first</source>
        <translation>%1: Firefox läuft mit diesem Profil, daher wurde nichts gelöscht; --close-firefox beendet ihn zuerst</translation>
    </message>
    <message>
        <source>%1: cannot count what the erase takes: %2; nothing was erased</source>
        <translation>%1: es lässt sich nicht zählen, was das Löschen nimmt: %2; nichts wurde gelöscht</translation>
    </message>
    <message>
        <source>%1: the erase could not start; nothing was erased</source>
        <translation>%1: das Löschen konnte nicht beginnen; nichts wurde gelöscht</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>cannot copy it into the private temporary folder</source>
        <translation>kann nicht in den privaten temporären Ordner kopiert werden</translation>
    </message>
    <message>
        <source>cannot open it as an SQLite database</source>
        <translation>kann nicht als SQLite-Datenbank geöffnet werden</translation>
    </message>
    <message>
        <source>not a Firefox history file</source>
        <translation>keine Chronik-Datei von Firefox</translation>
    </message>
    <message>
        <source>cannot read it: %1</source>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>not enough free space in the temporary folder to copy it (%1 needed, %2 free)</source>
        <translation>nicht genug freier Platz im temporären Ordner, um sie zu kopieren (%1 nötig, %2 frei)</translation>
    </message>
    <message>
        <source>no history file given</source>
        <translation>keine Chronik-Datei angegeben</translation>
    </message>
    <message>
        <source>no default Firefox profile found; name the history file (see --list-profiles)</source>
        <translation>kein Standardprofil von Firefox gefunden; die Chronik-Datei nennen (siehe --list-profiles)</translation>
    </message>
    <message>
        <source>List every profile found of Firefox and the browsers built on it (LibreWolf, Waterfox, Floorp, Zen) and of Chrome and the browsers built on Chromium (Chromium, Brave, Edge, Vivaldi, Opera), one per line: the browser, the profile&apos;s name and its history file, separated by tabs; * marks a browser&apos;s default.</source>
        <translation>Jedes gefundene Profil von Firefox und den darauf gebauten Browsern (LibreWolf, Waterfox, Floorp, Zen) und von Chrome und den auf Chromium gebauten Browsern (Chromium, Brave, Edge, Vivaldi, Opera) auflisten, eines pro Zeile: der Browser, der Name des Profils und seine Chronik-Datei, durch Tabulatoren getrennt; * kennzeichnet das Standardprofil eines Browsers.</translation>
    </message>
    <message>
        <source>%1 Nothing was erased.</source>
        <translation>%1 Es wurde nichts gelöscht.</translation>
    </message>
</context>
<context>
    <name>EraseTexts</name>
    <message>
        <source>the session files</source>
        <translation>die Sitzungsdateien</translation>
    </message>
    <message>
        <source>the cache</source>
        <translation>der Cache</translation>
    </message>
    <message>
        <source>cookies</source>
        <translation>Cookies</translation>
    </message>
    <message>
        <source>permissions</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>site preferences</source>
        <translation>Website-Einstellungen</translation>
    </message>
    <message>
        <source>local storage</source>
        <translation>lokaler Speicher</translation>
    </message>
    <message>
        <source>site data</source>
        <translation>Website-Daten</translation>
    </message>
    <message>
        <source>HTTPS settings</source>
        <translation>HTTPS-Einstellungen</translation>
    </message>
    <message>
        <source>alternative services</source>
        <translation>alternative Dienste</translation>
    </message>
    <message>
        <source>thumbnails</source>
        <translation>Vorschaubilder</translation>
    </message>
    <message>
        <source>page previews</source>
        <translation>Seitenvorschauen</translation>
    </message>
    <message>
        <source>The disk that holds the file is full. Make room on it and try again.</source>
        <translation>Der Datenträger mit der Datei ist voll. Schaffen Sie Platz darauf und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The file or its folder cannot be written: it may be on read-only media, or you may not have the right to change it.</source>
        <translation>Die Datei oder ihr Ordner kann nicht beschrieben werden: sie liegt vielleicht auf einem schreibgeschützten Datenträger, oder Sie haben nicht das Recht, sie zu ändern.</translation>
    </message>
    <message>
        <source>Another program is using the file. Close that program and try again.</source>
        <translation>Ein anderes Programm verwendet die Datei. Beenden Sie dieses Programm und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Another erase of this profile is under way in Veltrane. Wait until it has finished and try again.</source>
        <translation>In Veltrane läuft bereits ein anderes Löschen dieses Profils. Warten Sie, bis es fertig ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The file has changed since its history was shown, and nothing was removed. Press &quot;Show History&quot; to show it again.</source>
        <translation>Die Datei hat sich geändert, seit ihre Chronik angezeigt wurde, und nichts wurde entfernt. Drücken Sie „Chronik anzeigen“, um sie erneut anzuzeigen.</translation>
    </message>
    <message>
        <source>The file is not a Firefox history file, or it is damaged.</source>
        <translation>Die Datei ist keine Chronik-Datei von Firefox, oder sie ist beschädigt.</translation>
    </message>
    <message>
        <source>The file could not be changed.</source>
        <translation>Die Datei konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source> until the other programs that are using them let go</source>
        <translation>, bis die anderen Programme, die sie verwenden, sie freigeben</translation>
    </message>
    <message>
        <source> until another program that is using it lets go</source>
        <translation>, bis ein anderes Programm, das sie verwendet, sie freigibt</translation>
    </message>
    <message>
        <source> until Firefox is closed</source>
        <translation>, bis Firefox beendet ist</translation>
    </message>
    <message>
        <source> until the other erase of this profile has finished</source>
        <translation>, bis das andere Löschen dieses Profils fertig ist</translation>
    </message>
    <message>
        <source> until the disk has room</source>
        <translation>, bis auf dem Datenträger Platz ist</translation>
    </message>
    <message>
        <source>: the history file has changed since it was shown, so Veltrane has stopped clearing it</source>
        <translation>: die Chronik-Datei hat sich geändert, seit sie angezeigt wurde, daher hat Veltrane aufgehört, sie zu bereinigen</translation>
    </message>
    <message>
        <source> for now</source>
        <translation> vorerst</translation>
    </message>
    <message>
        <source> for now (%1)</source>
        <translation> vorerst (%1)</translation>
    </message>
    <message>
        <source>the history file&apos;s log</source>
        <translation>dem Protokoll der Chronik-Datei</translation>
    </message>
    <message>
        <source>the icon file</source>
        <translation>der Symboldatei</translation>
    </message>
    <message>
        <source>the icon file&apos;s log</source>
        <translation>dem Protokoll der Symboldatei</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source> Their old text stays in %1%2.</source>
        <translation> Ihr alter Text bleibt in %1%2.</translation>
    </message>
    <message>
        <source>Details: %1.</source>
        <translation>Einzelheiten: %1.</translation>
    </message>
    <message>
        <source>Removed %1 and %2.</source>
        <translation>%1 und %2 entfernt.</translation>
    </message>
    <message>
        <source>Removed %1 and %2 from the history file.</source>
        <translation>%1 und %2 aus der Chronik-Datei entfernt.</translation>
    </message>
    <message>
        <source> What was left of them is gone now too.</source>
        <translation> Was von ihnen übrig war, ist jetzt auch weg.</translation>
    </message>
    <message>
        <source> Their icons could not be removed from the icon file. </source>
        <translation> Ihre Symbole konnten nicht aus der Symboldatei entfernt werden. </translation>
    </message>
    <message>
        <source>Also removed from the profile: %1.</source>
        <translation>Außerdem aus dem Profil entfernt: %1.</translation>
    </message>
    <message>
        <source>Left as they were: %1.</source>
        <translation>Blieben, wie sie waren: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n address</source>
        <translation>
            <numerusform>%n Adresse</numerusform>
            <numerusform>%n Adressen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n addresses</source>
        <translation>
            <numerusform>%n Adresse</numerusform>
            <numerusform>%n Adressen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visit</source>
        <translation>
            <numerusform>%n Besuch</numerusform>
            <numerusform>%n Besuche</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visits</source>
        <translation>
            <numerusform>%n Besuch</numerusform>
            <numerusform>%n Besuche</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cookie</source>
        <translation>
            <numerusform>%n Cookie</numerusform>
            <numerusform>%n Cookies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cookies</source>
        <translation>
            <numerusform>%n Cookie</numerusform>
            <numerusform>%n Cookies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entry could not be read</source>
        <translation>
            <numerusform>%n Eintrag konnte nicht gelesen werden</numerusform>
            <numerusform>%n Einträge konnten nicht gelesen werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries could not be read</source>
        <translation>
            <numerusform>%n Eintrag konnte nicht gelesen werden</numerusform>
            <numerusform>%n Einträge konnten nicht gelesen werden</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to remove the selected Website from the Firefox history file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>Die ausgewählte Website konnte nicht aus der Chronik-Datei von Firefox entfernt werden.

Stellen Sie sicher, dass Firefox auf Ihrem System nicht läuft. Falls doch, beenden Sie ihn bitte und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Failed to remove all the websites from the Firefox History file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>Die Websites konnten nicht alle aus der Chronik-Datei von Firefox entfernt werden.

Stellen Sie sicher, dass Firefox auf Ihrem System nicht läuft. Falls doch, beenden Sie ihn bitte und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Failed to remove the site from the Firefox history file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>Die Website konnte nicht aus der Chronik-Datei von Firefox entfernt werden.

Stellen Sie sicher, dass Firefox auf Ihrem System nicht läuft. Falls doch, beenden Sie ihn bitte und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Failed to remove the visits of that time from the Firefox history file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>Die Besuche dieser Zeit konnten nicht aus der Chronik-Datei von Firefox entfernt werden.

Stellen Sie sicher, dass Firefox auf Ihrem System nicht läuft. Falls doch, beenden Sie ihn bitte und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Finding what to remove...</source>
        <translation>Zu Entfernendes wird gesucht…</translation>
    </message>
    <message>
        <source>Removing the visits...</source>
        <translation>Besuche werden entfernt…</translation>
    </message>
    <message>
        <source>Removing the addresses...</source>
        <translation>Adressen werden entfernt…</translation>
    </message>
    <message>
        <source>Shrinking the history file...</source>
        <translation>Chronik-Datei wird verkleinert…</translation>
    </message>
    <message>
        <source>Removing the icons...</source>
        <translation>Symbole werden entfernt…</translation>
    </message>
    <message>
        <source>Removing from the profile&apos;s other files...</source>
        <translation>Wird aus den anderen Dateien des Profils entfernt…</translation>
    </message>
    <message>
        <source>Erasing the history of this browser is not supported yet. Veltrane can show this history and save it as a report.</source>
        <translation>Die Chronik dieses Browsers kann noch nicht gelöscht werden. Veltrane kann diese Chronik anzeigen und als Bericht speichern.</translation>
    </message>
    <message>
        <source>visited links</source>
        <translation>besuchte Links</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Autor: %1</translation>
    </message>
    <message>
        <source>Email: %1</source>
        <translation>E-Mail: %1</translation>
    </message>
    <message>
        <source>Click here to get the latest version of Veltrane</source>
        <translation>Hier klicken, um die neueste Version von Veltrane zu erhalten</translation>
    </message>
    <message>
        <source>Profiles Found</source>
        <translation>Gefundene Profile</translation>
    </message>
    <message>
        <source>No profile found</source>
        <translation>Kein Profil gefunden</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (Standard)</translation>
    </message>
    <message>
        <source>Firefox History File:</source>
        <translation>Firefox-Chronik-Datei:</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>Passwort anzeigen</translation>
    </message>
    <message>
        <source>Firefox History</source>
        <translation>Firefox-Chronik</translation>
    </message>
    <message>
        <source>Download 100+ Free Password Security Tools</source>
        <translation>Über 100 kostenlose Passwort-Sicherheitswerkzeuge herunterladen</translation>
    </message>
    <message>
        <source>website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>websites</source>
        <translation>Websites</translation>
    </message>
    <message>
        <source>Click here to view web browsing history from Firefox</source>
        <translation>Hier klicken, um die Chronik von Firefox anzuzeigen</translation>
    </message>
    <message>
        <source>Select the Firefox History file</source>
        <translation>Die Chronik-Datei von Firefox auswählen</translation>
    </message>
    <message>
        <source>Save the Firefox history list to HTML/XML/TEXT/CSV file.</source>
        <translation>Die Chronik von Firefox als HTML-, XML-, Text- oder CSV-Datei speichern.</translation>
    </message>
    <message>
        <source>Remove the selected website data from Firefox history file.</source>
        <translation>Die ausgewählten Websites aus der Chronik-Datei von Firefox entfernen.</translation>
    </message>
    <message>
        <source>Remove All the website data from Firefox History file.</source>
        <translation>Alle Websites aus der Chronik-Datei von Firefox entfernen.</translation>
    </message>
    <message>
        <source>Click here to get New version of Veltrane</source>
        <translation>Hier klicken, um die neue Version von Veltrane zu erhalten</translation>
    </message>
    <message>
        <source>Click here to download more Free Password Security Tools from Orvexa</source>
        <translation>Hier klicken, um weitere kostenlose Passwort-Sicherheitswerkzeuge von Orvexa herunterzuladen</translation>
    </message>
    <message>
        <source>1 site</source>
        <translation>1 Website</translation>
    </message>
    <message>
        <source>%1 sites</source>
        <translation>%1 Websites</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Website URL</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Website Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Visits</source>
        <translation>Besuche</translation>
    </message>
    <message>
        <source>Visited Date</source>
        <translation>Besucht am</translation>
    </message>
    <message>
        <source>HTML File (*.html)</source>
        <translation>HTML-Datei (*.html)</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>XML File (*.xml)</source>
        <translation>XML-Datei (*.xml)</translation>
    </message>
    <message>
        <source>CSV File (*.csv)</source>
        <translation>CSV-Datei (*.csv)</translation>
    </message>
    <message>
        <source>Failed to create file for saving Firefox history list.
Make sure you have specified valid file path.</source>
        <translation>Die Datei zum Speichern der Firefox-Chronik konnte nicht angelegt werden.
Stellen Sie sicher, dass Sie einen gültigen Dateipfad angegeben haben.</translation>
    </message>
    <message>
        <source>Failed to create file for saving the Firefox history list.
Make sure you have specified valid file path.</source>
        <translation>Die Datei zum Speichern der Firefox-Chronik konnte nicht angelegt werden.
Stellen Sie sicher, dass Sie einen gültigen Dateipfad angegeben haben.</translation>
    </message>
    <message>
        <source>Failed to create CSV file for exporting the history list.
Make sure you have specified valid file path.</source>
        <translation>Die CSV-Datei zum Exportieren der Chronik konnte nicht angelegt werden.
Stellen Sie sicher, dass Sie einen gültigen Dateipfad angegeben haben.</translation>
    </message>
    <message>
        <source>Kindly specify the valid Firefox History File to view the history</source>
        <translation>Bitte geben Sie eine gültige Chronik-Datei von Firefox an, um die Chronik anzuzeigen</translation>
    </message>
    <message>
        <source>Firefox History File that you have entered is not found.</source>
        <translation>Die angegebene Chronik-Datei von Firefox wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Failed to create temporary file to store the Firefox history file.</source>
        <translation>Die temporäre Datei für die Chronik-Datei von Firefox konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Failed to open Firefox history database file.</source>
        <translation>Die Chronik-Datenbank von Firefox konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Failed to find proper history data. Make sure you have specified correct Firefox history file.</source>
        <translation>Keine gültigen Chronik-Daten gefunden. Stellen Sie sicher, dass Sie die richtige Chronik-Datei von Firefox angegeben haben.</translation>
    </message>
    <message>
        <source>Only part of the history could be read: the Firefox history file is damaged.</source>
        <translation>Nur ein Teil der Chronik konnte gelesen werden: Die Chronik-Datei von Firefox ist beschädigt.</translation>
    </message>
    <message>
        <source>Failed to read the Firefox history file: %1.</source>
        <translation>Die Chronik-Datei von Firefox konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>Not enough free space in the temporary folder to copy the Firefox history file: %1 needed, %2 free.</source>
        <translation>Nicht genug freier Platz im temporären Ordner, um die Chronik-Datei von Firefox zu kopieren: %1 nötig, %2 frei.</translation>
    </message>
    <message>
        <source>New Version %1 is Available, Download Now</source>
        <translation>Neue Version %1 verfügbar – jetzt herunterladen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a public suffix that many sites share, not a site</source>
        <translation>„%1“ ist eine öffentliche Endung, die viele Websites teilen, keine Website</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole IP address</source>
        <translation>„%1“ ist keine vollständige IP-Adresse</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid host name</source>
        <translation>„%1“ ist kein gültiger Hostname</translation>
    </message>
    <message>
        <source>&amp;About Veltrane...</source>
        <translation>&amp;Über Veltrane…</translation>
    </message>
    <message>
        <source>&lt;Drag &amp; Drop the Firefox History file (places.sqlite) here&gt;</source>
        <translation>&lt;Die Chronik-Datei von Firefox (places.sqlite) hierher ziehen&gt;</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Show History</source>
        <translation>Chronik anzeigen</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Laden…</translation>
    </message>
    <message>
        <source>Remove &amp;All</source>
        <translation>&amp;Alle entfernen</translation>
    </message>
    <message>
        <source>Sort &amp;by</source>
        <translation>&amp;Sortieren nach</translation>
    </message>
    <message>
        <source>Website Actions</source>
        <translation>Website-Aktionen</translation>
    </message>
    <message>
        <source>&amp;Open in Browser</source>
        <translation>Im Browser &amp;öffnen</translation>
    </message>
    <message>
        <source>&amp;Copy Address</source>
        <translation>Adresse &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Forget This Site</source>
        <translation>Diese Website &amp;vergessen</translation>
    </message>
    <message>
        <source>Please enter the &apos;Firefox History File&apos;</source>
        <translation>Bitte geben Sie die „Firefox-Chronik-Datei“ an</translation>
    </message>
    <message>
        <source>Specified &apos;Firefox History File&apos; does not exist.Make sure you have entered valid path.</source>
        <translation>Die angegebene „Firefox-Chronik-Datei“ existiert nicht. Stellen Sie sicher, dass Sie einen gültigen Pfad eingegeben haben.</translation>
    </message>
    <message>
        <source>No website data found in the specified Firefox history file.</source>
        <translation>In der angegebenen Chronik-Datei von Firefox wurden keine Websites gefunden.</translation>
    </message>
    <message>
        <source>Firefox History Files (*.sqlite)</source>
        <translation>Firefox-Chronik-Dateien (*.sqlite)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Are you sure you want to permanently remove the selected Website from the Firefox history file?

Note: This warning is shown first time only.</source>
        <translation>Möchten Sie die ausgewählte Website wirklich dauerhaft aus der Chronik-Datei von Firefox entfernen?

Hinweis: Diese Warnung erscheint nur beim ersten Mal.</translation>
    </message>
    <message>
        <source>Are you sure you want to PERMANENTLY remove ALL the Websites from the Firefox History file?</source>
        <translation>Möchten Sie wirklich ALLE Websites DAUERHAFT aus der Chronik-Datei von Firefox entfernen?</translation>
    </message>
    <message>
        <source>Firefox browser is running currently. We need to close it before we proceed further.

Do you want us to close it and proceed?</source>
        <translation>Firefox läuft gerade. Er muss beendet werden, bevor es weitergehen kann.

Soll Veltrane Firefox beenden und fortfahren?</translation>
    </message>
    <message>
        <source>Unable to close Firefox browser running on your system. 

Kindly close it manually or try running this application as Administrator.</source>
        <translation>Firefox konnte auf Ihrem System nicht beendet werden.

Bitte beenden Sie ihn selbst, oder starten Sie dieses Programm als Administrator.</translation>
    </message>
    <message>
        <source>The path box names another file than the one whose history is shown.

Press &quot;Show History&quot; to show that file&apos;s history before removing any of it.</source>
        <translation>Das Pfadfeld nennt eine andere Datei als die, deren Chronik angezeigt wird.

Drücken Sie „Chronik anzeigen“, um die Chronik dieser Datei anzuzeigen, bevor Sie etwas daraus entfernen.</translation>
    </message>
    <message>
        <source>Removing from the history file...</source>
        <translation>Wird aus der Chronik-Datei entfernt…</translation>
    </message>
    <message>
        <source>Waiting for Firefox to close...</source>
        <translation>Warten, bis Firefox beendet ist…</translation>
    </message>
    <message>
        <source>Saving the report...</source>
        <translation>Bericht wird gespeichert…</translation>
    </message>
    <message>
        <source>Sorting the list...</source>
        <translation>Liste wird sortiert…</translation>
    </message>
    <message>
        <source>Filter addresses and titles</source>
        <translation>Adressen und Titel filtern</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Remove %1 sites from the Firefox history?</source>
        <translation>%1 Websites aus der Firefox-Chronik entfernen?</translation>
    </message>
    <message>
        <source>Forget %1?

This removes %2 of the site from the Firefox profile, with its permissions, cache and closed tabs, as Firefox&apos;s &quot;Forget About This Site&quot; does. Addresses that a bookmark keeps stay.</source>
        <translation>%1 vergessen?

Dies entfernt %2 der Website aus dem Firefox-Profil, mit ihren Berechtigungen, ihrem Cache und ihren geschlossenen Tabs, wie es „Diese Website vergessen“ in Firefox tut. Adressen, die ein Lesezeichen hält, bleiben.</translation>
    </message>
    <message>
        <source>The Firefox history holds no address of %1 to remove.</source>
        <translation>Die Firefox-Chronik enthält keine Adresse von %1, die entfernt werden könnte.</translation>
    </message>
    <message>
        <source>%1, so it cannot be forgotten.

To remove its addresses, select them and press Remove.</source>
        <translation>%1, daher kann sie nicht vergessen werden.

Um ihre Adressen zu entfernen, wählen Sie sie aus und drücken Sie „Entfernen“.</translation>
    </message>
    <message>
        <source>Counting the site&apos;s addresses...</source>
        <translation>Adressen der Website werden gezählt…</translation>
    </message>
    <message>
        <source>Erase by &amp;Date…</source>
        <translation>&amp;Zeitraum löschen…</translation>
    </message>
    <message>
        <source>Remove the visits of a time range from the Firefox History file.</source>
        <translation>Die Besuche eines Zeitraums aus der Chronik-Datei von Firefox entfernen.</translation>
    </message>
    <message>
        <source>Erase by Date</source>
        <translation>Nach Datum löschen</translation>
    </message>
    <message>
        <source>Remove the visits:</source>
        <translation>Diese Besuche entfernen:</translation>
    </message>
    <message>
        <source>Older than 30 days</source>
        <translation>Älter als 30 Tage</translation>
    </message>
    <message>
        <source>Older than 90 days</source>
        <translation>Älter als 90 Tage</translation>
    </message>
    <message>
        <source>Older than a year</source>
        <translation>Älter als ein Jahr</translation>
    </message>
    <message>
        <source>Older than a date:</source>
        <translation>Älter als ein Datum:</translation>
    </message>
    <message>
        <source>The last hour</source>
        <translation>Der letzten Stunde</translation>
    </message>
    <message>
        <source>The last two hours</source>
        <translation>Der letzten zwei Stunden</translation>
    </message>
    <message>
        <source>The last four hours</source>
        <translation>Der letzten vier Stunden</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Von heute</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Counting the visits...</source>
        <translation>Besuche werden gezählt…</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>Zählen…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 will be removed.</source>
        <translation>
            <numerusform>%1 von %2 wird entfernt.</numerusform>
            <numerusform>%1 von %2 werden entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>No visit of that time is in the history.</source>
        <translation>Die Chronik enthält keinen Besuch aus dieser Zeit.</translation>
    </message>
    <message>
        <source>The history file could not be read: %1</source>
        <translation>Die Chronik-Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The history cannot be counted while other work runs.</source>
        <translation>Die Chronik kann nicht gezählt werden, solange andere Arbeit läuft.</translation>
    </message>
    <message>
        <source>&amp;Erase</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ReportTexts</name>
    <message>
        <source>Firefox Browsing History Report by Veltrane</source>
        <translation>Bericht über die Firefox-Chronik von Veltrane</translation>
    </message>
    <message>
        <source>Firefox Browsing History Report</source>
        <translation>Bericht über die Firefox-Chronik</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Website Title</source>
        <translation>Titel der Website</translation>
    </message>
    <message>
        <source>Visit Count</source>
        <translation>Anzahl Besuche</translation>
    </message>
    <message>
        <source>Website Visited Date</source>
        <translation>Datum des Besuchs</translation>
    </message>
    <message>
        <source>Website URL</source>
        <translation>Adresse der Website</translation>
    </message>
    <message>
        <source>Report generated by &lt;b&gt;&apos;Veltrane&apos;&lt;/b&gt; Application (version %1) from %2</source>
        <extracomment>%1 is the version, %2 the link to the product&apos;s page.</extracomment>
        <translation>Bericht erstellt mit der Anwendung &lt;b&gt;„Veltrane“&lt;/b&gt; (Version %1) von %2</translation>
    </message>
    <message>
        <source>Firefox History Report</source>
        <translation>Bericht über die Firefox-Chronik</translation>
    </message>
    <message>
        <source>Website URL:</source>
        <translation>Adresse der Website:</translation>
    </message>
    <message>
        <source>Website Title:</source>
        <translation>Titel der Website:</translation>
    </message>
    <message>
        <source>Visits:</source>
        <translation>Besuche:</translation>
    </message>
    <message>
        <source>Visited Date:</source>
        <translation>Besucht am:</translation>
    </message>
    <message>
        <source>Produced by Veltrane from %1</source>
        <extracomment>%1 is the maker&apos;s web address.</extracomment>
        <translation>Erstellt mit Veltrane von %1</translation>
    </message>
</context>
</TS>
