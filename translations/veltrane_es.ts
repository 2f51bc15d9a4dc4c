<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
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
Estado de salida:
  0  hecho
  1  no se pudo hacer el trabajo, u otro borrado del perfil está en curso;
     un borrado no cambió nada
  2  la línea de órdenes era incorrecta
  3  Firefox tiene el perfil: se rechazó el borrado, o Firefox no se cerró
  4  borrado, pero aún queda algo: bytes antiguos en un archivo, iconos, o un almacén
     del perfil que quedó como estaba
</translation>
    </message>
    <message>
        <source>Shows, exports and erases the browsing history that Firefox keeps in a profile&apos;s
places.sqlite. Without options it opens the window, with FILE in the path box and loaded.</source>
        <translation>Muestra, exporta y borra el historial de navegación que Firefox guarda en el places.sqlite
de un perfil. Sin opciones abre la ventana, con FILE en el cuadro de ruta y cargado.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ayuda y salir.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Mostrar la versión del programa y salir.</translation>
    </message>
    <message>
        <source>Write the history of FILE (or of the default profile) as FORMAT: html, txt, xml or csv. Needs --output. Opens no window.</source>
        <translation>Escribir el historial de FILE (o del perfil predeterminado) en el FORMAT: html, txt, xml o csv. Necesita --output. No abre ninguna ventana.</translation>
    </message>
    <message>
        <source>Write the report to OUT; - is standard output.</source>
        <translation>Escribir el informe en OUT; - es la salida estándar.</translation>
    </message>
    <message>
        <source>Erase from FILE (or from the default profile&apos;s history) without a window or a question: all (every address no bookmark points to), site HOST (everything of HOST&apos;s site), older-than DAYS (the visits older than DAYS days) or since DATE (the visits since the day DATE, YYYY-MM-DD, began in local time). Prints what was removed.</source>
        <translation>Borrar de FILE (o del historial del perfil predeterminado) sin ventana ni pregunta: all (cada dirección a la que no apunta ningún marcador), site HOST (todo lo del sitio de HOST), older-than DAYS (las visitas de hace más de DAYS días) o since DATE (las visitas desde el comienzo del día DATE, AAAA-MM-DD, en hora local). Muestra lo que se eliminó.</translation>
    </message>
    <message>
        <source>With --erase: close the Firefox that holds the profile first; without it, the erase is refused while that Firefox runs.</source>
        <translation>Con --erase: cerrar primero el Firefox que tiene el perfil; sin ella, el borrado se rechaza mientras ese Firefox esté abierto.</translation>
    </message>
    <message>
        <source>With --erase: print what would be removed, and change nothing.</source>
        <translation>Con --erase: mostrar lo que se eliminaría, sin cambiar nada.</translation>
    </message>
    <message>
        <source>Do not ask the maker&apos;s server for a newer version.</source>
        <translation>No preguntar al servidor del fabricante por una versión más reciente.</translation>
    </message>
    <message>
        <source>--%1 needs --erase</source>
        <translation>--%1 necesita --erase</translation>
    </message>
    <message>
        <source>--erase and --%1 exclude each other</source>
        <translation>--erase y --%1 se excluyen</translation>
    </message>
    <message>
        <source>--erase may be given only once</source>
        <translation>--erase solo puede indicarse una vez</translation>
    </message>
    <message>
        <source>only one FILE may be given</source>
        <translation>solo puede indicarse un FILE</translation>
    </message>
    <message>
        <source>--export and --list-profiles exclude each other</source>
        <translation>--export y --list-profiles se excluyen</translation>
    </message>
    <message>
        <source>--list-profiles takes no FILE</source>
        <translation>--list-profiles no admite FILE</translation>
    </message>
    <message>
        <source>--output needs --export</source>
        <translation>--output necesita --export</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos; (use html, txt, xml or csv)</source>
        <translation>formato desconocido «%1» (use html, txt, xml o csv)</translation>
    </message>
    <message>
        <source>--export needs --output OUT (- for standard output)</source>
        <translation>--export necesita --output OUT (- para la salida estándar)</translation>
    </message>
    <message>
        <source>--output needs a file name or -</source>
        <translation>--output necesita un nombre de archivo o -</translation>
    </message>
    <message>
        <source>A Firefox history file (places.sqlite).</source>
        <translation>Un archivo del historial de Firefox (places.sqlite).</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]... [FILE]
  or:  %1 --erase all|site HOST|older-than DAYS|since DATE [--close-firefox] [--dry-run] [FILE]
</source>
        <translation>Uso: %1 [OPCIÓN]... [FILE]
  o:   %1 --erase all|site HOST|older-than DAYS|since DATE [--close-firefox] [--dry-run] [FILE]
</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.
</source>
        <translation>Pruebe «%1 --help» para más información.
</translation>
    </message>
    <message>
        <source>no Firefox profile found
</source>
        <translation>no se encontró ningún perfil de Firefox
</translation>
    </message>
    <message>
        <source>: would overwrite the history file; choose another output
</source>
        <translation>: sobrescribiría el archivo del historial; elija otra salida
</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>salida estándar</translation>
    </message>
    <message>
        <source>: cannot write the report
</source>
        <translation>: no se puede escribir el informe
</translation>
    </message>
    <message>
        <source>: only part of the history could be read: the file is damaged
</source>
        <translation>: solo se pudo leer una parte del historial: el archivo está dañado
</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a site this profile has visited: name a site such as example.com</source>
        <translation>«%1» no es un sitio que este perfil haya visitado: indique un sitio como example.com</translation>
    </message>
    <message>
        <source>the window cannot open here
</source>
        <translation>la ventana no puede abrirse aquí
</translation>
    </message>
    <message>
        <source>no display to open the window on; --export writes a report without one (see --help)
</source>
        <translation>no hay pantalla en la que abrir la ventana; --export escribe un informe sin ella (vea --help)
</translation>
    </message>
    <message>
        <source>%1: cannot be started</source>
        <translation>%1: no se puede iniciar</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a public suffix that many sites share, not a site: name one site under it, such as example.%2</source>
        <translation>«%1» es un sufijo público que comparten muchos sitios, no un sitio: indique un sitio bajo él, como example.%2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole IP address: name a site, or a whole address such as 127.0.0.1</source>
        <translation>«%1» no es una dirección IP completa: indique un sitio, o una dirección completa como 127.0.0.1</translation>
    </message>
    <message>
        <source>HOST must be a host name such as www.example.com, not &apos;%1&apos;</source>
        <translation>HOST debe ser un nombre de host como www.example.com, no «%1»</translation>
    </message>
    <message>
        <source>DAYS must be a whole number from 0 to %1, not &apos;%2&apos;</source>
        <translation>DAYS debe ser un número entero de 0 a %1, no «%2»</translation>
    </message>
    <message>
        <source>DATE must be a day written YYYY-MM-DD, not &apos;%1&apos;</source>
        <translation>DATE debe ser un día escrito YYYY-MM-DD, no «%1»</translation>
    </message>
    <message>
        <source>unknown erase &apos;%1&apos; (use all, site HOST, older-than DAYS or since DATE)</source>
        <translation>borrado desconocido «%1» (use all, site HOST, older-than DAYS o since DATE)</translation>
    </message>
    <message>
        <source>--erase %1 needs %2 right after it</source>
        <translation>--erase %1 necesita %2 justo después</translation>
    </message>
    <message numerus="yes">
        <source>%1 would be removed, with all their visits. Bookmarked addresses stay.</source>
        <translation>
            <numerusform>Se eliminaría %1, con todas sus visitas. Las direcciones con marcador se quedan.</numerusform>
            <numerusform>Se eliminarían %1, con todas sus visitas. Las direcciones con marcador se quedan.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 would be removed.</source>
        <translation>%1: se eliminarían %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 would be removed.</source>
        <translation>
            <numerusform>Se eliminaría %1 de %2.</numerusform>
            <numerusform>Se eliminarían %1 de %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>its old text is still in the history file&apos;s log</source>
        <translation>su texto antiguo sigue en el registro del archivo del historial</translation>
    </message>
    <message>
        <source>the icon file still holds some of it</source>
        <translation>el archivo de iconos aún guarda algo de ello</translation>
    </message>
    <message>
        <source>its icons could not be removed</source>
        <translation>no se pudieron eliminar sus iconos</translation>
    </message>
    <message>
        <source>left as they were: %1</source>
        <translation>quedaron como estaban: %1</translation>
    </message>
    <message>
        <source>Firefox would not close, so nothing was erased</source>
        <translation>Firefox no se cerró, así que no se borró nada</translation>
    </message>
    <message>
        <source>erased, but not all of it is gone: %1</source>
        <translation>borrado, pero no ha desaparecido todo: %1</translation>
    </message>
    <message>
        <source>only part of the history could be read: the file is damaged; nothing was erased</source>
        <translation>solo se pudo leer una parte del historial: el archivo está dañado; no se borró nada</translation>
    </message>
    <message>
        <source>%1: Firefox is running on this profile, so nothing was erased; --close-firefox closes it first</source>
        <translation>%1: Firefox está abierto con este perfil, así que no se borró nada; --close-firefox lo cierra antes</translation>
    </message>
    <message>
        <source>%1: cannot count what the erase takes: %2; nothing was erased</source>
        <translation>%1: no se puede contar lo que el borrado quita: %2; no se borró nada</translation>
    </message>
    <message>
        <source>%1: the erase could not start; nothing was erased</source>
        <translation>%1: el borrado no pudo empezar; no se borró nada</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>no existe el archivo</translation>
    </message>
    <message>
        <source>cannot copy it into the private temporary folder</source>
        <translation>no se puede copiar a la carpeta temporal privada</translation>
    </message>
    <message>
        <source>cannot open it as an SQLite database</source>
        <translation>no se puede abrir como base de datos SQLite</translation>
    </message>
    <message>
        <source>not a Firefox history file</source>
        <translation>no es un archivo del historial de Firefox</translation>
    </message>
    <message>
        <source>cannot read it: %1</source>
        <translation>no se puede leer: %1</translation>
    </message>
    <message>
        <source>not enough free space in the temporary folder to copy it (%1 needed, %2 free)</source>
        <translation>no hay espacio libre suficiente en la carpeta temporal para copiarlo (se necesitan %1, hay %2 libres)</translation>
    </message>
    <message>
        <source>no history file given</source>
        <translation>no se indicó ningún archivo del historial</translation>
    </message>
    <message>
        <source>no default Firefox profile found; name the history file (see --list-profiles)</source>
        <translation>no se encontró ningún perfil predeterminado de Firefox; indique el archivo del historial (vea --list-profiles)</translation>
    </message>
    <message>
        <source>List every profile found of Firefox and the browsers built on it (LibreWolf, Waterfox, Floorp, Zen) and of Chrome and the browsers built on Chromium (Chromium, Brave, Edge, Vivaldi, Opera), one per line: the browser, the profile&apos;s name and its history file, separated by tabs; * marks a browser&apos;s default.</source>
        <translation>Listar cada perfil encontrado de Firefox y de los navegadores basados en él (LibreWolf, Waterfox, Floorp, Zen) y de Chrome y de los navegadores basados en Chromium (Chromium, Brave, Edge, Vivaldi, Opera), uno por línea: el navegador, el nombre del perfil y su archivo del historial, separados por tabuladores; * marca el perfil predeterminado de un navegador.</translation>
    </message>
    <message>
        <source>%1 Nothing was erased.</source>
        <translation>%1 No se ha borrado nada.</translation>
    </message>
</context>
<context>
    <name>EraseTexts</name>
    <message>
        <source>the session files</source>
        <translation>los archivos de sesión</translation>
    </message>
    <message>
        <source>the cache</source>
        <translation>la caché</translation>
    </message>
    <message>
        <source>cookies</source>
        <translation>las cookies</translation>
    </message>
    <message>
        <source>permissions</source>
        <translation>los permisos</translation>
    </message>
    <message>
        <source>site preferences</source>
        <translation>las preferencias de sitios</translation>
    </message>
    <message>
        <source>local storage</source>
        <translation>el almacenamiento local</translation>
    </message>
    <message>
        <source>site data</source>
        <translation>los datos de sitios</translation>
    </message>
    <message>
        <source>HTTPS settings</source>
        <translation>los ajustes de HTTPS</translation>
    </message>
    <message>
        <source>alternative services</source>
        <translation>los servicios alternativos</translation>
    </message>
    <message>
        <source>thumbnails</source>
        <translation>las miniaturas</translation>
    </message>
    <message>
        <source>page previews</source>
        <translation>las vistas previas de páginas</translation>
    </message>
    <message>
        <source>The disk that holds the file is full. Make room on it and try again.</source>
        <translation>El disco que contiene el archivo está lleno. Libere espacio en él e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The file or its folder cannot be written: it may be on read-only media, or you may not have the right to change it.</source>
        <translation>No se puede escribir el archivo o su carpeta: puede estar en un soporte de solo lectura, o puede que usted no tenga permiso para cambiarlo.</translation>
    </message>
    <message>
        <source>Another program is using the file. Close that program and try again.</source>
        <translation>Otro programa está usando el archivo. Cierre ese programa e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Another erase of this profile is under way in Veltrane. Wait until it has finished and try again.</source>
        <translation>Otro borrado de este perfil está en curso en Veltrane. Espere a que termine e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The file has changed since its history was shown, and nothing was removed. Press &quot;Show History&quot; to show it again.</source>
        <translation>El archivo ha cambiado desde que se mostró su historial, y no se eliminó nada. Pulse «Mostrar historial» para mostrarlo de nuevo.</translation>
    </message>
    <message>
        <source>The file is not a Firefox history file, or it is damaged.</source>
        <translation>El archivo no es un archivo del historial de Firefox, o está dañado.</translation>
    </message>
    <message>
        <source>The file could not be changed.</source>
        <translation>No se pudo cambiar el archivo.</translation>
    </message>
    <message>
        <source> until the other programs that are using them let go</source>
        <translation> hasta que los otros programas que los usan los liberen</translation>
    </message>
    <message>
        <source> until another program that is using it lets go</source>
        <translation> hasta que otro programa que lo usa lo libere</translation>
    </message>
    <message>
        <source> until Firefox is closed</source>
        <translation> hasta que se cierre Firefox</translation>
    </message>
    <message>
        <source> until the other erase of this profile has finished</source>
        <translation> hasta que termine el otro borrado de este perfil</translation>
    </message>
    <message>
        <source> until the disk has room</source>
        <translation> hasta que haya espacio en el disco</translation>
    </message>
    <message>
        <source>: the history file has changed since it was shown, so Veltrane has stopped clearing it</source>
        <translation>: el archivo del historial ha cambiado desde que se mostró, así que Veltrane ha dejado de limpiarlo</translation>
    </message>
    <message>
        <source> for now</source>
        <translation> por ahora</translation>
    </message>
    <message>
        <source> for now (%1)</source>
        <translation> por ahora (%1)</translation>
    </message>
    <message>
        <source>the history file&apos;s log</source>
        <translation>el registro del archivo del historial</translation>
    </message>
    <message>
        <source>the icon file</source>
        <translation>el archivo de iconos</translation>
    </message>
    <message>
        <source>the icon file&apos;s log</source>
        <translation>el registro del archivo de iconos</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source> Their old text stays in %1%2.</source>
        <translation> Su texto antiguo se queda en %1%2.</translation>
    </message>
    <message>
        <source>Details: %1.</source>
        <translation>Detalles: %1.</translation>
    </message>
    <message>
        <source>Removed %1 and %2.</source>
        <translation>Se eliminaron %1 y %2.</translation>
    </message>
    <message>
        <source>Removed %1 and %2 from the history file.</source>
        <translation>Se eliminaron %1 y %2 del archivo del historial.</translation>
    </message>
    <message>
        <source> What was left of them is gone now too.</source>
        <translation> Lo que quedaba de ellas también ha desaparecido ya.</translation>
    </message>
    <message>
        <source> Their icons could not be removed from the icon file. </source>
        <translation> No se pudieron eliminar sus iconos del archivo de iconos. </translation>
    </message>
    <message>
        <source>Also removed from the profile: %1.</source>
        <translation>También se eliminaron del perfil: %1.</translation>
    </message>
    <message>
        <source>Left as they were: %1.</source>
        <translation>Quedaron como estaban: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n address</source>
        <translation>
            <numerusform>%n dirección</numerusform>
            <numerusform>%n direcciones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n addresses</source>
        <translation>
            <numerusform>%n dirección</numerusform>
            <numerusform>%n direcciones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visit</source>
        <translation>
            <numerusform>%n visita</numerusform>
            <numerusform>%n visitas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visits</source>
        <translation>
            <numerusform>%n visita</numerusform>
            <numerusform>%n visitas</numerusform>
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
            <numerusform>no se pudo leer %n entrada</numerusform>
            <numerusform>no se pudieron leer %n entradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries could not be read</source>
        <translation>
            <numerusform>no se pudo leer %n entrada</numerusform>
            <numerusform>no se pudieron leer %n entradas</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to remove the selected Website from the Firefox history file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>No se pudo eliminar el sitio seleccionado del archivo del historial de Firefox.

Asegúrese de que Firefox no esté abierto en su sistema. Si lo está, ciérrelo e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Failed to remove all the websites from the Firefox History file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>No se pudieron eliminar todos los sitios del archivo del historial de Firefox.

Asegúrese de que Firefox no esté abierto en su sistema. Si lo está, ciérrelo e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Failed to remove the site from the Firefox history file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>No se pudo eliminar el sitio del archivo del historial de Firefox.

Asegúrese de que Firefox no esté abierto en su sistema. Si lo está, ciérrelo e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Failed to remove the visits of that time from the Firefox history file. 

Make sure Firefox is not running on your system. If so please close it and try again.</source>
        <translation>No se pudieron eliminar las visitas de ese periodo del archivo del historial de Firefox.

Asegúrese de que Firefox no esté abierto en su sistema. Si lo está, ciérrelo e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Finding what to remove...</source>
        <translation>Buscando qué eliminar…</translation>
    </message>
    <message>
        <source>Removing the visits...</source>
        <translation>Eliminando las visitas…</translation>
    </message>
    <message>
        <source>Removing the addresses...</source>
        <translation>Eliminando las direcciones…</translation>
    </message>
    <message>
        <source>Shrinking the history file...</source>
        <translation>Reduciendo el archivo del historial…</translation>
    </message>
    <message>
        <source>Removing the icons...</source>
        <translation>Eliminando los iconos…</translation>
    </message>
    <message>
        <source>Removing from the profile&apos;s other files...</source>
        <translation>Eliminando de los otros archivos del perfil…</translation>
    </message>
    <message>
        <source>Erasing the history of this browser is not supported yet. Veltrane can show this history and save it as a report.</source>
        <translation>Todavía no se puede borrar el historial de este navegador. Veltrane puede mostrar este historial y guardarlo como informe.</translation>
    </message>
    <message>
        <source>visited links</source>
        <translation>enlaces visitados</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Autor: %1</translation>
    </message>
    <message>
        <source>Email: %1</source>
        <translation>Correo: %1</translation>
    </message>
    <message>
        <source>Click here to get the latest version of Veltrane</source>
        <translation>Haga clic aquí para obtener la última versión de Veltrane</translation>
    </message>
    <message>
        <source>Profiles Found</source>
        <translation>Perfiles encontrados</translation>
    </message>
    <message>
        <source>No profile found</source>
        <translation>No se encontró ningún perfil</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (predeterminado)</translation>
    </message>
    <message>
        <source>Firefox History File:</source>
        <translation>Archivo de historial:</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>Mostrar contraseña</translation>
    </message>
    <message>
        <source>Firefox History</source>
        <translation>Historial de Firefox</translation>
    </message>
    <message>
        <source>Download 100+ Free Password Security Tools</source>
        <translation>Descargar más de 100 herramientas gratuitas de seguridad de contraseñas</translation>
    </message>
    <message>
        <source>website</source>
        <translation>sitio</translation>
    </message>
    <message>
        <source>websites</source>
        <translation>sitios</translation>
    </message>
    <message>
        <source>Click here to view web browsing history from Firefox</source>
        <translation>Haga clic aquí para ver el historial de navegación de Firefox</translation>
    </message>
    <message>
        <source>Select the Firefox History file</source>
        <translation>Elegir el archivo del historial de Firefox</translation>
    </message>
    <message>
        <source>Save the Firefox history list to HTML/XML/TEXT/CSV file.</source>
        <translation>Guardar el historial de Firefox en un archivo HTML, XML, de texto o CSV.</translation>
    </message>
    <message>
        <source>Remove the selected website data from Firefox history file.</source>
        <translation>Eliminar los sitios seleccionados del archivo del historial de Firefox.</translation>
    </message>
    <message>
        <source>Remove All the website data from Firefox History file.</source>
        <translation>Eliminar todos los sitios del archivo del historial de Firefox.</translation>
    </message>
    <message>
        <source>Click here to get New version of Veltrane</source>
        <translation>Haga clic aquí para obtener la nueva versión de Veltrane</translation>
    </message>
    <message>
        <source>Click here to download more Free Password Security Tools from Orvexa</source>
        <translation>Haga clic aquí para descargar más herramientas gratuitas de seguridad de contraseñas de Orvexa</translation>
    </message>
    <message>
        <source>1 site</source>
        <translation>1 sitio</translation>
    </message>
    <message>
        <source>%1 sites</source>
        <translation>%1 sitios</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Website URL</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Website Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Visits</source>
        <translation>Visitas</translation>
    </message>
    <message>
        <source>Visited Date</source>
        <translation>Fecha de visita</translation>
    </message>
    <message>
        <source>HTML File (*.html)</source>
        <translation>Archivo HTML (*.html)</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Archivo de texto (*.txt)</translation>
    </message>
    <message>
        <source>XML File (*.xml)</source>
        <translation>Archivo XML (*.xml)</translation>
    </message>
    <message>
        <source>CSV File (*.csv)</source>
        <translation>Archivo CSV (*.csv)</translation>
    </message>
    <message>
        <source>Failed to create file for saving Firefox history list.
Make sure you have specified valid file path.</source>
        <translation>No se pudo crear el archivo para guardar el historial de Firefox.
Asegúrese de haber indicado una ruta de archivo válida.</translation>
    </message>
    <message>
        <source>Failed to create file for saving the Firefox history list.
Make sure you have specified valid file path.</source>
        <translation>No se pudo crear el archivo para guardar el historial de Firefox.
Asegúrese de haber indicado una ruta de archivo válida.</translation>
    </message>
    <message>
        <source>Failed to create CSV file for exporting the history list.
Make sure you have specified valid file path.</source>
        <translation>No se pudo crear el archivo CSV para exportar el historial.
Asegúrese de haber indicado una ruta de archivo válida.</translation>
    </message>
    <message>
        <source>Kindly specify the valid Firefox History File to view the history</source>
        <translation>Indique un archivo del historial de Firefox válido para ver el historial</translation>
    </message>
    <message>
        <source>Firefox History File that you have entered is not found.</source>
        <translation>No se encontró el archivo del historial de Firefox indicado.</translation>
    </message>
    <message>
        <source>Failed to create temporary file to store the Firefox history file.</source>
        <translation>No se pudo crear el archivo temporal para el archivo del historial de Firefox.</translation>
    </message>
    <message>
        <source>Failed to open Firefox history database file.</source>
        <translation>No se pudo abrir la base de datos del historial de Firefox.</translation>
    </message>
    <message>
        <source>Failed to find proper history data. Make sure you have specified correct Firefox history file.</source>
        <translation>No se encontraron datos de historial válidos. Asegúrese de haber indicado el archivo del historial de Firefox correcto.</translation>
    </message>
    <message>
        <source>Only part of the history could be read: the Firefox history file is damaged.</source>
        <translation>Solo se pudo leer una parte del historial: el archivo del historial de Firefox está dañado.</translation>
    </message>
    <message>
        <source>Failed to read the Firefox history file: %1.</source>
        <translation>No se pudo leer el archivo del historial de Firefox: %1.</translation>
    </message>
    <message>
        <source>Not enough free space in the temporary folder to copy the Firefox history file: %1 needed, %2 free.</source>
        <translation>No hay espacio libre suficiente en la carpeta temporal para copiar el archivo del historial de Firefox: se necesitan %1, hay %2 libres.</translation>
    </message>
    <message>
        <source>New Version %1 is Available, Download Now</source>
        <translation>Nueva versión %1 disponible, descárguela ya</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a public suffix that many sites share, not a site</source>
        <translation>«%1» es un sufijo público que comparten muchos sitios, no un sitio</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole IP address</source>
        <translation>«%1» no es una dirección IP completa</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid host name</source>
        <translation>«%1» no es un nombre de host válido</translation>
    </message>
    <message>
        <source>&amp;About Veltrane...</source>
        <translation>Acerca &amp;de Veltrane…</translation>
    </message>
    <message>
        <source>&lt;Drag &amp; Drop the Firefox History file (places.sqlite) here&gt;</source>
        <translation>&lt;Arrastre aquí el archivo del historial de Firefox (places.sqlite)&gt;</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Show History</source>
        <translation>Mostrar historial</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>Remove &amp;All</source>
        <translation>Eliminar &amp;todo</translation>
    </message>
    <message>
        <source>Sort &amp;by</source>
        <translation>O&amp;rdenar por</translation>
    </message>
    <message>
        <source>Website Actions</source>
        <translation>Acciones de sitios</translation>
    </message>
    <message>
        <source>&amp;Open in Browser</source>
        <translation>&amp;Abrir en el navegador</translation>
    </message>
    <message>
        <source>&amp;Copy Address</source>
        <translation>&amp;Copiar dirección</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>&amp;Forget This Site</source>
        <translation>&amp;Olvidar este sitio</translation>
    </message>
    <message>
        <source>Please enter the &apos;Firefox History File&apos;</source>
        <translation>Indique el «archivo del historial de Firefox»</translation>
    </message>
    <message>
        <source>Specified &apos;Firefox History File&apos; does not exist.Make sure you have entered valid path.</source>
        <translation>El «archivo del historial de Firefox» indicado no existe. Asegúrese de haber escrito una ruta válida.</translation>
    </message>
    <message>
        <source>No website data found in the specified Firefox history file.</source>
        <translation>No se encontró ningún sitio en el archivo del historial de Firefox indicado.</translation>
    </message>
    <message>
        <source>Firefox History Files (*.sqlite)</source>
        <translation>Archivos del historial de Firefox (*.sqlite)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Are you sure you want to permanently remove the selected Website from the Firefox history file?

Note: This warning is shown first time only.</source>
        <translation>¿Seguro que quiere eliminar definitivamente el sitio seleccionado del archivo del historial de Firefox?

Nota: este aviso solo se muestra la primera vez.</translation>
    </message>
    <message>
        <source>Are you sure you want to PERMANENTLY remove ALL the Websites from the Firefox History file?</source>
        <translation>¿Seguro que quiere eliminar DEFINITIVAMENTE TODOS los sitios del archivo del historial de Firefox?</translation>
    </message>
    <message>
        <source>Firefox browser is running currently. We need to close it before we proceed further.

Do you want us to close it and proceed?</source>
        <translation>Firefox está abierto. Hay que cerrarlo antes de continuar.

¿Quiere que Veltrane lo cierre y continúe?</translation>
    </message>
    <message>
        <source>Unable to close Firefox browser running on your system. 

Kindly close it manually or try running this application as Administrator.</source>
        <translation>No se pudo cerrar Firefox en su sistema.

Ciérrelo usted mismo, o ejecute este programa como administrador.</translation>
    </message>
    <message>
        <source>The path box names another file than the one whose history is shown.

Press &quot;Show History&quot; to show that file&apos;s history before removing any of it.</source>
        <translation>El cuadro de ruta indica otro archivo distinto del que muestra su historial.

Pulse «Mostrar historial» para mostrar el historial de ese archivo antes de eliminar nada de él.</translation>
    </message>
    <message>
        <source>Removing from the history file...</source>
        <translation>Eliminando del archivo del historial…</translation>
    </message>
    <message>
        <source>Waiting for Firefox to close...</source>
        <translation>Esperando a que se cierre Firefox…</translation>
    </message>
    <message>
        <source>Saving the report...</source>
        <translation>Guardando el informe…</translation>
    </message>
    <message>
        <source>Sorting the list...</source>
        <translation>Ordenando la lista…</translation>
    </message>
    <message>
        <source>Filter addresses and titles</source>
        <translation>Filtrar direcciones y títulos</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Remove %1 sites from the Firefox history?</source>
        <translation>¿Eliminar %1 sitios del historial de Firefox?</translation>
    </message>
    <message>
        <source>Forget %1?

This removes %2 of the site from the Firefox profile, with its permissions, cache and closed tabs, as Firefox&apos;s &quot;Forget About This Site&quot; does. Addresses that a bookmark keeps stay.</source>
        <translation>¿Olvidar %1?

Esto elimina %2 del sitio del perfil de Firefox, con sus permisos, su caché y sus pestañas cerradas, como hace «Olvidar este sitio» en Firefox. Las direcciones que guarda un marcador se quedan.</translation>
    </message>
    <message>
        <source>The Firefox history holds no address of %1 to remove.</source>
        <translation>El historial de Firefox no contiene ninguna dirección de %1 que eliminar.</translation>
    </message>
    <message>
        <source>%1, so it cannot be forgotten.

To remove its addresses, select them and press Remove.</source>
        <translation>%1, así que no se puede olvidar.

Para eliminar sus direcciones, selecciónelas y pulse «Eliminar».</translation>
    </message>
    <message>
        <source>Counting the site&apos;s addresses...</source>
        <translation>Contando las direcciones del sitio…</translation>
    </message>
    <message>
        <source>Erase by &amp;Date…</source>
        <translation>Borrar por &amp;fecha…</translation>
    </message>
    <message>
        <source>Remove the visits of a time range from the Firefox History file.</source>
        <translation>Eliminar las visitas de un periodo del archivo del historial de Firefox.</translation>
    </message>
    <message>
        <source>Erase by Date</source>
        <translation>Borrar por fecha</translation>
    </message>
    <message>
        <source>Remove the visits:</source>
        <translation>Eliminar las visitas:</translation>
    </message>
    <message>
        <source>Older than 30 days</source>
        <translation>De hace más de 30 días</translation>
    </message>
    <message>
        <source>Older than 90 days</source>
        <translation>De hace más de 90 días</translation>
    </message>
    <message>
        <source>Older than a year</source>
        <translation>De hace más de un año</translation>
    </message>
    <message>
        <source>Older than a date:</source>
        <translation>Anteriores a una fecha:</translation>
    </message>
    <message>
        <source>The last hour</source>
        <translation>De la última hora</translation>
    </message>
    <message>
        <source>The last two hours</source>
        <translation>De las dos últimas horas</translation>
    </message>
    <message>
        <source>The last four hours</source>
        <translation>De las cuatro últimas horas</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>De hoy</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Counting the visits...</source>
        <translation>Contando las visitas…</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>Contando…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 will be removed.</source>
        <translation>
            <numerusform>Se eliminará %1 de %2.</numerusform>
            <numerusform>Se eliminarán %1 de %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>No visit of that time is in the history.</source>
        <translation>El historial no contiene ninguna visita de ese periodo.</translation>
    </message>
    <message>
        <source>The history file could not be read: %1</source>
        <translation>No se pudo leer el archivo del historial: %1</translation>
    </message>
    <message>
        <source>The history cannot be counted while other work runs.</source>
        <translation>No se puede contar el historial mientras se hace otro trabajo.</translation>
    </message>
    <message>
        <source>&amp;Erase</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ReportTexts</name>
    <message>
        <source>Firefox Browsing History Report by Veltrane</source>
        <translation>Informe del historial de navegación de Firefox por Veltrane</translation>
    </message>
    <message>
        <source>Firefox Browsing History Report</source>
        <translation>Informe del historial de navegación de Firefox</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Website Title</source>
        <translation>Título del sitio</translation>
    </message>
    <message>
        <source>Visit Count</source>
        <translation>Número de visitas</translation>
    </message>
    <message>
        <source>Website Visited Date</source>
        <translation>Fecha de visita</translation>
    </message>
    <message>
        <source>Website URL</source>
        <translation>Dirección del sitio</translation>
    </message>
    <message>
        <source>Report generated by &lt;b&gt;&apos;Veltrane&apos;&lt;/b&gt; Application (version %1) from %2</source>
        <extracomment>%1 is the version, %2 the link to the product&apos;s page.</extracomment>
        <translation>Informe generado por la aplicación &lt;b&gt;«Veltrane»&lt;/b&gt; (versión %1) de %2</translation>
    </message>
    <message>
        <source>Firefox History Report</source>
        <translation>Informe del historial de Firefox</translation>
    </message>
    <message>
        <source>Website URL:</source>
        <translation>Dirección del sitio:</translation>
    </message>
    <message>
        <source>Website Title:</source>
        <translation>Título del sitio:</translation>
    </message>
    <message>
        <source>Visits:</source>
        <translation>Visitas:</translation>
    </message>
    <message>
        <source>Visited Date:</source>
        <translation>Fecha de visita:</translation>
    </message>
    <message>
        <source>Produced by Veltrane from %1</source>
        <extracomment>%1 is the maker&apos;s web address.</extracomment>
        <translation>Generado por Veltrane de %1</translation>
    </message>
</context>
</TS>
