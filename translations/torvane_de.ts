<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CDiceDlg</name>
    <message>
        <source>Copy &amp;Results</source>
        <translation>Ergebnisse &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>S&amp;tatistik...</translation>
    </message>
    <message>
        <source>Dice &amp;Tray...</source>
        <translation>&amp;Würfelschale...</translation>
    </message>
    <message>
        <source>Only digits can be typed here. Use the down arrow or Down for a negative bonus.</source>
        <translation>Hier können nur Ziffern eingegeben werden. Für einen negativen Bonus den Abwärtspfeil oder die Taste Ab verwenden.</translation>
    </message>
</context>
<context>
    <name>COptionsDlg</name>
    <message>
        <source>This desktop does not keep windows on top.</source>
        <translation>Diese Arbeitsoberfläche hält keine Fenster im Vordergrund.</translation>
    </message>
</context>
<context>
    <name>CResultsWnd</name>
    <message>
        <source>No totals</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>1 total, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>1 Ergebnis, Summe %1, Mittelwert %2, niedrigstes %3, höchstes %4</translation>
    </message>
    <message>
        <source>%5 totals, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>%5 Ergebnisse, Summe %1, Mittelwert %2, niedrigstes %3, höchstes %4</translation>
    </message>
    <message>
        <source>Roll Results</source>
        <translation>Wurfergebnisse</translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <source>Torvane could not save its settings to %1: %2.</source>
        <translation>Torvane konnte seine Einstellungen nicht in %1 speichern: %2.</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte eine ganze Zahl eingeben.</translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Bitte eine positive ganze Zahl eingeben.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <extracomment>%1 and %2 are the lowest and the highest number the field takes.</extracomment>
        <translation>Bitte eine ganze Zahl zwischen %1 und %2 eingeben.</translation>
    </message>
</context>
<context>
    <name>DialogTemplates</name>
    <message>
        <source>&amp;Roll</source>
        <translation>&amp;Würfeln</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>2-sided</source>
        <translation>W2</translation>
    </message>
    <message>
        <source>3-sided</source>
        <translation>W3</translation>
    </message>
    <message>
        <source>4-sided</source>
        <translation>W4</translation>
    </message>
    <message>
        <source>5-sided</source>
        <translation>W5</translation>
    </message>
    <message>
        <source>6-sided</source>
        <translation>W6</translation>
    </message>
    <message>
        <source>8-sided</source>
        <translation>W8</translation>
    </message>
    <message>
        <source>10-sided</source>
        <translation>W10</translation>
    </message>
    <message>
        <source>12-sided</source>
        <translation>W12</translation>
    </message>
    <message>
        <source>20-sided</source>
        <translation>W20</translation>
    </message>
    <message>
        <source>30-sided</source>
        <translation>W30</translation>
    </message>
    <message>
        <source>Percentile</source>
        <translation>W100</translation>
    </message>
    <message>
        <source>Die &amp;Type</source>
        <translation>Würfel&amp;typ</translation>
    </message>
    <message>
        <source>Number of &amp;Dice:</source>
        <translation>Anzahl Würf&amp;el:</translation>
    </message>
    <message>
        <source>Roll &amp;Bonus:</source>
        <translation>Wurf&amp;bonus:</translation>
    </message>
    <message>
        <source>R&amp;ange</source>
        <translation>Be&amp;reich</translation>
    </message>
    <message>
        <source>&amp;Minimum:</source>
        <translation>&amp;Minimum:</translation>
    </message>
    <message>
        <source>Ma&amp;ximum:</source>
        <translation>Ma&amp;ximum:</translation>
    </message>
    <message>
        <source>Roll Re&amp;sults:</source>
        <translation>Er&amp;gebnisse:</translation>
    </message>
    <message>
        <source>&amp;Number of Rolls:</source>
        <translation>&amp;Anzahl Würfe:</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>&amp;Audio</source>
        <translation>&amp;Ton</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A&amp;lways On Top</source>
        <translation>Immer im &amp;Vordergrund</translation>
    </message>
    <message>
        <source>About Torvane</source>
        <translation>Über Torvane</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>Free dice for every table.</source>
        <translation>Freie Würfel für jeden Spieltisch.</translation>
    </message>
</context>
<context>
    <name>DiceTrayWindow</name>
    <message>
        <source>&amp;Roll</source>
        <translation>&amp;Würfeln</translation>
    </message>
    <message>
        <source>Save as &amp;Preset...</source>
        <translation>Als &amp;Vorlage speichern...</translation>
    </message>
    <message>
        <source>Clas&amp;sic dice (the dialog&apos;s generator)</source>
        <translation>&amp;Klassische Würfel (der Generator des Dialogs)</translation>
    </message>
    <message>
        <source>Repe&amp;at</source>
        <translation>&amp;Nochmal</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>Ko&amp;pieren</translation>
    </message>
    <message>
        <source>Copy Co&amp;mmand</source>
        <translation>&amp;Befehl kopieren</translation>
    </message>
    <message>
        <source>Clear Histor&amp;y</source>
        <translation>Verlauf l&amp;eeren</translation>
    </message>
    <message>
        <source>E&amp;xport History...</source>
        <translation>Verlauf e&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;Keep history between runs</source>
        <translation>Verlauf zwischen den Sitzungen be&amp;halten</translation>
    </message>
    <message>
        <source>Torvane Dice Tray</source>
        <translation>Torvane-Würfelschale</translation>
    </message>
    <message>
        <source>&amp;Expression:</source>
        <translation>&amp;Ausdruck:</translation>
    </message>
    <message>
        <source>for example 4d6dl1 or 2d20kh1+5</source>
        <translation>zum Beispiel 4d6dl1 oder 2d20kh1+5</translation>
    </message>
    <message>
        <source>Odds</source>
        <translation>Wahrscheinlichkeiten</translation>
    </message>
    <message>
        <source>&amp;History:</source>
        <translation>Verla&amp;uf:</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Type an expression to see its odds.</source>
        <translation>Geben Sie einen Ausdruck ein, um seine Wahrscheinlichkeiten zu sehen.</translation>
    </message>
    <message>
        <source>Column %1: %2</source>
        <translation>Spalte %1: %2</translation>
    </message>
    <message>
        <source>No odds until the expression reads.</source>
        <translation>Keine Wahrscheinlichkeiten, solange der Ausdruck nicht lesbar ist.</translation>
    </message>
    <message>
        <source>No exact odds: %1.</source>
        <translation>Keine exakten Wahrscheinlichkeiten: %1.</translation>
    </message>
    <message>
        <source>%1: %2, dice %3</source>
        <translation>%1: %2, Würfel %3</translation>
    </message>
    <message>
        <source>Save as Preset</source>
        <translation>Als Vorlage speichern</translation>
    </message>
    <message>
        <source>&amp;Name of the preset for %1:</source>
        <translation>&amp;Name der Vorlage für %1:</translation>
    </message>
    <message>
        <source>Rename Preset</source>
        <translation>Vorlage umbenennen</translation>
    </message>
    <message>
        <source>&amp;New name:</source>
        <translation>&amp;Neuer Name:</translation>
    </message>
    <message>
        <source>The presets could not be saved to %1: %2.</source>
        <translation>Die Vorlagen konnten nicht in %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>Verlauf exportieren</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2.</source>
        <translation>%1 konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>A preset&apos;s name is not blank and holds none of %1.</source>
        <translation>Der Name einer Vorlage ist nicht leer und enthält keines der Zeichen %1.</translation>
    </message>
    <message>
        <source>Working out the odds...</source>
        <translation>Die Wahrscheinlichkeiten werden berechnet...</translation>
    </message>
</context>
<context>
    <name>EditCtrl</name>
    <message>
        <source>Only digits can be typed here.</source>
        <translation>Hier können nur Ziffern eingegeben werden.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>The help file %1 was not found. It was looked for in: %2.</source>
        <translation>Die Hilfedatei %1 wurde nicht gefunden. Gesucht wurde in: %2.</translation>
    </message>
    <message>
        <source>Torvane Help</source>
        <translation>Torvane-Hilfe</translation>
    </message>
</context>
<context>
    <name>HistogramTable</name>
    <message>
        <source>Totals</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Rolled</source>
        <translation>Gewürfelt</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Faire Würfel</translation>
    </message>
    <message>
        <source>Histogram as a table</source>
        <translation>Histogramm als Tabelle</translation>
    </message>
    <message>
        <source>One row per bin: its totals, how many rolls fell in it, and how many fair dice would give.</source>
        <translation>Eine Zeile je Klasse: ihre Ergebnisse, wie viele Würfe hineinfielen und wie viele faire Würfel ergäben.</translation>
    </message>
</context>
<context>
    <name>HistogramView</name>
    <message>
        <source>Histogram of the totals</source>
        <translation>Histogramm der Ergebnisse</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>No totals to show.</source>
        <translation>Keine Ergebnisse anzuzeigen.</translation>
    </message>
    <message numerus="yes">
        <source>Totals rolled: %Ln. Bins: %1, from %2 to %3, each %4 wide; a line shows the counts fair dice would give. The table lists every bin.</source>
        <translation>
            <numerusform>Gewürfeltes Ergebnis: %Ln. Klassen: %1, von %2 bis %3, je %4 breit; eine Linie zeigt die Anzahlen, die faire Würfel ergäben. Die Tabelle führt jede Klasse auf.</numerusform>
            <numerusform>Gewürfelte Ergebnisse: %Ln. Klassen: %1, von %2 bis %3, je %4 breit; eine Linie zeigt die Anzahlen, die faire Würfel ergäben. Die Tabelle führt jede Klasse auf.</numerusform>
        </translation>
    </message>
    <message>
        <source>No totals yet</source>
        <translation>Noch keine Ergebnisse</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Number of rolls</source>
        <translation>Anzahl Würfe</translation>
    </message>
    <message>
        <source>Rolled</source>
        <translation>Gewürfelt</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Faire Würfel</translation>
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
        <translation>weder XDG_DATA_HOME noch HOME nennt ein absolutes Verzeichnis</translation>
    </message>
</context>
<context>
    <name>OddsView</name>
    <message>
        <source>Mean:</source>
        <translation>Mittelwert:</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Standardabweichung:</translation>
    </message>
    <message>
        <source>&amp;Target:</source>
        <translation>&amp;Ziel:</translation>
    </message>
    <message>
        <source>At least the target:</source>
        <translation>Mindestens das Ziel:</translation>
    </message>
    <message>
        <source>At most the target:</source>
        <translation>Höchstens das Ziel:</translation>
    </message>
    <message>
        <source>Exactly the target:</source>
        <translation>Genau das Ziel:</translation>
    </message>
    <message>
        <source>Chance of each total</source>
        <translation>Wahrscheinlichkeit jeder Summe</translation>
    </message>
    <message>
        <source>A die stops at the limit of explosions or re-rolls with a chance of %1; those rolls are in these figures.</source>
        <translation>Ein Würfel hält mit einer Wahrscheinlichkeit von %1 an der Grenze der Explosionen oder Neuwürfe an; diese Würfe sind in den Zahlen enthalten.</translation>
    </message>
</context>
<context>
    <name>PresetBar</name>
    <message>
        <source>Unreadable preset</source>
        <translation>Unlesbare Vorlage</translation>
    </message>
    <message>
        <source>As the settings file has it: %1</source>
        <translation>So steht es in der Einstellungsdatei: %1</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Move &amp;Left</source>
        <translation>Nach l&amp;inks</translation>
    </message>
    <message>
        <source>Move Ri&amp;ght</source>
        <translation>Nach &amp;rechts</translation>
    </message>
</context>
<context>
    <name>PressDice</name>
    <message>
        <source>Drawn from %1 to %2: %3</source>
        <translation>Gezogen von %1 bis %2: %3</translation>
    </message>
    <message>
        <source>No dice</source>
        <translation>Keine Würfel</translation>
    </message>
    <message>
        <source>Dice: %1</source>
        <translation>Würfel: %1</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>%1 dice: %2</source>
        <translation>%1 Würfel: %2</translation>
    </message>
    <message>
        <source>%1; bonus %2</source>
        <translation>%1; Bonus %2</translation>
    </message>
</context>
<context>
    <name>ProfileStore</name>
    <message>
        <source>neither XDG_CONFIG_HOME nor HOME names an absolute directory</source>
        <translation>weder XDG_CONFIG_HOME noch HOME nennt ein absolutes Verzeichnis</translation>
    </message>
    <message>
        <source>the directory named by %1 is not valid UTF-8</source>
        <translation>das Verzeichnis, das %1 nennt, ist kein gültiges UTF-8</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, too large to be settings</source>
        <translation>die Datei ist größer als %1 MiB, zu groß für Einstellungen</translation>
    </message>
    <message>
        <source>another copy of the program kept it locked</source>
        <translation>eine andere Instanz des Programms hielt die Datei gesperrt</translation>
    </message>
    <message>
        <source>with the new values it would be larger than %1 MiB, too large to be settings</source>
        <translation>mit den neuen Werten wäre die Datei größer als %1 MiB, zu groß für Einstellungen</translation>
    </message>
    <message>
        <source>its lock file %1 cannot be used: %2</source>
        <translation>ihre Sperrdatei %1 ist nicht verwendbar: %2</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>es ist ein symbolischer Link</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>no dice</source>
        <translation>keine Würfel</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>None: the command-line roller rolls dice only.</source>
        <translation>Keiner: Das Befehlszeilenprogramm würfelt nur mit Würfeln.</translation>
    </message>
    <message>
        <source>None: the command-line roller does not take %1.</source>
        <translation>Keiner: Das Befehlszeilenprogramm nimmt %1 nicht an.</translation>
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
        <translation>Passt zu fairen Würfeln (%1)</translation>
    </message>
    <message>
        <source>Unusual for fair dice (%1)</source>
        <translation>Ungewöhnlich für faire Würfel (%1)</translation>
    </message>
    <message>
        <source>Too few totals to judge</source>
        <translation>Zu wenige Ergebnisse für ein Urteil</translation>
    </message>
    <message>
        <source>Rolled:</source>
        <translation>Gewürfelt:</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>Summe:</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>Mittelwert:</translation>
    </message>
    <message>
        <source>Median:</source>
        <translation>Median:</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Standardabweichung:</translation>
    </message>
    <message>
        <source>Lowest:</source>
        <translation>Niedrigstes:</translation>
    </message>
    <message>
        <source>Highest:</source>
        <translation>Höchstes:</translation>
    </message>
    <message>
        <source>Most frequent:</source>
        <translation>Häufigstes:</translation>
    </message>
    <message>
        <source>Mean of fair dice:</source>
        <translation>Mittelwert fairer Würfel:</translation>
    </message>
    <message>
        <source>Standard deviation of fair dice:</source>
        <translation>Standardabweichung fairer Würfel:</translation>
    </message>
    <message>
        <source>Verdict:</source>
        <translation>Urteil:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>Generator state before the press:</source>
        <translation>Zustand des Generators vor dem Wurf:</translation>
    </message>
    <message>
        <source>Numbers drawn from the generator:</source>
        <translation>Vom Generator gezogene Zahlen:</translation>
    </message>
    <message>
        <source>Same totals from the command line:</source>
        <translation>Dieselben Ergebnisse auf der Befehlszeile:</translation>
    </message>
    <message>
        <source>Save &amp;Totals...</source>
        <translation>Ergebnisse &amp;speichern...</translation>
    </message>
    <message>
        <source>Save C&amp;hart...</source>
        <translation>&amp;Diagramm speichern...</translation>
    </message>
    <message>
        <source>Torvane Statistics</source>
        <translation>Torvane-Statistik</translation>
    </message>
    <message>
        <source>This press</source>
        <translation>Dieser Wurf</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Faire Würfel</translation>
    </message>
    <message>
        <source>Ch&amp;art</source>
        <translation>Dia&amp;gramm</translation>
    </message>
    <message>
        <source>Ta&amp;ble</source>
        <translation>&amp;Tabelle</translation>
    </message>
    <message>
        <source>Roll it again</source>
        <translation>Noch einmal würfeln</translation>
    </message>
    <message>
        <source>Nothing yet: press Roll in the main window.</source>
        <translation>Noch nichts: Drücken Sie Würfeln im Hauptfenster.</translation>
    </message>
    <message>
        <source>No dice were rolled: there is nothing to judge</source>
        <translation>Es wurden keine Würfel geworfen: Es gibt nichts zu beurteilen</translation>
    </message>
    <message>
        <source>This press used more numbers than the generator&apos;s cycle of %1; its totals are not independent.</source>
        <translation>Dieser Wurf verbrauchte mehr Zahlen als der Zyklus des Generators von %1; seine Ergebnisse sind nicht unabhängig.</translation>
    </message>
    <message>
        <source>Save Totals</source>
        <translation>Ergebnisse speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;Text files (*.txt)</source>
        <translation>CSV-Dateien (*.csv);;Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>SVG images (*.svg)</source>
        <translation>SVG-Bilder (*.svg)</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2.</source>
        <translation>%1 konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Fair dice stray this far from their odds in about %1 of 100 presses, so these totals give no reason to doubt them.</source>
        <translation>Faire Würfel weichen in etwa %1 von 100 Würfen so weit von ihren Wahrscheinlichkeiten ab; diese Ergebnisse geben also keinen Grund, an ihnen zu zweifeln.</translation>
    </message>
    <message>
        <source>Fair dice stray this far from their odds in fewer than 1 of 100 presses: worth a second look, though it does happen.</source>
        <translation>Faire Würfel weichen in weniger als 1 von 100 Würfen so weit von ihren Wahrscheinlichkeiten ab: ein zweiter Blick lohnt sich, auch wenn es vorkommt.</translation>
    </message>
    <message>
        <source>A judgement needs more totals: roll more of them at once.</source>
        <translation>Für ein Urteil braucht es mehr Ergebnisse: würfeln Sie mehr auf einmal.</translation>
    </message>
    <message>
        <source>What does p mean?</source>
        <translation>Was bedeutet p?</translation>
    </message>
    <message>
        <source>C&amp;opy Command</source>
        <translation>Befehl &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About Torvane...</source>
        <translation>Ü&amp;ber Torvane...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>TrayHistory</name>
    <message>
        <source>The history could not be kept in %1: %2.</source>
        <translation>Der Verlauf konnte nicht in %1 aufbewahrt werden: %2.</translation>
    </message>
</context>
<context>
    <name>UpDownCtrl</name>
    <message>
        <source>Up</source>
        <translation>Erhöhen</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Verringern</translation>
    </message>
</context>
</TS>
