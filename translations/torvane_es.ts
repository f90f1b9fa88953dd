<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CDiceDlg</name>
    <message>
        <source>Copy &amp;Results</source>
        <translation>Copiar &amp;resultados</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>&amp;Estadísticas...</translation>
    </message>
    <message>
        <source>Dice &amp;Tray...</source>
        <translation>&amp;Bandeja de dados...</translation>
    </message>
    <message>
        <source>Only digits can be typed here. Use the down arrow or Down for a negative bonus.</source>
        <translation>Aquí solo se pueden escribir cifras. Para un bonificador negativo, use la flecha abajo o la tecla Abajo.</translation>
    </message>
</context>
<context>
    <name>COptionsDlg</name>
    <message>
        <source>This desktop does not keep windows on top.</source>
        <translation>Este escritorio no mantiene las ventanas siempre visibles.</translation>
    </message>
</context>
<context>
    <name>CResultsWnd</name>
    <message>
        <source>No totals</source>
        <translation>Ningún total</translation>
    </message>
    <message>
        <source>1 total, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>1 total, suma %1, media %2, mínimo %3, máximo %4</translation>
    </message>
    <message>
        <source>%5 totals, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>%5 totales, suma %1, media %2, mínimo %3, máximo %4</translation>
    </message>
    <message>
        <source>Roll Results</source>
        <translation>Resultados de las tiradas</translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <source>Torvane could not save its settings to %1: %2.</source>
        <translation>Torvane no pudo guardar sus ajustes en %1: %2.</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <source>Please enter an integer.</source>
        <translation>Introduzca un número entero.</translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Introduzca un número entero positivo.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <extracomment>%1 and %2 are the lowest and the highest number the field takes.</extracomment>
        <translation>Introduzca un número entero entre %1 y %2.</translation>
    </message>
</context>
<context>
    <name>DialogTemplates</name>
    <message>
        <source>&amp;Roll</source>
        <translation>&amp;Tirar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>2-sided</source>
        <translation>2 caras</translation>
    </message>
    <message>
        <source>3-sided</source>
        <translation>3 caras</translation>
    </message>
    <message>
        <source>4-sided</source>
        <translation>4 caras</translation>
    </message>
    <message>
        <source>5-sided</source>
        <translation>5 caras</translation>
    </message>
    <message>
        <source>6-sided</source>
        <translation>6 caras</translation>
    </message>
    <message>
        <source>8-sided</source>
        <translation>8 caras</translation>
    </message>
    <message>
        <source>10-sided</source>
        <translation>10 caras</translation>
    </message>
    <message>
        <source>12-sided</source>
        <translation>12 caras</translation>
    </message>
    <message>
        <source>20-sided</source>
        <translation>20 caras</translation>
    </message>
    <message>
        <source>30-sided</source>
        <translation>30 caras</translation>
    </message>
    <message>
        <source>Percentile</source>
        <translation>Percentil</translation>
    </message>
    <message>
        <source>Die &amp;Type</source>
        <translation>Tipo de &amp;dado</translation>
    </message>
    <message>
        <source>Number of &amp;Dice:</source>
        <translation>Número de d&amp;ados:</translation>
    </message>
    <message>
        <source>Roll &amp;Bonus:</source>
        <translation>&amp;Bonificador:</translation>
    </message>
    <message>
        <source>R&amp;ange</source>
        <translation>&amp;Rango</translation>
    </message>
    <message>
        <source>&amp;Minimum:</source>
        <translation>&amp;Mínimo:</translation>
    </message>
    <message>
        <source>Ma&amp;ximum:</source>
        <translation>Má&amp;ximo:</translation>
    </message>
    <message>
        <source>Roll Re&amp;sults:</source>
        <translation>Re&amp;sultados:</translation>
    </message>
    <message>
        <source>&amp;Number of Rolls:</source>
        <translation>&amp;Número de tiradas:</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>&amp;Audio</source>
        <translation>&amp;Sonido</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>A&amp;lways On Top</source>
        <translation>Siempre &amp;visible</translation>
    </message>
    <message>
        <source>About Torvane</source>
        <translation>Acerca de Torvane</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Versión 1.0</translation>
    </message>
    <message>
        <source>Free dice for every table.</source>
        <translation>Dados libres para todas las mesas.</translation>
    </message>
</context>
<context>
    <name>DiceTrayWindow</name>
    <message>
        <source>&amp;Roll</source>
        <translation>&amp;Tirar</translation>
    </message>
    <message>
        <source>Save as &amp;Preset...</source>
        <translation>Guardar como &amp;plantilla...</translation>
    </message>
    <message>
        <source>Clas&amp;sic dice (the dialog&apos;s generator)</source>
        <translation>Dados clá&amp;sicos (el generador del diálogo)</translation>
    </message>
    <message>
        <source>Repe&amp;at</source>
        <translation>&amp;Repetir</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>Cop&amp;iar</translation>
    </message>
    <message>
        <source>Copy Co&amp;mmand</source>
        <translation>Copiar co&amp;mando</translation>
    </message>
    <message>
        <source>Clear Histor&amp;y</source>
        <translation>&amp;Vaciar historial</translation>
    </message>
    <message>
        <source>E&amp;xport History...</source>
        <translation>&amp;Exportar historial...</translation>
    </message>
    <message>
        <source>&amp;Keep history between runs</source>
        <translation>&amp;Guardar historial entre sesiones</translation>
    </message>
    <message>
        <source>Torvane Dice Tray</source>
        <translation>Bandeja de dados de Torvane</translation>
    </message>
    <message>
        <source>&amp;Expression:</source>
        <translation>E&amp;xpresión:</translation>
    </message>
    <message>
        <source>for example 4d6dl1 or 2d20kh1+5</source>
        <translation>por ejemplo 4d6dl1 o 2d20kh1+5</translation>
    </message>
    <message>
        <source>Odds</source>
        <translation>Probabilidades</translation>
    </message>
    <message>
        <source>&amp;History:</source>
        <translation>&amp;Historial:</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Type an expression to see its odds.</source>
        <translation>Escriba una expresión para ver sus probabilidades.</translation>
    </message>
    <message>
        <source>Column %1: %2</source>
        <translation>Columna %1: %2</translation>
    </message>
    <message>
        <source>No odds until the expression reads.</source>
        <translation>No hay probabilidades hasta que la expresión se pueda leer.</translation>
    </message>
    <message>
        <source>No exact odds: %1.</source>
        <translation>No hay probabilidades exactas: %1.</translation>
    </message>
    <message>
        <source>%1: %2, dice %3</source>
        <translation>%1: %2, dados %3</translation>
    </message>
    <message>
        <source>Save as Preset</source>
        <translation>Guardar como plantilla</translation>
    </message>
    <message>
        <source>&amp;Name of the preset for %1:</source>
        <translation>&amp;Nombre de la plantilla para %1:</translation>
    </message>
    <message>
        <source>Rename Preset</source>
        <translation>Renombrar plantilla</translation>
    </message>
    <message>
        <source>&amp;New name:</source>
        <translation>&amp;Nuevo nombre:</translation>
    </message>
    <message>
        <source>The presets could not be saved to %1: %2.</source>
        <translation>No se pudieron guardar las plantillas en %1: %2.</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>Archivos JSON (*.json)</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>Exportar historial</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2.</source>
        <translation>No se pudo guardar %1: %2.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>A preset&apos;s name is not blank and holds none of %1.</source>
        <translation>El nombre de una plantilla no está vacío y no contiene ninguno de %1.</translation>
    </message>
    <message>
        <source>Working out the odds...</source>
        <translation>Calculando las probabilidades...</translation>
    </message>
</context>
<context>
    <name>EditCtrl</name>
    <message>
        <source>Only digits can be typed here.</source>
        <translation>Aquí solo se pueden escribir cifras.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>The help file %1 was not found. It was looked for in: %2.</source>
        <translation>No se encontró el archivo de ayuda %1. Se buscó en: %2.</translation>
    </message>
    <message>
        <source>Torvane Help</source>
        <translation>Ayuda de Torvane</translation>
    </message>
</context>
<context>
    <name>HistogramTable</name>
    <message>
        <source>Totals</source>
        <translation>Totales</translation>
    </message>
    <message>
        <source>Rolled</source>
        <translation>Tiradas</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Dados justos</translation>
    </message>
    <message>
        <source>Histogram as a table</source>
        <translation>Histograma en forma de tabla</translation>
    </message>
    <message>
        <source>One row per bin: its totals, how many rolls fell in it, and how many fair dice would give.</source>
        <translation>Una fila por clase: sus totales, cuántas tiradas cayeron en ella y cuántas darían unos dados justos.</translation>
    </message>
</context>
<context>
    <name>HistogramView</name>
    <message>
        <source>Histogram of the totals</source>
        <translation>Histograma de los totales</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>No totals to show.</source>
        <translation>No hay totales que mostrar.</translation>
    </message>
    <message numerus="yes">
        <source>Totals rolled: %Ln. Bins: %1, from %2 to %3, each %4 wide; a line shows the counts fair dice would give. The table lists every bin.</source>
        <translation>
            <numerusform>Total tirado: %Ln. Clases: %1, de %2 a %3, de %4 de ancho cada una; una línea muestra los recuentos que darían unos dados justos. La tabla enumera todas las clases.</numerusform>
            <numerusform>Totales tirados: %Ln. Clases: %1, de %2 a %3, de %4 de ancho cada una; una línea muestra los recuentos que darían unos dados justos. La tabla enumera todas las clases.</numerusform>
        </translation>
    </message>
    <message>
        <source>No totals yet</source>
        <translation>Aún no hay totales</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Number of rolls</source>
        <translation>Número de tiradas</translation>
    </message>
    <message>
        <source>Rolled</source>
        <translation>Tiradas</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Dados justos</translation>
    </message>
</context>
<context>
    <name>HistoryEntry</name>
    <message>
        <source>%1  %2: %3 = %4  (%5)</source>
        <translation>%1  %2: %3 = %4  (%5)</translation>
    </message>
</context>
<context>
    <name>HistoryFile</name>
    <message>
        <source>neither XDG_DATA_HOME nor HOME names an absolute directory</source>
        <translation>ni XDG_DATA_HOME ni HOME indican una carpeta absoluta</translation>
    </message>
</context>
<context>
    <name>OddsView</name>
    <message>
        <source>Mean:</source>
        <translation>Media:</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Desviación típica:</translation>
    </message>
    <message>
        <source>&amp;Target:</source>
        <translation>&amp;Objetivo:</translation>
    </message>
    <message>
        <source>At least the target:</source>
        <translation>Al menos el objetivo:</translation>
    </message>
    <message>
        <source>At most the target:</source>
        <translation>Como mucho el objetivo:</translation>
    </message>
    <message>
        <source>Exactly the target:</source>
        <translation>Exactamente el objetivo:</translation>
    </message>
    <message>
        <source>Chance of each total</source>
        <translation>Probabilidad de cada total</translation>
    </message>
    <message>
        <source>A die stops at the limit of explosions or re-rolls with a chance of %1; those rolls are in these figures.</source>
        <translation>Un dado se detiene en el límite de explosiones o repeticiones con una probabilidad de %1; esas tiradas están incluidas en estas cifras.</translation>
    </message>
</context>
<context>
    <name>PresetBar</name>
    <message>
        <source>Unreadable preset</source>
        <translation>Plantilla ilegible</translation>
    </message>
    <message>
        <source>As the settings file has it: %1</source>
        <translation>Tal como figura en el archivo de configuración: %1</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Renombrar...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Move &amp;Left</source>
        <translation>Mover a la &amp;izquierda</translation>
    </message>
    <message>
        <source>Move Ri&amp;ght</source>
        <translation>Mover a la &amp;derecha</translation>
    </message>
</context>
<context>
    <name>PressDice</name>
    <message>
        <source>Drawn from %1 to %2: %3</source>
        <translation>Sacado de %1 a %2: %3</translation>
    </message>
    <message>
        <source>No dice</source>
        <translation>Ningún dado</translation>
    </message>
    <message>
        <source>Dice: %1</source>
        <translation>Dados: %1</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>%1 dice: %2</source>
        <translation>%1 dados: %2</translation>
    </message>
    <message>
        <source>%1; bonus %2</source>
        <translation>%1; bonificación %2</translation>
    </message>
</context>
<context>
    <name>ProfileStore</name>
    <message>
        <source>neither XDG_CONFIG_HOME nor HOME names an absolute directory</source>
        <translation>ni XDG_CONFIG_HOME ni HOME indican un directorio absoluto</translation>
    </message>
    <message>
        <source>the directory named by %1 is not valid UTF-8</source>
        <translation>la carpeta que indica %1 no es UTF-8 válido</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, too large to be settings</source>
        <translation>ocupa más de %1 MiB, demasiado para ser ajustes</translation>
    </message>
    <message>
        <source>another copy of the program kept it locked</source>
        <translation>otra copia del programa lo mantenía bloqueado</translation>
    </message>
    <message>
        <source>with the new values it would be larger than %1 MiB, too large to be settings</source>
        <translation>con los nuevos valores superaría los %1 MiB, demasiado para ser ajustes</translation>
    </message>
    <message>
        <source>its lock file %1 cannot be used: %2</source>
        <translation>su archivo de bloqueo %1 no sirve: %2</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>es un enlace simbólico</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>no dice</source>
        <translation>ningún dado</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>None: the command-line roller rolls dice only.</source>
        <translation>Ninguno: el lanzador de línea de órdenes solo tira dados.</translation>
    </message>
    <message>
        <source>None: the command-line roller does not take %1.</source>
        <translation>Ninguno: el lanzador de línea de órdenes no admite %1.</translation>
    </message>
    <message>
        <source>p &lt; %1</source>
        <translation>p &lt; %1</translation>
    </message>
    <message>
        <source>p = %1</source>
        <translation>p = %1</translation>
    </message>
    <message>
        <source>Consistent with fair dice (%1)</source>
        <translation>Compatible con dados justos (%1)</translation>
    </message>
    <message>
        <source>Unusual for fair dice (%1)</source>
        <translation>Inusual para dados justos (%1)</translation>
    </message>
    <message>
        <source>Too few totals to judge</source>
        <translation>Demasiado pocos totales para juzgar</translation>
    </message>
    <message>
        <source>Rolled:</source>
        <translation>Tirada:</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Cantidad:</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>Suma:</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>Media:</translation>
    </message>
    <message>
        <source>Median:</source>
        <translation>Mediana:</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Desviación típica:</translation>
    </message>
    <message>
        <source>Lowest:</source>
        <translation>Mínimo:</translation>
    </message>
    <message>
        <source>Highest:</source>
        <translation>Máximo:</translation>
    </message>
    <message>
        <source>Most frequent:</source>
        <translation>Más frecuente:</translation>
    </message>
    <message>
        <source>Mean of fair dice:</source>
        <translation>Media de dados justos:</translation>
    </message>
    <message>
        <source>Standard deviation of fair dice:</source>
        <translation>Desviación típica de dados justos:</translation>
    </message>
    <message>
        <source>Verdict:</source>
        <translation>Veredicto:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Nota:</translation>
    </message>
    <message>
        <source>Generator state before the press:</source>
        <translation>Estado del generador antes de la tirada:</translation>
    </message>
    <message>
        <source>Numbers drawn from the generator:</source>
        <translation>Números sacados del generador:</translation>
    </message>
    <message>
        <source>Same totals from the command line:</source>
        <translation>Mismos totales desde la línea de órdenes:</translation>
    </message>
    <message>
        <source>Save &amp;Totals...</source>
        <translation>Guardar &amp;totales...</translation>
    </message>
    <message>
        <source>Save C&amp;hart...</source>
        <translation>Guardar &amp;gráfico...</translation>
    </message>
    <message>
        <source>Torvane Statistics</source>
        <translation>Estadísticas de Torvane</translation>
    </message>
    <message>
        <source>This press</source>
        <translation>Esta tirada</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Dados justos</translation>
    </message>
    <message>
        <source>Ch&amp;art</source>
        <translation>Gráfi&amp;co</translation>
    </message>
    <message>
        <source>Ta&amp;ble</source>
        <translation>Ta&amp;bla</translation>
    </message>
    <message>
        <source>Roll it again</source>
        <translation>Repetir la tirada</translation>
    </message>
    <message>
        <source>Nothing yet: press Roll in the main window.</source>
        <translation>Nada todavía: pulse Tirar en la ventana principal.</translation>
    </message>
    <message>
        <source>No dice were rolled: there is nothing to judge</source>
        <translation>No se tiró ningún dado: no hay nada que juzgar</translation>
    </message>
    <message>
        <source>This press used more numbers than the generator&apos;s cycle of %1; its totals are not independent.</source>
        <translation>Esta tirada usó más números que el ciclo del generador, de %1; sus totales no son independientes.</translation>
    </message>
    <message>
        <source>Save Totals</source>
        <translation>Guardar totales</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;Text files (*.txt)</source>
        <translation>Archivos CSV (*.csv);;Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG images (*.svg)</source>
        <translation>Imágenes SVG (*.svg)</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Guardar gráfico</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2.</source>
        <translation>No se pudo guardar %1: %2.</translation>
    </message>
    <message>
        <source>Fair dice stray this far from their odds in about %1 of 100 presses, so these totals give no reason to doubt them.</source>
        <translation>Unos dados justos se apartan tanto de sus probabilidades en unas %1 de cada 100 tiradas, así que estos totales no dan motivo para dudar de ellos.</translation>
    </message>
    <message>
        <source>Fair dice stray this far from their odds in fewer than 1 of 100 presses: worth a second look, though it does happen.</source>
        <translation>Unos dados justos se apartan tanto de sus probabilidades en menos de 1 de cada 100 tiradas: merece una segunda mirada, aunque ocurre.</translation>
    </message>
    <message>
        <source>A judgement needs more totals: roll more of them at once.</source>
        <translation>Para juzgar hacen falta más totales: tire más a la vez.</translation>
    </message>
    <message>
        <source>What does p mean?</source>
        <translation>¿Qué significa p?</translation>
    </message>
    <message>
        <source>C&amp;opy Command</source>
        <translation>C&amp;opiar comando</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Ce&amp;rrar</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About Torvane...</source>
        <translation>&amp;Acerca de Torvane...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Mover</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimizar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>TrayHistory</name>
    <message>
        <source>The history could not be kept in %1: %2.</source>
        <translation>No se pudo conservar el historial en %1: %2.</translation>
    </message>
</context>
<context>
    <name>UpDownCtrl</name>
    <message>
        <source>Up</source>
        <translation>Aumentar</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Disminuir</translation>
    </message>
</context>
</TS>
