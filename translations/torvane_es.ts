<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CDiceDlg</name>
    <message>
        <location filename="../dialogs/CDiceDlg.cpp" line="+262"/>
        <source>Copy &amp;Results</source>
        <translation>Copiar &amp;resultados</translation>
    </message>
</context>
<context>
    <name>CResultsWnd</name>
    <message>
        <location filename="../results/CResultsWnd.cpp" line="+35"/>
        <source>No totals</source>
        <translation>Ningún total</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>1 total, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>1 total, suma %1, media %2, mínimo %3, máximo %4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%5 totals, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>%5 totales, suma %1, media %2, mínimo %3, máximo %4</translation>
    </message>
    <message>
        <location filename="../results/ResultsTableAccessible.cpp" line="+86"/>
        <source>Roll Results</source>
        <translation>Resultados de las tiradas</translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <location filename="../platform/CWinApp.cpp" line="+67"/>
        <source>Torvane could not save its settings to %1: %2.</source>
        <translation>Torvane no pudo guardar sus ajustes en %1: %2.</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <location filename="../platform/DataExchange.cpp" line="+52"/>
        <source>Please enter an integer.</source>
        <translation>Introduzca un número entero.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please enter a positive integer.</source>
        <translation>Introduzca un número entero positivo.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please enter an integer between %1 and %2.</source>
        <extracomment>%1 and %2 are the lowest and the highest number the field takes.</extracomment>
        <translation>Introduzca un número entero entre %1 y %2.</translation>
    </message>
</context>
<context>
    <name>DialogTemplates</name>
    <message>
        <location filename="../resources/DialogTemplates.cpp" line="+33"/>
        <source>&amp;Roll</source>
        <translation>&amp;Tirar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2-sided</source>
        <translation>2 caras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3-sided</source>
        <translation>3 caras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>4-sided</source>
        <translation>4 caras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>5-sided</source>
        <translation>5 caras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>6-sided</source>
        <translation>6 caras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>8-sided</source>
        <translation>8 caras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>10-sided</source>
        <translation>10 caras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>12-sided</source>
        <translation>12 caras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>20-sided</source>
        <translation>20 caras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>30-sided</source>
        <translation>30 caras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Percentile</source>
        <translation>Percentil</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Die &amp;Type</source>
        <translation>Tipo de &amp;dado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Number of &amp;Dice:</source>
        <translation>Número de d&amp;ados:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Roll &amp;Bonus:</source>
        <translation>&amp;Bonificador:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>R&amp;ange</source>
        <translation>&amp;Rango</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Minimum:</source>
        <translation>&amp;Mínimo:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ma&amp;ximum:</source>
        <translation>Má&amp;ximo:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Roll Re&amp;sults:</source>
        <translation>Re&amp;sultados:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Number of Rolls:</source>
        <translation>&amp;Número de tiradas:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Audio</source>
        <translation>&amp;Sonido</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+18"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A&amp;lways On Top</source>
        <translation>Siempre &amp;visible</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>About Torvane</source>
        <translation>Acerca de Torvane</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Version 1.0</source>
        <translation>Versión 1.0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Free dice for every table.</source>
        <translation>Dados libres para todas las mesas.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <location filename="../platform/HelpWindow.cpp" line="+26"/>
        <source>The help file %1 was not found. It was looked for in: %2.</source>
        <translation>No se encontró el archivo de ayuda %1. Se buscó en: %2.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Torvane Help</source>
        <translation>Ayuda de Torvane</translation>
    </message>
</context>
<context>
    <name>ProfileStore</name>
    <message>
        <location filename="../platform/ProfileStore.cpp" line="+73"/>
        <source>neither XDG_CONFIG_HOME nor HOME names an absolute directory</source>
        <translation>ni XDG_CONFIG_HOME ni HOME indican un directorio absoluto</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <location filename="../platform/SettingsFile.cpp" line="+33"/>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is larger than %1 MiB, too large to be settings</source>
        <translation>ocupa más de %1 MiB, demasiado para ser ajustes</translation>
    </message>
    <message>
        <location line="+189"/>
        <source>another copy of the program kept it locked</source>
        <translation>otra copia del programa lo mantenía bloqueado</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>its lock file could not be made</source>
        <translation>no se pudo crear su archivo de bloqueo</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <location filename="../resources/StringTable.cpp" line="+9"/>
        <source>&amp;About Torvane...</source>
        <translation>&amp;Acerca de Torvane...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <location filename="../platform/SystemMenu.cpp" line="+10"/>
        <source>&amp;Move</source>
        <translation>&amp;Mover</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimizar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>UpDownCtrl</name>
    <message>
        <location filename="../platform/UpDownCtrl.cpp" line="+21"/>
        <source>Up</source>
        <translation>Aumentar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Down</source>
        <translation>Disminuir</translation>
    </message>
</context>
</TS>
