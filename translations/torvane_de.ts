<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CDiceDlg</name>
    <message>
        <location filename="../dialogs/CDiceDlg.cpp" line="+262"/>
        <source>Copy &amp;Results</source>
        <translation>Ergebnisse &amp;kopieren</translation>
    </message>
</context>
<context>
    <name>CResultsWnd</name>
    <message>
        <location filename="../results/CResultsWnd.cpp" line="+35"/>
        <source>No totals</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>1 total, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>1 Ergebnis, Summe %1, Mittelwert %2, niedrigstes %3, höchstes %4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%5 totals, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>%5 Ergebnisse, Summe %1, Mittelwert %2, niedrigstes %3, höchstes %4</translation>
    </message>
    <message>
        <location filename="../results/ResultsTableAccessible.cpp" line="+86"/>
        <source>Roll Results</source>
        <translation>Wurfergebnisse</translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <location filename="../platform/CWinApp.cpp" line="+67"/>
        <source>Torvane could not save its settings to %1: %2.</source>
        <translation>Torvane konnte seine Einstellungen nicht in %1 speichern: %2.</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <location filename="../platform/DataExchange.cpp" line="+52"/>
        <source>Please enter an integer.</source>
        <translation>Bitte eine ganze Zahl eingeben.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please enter a positive integer.</source>
        <translation>Bitte eine positive ganze Zahl eingeben.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please enter an integer between %1 and %2.</source>
        <extracomment>%1 and %2 are the lowest and the highest number the field takes.</extracomment>
        <translation>Bitte eine ganze Zahl zwischen %1 und %2 eingeben.</translation>
    </message>
</context>
<context>
    <name>DialogTemplates</name>
    <message>
        <location filename="../resources/DialogTemplates.cpp" line="+33"/>
        <source>&amp;Roll</source>
        <translation>&amp;Würfeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2-sided</source>
        <translation>W2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3-sided</source>
        <translation>W3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>4-sided</source>
        <translation>W4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>5-sided</source>
        <translation>W5</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>6-sided</source>
        <translation>W6</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>8-sided</source>
        <translation>W8</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>10-sided</source>
        <translation>W10</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>12-sided</source>
        <translation>W12</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>20-sided</source>
        <translation>W20</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>30-sided</source>
        <translation>W30</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Percentile</source>
        <translation>W100</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Die &amp;Type</source>
        <translation>Würfel&amp;typ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Number of &amp;Dice:</source>
        <translation>Anzahl Würf&amp;el:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Roll &amp;Bonus:</source>
        <translation>Wurf&amp;bonus:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>R&amp;ange</source>
        <translation>Be&amp;reich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Minimum:</source>
        <translation>&amp;Minimum:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ma&amp;ximum:</source>
        <translation>Ma&amp;ximum:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Roll Re&amp;sults:</source>
        <translation>Er&amp;gebnisse:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Number of Rolls:</source>
        <translation>&amp;Anzahl Würfe:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Audio</source>
        <translation>&amp;Ton</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+18"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A&amp;lways On Top</source>
        <translation>Immer im &amp;Vordergrund</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>About Torvane</source>
        <translation>Über Torvane</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Free dice for every table.</source>
        <translation>Freie Würfel für jeden Spieltisch.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <location filename="../platform/HelpWindow.cpp" line="+26"/>
        <source>The help file %1 was not found. It was looked for in: %2.</source>
        <translation>Die Hilfedatei %1 wurde nicht gefunden. Gesucht wurde in: %2.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Torvane Help</source>
        <translation>Torvane-Hilfe</translation>
    </message>
</context>
<context>
    <name>ProfileStore</name>
    <message>
        <location filename="../platform/ProfileStore.cpp" line="+73"/>
        <source>neither XDG_CONFIG_HOME nor HOME names an absolute directory</source>
        <translation>weder XDG_CONFIG_HOME noch HOME nennt ein absolutes Verzeichnis</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <location filename="../platform/SettingsFile.cpp" line="+33"/>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is larger than %1 MiB, too large to be settings</source>
        <translation>die Datei ist größer als %1 MiB, zu groß für Einstellungen</translation>
    </message>
    <message>
        <location line="+189"/>
        <source>another copy of the program kept it locked</source>
        <translation>eine andere Instanz des Programms hielt die Datei gesperrt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>its lock file could not be made</source>
        <translation>die Sperrdatei ließ sich nicht anlegen</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <location filename="../resources/StringTable.cpp" line="+9"/>
        <source>&amp;About Torvane...</source>
        <translation>Ü&amp;ber Torvane...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <location filename="../platform/SystemMenu.cpp" line="+10"/>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>UpDownCtrl</name>
    <message>
        <location filename="../platform/UpDownCtrl.cpp" line="+21"/>
        <source>Up</source>
        <translation>Erhöhen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Down</source>
        <translation>Verringern</translation>
    </message>
</context>
</TS>
